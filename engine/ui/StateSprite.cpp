/*
 * Holds a texture per state and redraws from refresh whenever a picture or the state changes.
 */
#include "engine/ui/StateSprite.h"

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace qm {

void StateSprite::setStateImage(ImageState s, const std::string& file) {
    Director* d = Director::current();
    images_[int(s)] = file.empty() || !d ? nullptr : d->textures().get(file);
    refresh();
}

void StateSprite::showState(ImageState s) {
    // Menu repeats the same state on every move, so an unchanged one returns early.
    if (s == state_) return;
    state_ = s;
    refresh();
}

void StateSprite::refresh() {
    const auto& normal = images_[int(ImageState::Normal)];
    const auto& wanted = images_[int(state_)];
    setTexture(wanted ? wanted : normal);
    // Sizing follows the normal picture, so pressing never alters the touch area.
    if (normal) setContentSize(normal->contentSize());
}

} // namespace qm
