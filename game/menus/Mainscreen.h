#pragma once
// The title screen: animated background, the princess, the title picture in
// the chosen or the device language, a bouncing Play sprite that leads to the
// activity picker, the language button and the menu settings panel. Its back
// key asks the host for the exit dialog; it has no back-key poller.

#include "game/kit/ActivityFrame.h"

#include <memory>
#include <string>

namespace qm {
class Menu;
class MenuItemImage;
class Sprite;
} // namespace qm

class Mainscreen : public ActivityLayer {
public:
    Mainscreen();
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<Mainscreen>(); }
    static std::unique_ptr<Mainscreen> create() { return makeFrameLayer<Mainscreen>(); }

    // The title built from the stored "set_language"; nullptr when its
    // picture is missing.
    std::unique_ptr<qm::Sprite> IS_LANG_CHANGED();
    void MultiLang_clicked(qm::Node* sender);

    bool onTouchBegan(const qm::Touch& touch) override;
    void onKeyReleased(qm::KeyCode key) override;

    // The title picture for the device's two-letter language code, used while
    // no language 1 to 11 is stored.
    static std::string deviceTitleImage(const std::string& deviceLanguageCode);

    qm::Sprite* background() const { return background_; }
    qm::Sprite* princess() const { return princess_; }
    // nullptr when the title picture could not be loaded.
    qm::Sprite* title() const { return title_; }
    qm::Sprite* playButton() const { return play_; }
    qm::MenuItemImage* languageButton() const { return languageButton_; }
    qm::Menu* languageMenu() const { return languageMenu_; }

protected:
    bool init() override;

private:
    qm::Sprite* background_ = nullptr;
    qm::Sprite* princess_ = nullptr;
    qm::Sprite* title_ = nullptr;
    qm::Sprite* play_ = nullptr;
    qm::MenuItemImage* languageButton_ = nullptr;
    qm::Menu* languageMenu_ = nullptr;
};
