#pragma once
// An image button with its own swallowing touch listener. It claims a touch
// that begins inside its content rectangle while it is enabled and visible in
// the tree (and, inside a ListView, inside the list's viewport), and reports
// every phase to its listener. A touch that ends outside the button, or that
// a surrounding ListView takes over as a scroll, is reported as CANCELED.

#include "engine/ui/StateSprite.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

class ListView;
struct Touch;
struct TouchListener;

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Button : public StateSprite {
  public:
    using TouchCallback = std::function<void(Button*, TouchEventType)>;

    explicit Button(const std::string& normal = {}, const std::string& pressed = {},
                    const std::string& disabled = {});
    static std::unique_ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                                          const std::string& disabled = {});

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = {});
    void loadTextureNormal(const std::string& file) { setStateImage(ImageState::Normal, file); }
    void loadTexturePressed(const std::string& file) { setStateImage(ImageState::Pressed, file); }
    void loadTextureDisabled(const std::string& file) { setStateImage(ImageState::Disabled, file); }

    // A disabled button shows its disabled picture and takes no touch.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // True while a finger that began on the button rests on it.
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback cb) { callback_ = std::move(cb); }

    // Not owned; for the game's own bookkeeping.
    void setUserData(void* p) { userData_ = p; }
    void* userData() const { return userData_; }

    // Inside the content rectangle and inside every enclosing list's viewport.
    bool hitTest(Vec2 worldPoint) const;

    const char* typeName() const override { return "Button"; }

  private:
    bool onBegan(const Touch& t);
    void onMoved(const Touch& t);
    void onEnded(const Touch& t);
    void onCancelled(const Touch& t);
    void setHighlighted(bool on);
    void report(TouchEventType type);
    ListView* enclosingList() const;

    TouchListener* listener_ = nullptr;
    TouchCallback callback_;
    ListView* list_ = nullptr; // the list that may take the current touch over
    void* userData_ = nullptr;
    int touchId_ = -1;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
    bool handedOver_ = false; // the current touch became the list's scroll
};

} // namespace qm
