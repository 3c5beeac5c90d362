// The same frame through SDL's own 2D renderer and through ours: 200
// textured quads of 96 x 96 pixels from 4 textures, in runs of one texture
// (so both can batch), premultiplied "over" blending, bilinear sampling, on
// the same Mesa GL. Each side runs twice, in turns, so a machine whose load
// drifts slows both alike; the ratio is taken over both runs.
//
// And frames of the game itself: the title, the picker and make-up are
// played to a busy moment and one frame's submissions (pictures, vertices,
// blends, clips) are captured, then drawn again and again by each side.

#include "Register.h"
#include "Rig.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/ui/Button.h"
#include "game/activities/dressup/PrincessMakeUp.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/Mainscreen.h"
#include "tests/game/dressup_access.h"

#include <array>
#include <map>
#include <optional>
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

// ---- captured frames

// One frame's submissions as the renderer received them.
struct Captured {
    struct Draw {
        const qm::Texture* texture = nullptr;
        qm::BlendFunc blend;
        std::vector<qm::Vertex> vertices;
        // The clip in force from this draw on (none: nullopt).
        std::optional<qm::Rect> clip;
    };
    std::vector<Draw> draws;
    bool drewIntoTargets = false;
};

// Keeps what a frame submits; draws nothing. The pictures keep their pixels
// (nothing is uploaded), so both sides can make their textures from them.
class CaptureRenderer : public qm::Renderer {
public:
    const char* name() const override { return "capture"; }
    bool capturing = false;
    Captured frame;

protected:
    void onBeginFrame(int, int) override {
        if (capturing) frame = {};
        clip_.reset();
    }
    void onEndFrame() override {}
    void onTriangles(const qm::Texture* tex, const qm::Vertex* v, int count, qm::BlendFunc blend) override {
        if (!capturing || !tex) return;
        frame.draws.push_back({tex, blend, std::vector<qm::Vertex>(v, v + count), clip_});
    }
    void onBeginTarget(qm::Texture&, bool, qm::Color4F) override { frame.drewIntoTargets = capturing; }
    void onEndTarget(qm::Texture&) override {}
    void onClearTarget(qm::Texture&, qm::Color4F) override {}
    void onClip(const qm::Rect* clip) override {
        if (clip)
            clip_ = *clip;
        else
            clip_.reset();
    }

private:
    std::optional<qm::Rect> clip_;
};

using SceneMaker = std::unique_ptr<qm::Scene> (*)();

// A frame of a scene at a busy moment, with the director (and so the
// pictures) kept alive while it is drawn again.
struct CapturedScene {
    std::unique_ptr<qm::Director> director;
    CaptureRenderer* capture = nullptr;
};

CapturedScene captureScene(const char* which) {
    CapturedScene c;
    c.director = std::make_unique<qm::Director>();
    qm::Director& d = *c.director;
    d.setFrameSize(kWidth, kHeight);
    d.textures().setAssetsDir(QM_SOURCE_ASSETS);
    auto r = std::make_unique<CaptureRenderer>();
    c.capture = r.get();
    d.setRenderer(std::move(r));
    const std::string w = which;
    SceneMaker make = w == "title"    ? &Mainscreen::createScene
                      : w == "picker" ? &LevelScreen::createScene
                                      : &PrincessMakeUp::createScene;
    d.runWithScene(make());
    for (int i = 0; i < 90; ++i)
        d.step(kFrameSec);
    if (w == "makeup") {
        // The item column in, an item flying and its burst: the busiest frame.
        qm::Scene* s = d.runningScene();
        if (auto* v = s && !s->children().empty() ? dynamic_cast<DressUpScene*>(s->children().back().get())
                                                  : nullptr) {
            v->Main_Button_clicked(DressUpSceneTestAccess(*v).Main_Button[1], qm::TouchEventType::ENDED);
            for (int i = 0; i < 30; ++i)
                d.step(kFrameSec);
            v->Sub_Button_clicked(DressUpSceneTestAccess(*v).Sub_Button[3], qm::TouchEventType::ENDED);
            for (int i = 0; i < 40; ++i)
                d.step(kFrameSec);
        }
    }
    c.capture->capturing = true;
    d.step(kFrameSec);
    c.capture->capturing = false;
    return c;
}

bool sameClip(const std::optional<qm::Rect>& a, const std::optional<qm::Rect>& b) {
    if (!a || !b) return !a && !b;
    return a->origin.x == b->origin.x && a->origin.y == b->origin.y && a->size.width == b->size.width &&
           a->size.height == b->size.height;
}

SDL_BlendFactor sdlFactor(uint32_t f) {
    switch (f) {
    case qm::gl::Zero:
        return SDL_BLENDFACTOR_ZERO;
    case qm::gl::One:
        return SDL_BLENDFACTOR_ONE;
    case qm::gl::SrcAlpha:
        return SDL_BLENDFACTOR_SRC_ALPHA;
    case qm::gl::OneMinusSrcAlpha:
        return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    default:
        return SDL_BLENDFACTOR_ONE;
    }
}

void BM_CapturedSdl(benchmark::State& state, const char* which) {
    CapturedScene scene = captureScene(which);
    const Captured& f = scene.capture->frame;
    if (f.draws.empty() || f.drewIntoTargets) {
        state.SkipWithError("no plain frame captured");
        return;
    }
    SdlSide sdl;
    if (!sdl.error.empty()) {
        state.SkipWithError(sdl.error.c_str());
        return;
    }
    // A texture of each picture's kept pixels, and the draws' coordinates
    // moved into it and into SDL's top-down window.
    std::map<const qm::Texture*, SDL_Texture*> textures;
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::optional<SDL_Rect> clip;
        bool clipChanges;
    };
    std::vector<Call> calls;
    std::optional<qm::Rect> lastClip;
    for (const Captured::Draw& d : f.draws) {
        const qm::Texture& t = *d.texture;
        const qm::PixelRect pr = t.pixelsRect();
        SDL_Texture*& st = textures[&t];
        if (!st && t.hasPixels()) {
            st = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pr.width,
                                   pr.height);
            SDL_UpdateTexture(st, nullptr, t.pixels().data(), pr.width * 4);
        }
        if (!st) continue;
        Call c{st,
               d.blend == qm::BlendFunc::opaque()
                   ? SDL_BLENDMODE_NONE
                   : SDL_ComposeCustomBlendMode(sdlFactor(d.blend.src), sdlFactor(d.blend.dst),
                                                SDL_BLENDOPERATION_ADD, sdlFactor(d.blend.src),
                                                sdlFactor(d.blend.dst), SDL_BLENDOPERATION_ADD),
               {},
               std::nullopt,
               !sameClip(d.clip, lastClip)};
        lastClip = d.clip;
        if (d.clip)
            c.clip = SDL_Rect{int(d.clip->origin.x), int(kHeight - d.clip->origin.y - d.clip->size.height),
                              int(d.clip->size.width), int(d.clip->size.height)};
        const float w = float(t.pixelWidth()), h = float(t.pixelHeight());
        for (const qm::Vertex& v : d.vertices)
            c.vertices.push_back({{v.x, kHeight - v.y},
                                  {v.color.r, v.color.g, v.color.b, v.color.a},
                                  {(v.u * w - pr.x) / float(pr.width), (v.v * h - pr.y) / float(pr.height)}});
        calls.push_back(std::move(c));
    }
    auto frame = [&] {
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        for (const Call& c : calls) {
            if (c.clipChanges) SDL_RenderSetClipRect(sdl.renderer, c.clip ? &*c.clip : nullptr);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderGeometry(sdl.renderer, c.texture, c.vertices.data(), int(c.vertices.size()), nullptr,
                               0);
        }
        SDL_RenderSetClipRect(sdl.renderer, nullptr);
        SDL_RenderFlush(sdl.renderer);
        glFinish();
    };
    for (int i = 0; i < 3; ++i)
        frame();
    for (auto _ : state)
        frame();
    for (auto& [t, st] : textures)
        SDL_DestroyTexture(st);
    state.counters["submissions"] = double(calls.size());
    state.SetLabel("SDL " + sdl.name);
}

void BM_CapturedOurs(benchmark::State& state, const char* which) {
    CapturedScene scene = captureScene(which);
    const Captured& f = scene.capture->frame;
    if (f.draws.empty() || f.drewIntoTargets) {
        state.SkipWithError("no plain frame captured");
        return;
    }
    std::string why;
    auto context = qm::GlContext::createHeadless(kWidth, kHeight, &why);
    if (!context) {
        state.SkipWithError(("no headless GL context: " + why).c_str());
        return;
    }
    {
        qm::GlRenderer ours(*context);
        const qm::Size win{float(kWidth), float(kHeight)};
        auto frame = [&] {
            ours.beginFrame(win, kWidth, kHeight);
            std::optional<qm::Rect> clip;
            for (const Captured::Draw& d : f.draws) {
                if (!sameClip(d.clip, clip)) {
                    if (clip) ours.popClip();
                    if (d.clip) ours.pushClip(*d.clip);
                    clip = d.clip;
                }
                ours.drawTriangles(d.texture, d.vertices.data(), int(d.vertices.size()), d.blend);
            }
            if (clip) ours.popClip();
            ours.endFrame();
            glFinish();
        };
        for (int i = 0; i < 3; ++i)
            frame();
        for (auto _ : state)
            frame();
        state.counters["drawCalls"] = ours.lastFrameStats().drawCalls;
        state.counters["submissions"] = double(f.draws.size());
        state.SetLabel(context->description());
        // The pictures (with the capturing director) before the renderer
        // that uploaded them, the renderer before its context.
        scene.director.reset();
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
    for (const char* which : {"title", "picker", "makeup"})
        for (int rep = 0; rep < 2; ++rep) {
            benchmark::RegisterBenchmark(("Peer/Captured/" + std::string(which) + "/sdl").c_str(),
                                         BM_CapturedSdl, which)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1);
            benchmark::RegisterBenchmark(("Peer/Captured/" + std::string(which) + "/ours").c_str(),
                                         BM_CapturedOurs, which)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(1);
        }
}

} // namespace bench
