// The named blends on real GL, with premultiplied pictures: what lands on
// the screen is what the blend's name promises.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

#include <algorithm>

namespace qm::test {
namespace {

using BlendTest = GlTest;

// A half-transparent red (premultiplied: 128, 0, 0, 128) over blue.
TEST_F(BlendTest, NamedBlendsOverBlue) {
    QM_REQUIRE_GL();
    struct Case {
        const char* name;
        BlendFunc blend;
        int r, g, b;
    } cases[] = {
        {"normal", BlendFunc::normal(), 128, 0, 127},     // src + dst * (1 - 128/255)
        {"additive", BlendFunc::additive(), 128, 0, 255}, // src + dst, alpha counted once
        {"erase", BlendFunc::erase(), 0, 0, 127},         // dst * (1 - 128/255)
    };
    auto blue = solidTexture("blue", 40, 40, {0, 0, 255, 255});
    auto halfRed = solidTexture("halfRed", 40, 40, {128, 0, 0, 128});
    auto scene = std::make_unique<Scene>();
    float x = 100;
    for (const Case& c : cases) {
        Sprite* under = scene->addChild(Sprite::createWithTexture(blue));
        under->setPosition(x, 300);
        Sprite* over = scene->addChild(Sprite::createWithTexture(halfRed));
        over->setPosition(x, 300);
        over->setBlendFunc(c.blend);
        x += 100;
    }
    director->runWithScene(std::move(scene));
    director->step(0);
    Pixels p = frame();
    x = 100;
    for (const Case& c : cases) {
        const Color4B got = p.at(int(x), 300);
        EXPECT_TRUE(isColor(got, c.r, c.g, c.b))
            << c.name << ": (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ")";
        x += 100;
    }
}

// A layer drawn opaque over the whole window hides what was drawn before it
// in the frame: those draws never reach the driver and their fill is not
// counted, while one over part of it, or not quite opaque, hides nothing.
TEST_F(BlendTest, AnOpaqueCoverTakesBackWhatItHides) {
    QM_REQUIRE_GL();
    struct Case {
        const char* name;
        Size cover; // the black layer's size, at the origin
        uint8_t opacity;
        bool hidden; // the blue square under it left out
    } cases[] = {
        {"the whole window, opaque", {1024, 768}, 255, true},
        {"larger than the window", {1200, 900}, 255, true},
        {"its left half", {512, 768}, 255, false},
        {"the whole window, almost opaque", {1024, 768}, 254, false},
    };
    auto blue = solidTexture("blue", 100, 100, {0, 0, 255, 255});
    auto red = solidTexture("red", 50, 50, {255, 0, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = std::make_unique<Scene>();
        scene->addChild(Sprite::createWithTexture(blue))->setPosition(300, 300);
        auto black = std::make_unique<ColorLayer>(Color4B{0, 0, 0, 255}, c.cover);
        black->setOpacity(c.opacity);
        scene->addChild(std::move(black));
        // Drawn after the cover, so it shows on it.
        scene->addChild(Sprite::createWithTexture(red))->setPosition(700, 300);
        director->runWithScene(std::move(scene));
        director->step(0);
        const Pixels px = frame();
        const FrameStats& st = director->renderer().lastFrameStats();
        const double coverFill = std::min(c.cover.width, 1024.f) * std::min(c.cover.height, 768.f);
        EXPECT_NEAR(st.pixelsFilled, coverFill + 50 * 50 + (c.hidden ? 0 : 100 * 100), 1);
        EXPECT_TRUE(looksLike(px.at(700, 300), 255, 0, 0)) << "what comes after the cover shows";
        EXPECT_TRUE(looksLike(px.at(300, 300), 0, 0, 0)) << "the blue square stays under the black";
        EXPECT_EQ(st.drawCalls, 2 + (c.hidden ? 0 : 1));
    }
}

} // namespace
} // namespace qm::test
