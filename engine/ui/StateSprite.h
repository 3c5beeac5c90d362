#pragma once
// A sprite with one picture per interaction state (normal, pressed, disabled),
// the common part of menu items and buttons. The content size, and with it the
// hit area, is that of the normal picture; another state's picture is drawn
// into the same rectangle.

#include "engine/core/Sprite.h"

#include <memory>
#include <string>

namespace qm {

class Texture;

enum class ImageState { Normal, Pressed, Disabled };

class StateSprite : public Sprite {
  public:
    // An empty or missing file leaves the state without a picture; that state
    // then shows the normal picture.
    void setStateImage(ImageState s, const std::string& file);
    const std::shared_ptr<Texture>& stateImage(ImageState s) const { return images_[int(s)]; }

    ImageState imageState() const { return state_; }

  protected:
    void showState(ImageState s);

  private:
    void refresh();

    std::shared_ptr<Texture> images_[3];
    ImageState state_ = ImageState::Normal;
};

} // namespace qm
