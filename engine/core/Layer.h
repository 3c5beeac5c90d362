#pragma once
// A window-sized node placed by its bottom-left corner that scales and rotates
// about its centre; the usual root of a scene's content.

#include "engine/core/Node.h"

namespace qm {

class Layer : public Node {
public:
    Layer();
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour; its opacity is its own and children keep theirs.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color4B color);
    ColorLayer(Color4B color, Size size);
    const char* typeName() const override { return "ColorLayer"; }
    void draw(Renderer& r, const Affine& world) override;
};

class Scene : public Node {
public:
    Scene();
    const char* typeName() const override { return "Scene"; }
};

} // namespace qm
