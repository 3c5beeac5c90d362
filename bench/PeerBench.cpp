// The same frame through SDL's own 2D renderer and through ours: 200
// textured quads of 96 x 96 pixels from 4 textures, in runs of one texture
// (so both can batch), premultiplied "over" blending, bilinear sampling, on
// the same Mesa GL. Each side runs twice, in turns, so a machine whose load
// drifts slows both alike; the ratio is taken over both runs.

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
constexpr const char* kPictures[4] = {"particle_star.png", "particle_heart.png", "particle_ring.png",
                                      "Pimpal.png"};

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
    for (int i = 0; i < 4; ++i)
        t[size_t(i)] = cache.get(kPictures[i]);
    return t;
}

// SDL's renderer on a hidden window of the offscreen video driver.
struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    std::array<SDL_Texture*, 4> textures{};
    std::string error;
    std::string name;

    SdlSide() {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        // Sprites are sampled bilinearly, as ours are; SDL's default is nearest.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            error = std::string("SDL renderer: ") + SDL_GetError();
            return;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        name = info.name;
        context = SDL_GL_GetCurrentContext();
        if (!name.starts_with("opengles2") || !context) {
            error = "SDL gave no GL ES 2 renderer (" + name + ")";
            return;
        }
        // The same pixels as ours: premultiplied RGBA bytes, drawn with
        // (one, one-minus-source-alpha).
        const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        auto pictures = loadPictures();
        for (size_t i = 0; i < 4; ++i) {
            const qm::Texture& p = *pictures[i];
            // The painted part the picture keeps, as our renderer uploads it.
            const qm::PixelRect held = p.pixelsRect();
            textures[i] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            held.width, held.height);
            SDL_UpdateTexture(textures[i], nullptr, p.pixels().data(), held.width * 4);
            SDL_SetTextureBlendMode(textures[i], premultiplied);
        }
    }
    ~SdlSide() {
        for (SDL_Texture* t : textures)
            if (t) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void frame(const std::vector<Placed>& quads) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        static const int indices[6] = {0, 1, 2, 2, 3, 0};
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
        glFinish();
    }
};

void BM_PeerSdl(benchmark::State& state) {
    SdlSide sdl;
    if (!sdl.error.empty()) {
        state.SkipWithError(sdl.error.c_str());
        return;
    }
    const auto quads = layout();
    for (int i = 0; i < 3; ++i)
        sdl.frame(quads); // uploads, driver pipeline builds
    for (auto _ : state)
        sdl.frame(quads);
    state.SetLabel("SDL " + sdl.name);
}

void BM_PeerOurs(benchmark::State& state) {
    std::string why;
    auto context = qm::GlContext::createHeadless(kWidth, kHeight, &why);
    if (!context) {
        state.SkipWithError(("no headless GL context: " + why).c_str());
        return;
    }
    {
        qm::GlRenderer ours(*context);
        auto textures = loadPictures();
        const auto quads = layout();
        const qm::Size win{float(kWidth), float(kHeight)};
        auto frame = [&] {
            ours.beginFrame(win, kWidth, kHeight);
            for (const Placed& q : quads) {
                qm::Vertex v[4];
                v[0] = {q.x, q.y, 0, 1, {255, 255, 255, 255}};
                v[1] = {q.x + kQuadSize, q.y, 1, 1, {255, 255, 255, 255}};
                v[2] = {q.x + kQuadSize, q.y + kQuadSize, 1, 0, {255, 255, 255, 255}};
                v[3] = {q.x, q.y + kQuadSize, 0, 0, {255, 255, 255, 255}};
                ours.drawQuad(textures[size_t(q.texture)].get(), v, qm::BlendFunc::normal());
            }
            ours.endFrame();
            glFinish();
        };
        for (int i = 0; i < 3; ++i)
            frame();
        for (auto _ : state)
            frame();
        state.counters["drawCalls"] = ours.lastFrameStats().drawCalls;
        state.counters["fill"] = ours.lastFrameStats().pixelsFilled / (double(kWidth) * kHeight);
        state.SetLabel(context->description());
        // Textures go before the renderer, the renderer before its context.
    }
}

} // namespace

void registerPeerBenchmarks() {
    // Each side alone in the process: two live GL contexts in turn make the
    // driver slow down whichever side runs after a switch.
    for (int rep = 0; rep < 2; ++rep) {
        benchmark::RegisterBenchmark("Peer/Quads200/sdl", BM_PeerSdl)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
        benchmark::RegisterBenchmark("Peer/Quads200/ours", BM_PeerOurs)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
    }
}

} // namespace bench
