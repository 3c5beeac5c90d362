// The per-frame recorder of headless runs, on the real GL backend: each frame
// owns what happened since the one before (a touch handler's draw into a
// target, its allocations), clears stay out of fill, and a picture's upload
// lands in the frame that first drew it.

#include "platform/FrameRecorder.h"
#include "platform/HeapCounter.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768;

// Not one colour, so it is uploaded whole (a plain picture is one texel).
std::shared_ptr<qm::Texture> windowPicture() {
    std::vector<uint8_t> px(size_t(kW) * kH * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(i / 4 % kW / 4);
        px[i + 1] = 90;
        px[i + 2] = 30;
        px[i + 3] = 255;
    }
    return std::make_shared<qm::Texture>("window", kW, kH, std::move(px));
}

// A target of 256 x 256 covered once, as an erase stroke's touch handler would.
void drawIntoTarget(qm::Renderer& r, qm::Texture& target) {
    qm::Vertex v[4];
    const float xs[4] = {0, 256, 256, 0}, ys[4] = {0, 0, 256, 256};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i];
        v[i].y = ys[i];
        v[i].color = {255, 255, 255, 255};
    }
    r.beginTarget(target, true);
    r.drawQuad(nullptr, v, qm::BlendFunc::normal());
    r.endTarget();
}

TEST(FrameRecorderTest, EachFrameOwnsWhatHappenedSinceTheLast) {
    std::string why;
    auto context = qm::GlContext::createHeadless(kW, kH, &why);
    if (!context) GTEST_SKIP() << "no headless GL context: " << why;
    auto director = std::make_unique<qm::Director>();
    director->setFrameSize(kW, kH);
    director->setDesignResolutionFixedHeight(kW, kH);
    director->setRenderer(std::make_unique<qm::GlRenderer>(*context));
    auto scene = std::make_unique<qm::Scene>();
    auto sprite = qm::Sprite::createWithTexture(windowPicture());
    sprite->setPosition({kW / 2.0f, kH / 2.0f});
    scene->addChild(std::move(sprite));
    director->runWithScene(std::move(scene));
    qm::Texture target = qm::Texture::makeRenderTarget("stroke", 256, 256);

    qm::platform::FrameRecorder recorder(*director, double(kW) * kH);
    auto frame = [&] {
        director->step(1 / 60.f);
        context->swap();
        recorder.frameEnded();
    };
    frame(); // 0: the picture's upload
    drawIntoTarget(director->renderer(), target);
    frame(); // 1: the target's first use
    drawIntoTarget(director->renderer(), target);
    // volatile, so the compiler cannot pair them away
    void* (*volatile allocate)(size_t) = std::malloc;
    void (*volatile release)(void*) = std::free;
    for (int i = 0; i < 3; ++i)
        release(allocate(64));
    frame(); // 2: a touch handler's stroke and three allocations
    frame(); // 3: idle

    const auto path = std::filesystem::path(::testing::TempDir()) / "qm_frame_recorder.json";
    ASSERT_TRUE(recorder.write(path.string(), &why)) << why;
    std::ifstream in(path);
    const auto j = nlohmann::json::parse(in);
    std::filesystem::remove(path);
    ASSERT_EQ(j["frames"], 4);
    const auto& f = j["perFrame"];
    const double stroke = 256.0 * 256 / (double(kW) * kH);

    EXPECT_NEAR(f["upload_MiB"][0].get<double>(), 3.0, 0.01);
    for (int i : {1, 2, 3})
        EXPECT_EQ(f["upload_MiB"][i].get<double>(), 0) << "frame " << i;
    // The window's clear is a clear, not fill; the stroke adds to both.
    for (int i : {0, 3}) {
        EXPECT_NEAR(f["fill"][i].get<double>(), 1.0, 1e-3) << "frame " << i;
        EXPECT_NEAR(f["clear"][i].get<double>(), 1.0, 1e-3) << "frame " << i;
    }
    EXPECT_NEAR(f["fill"][2].get<double>(), 1.0 + stroke, 1e-3);
    EXPECT_NEAR(f["clear"][2].get<double>(), 1.0 + stroke, 1e-3);
    EXPECT_EQ(f["drawCalls"][2].get<int>(), f["drawCalls"][3].get<int>() + 1);
    EXPECT_NEAR(j["summary"]["fill"]["max"].get<double>(), 1.0 + stroke, 1e-3);
    EXPECT_EQ(j["summary"]["fill"]["over"], 0);
    EXPECT_GT(f["tex_MiB"][3].get<double>(), 3.0);
    EXPECT_GT(f["anon_MiB"][3].get<double>(), 0);

    if (qm::platform::heapCountsAvailable()) {
        EXPECT_EQ(f["allocs"][2].get<int>(), 3);
        EXPECT_EQ(f["allocs"][3].get<int>(), 0);
    }
}

} // namespace
