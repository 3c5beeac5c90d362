#pragma once
// A window-sized holder of MenuItemImages (added with addChild), placed by
// its bottom-left corner like a layer; its items are placed by their anchor
// in its space. One swallowing touch listener serves all items: a touch that
// begins on an enabled, visible item of a menu whose whole ancestry is visible
// is claimed; the item shows its selected picture while the finger is on it
// and fires when the touch ends over it.

#include "engine/core/Layer.h"

#include <memory>

namespace qm {

class MenuItemImage;
struct Touch;
struct TouchListener;

class Menu : public Layer {
  public:
    Menu();
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }
    static std::unique_ptr<Menu> createWithItem(std::unique_ptr<MenuItemImage> item);

    // Off: no touch reaches any item; a touch in progress is dropped.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    const char* typeName() const override { return "Menu"; }

  private:
    bool onBegan(const Touch& t);
    void onMoved(const Touch& t);
    void onEnded(const Touch& t);
    void onCancelled(const Touch& t);
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool stillOwns(const MenuItemImage* item) const;

    TouchListener* listener_ = nullptr;
    MenuItemImage* tracked_ = nullptr; // item under the touch that began on it
    int touchId_ = -1;
    bool enabled_ = true;
};

} // namespace qm
