/*
 * Turns one touch at a time into a press on a menu item. The constructor registers the four touch
 * handlers; onBegan picks an item and stores it with the finger's id, and the later phases act
 * only for that pair. The stored pointer is not owned, so stillOwns checks it against the children
 * before it is used.
 */
#include "engine/ui/Menu.h"

#include "engine/core/EventDispatcher.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TouchClaim.h"

namespace qm {

Menu::Menu() {
    listener_ = claimTouches(*this, {.onBegan = [this](const Touch& t) { return onBegan(t); },
                                     .onMoved = [this](const Touch& t) { onMoved(t); },
                                     .onEnded = [this](const Touch& t) { onEnded(t); },
                                     .onCancelled = [this](const Touch& t) { onCancelled(t); }});
}

std::unique_ptr<Menu> Menu::createWithItem(std::unique_ptr<MenuItemImage> item) {
    auto m = create();
    m->addChild(std::move(item));
    return m;
}

void Menu::setEnabled(bool on) {
    enabled_ = on;
    if (listener_) listener_->enabled = on;
    // Clearing the tracked item makes the later phases of a finger still down do nothing, so its
    // lift fires no callback.
    if (!on && tracked_) {
        if (stillOwns(tracked_)) tracked_->unselected();
        tracked_ = nullptr;
        touchId_ = -1;
    }
}

bool Menu::stillOwns(const MenuItemImage* item) const {
    // Removal detaches at once, so a removed item is no longer a child.
    for (auto& c : children())
        if (c.get() == item) return true;
    return false;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    // Top-most first: the reverse of draw order.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && containsWorldPoint(*item, worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::onBegan(const Touch& t) {
    // While one item is tracked a second finger is refused, so two items are never pressed
    // together.
    if (!enabled_ || tracked_ || !isVisibleInTree()) return false;
    MenuItemImage* item = itemAt(t.location);
    if (!item) return false;
    tracked_ = item;
    touchId_ = t.id;
    item->selected();
    return true;
}

void Menu::onMoved(const Touch& t) {
    if (!tracked_ || t.id != touchId_) return;
    if (!stillOwns(tracked_)) {
        tracked_ = nullptr;
        return;
    }
    // Sliding off shows the normal picture but keeps the tracking, so sliding back presses the
    // item again.
    if (itemAt(t.location) == tracked_)
        tracked_->selected();
    else
        tracked_->unselected();
}

void Menu::onEnded(const Touch& t) {
    if (!tracked_ || t.id != touchId_) return;
    // Tracking is cleared before activate runs the callback, which may itself call setEnabled on
    // this menu.
    MenuItemImage* item = tracked_;
    tracked_ = nullptr;
    touchId_ = -1;
    if (!stillOwns(item)) return;
    item->unselected();
    if (enabled_ && isVisibleInTree() && itemAt(t.location) == item) item->activate();
}

void Menu::onCancelled(const Touch& t) {
    if (!tracked_ || t.id != touchId_) return;
    if (stillOwns(tracked_)) tracked_->unselected();
    tracked_ = nullptr;
    touchId_ = -1;
}

} // namespace qm
