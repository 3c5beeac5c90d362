#pragma once
// Shared by the engine tests: a Director with the null renderer and a folder
// of small generated pictures that the texture cache loads by name.

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/core/StbImageWrite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace qm::test {

// A temporary assets folder; pictures are plain colour rectangles.
class TempAssets {
public:
    TempAssets() {
        static std::atomic<int> serial{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string dir() const { return dir_.string(); }

    // alpha 255 everywhere makes an opaque picture.
    void png(const std::string& name, int w, int h, uint8_t alpha = 200) {
        std::vector<uint8_t> px(size_t(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = 200;
            px[i + 1] = 100;
            px[i + 2] = 50;
            px[i + 3] = alpha;
        }
        ASSERT_NE(0, stbi_write_png((dir_ / name).c_str(), w, h, 4, px.data(), w * 4));
    }

private:
    std::filesystem::path dir_;
};

// Every engine test starts from a fresh Director (the null renderer is its
// default) whose texture cache reads a private temporary folder.
class EngineTest : public ::testing::Test {
public:
    EngineTest() { director.textures().setAssetsDir(assets.dir()); }

    NullRenderer& renderer() { return static_cast<NullRenderer&>(director.renderer()); }
    const std::vector<RecordedDraw>& draws() { return renderer().draws(); }
    // Texture names of the last frame, in draw order.
    std::vector<std::string> drawnNames() {
        std::vector<std::string> v;
        for (auto& d : draws())
            v.push_back(d.textureName);
        return v;
    }
    void steps(int n, float dtSec = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            director.step(dtSec);
    }

    // Runs a scene whose one layer, like every game layer, keeps each touch
    // it is offered and counts them in layerTouches.
    Layer* runCountingLayerScene() {
        auto s = std::make_unique<Scene>();
        Layer* l = s->addChild(std::make_unique<Layer>());
        TouchListener tl;
        tl.onBegan = [this](const Touch&) {
            ++layerTouches;
            return true;
        };
        director.eventDispatcher().addTouchListener(l, std::move(tl));
        director.runWithScene(std::move(s));
        return l;
    }

    TempAssets assets;
    Director director;
    int layerTouches = 0;
};

} // namespace qm::test
