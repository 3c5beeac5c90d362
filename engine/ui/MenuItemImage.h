#pragma once
// An image button that lives in a Menu: the normal picture, the selected one
// while a finger rests on it, the disabled one while disabled. The Menu does
// the touch handling; the item only shows its state and runs its callback.

#include "engine/ui/StateSprite.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

class MenuItemImage : public StateSprite {
  public:
    using Callback = std::function<void(MenuItemImage*)>;

    MenuItemImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                  Callback callback);

    static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 Callback callback);
    static std::unique_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 const std::string& disabled, Callback callback);

    void setNormalImage(const std::string& file) { setStateImage(ImageState::Normal, file); }
    void setSelectedImage(const std::string& file) { setStateImage(ImageState::Pressed, file); }
    void setDisabledImage(const std::string& file) { setStateImage(ImageState::Disabled, file); }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }

    // Called by the Menu.
    void selected();
    void unselected();
    // Runs the callback when enabled.
    void activate();

    const char* typeName() const override { return "MenuItemImage"; }

  private:
    void updateLook();

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace qm
