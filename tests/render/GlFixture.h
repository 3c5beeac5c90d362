#pragma once
// A Director drawing with the real GL backend on a headless context (Mesa's
// software rasterizer in CI), and pixel probes on what it drew.

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// RGBA8 rows top-down; probes take pixel coordinates with the origin at the
// bottom-left, like window points.
struct Pixels {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;

    Color4B at(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Share of pixels for which pred holds.
    template <class Pred> double share(Pred pred) const {
        size_t n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (pred(Color4B{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]})) ++n;
        return rgba.empty() ? 0 : double(n) / (rgba.size() / 4);
    }
};

inline bool near(uint8_t a, int b, int tol = 3) {
    return std::abs(int(a) - b) <= tol;
}
inline bool isColor(Color4B c, int r, int g, int b, int tol = 3) {
    return near(c.r, r, tol) && near(c.g, g, tol) && near(c.b, b, tol);
}

inline ::testing::AssertionResult looksLike(Color4B c, int r, int g, int b, int a = 255, int tol = 3) {
    if (isColor(c, r, g, b, tol) && near(c.a, a, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
           << "), expected (" << r << ", " << g << ", " << b << ", " << a << ")";
}

// A w x h texture of one premultiplied colour.
inline std::shared_ptr<Texture> solidTexture(const std::string& name, int w, int h, Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return std::make_shared<Texture>(name, w, h, std::move(px));
}

class GlTest : public ::testing::Test {
  protected:
    void SetUp() override { startGl(1024, 768); }
    void TearDown() override {
        // Nodes and textures go before the renderer, the renderer before the context.
        director.reset();
        context.reset();
    }

    // Returns false (and marks the test skipped) when no GL context can be made.
    bool startGl(int pixelWidth, int pixelHeight) {
        director.reset();
        context.reset();
        std::string why;
        context = GlContext::createHeadless(pixelWidth, pixelHeight, &why);
        if (!context) {
            skipBecause("no headless GL context: " + why);
            return false;
        }
        director = std::make_unique<Director>();
        director->setFrameSize(pixelWidth, pixelHeight);
        auto r = std::make_unique<GlRenderer>(*context);
        if (!r->isReady()) {
            skipBecause("GL shaders do not build on " + context->description());
            return false;
        }
        gl = r.get();
        director->setRenderer(std::move(r));
        return true;
    }

    Pixels frame() {
        Pixels p;
        EXPECT_TRUE(gl->readPixels(p.rgba, p.width, p.height));
        return p;
    }

    std::unique_ptr<GlContext> context;
    std::unique_ptr<Director> director;
    GlRenderer* gl = nullptr;

  private:
    static void skipBecause(const std::string& why) { GTEST_SKIP() << why; }
};

// Skips the rest of a test body whose GL set-up skipped.
#define QM_REQUIRE_GL()                                                                                      \
    do {                                                                                                     \
        if (IsSkipped() || !gl) return;                                                                      \
    } while (0)

} // namespace qm::test
