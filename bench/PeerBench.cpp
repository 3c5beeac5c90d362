// The same frame through SDL's own 2D renderer and through ours: 200
// textured quads of 96 x 96 pixels from 4 textures, in runs of one texture
// (so both can batch), premultiplied "over" blending, on the same Mesa GL.

#include "Register.h"
#include "Rig.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <array>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr int kQuads = 200;
constexpr float kQuadSize = 96;
constexpr const char* kPictures[4] = {"particle_star.png", "particle_heart.png", "particle_ring.png", "Pimpal.png"};

struct Placed {
    float x, y; // bottom-left, window pixels from the bottom-left corner
    int texture;
};

std::vector<Placed> layout() {
    std::vector<Placed> out;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < kQuads; ++i)
        out.push_back({next() * (kWidth - kQuadSize), next() * (kHeight - kQuadSize), i * 4 / kQuads});
    return out;
}

std::array<std::shared_ptr<qm::Texture>, 4> loadPictures() {
    qm::TextureCache cache(QM_SOURCE_ASSETS);
    std::array<std::shared_ptr<qm::Texture>, 4> t;
    for (int i = 0; i < 4; ++i) t[size_t(i)] = cache.get(kPictures[i]);
    return t;
}

void BM_PeerOurs(benchmark::State& state) {
    std::string why;
    auto context = qm::GlContext::createHeadless(kWidth, kHeight, &why);
    if (!context) {
        state.SkipWithError(("no headless GL context: " + why).c_str());
        return;
    }
    {
        qm::GlRenderer r(*context);
        auto textures = loadPictures();
        const auto quads = layout();
        const qm::Size win{float(kWidth), float(kHeight)};
        auto frame = [&] {
            r.beginFrame(win, kWidth, kHeight);
            for (const Placed& q : quads) {
                qm::Vertex v[4];
                v[0] = {q.x, q.y, 0, 1, {255, 255, 255, 255}};
                v[1] = {q.x + kQuadSize, q.y, 1, 1, {255, 255, 255, 255}};
                v[2] = {q.x + kQuadSize, q.y + kQuadSize, 1, 0, {255, 255, 255, 255}};
                v[3] = {q.x, q.y + kQuadSize, 0, 0, {255, 255, 255, 255}};
                r.drawQuad(textures[size_t(q.texture)].get(), v, qm::BlendFunc::normal());
            }
            r.endFrame();
            glFinish();
        };
        frame(); // uploads
        for (auto _ : state) frame();
        state.counters["drawCalls"] = r.lastFrameStats().drawCalls;
        state.counters["fill"] = r.lastFrameStats().pixelsFilled / (double(kWidth) * kHeight);
        state.SetLabel(context->description());
        // Textures go before the renderer.
    }
}

void BM_PeerSdl(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Sprites are sampled bilinearly, as ours are; SDL's default is nearest.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError((std::string("SDL renderer: ") + SDL_GetError()).c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool isGl = std::string(info.name).starts_with("opengl");

    // The same pixels as ours: premultiplied RGBA bytes, drawn with
    // (one, one-minus-source-alpha).
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    std::array<SDL_Texture*, 4> textures{};
    {
        auto pictures = loadPictures();
        for (size_t i = 0; i < 4; ++i) {
            const qm::Texture& p = *pictures[i];
            textures[i] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            p.pixelWidth(), p.pixelHeight());
            SDL_UpdateTexture(textures[i], nullptr, p.pixels().data(), p.pixelWidth() * 4);
            SDL_SetTextureBlendMode(textures[i], premultiplied);
        }
    }
    const auto quads = layout();
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placed& q : quads) {
            // SDL's window coordinates run top-down.
            const float top = float(kHeight) - q.y - kQuadSize;
            const SDL_Color white{255, 255, 255, 255};
            SDL_Vertex v[4] = {{{q.x, top + kQuadSize}, white, {0, 1}},
                               {{q.x + kQuadSize, top + kQuadSize}, white, {1, 1}},
                               {{q.x + kQuadSize, top}, white, {1, 0}},
                               {{q.x, top}, white, {0, 0}}};
            SDL_RenderGeometry(renderer, textures[size_t(q.texture)], v, 4, indices, 6);
        }
        SDL_RenderFlush(renderer);
        // SDL's GL renderer keeps its context current on this thread.
        if (isGl) glFinish();
    };
    frame();
    for (auto _ : state) frame();
    state.SetLabel(std::string("SDL ") + info.name);

    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

void registerPeerBenchmarks() {
    benchmark::RegisterBenchmark("Peer/Quads200/sdl", BM_PeerSdl)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Peer/Quads200/ours", BM_PeerOurs)->Unit(benchmark::kMicrosecond);
}

} // namespace bench
