/*
 * Defines the globals the scenes share, builds the names of the item lock keys and writes values
 * to the store. ItemLockKey does the formatting in a fixed buffer, and the std::string versions
 * copy its text, so both forms of a key agree.
 */
#include "game/state/GameState.h"

#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <cstring>

bool is_music_on = true;
bool Is_keyBackClicked = false;
int32_t setting_panel_open_mode = 0;
bool Is_Effect_Sound_Playing = false;
int32_t Effect_sound = 0;
bool IS_PrincessMakeUp = false;
bool IS_PrincessDressUp = false;
// The tool numbers start at 1 because the lock keys count from 1; before a scene changes them they
// name item [1][1].
int32_t PrincessMakeUp_MainTool_clicked = 1;
int32_t PrincessMakeUp_SubTool_clicked = 1;
int32_t PrincessDressUp_MainTool_clicked = 1;
int32_t PrincessDressUp_SubTool_clicked = 1;
int32_t Princess_BaggiDressUp_View_MainTool_clicked = 1;
int32_t Princess_BaggiDressUp_View_SubTool_clicked = 1;

Setting_Playarea* Setting_Plantation_View = nullptr;
Setting_Playarea* Setting_PrincessMakeUp = nullptr;
Setting_Playarea* Setting_PrincessDressUp = nullptr;
Setting_Playarea* Setting_PrincessPetCare = nullptr;
Setting_Playarea* Setting_PrincessHourseCare = nullptr;
Setting_Playarea* Setting_PrincessRoomCleaning = nullptr;
Setting_Playarea* Setting_Princess_Baggi_View = nullptr;
Setting_Playarea* Setting_Princess_BaggiDressUp_View = nullptr;
Baby_setting_panel* Mainscreen_setting = nullptr;

namespace keys {

ItemLockKey::ItemLockKey(std::string_view family, int category, int item) {
    // family + "[c][i]": ints are at most 11 characters each.
    char* out = text_;
    char* end = text_ + sizeof text_;
    // The 28 reserved characters cover two ints of 11 and four brackets, 26 in all. A family is
    // cut at 36 characters rather than overrunning the buffer; the two used here have 24 and 25.
    size_t n = std::min(family.size(), sizeof text_ - 28);
    std::memcpy(out, family.data(), n);
    out += n;
    *out++ = '[';
    // to_chars returns the position after the last digit, where the bracket goes. Category 2 and
    // item 10 of the make-up family give "PrincessMakeUp_Item_lock[2][10]", 31 characters.
    out = std::to_chars(out, end, category).ptr;
    *out++ = ']';
    *out++ = '[';
    out = std::to_chars(out, end, item).ptr;
    *out++ = ']';
    // No terminating zero is written, so the text is valid only together with this length.
    length_ = size_t(out - text_);
}

ItemLockKey makeUpItemLockKey(int category, int item) {
    return {"PrincessMakeUp_Item_lock", category, item};
}

ItemLockKey dressUpItemLockKey(int category, int item) {
    return {"PrincessDressUp_Item_lock", category, item};
}

std::string makeUpItemLock(int category, int item) {
    // The temporary key lives until the end of the full expression, long enough for the string to
    // copy the viewed characters.
    return std::string(makeUpItemLockKey(category, item).view());
}

std::string dressUpItemLock(int category, int item) {
    return std::string(dressUpItemLockKey(category, item).view());
}

} // namespace keys

void storeSetBool(qm::KeyValueStore& store, const std::string& key, bool value) {
    store.setBool(key, value);
    store.flush();
}

void storeSetInt(qm::KeyValueStore& store, const std::string& key, int32_t value) {
    store.setInt(key, value);
    store.flush();
}
