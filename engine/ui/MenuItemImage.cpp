/*
 * Keeps an enabled and a selected flag and derives the shown picture from them. Each change of a
 * flag ends in updateLook, while activate leaves the flags alone and runs the callback.
 */
#include "engine/ui/MenuItemImage.h"

namespace qm {

MenuItemImage::MenuItemImage(const std::string& normal, const std::string& selected,
                             const std::string& disabled, Callback callback)
    : callback_(std::move(callback)) {
    setStateImage(ImageState::Normal, normal);
    setStateImage(ImageState::Pressed, selected);
    setStateImage(ImageState::Disabled, disabled);
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     Callback callback) {
    // With no disabled file given, a disabled item falls back to the normal picture.
    return std::make_unique<MenuItemImage>(normal, selected, std::string(), std::move(callback));
}

std::unique_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Callback callback) {
    return std::make_unique<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

void MenuItemImage::setEnabled(bool on) {
    enabled_ = on;
    // Dropping the selection here means an item enabled again comes back with its normal picture,
    // not the pressed one.
    if (!on) selected_ = false;
    updateLook();
}

void MenuItemImage::selected() {
    // A disabled item stays unselected.
    selected_ = enabled_;
    updateLook();
}

void MenuItemImage::unselected() {
    selected_ = false;
    updateLook();
}

void MenuItemImage::activate() {
    // Run a copy: the callback may give this item a new callback.
    if (!enabled_ || !callback_) return;
    Callback cb = callback_;
    cb(this);
}

void MenuItemImage::updateLook() {
    // Disabled outranks selected.
    showState(!enabled_ ? ImageState::Disabled : selected_ ? ImageState::Pressed : ImageState::Normal);
}

} // namespace qm
