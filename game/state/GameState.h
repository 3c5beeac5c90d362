#pragma once
// Process-wide game state shared by the scenes, and the names of the
// persistent keys. Plain globals by design: every scene reads and writes them
// directly on the game thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {
class KeyValueStore;
}

class Setting_Playarea;
class Baby_setting_panel;

// ---- process-wide variables
extern bool is_music_on;
extern bool Is_keyBackClicked;
extern int32_t setting_panel_open_mode;
extern bool Is_Effect_Sound_Playing;
extern int32_t Effect_sound;
extern bool IS_PrincessMakeUp;
extern bool IS_PrincessDressUp;
extern int32_t PrincessMakeUp_MainTool_clicked;
extern int32_t PrincessMakeUp_SubTool_clicked;
extern int32_t PrincessDressUp_MainTool_clicked;
extern int32_t PrincessDressUp_SubTool_clicked;
extern int32_t Princess_BaggiDressUp_View_MainTool_clicked;
extern int32_t Princess_BaggiDressUp_View_SubTool_clicked;

// Non-owning. Each points at the settings panel of its scene while that
// panel lives, and is nullptr again once the panel is freed with its scene.
extern Setting_Playarea* Setting_Plantation_View;
extern Setting_Playarea* Setting_PrincessMakeUp;
extern Setting_Playarea* Setting_PrincessDressUp;
extern Setting_Playarea* Setting_PrincessPetCare;
extern Setting_Playarea* Setting_PrincessHourseCare;
extern Setting_Playarea* Setting_PrincessRoomCleaning;
extern Setting_Playarea* Setting_Princess_Baggi_View;
extern Setting_Playarea* Setting_Princess_BaggiDressUp_View;
extern Baby_setting_panel* Mainscreen_setting;

// ---- persistent keys
namespace keys {
constexpr const char* FirstRun = "temp";
constexpr const char* AppRated = "Is_App_Rated";
constexpr const char* Language = "set_language";
constexpr int MakeUpCategories = 9;
constexpr int DressUpCategories = 7;
constexpr int ItemsPerCategory = 10;
// "PrincessMakeUp_Item_lock[category][item]", both counted from 1.
std::string makeUpItemLock(int category, int item);
std::string dressUpItemLock(int category, int item);

// The same keys formatted into a buffer of their own, for scenes that read
// a whole panel of locks at once: no heap and no printf per key.
class ItemLockKey {
public:
    std::string_view view() const { return {text_, length_}; }

private:
    friend ItemLockKey makeUpItemLockKey(int, int);
    friend ItemLockKey dressUpItemLockKey(int, int);
    ItemLockKey(std::string_view family, int category, int item);
    char text_[64];
    size_t length_ = 0;
};
ItemLockKey makeUpItemLockKey(int category, int item);
ItemLockKey dressUpItemLockKey(int category, int item);
} // namespace keys

// Every write to the store is followed at once by a flush.
void storeSetBool(qm::KeyValueStore& store, const std::string& key, bool value);
void storeSetInt(qm::KeyValueStore& store, const std::string& key, int32_t value);

// Music volume 0.3 and effects 1.0 when sound is on, both 0 when off.
constexpr float kMusicVolumeOn = 0.3f;
constexpr float kEffectsVolumeOn = 1.0f;
