// The named blends on real GL, with premultiplied pictures: what lands on
// the screen is what the blend's name promises.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"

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

} // namespace
} // namespace qm::test
