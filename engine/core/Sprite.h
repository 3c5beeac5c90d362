#pragma once
// A textured quad placed by its anchor (the centre unless set).

#include "engine/core/Node.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace qm {

class Texture;

class Sprite : public Node {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<Texture> tex);

    // A missing file gives an empty sprite: it has no size and draws nothing,
    // so a scene with a lost picture still builds and plays.
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> tex);

    // Swaps the picture; the content size follows the new texture.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> tex);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    std::string textureName() const override;
    const Texture* picture() const override { return texture_.get(); }

    void setBlendFunc(BlendFunc b) {
        blend_ = b;
        blendSet_ = true;
    }
    BlendFunc blendFunc() const { return blend_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    const char* typeName() const override { return "Sprite"; }
    void draw(Renderer& r, const Affine& world) override;

private:
    std::shared_ptr<Texture> texture_;
    BlendFunc blend_;
    bool blendSet_ = false;
    bool flipX_ = false, flipY_ = false;
};

// Builds the four corners of a w x h rectangle under `world`, coloured with
// colour and opacity premultiplied. Shared by every quad-drawing node. With
// `part`, only the piece of the rectangle that shows that part of the texture
// (after flipping) is built, so a trimmed picture lands where the whole would.
void makeQuad(Vertex out[4], const Affine& world, float w, float h, Color3B color, uint8_t opacity,
              bool flipU = false, bool flipV = false, const UvRect& part = {});

} // namespace qm
