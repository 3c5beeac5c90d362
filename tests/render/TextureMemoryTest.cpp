// What a texture costs once the GL backend has it: no CPU copy of pictures
// that can be read again (and they come back right after a lost context),
// a purge that frees what no running scene shows, plain-colour pictures as a
// single texel, atlas pages the size of what they hold, and render targets
// with the screen's pixels rather than its points.

#include "GlFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transitions.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/PngWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm::test {
namespace {

// RGBA rows top-down: red across x, green down y, so any misplaced texel shows.
std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = uint8_t(y * 255 / std::max(1, h - 1));
            p[2] = 40;
            p[3] = 255;
        }
    return px;
}

std::vector<uint8_t> plain(int w, int h, Color4B c) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

class TextureMemoryTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("qm_texmem_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        if (director) director->textures().setAssetsDir(dir.string());
    }
    void TearDown() override {
        GlTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void writePicture(const std::string& name, const std::vector<uint8_t>& rgba, int w, int h) {
        ASSERT_TRUE(writePng((dir / name).string(), rgba, w, h));
    }
    // A scene with each picture centred at its position.
    static std::unique_ptr<Scene> sceneOf(std::vector<std::pair<std::shared_ptr<Texture>, Vec2>> pictures) {
        auto scene = std::make_unique<Scene>();
        for (auto& [tex, at] : pictures) {
            auto s = Sprite::createWithTexture(tex);
            s->setPosition(at);
            scene->addChild(std::move(s));
        }
        return scene;
    }
    std::filesystem::path dir;
};

// A picture from a file and one decoded from bytes in memory (an embedded
// particle image) drop their pixels once uploaded and draw the same after
// the context lost every GL object; a picture made in code keeps them.
TEST_F(TextureMemoryTest, CpuCopyGoesAfterUploadAndComesBackFromItsSourceAfterContextLoss) {
    QM_REQUIRE_GL();
    writePicture("grad.png", gradient(64, 32), 64, 32);
    std::ifstream in(dir / "grad.png", std::ios::binary);
    const std::vector<uint8_t> encoded((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());

    auto fromFile = director->textures().get("grad.png");
    auto fromBytes = TextureCache::decode("embedded", encoded.data(), encoded.size());
    auto inCode = solidTexture("code", 8, 8, {0, 0, 200, 255});
    ASSERT_TRUE(fromFile && fromBytes);
    EXPECT_TRUE(fromFile->hasPixels());
    director->runWithScene(sceneOf({{fromFile, {200, 400}}, {fromBytes, {600, 400}}, {inCode, {900, 400}}}));
    director->step(0);
    const Pixels before = frame();

    EXPECT_FALSE(fromFile->hasPixels());
    EXPECT_EQ(0u, fromFile->pixels().capacity());
    EXPECT_FALSE(fromBytes->hasPixels());
    EXPECT_TRUE(inCode->hasPixels()) << "nothing to read it again from";
    EXPECT_EQ(0u, director->textures().cpuBytes());

    gl->contextLost();
    director->step(0);
    const Pixels after = frame();
    for (Vec2 at : {Vec2{170, 390}, Vec2{230, 410}, Vec2{570, 390}, Vec2{630, 410}, Vec2{900, 400}}) {
        const Color4B a = before.at(int(at.x), int(at.y)), b = after.at(int(at.x), int(at.y));
        EXPECT_TRUE(looksLike(b, a.r, a.g, a.b, a.a, 1)) << at.x << ", " << at.y;
    }
    EXPECT_TRUE(looksLike(after.at(200 - 31, 400), 0, 127, 40, 255, 10)) << "the gradient's left edge";
    EXPECT_FALSE(fromFile->hasPixels()) << "dropped again after the new upload";
}

// A w x h canvas, transparent outside `painted`; inside, colours run across
// x and y (so a shifted texel shows) and its outer ring is half transparent.
// Straight alpha, as a PNG holds it.
std::vector<uint8_t> paintedCanvas(int w, int h, PixelRect painted) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = painted.y; y < painted.y + painted.height; ++y)
        for (int x = painted.x; x < painted.x + painted.width; ++x) {
            const bool ring = x == painted.x || y == painted.y || x == painted.x + painted.width - 1 ||
                              y == painted.y + painted.height - 1;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = uint8_t(y * 255 / std::max(1, h - 1));
            p[2] = uint8_t((x + y) * 7);
            p[3] = ring ? 128 : 255;
        }
    return px;
}

int maxDifference(const Pixels& a, const Pixels& b) {
    if (a.rgba.size() != b.rgba.size()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return worst;
}

// A picture loaded from a file keeps only its painted part's pixels, on the
// CPU and in what is uploaded, packed or in a texture of its own (painted
// parts too big to pack), and still draws, turned and scaled, exactly as the
// whole picture from a texture of its own; so again after a lost context,
// when the part is decoded anew.
TEST_F(TextureMemoryTest, LoadedPictureKeepsOnlyItsPaintedPartAndDrawsAsTheWholeOne) {
    QM_REQUIRE_GL();
    struct Case {
        const char* name;
        int w, h;
        PixelRect painted;
        bool atlas;
    } cases[] = {{"packed", 200, 150, {40, 30, 90, 60}, true},
                 {"small, a texture of its own", 200, 150, {40, 30, 90, 60}, false},
                 {"too big to pack", 1000, 700, {120, 80, 700, 500}, true},
                 {"painted to two edges", 300, 200, {0, 0, 150, 120}, false},
                 {"painted to two edges, packed", 300, 200, {0, 0, 150, 120}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gl->setAtlasEnabled(c.atlas);
        const std::string file = "part" + std::to_string(&c - cases) + ".png";
        writePicture(file, paintedCanvas(c.w, c.h, c.painted), c.w, c.h);
        auto loaded = director->textures().get(file);
        ASSERT_TRUE(loaded);
        const PixelRect trim = loaded->trimRect(), held = loaded->pixelsRect();
        EXPECT_EQ(trim.x, held.x);
        EXPECT_EQ(trim.y, held.y);
        EXPECT_EQ(trim.width, held.width);
        EXPECT_EQ(trim.height, held.height);
        EXPECT_LT(trim.width, c.w);
        EXPECT_EQ(size_t(trim.width) * trim.height * 4, director->textures().cpuBytes());

        // The reference: the whole canvas, untrimmed, from a texture of its own.
        std::vector<uint8_t> whole(size_t(c.w) * c.h * 4);
        for (int y = 0; y < held.height; ++y)
            std::copy_n(&loaded->pixels()[size_t(y) * held.width * 4], size_t(held.width) * 4,
                        &whole[(size_t(held.y + y) * c.w + held.x) * 4]);
        auto reference = std::make_shared<Texture>("whole", c.w, c.h, std::move(whole));
        auto show = [&](const std::shared_ptr<Texture>& t) {
            auto scene = std::make_unique<Scene>();
            auto s = Sprite::createWithTexture(t);
            s->setPosition(512.3f, 383.7f);
            s->setScale(c.w > 500 ? 0.93f : 1.71f);
            s->setRotation(13);
            scene->addChild(std::move(s));
            director->replaceScene(std::move(scene));
            director->step(0);
            return frame();
        };
        const Pixels expected = show(reference);
        const Pixels drawn = show(loaded);
        reference.reset();
        EXPECT_EQ(c.atlas && c.painted.width <= 640, gl->isPacked(*loaded));
        EXPECT_LE(maxDifference(expected, drawn), 1);
        const size_t heldBytes = size_t(held.width) * held.height * 4;
        if (!gl->isPacked(*loaded)) {
            EXPECT_EQ(heldBytes, gl->textureBytes() - 4 - gl->atlasPageBytes());
        }
        gl->contextLost();
        director->step(0);
        EXPECT_LE(maxDifference(expected, frame()), 1) << "after a lost context";
        EXPECT_FALSE(loaded->hasPixels());
    }
}

// Replacing a scene, at once or through a transition (both scenes alive
// until it ends), frees the pictures only the old scene showed, in the cache
// and on the GPU; pictures the new scene shows stay.
TEST_F(TextureMemoryTest, SceneChangeFreesThePicturesNoRunningSceneUses) {
    QM_REQUIRE_GL();
    writePicture("old.png", gradient(300, 300), 300, 300);
    writePicture("both.png", gradient(200, 100), 200, 100);
    writePicture("new.png", gradient(100, 200), 100, 200);
    for (bool transition : {false, true}) {
        SCOPED_TRACE(transition ? "through a fade" : "at once");
        auto first = std::make_unique<Scene>();
        for (const char* f : {"old.png", "both.png"})
            first->addChild(Sprite::create(f))->setPosition(300, 300);
        director->replaceScene(std::move(first));
        director->step(0);
        director->step(0);
        ASSERT_EQ(2u, director->textures().size());
        const size_t bytesBefore = gl->textureBytes();

        auto second = std::make_unique<Scene>();
        for (const char* f : {"both.png", "new.png"})
            second->addChild(Sprite::create(f))->setPosition(600, 300);
        std::weak_ptr<Texture> old = director->textures().get("old.png");
        if (transition) {
            director->replaceScene(TransitionFade::create(0.5f, std::move(second)));
            director->step(0.1f);
            EXPECT_FALSE(old.expired()) << "the outgoing scene still shows it";
            EXPECT_EQ(3u, director->textures().size());
            for (int i = 0; i < 6; ++i)
                director->step(0.1f);
        } else {
            director->replaceScene(std::move(second));
            director->step(0);
        }
        EXPECT_TRUE(old.expired());
        EXPECT_EQ(2u, director->textures().size());
        EXPECT_TRUE(director->textures().get("both.png")->gpuHandle() != 0) << "kept, and still on the GPU";
        director->step(0);
        EXPECT_LT(gl->textureBytes(), bytesBefore + 100 * 200 * 4) << "old.png's pixels went from the GPU";
        director->replaceScene(std::make_unique<Scene>());
        director->step(0);
        EXPECT_EQ(0u, director->textures().size());
    }
}

// A 1024 x 768 picture of one colour (a veil) keeps its size for layout and
// draws the same, from a single texel on the GPU.
TEST_F(TextureMemoryTest, PlainColourPictureTakesOneTexelAndKeepsItsSize) {
    QM_REQUIRE_GL();
    writePicture("veil.png", plain(1024, 768, {0, 0, 0, 255}), 1024, 768);
    writePicture("pink.png", plain(1024, 768, {250, 120, 200, 255}), 1024, 768);
    for (bool atlas : {true, false}) {
        SCOPED_TRACE(atlas ? "atlas" : "no atlas");
        gl->setAtlasEnabled(atlas);
        auto scene = std::make_unique<Scene>();
        Sprite* pink = scene->addChild(Sprite::create("pink.png"));
        pink->setPosition(512, 384);
        Sprite* veil = scene->addChild(Sprite::create("veil.png"));
        veil->setPosition(0, 0); // covers the bottom-left quarter
        veil->setOpacity(128);
        director->replaceScene(std::move(scene));
        const size_t before = gl->textureBytes();
        director->step(0);
        EXPECT_EQ(1024, pink->contentSize().width);
        EXPECT_EQ(768, pink->contentSize().height);
        EXPECT_TRUE(pink->texture()->isUniform());
        EXPECT_LT(gl->textureBytes() - before, atlas ? size_t(256 * 256 * 4 + 1) : size_t(8 + 1));
        Pixels p = frame();
        EXPECT_TRUE(looksLike(p.at(1000, 700), 250, 120, 200));
        EXPECT_TRUE(looksLike(p.at(5, 5), 125, 60, 100, 255, 3)) << "half veil over pink";
        EXPECT_TRUE(looksLike(p.at(508, 380), 125, 60, 100, 255, 3));
        EXPECT_TRUE(looksLike(p.at(516, 388), 250, 120, 200));
        director->replaceScene(std::make_unique<Scene>());
        director->step(0);
    }
}

// Pages grow with the pictures packed onto them and, once most of those are
// gone, are packed anew at the size of what is left; what is left draws the
// same before and after.
TEST_F(TextureMemoryTest, AtlasPagesAreSizedToWhatTheyHold) {
    QM_REQUIRE_GL();
    gl->setAtlasEnabled(true);
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 12; ++i) {
        auto px = gradient(200, 200);
        px[0] = uint8_t(i * 20); // no two alike
        pictures.push_back(std::make_shared<Texture>("p" + std::to_string(i), 200, 200, std::move(px)));
    }
    // One picture: the smallest page.
    director->runWithScene(sceneOf({{pictures[0], {120, 120}}}));
    director->step(0);
    EXPECT_EQ(1, gl->atlasPageCount());
    EXPECT_EQ(size_t(256 * 256 * 4), gl->atlasPageBytes());

    // Twelve: one page grown to fit them (not a 2048 x 2048 one).
    std::vector<std::pair<std::shared_ptr<Texture>, Vec2>> all;
    for (int i = 0; i < 12; ++i)
        all.push_back({pictures[size_t(i)], {120.0f + 70 * i, 120.0f + 40 * i}});
    director->replaceScene(sceneOf(all));
    director->step(0);
    EXPECT_EQ(1, gl->atlasPageCount());
    EXPECT_EQ(size_t(1024 * 1024 * 4), gl->atlasPageBytes());

    // Two of them left: packed anew onto a small page, drawn the same.
    director->replaceScene(sceneOf({{pictures[3], {300, 300}}, {pictures[11], {700, 500}}}));
    director->step(0);
    const Pixels onBigPage = frame();
    all.clear();
    for (size_t i = 0; i < pictures.size(); ++i)
        if (i != 3 && i != 11) pictures[i].reset();
    director->step(0); // packed anew before this frame draws
    EXPECT_EQ(1, gl->atlasPageCount());
    EXPECT_EQ(size_t(512 * 256 * 4), gl->atlasPageBytes());
    const Pixels packed = frame();
    int worst = 0;
    for (size_t i = 0; i < onBigPage.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(onBigPage.rgba[i]) - int(packed.rgba[i])));
    EXPECT_LE(worst, 1);
}

// On a 2x screen (2048 x 1536 pixels for 1024 x 768 points), and on a wide
// one where points and pixels differ by a fraction, a window-sized render
// target holds the window's pixels, and a snapshot of a 2x picture is as
// sharp as the picture drawn live.
TEST_F(TextureMemoryTest, RenderTargetsHoldTheScreensPixels) {
    struct Screen {
        int width, height;
    };
    for (Screen screen : {Screen{2048, 1536}, Screen{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        if (!startGl(screen.width, screen.height)) return;
        const Size win = director->winSize();
        auto mask = RenderTexture::create(win.width, win.height);
        EXPECT_EQ(screen.width, mask->texture()->pixelWidth());
        EXPECT_EQ(screen.height, mask->texture()->pixelHeight());
        EXPECT_EQ(win.width, mask->contentSize().width);
        EXPECT_EQ(win.height, mask->contentSize().height);

        // A 2x picture of one-pixel stripes: half-point detail that a
        // target of one pixel a point would blur to grey.
        const int pw = 400, ph = 200;
        std::vector<uint8_t> px(size_t(pw) * ph * 4);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                uint8_t* p = &px[(size_t(y) * pw + x) * 4];
                const uint8_t v = (x + y) % 2 ? 255 : 0;
                p[0] = p[1] = p[2] = v;
                p[3] = 255;
            }
        auto stripes = std::make_shared<Texture>("stripes", pw, ph, std::move(px), 2.0f);
        auto scene = std::make_unique<Scene>();
        Sprite* live = scene->addChild(Sprite::createWithTexture(stripes));
        live->setPosition(win.width / 2, win.height / 2);
        director->runWithScene(std::move(scene));
        director->step(0);
        const Pixels direct = frame();

        // The same through the snapshot of a transition that shows only the
        // incoming scene's snapshot at its end.
        auto next = std::make_unique<Scene>();
        next->addChild(Sprite::createWithTexture(stripes))->setPosition(win.width / 2, win.height / 2);
        director->replaceScene(TransitionProgressHorizontal::create(1.0f, std::move(next)));
        director->step(0);
        director->step(0.999f);
        ASSERT_TRUE(director->isInTransition());
        const Pixels snap = frame();
        int worst = 0;
        const int cx = screen.width / 2, cy = screen.height / 2;
        for (int y = cy - 80; y < cy + 80; ++y)
            for (int x = cx - 150; x < cx + 150; ++x) {
                const Color4B a = direct.at(x, y), b = snap.at(x, y);
                worst = std::max(worst, std::abs(int(a.r) - int(b.r)));
            }
        EXPECT_LE(worst, 8) << "the snapshot is as sharp as the live picture";
    }
}

// A picture from a file costs its build only the header: its size is there
// at once, its pixels when something needs them. A file whose pixels are
// damaged past a sound header is then a picture that draws nothing, and is
// reported missing once, when that is found out.
TEST_F(TextureMemoryTest, PictureFromAFileIsDecodedWhenFirstNeeded) {
    QM_REQUIRE_GL();
    writePicture("sound.png", gradient(40, 30), 40, 30);
    writePicture("damaged.png", gradient(40, 30), 40, 30);
    {
        // Bytes in the middle of the image data changed: the chunk lengths
        // still fit, its check sum no longer does.
        std::fstream f(dir / "damaged.png", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(std::filesystem::file_size(dir / "damaged.png") / 2));
        f.write("\x13\x37\x13\x37", 4);
    }
    std::vector<std::string> missing;
    director->textures().setMissingObserver([&](const std::string& name) { missing.push_back(name); });
    struct Case {
        const char* file;
        bool draws;
    };
    for (const Case& c : {Case{"sound.png", true}, Case{"damaged.png", false}}) {
        SCOPED_TRACE(c.file);
        missing.clear();
        auto tex = director->textures().get(c.file);
        ASSERT_TRUE(tex);
        EXPECT_FALSE(tex->isDecoded());
        EXPECT_EQ(40, tex->pixelWidth());
        EXPECT_EQ(30, tex->contentSize().height);
        EXPECT_TRUE(missing.empty()) << "not known to be damaged before it is decoded";
        EXPECT_EQ(c.draws, !tex->trimRect().empty());
        EXPECT_TRUE(tex->isDecoded());
        EXPECT_EQ(c.draws, tex->hasPixels());
        (void)tex->pixels();
        EXPECT_EQ(c.draws ? 0u : 1u, missing.size()) << "reported once";
    }
    EXPECT_FALSE(director->textures().get("none.png")) << "a missing file is told at once";
    EXPECT_EQ((std::vector<std::string>{"damaged.png", "none.png"}), missing);
}

// A scene coming in through a transition has its pictures decoded and
// uploaded a share a frame, the transition waiting short of where the scene
// first shows meanwhile, so no frame pays for them all and none shows one
// missing: the fade waits in its black (readying from the frame its black
// is full, when the outgoing scene's pictures have gone), the wipes before
// their first sliver, the flip before its second card.
TEST_F(TextureMemoryTest, TransitionWaitsWhileItsScenesPicturesAreReadiedAShareAFrame) {
    QM_REQUIRE_GL();
    // Each too large for an atlas page, and its decode and upload more than
    // a frame's share, so one a frame.
    constexpr int kSide = 700, kPictures = 4;
    const size_t pictureBytes = size_t(kSide) * kSide * 4;
    static_assert(size_t(kSide) * kSide * 4 * 2 > Director::kPictureBytesPerFrame);
    for (int i = 0; i < kPictures; ++i)
        writePicture("big" + std::to_string(i) + ".png", gradient(kSide, kSide), kSide, kSide);
    using Make = std::unique_ptr<TransitionScene> (*)(float, std::unique_ptr<Scene>);
    struct Case {
        const char* kind;
        Make make;
        float showsFrom;
        int heldFrames, frames; // of 18 at full speed
    };
    // The fade readies nothing in its 8 frames before the black is full, then
    // waits there 3 frames; the wipe waits 3 frames at its start; the flip
    // has its pictures before its second card is due.
    for (const Case& c : {Case{"fade", &TransitionFade::create, 0.5f, 8 + kPictures - 1, 20},
                          Case{"wipe", &TransitionProgressHorizontal::create, 0.0f, kPictures - 1, 21},
                          Case{"flip", &TransitionZoomFlipAngular::create, 0.45f, kPictures - 1, 18}}) {
        SCOPED_TRACE(c.kind);
        director.reset();
        ASSERT_TRUE(startGl(1024, 768));
        director->textures().setAssetsDir(dir.string());
        director->runWithScene(sceneOf({{solidTexture("out", 64, 64, {0, 0, 255, 255}), {512, 384}}}));
        director->step(0);
        std::vector<std::shared_ptr<Texture>> pictures;
        for (int i = 0; i < kPictures; ++i)
            pictures.push_back(director->textures().get("big" + std::to_string(i) + ".png"));
        auto in = std::make_unique<Scene>();
        for (int i = 0; i < kPictures; ++i) {
            auto s = Sprite::createWithTexture(pictures[size_t(i)]);
            s->setPosition({512, 384});
            in->addChild(std::move(s));
        }
        auto t = c.make(0.3f, std::move(in));
        TransitionScene* transition = t.get();
        director->replaceScene(std::move(t));
        int frames = 0, heldFrames = 0; // held: not ready yet
        while (director->isInTransition() || frames == 0) {
            ASSERT_LT(frames, 60) << "the transition ends";
            const size_t before = director->renderer().totalStats().bytesUploaded;
            director->step(1.0f / 60);
            ++frames;
            const size_t uploaded = director->renderer().totalStats().bytesUploaded - before;
            EXPECT_LE(uploaded, pictureBytes) << "frame " << frames << ": one picture at most";
            if (!director->isInTransition()) break;
            const bool allReady = std::all_of(pictures.begin(), pictures.end(),
                                              [&](const auto& p) { return gl->isResident(*p); });
            EXPECT_EQ(allReady, transition->inSceneReady()) << "frame " << frames;
            if (!transition->inSceneReady()) {
                ++heldFrames;
                EXPECT_LT(transition->progress(), c.showsFrom + 1e-6f) << "frame " << frames;
                EXPECT_LE(frame().at(512, 384).g, 3) << "frame " << frames << ": the incoming scene shows";
            }
        }
        EXPECT_EQ(c.heldFrames, heldFrames) << "ready in the frame that readies the last";
        EXPECT_EQ(c.frames, frames);
        EXPECT_TRUE(looksLike(frame().at(512, 384), 127, 127, 40)) << "the pictures' centre";
    }
}

// Through a fade's black the outgoing scene is no longer drawn, so its
// pictures and render targets leave the GPU (and its pictures' decoded
// pixels the CPU) before the incoming scene's are readied: the two scenes'
// pictures are never held together. The scene itself lives on to the end,
// and a picture both show stays uploaded. A wipe shows both scenes at once
// and keeps both.
TEST_F(TextureMemoryTest, OutgoingScenesPicturesGoBeforeTheIncomingOnesAreReadied) {
    QM_REQUIRE_GL();
    for (const char* f : {"out0.png", "out1.png", "in0.png", "in1.png"})
        writePicture(f, gradient(700, 700), 700, 700); // too large for a page: a texture each
    writePicture("shared.png", gradient(100, 100), 100, 100);
    writePicture("unseen.png", gradient(300, 300), 300, 300);
    using Make = std::unique_ptr<TransitionScene> (*)(float, std::unique_ptr<Scene>);
    struct Case {
        const char* kind;
        Make make;
        bool releases;
    };
    for (const Case& c : {Case{"fade", &TransitionFade::create, true},
                          Case{"wipe", &TransitionProgressHorizontal::create, false}}) {
        SCOPED_TRACE(c.kind);
        director.reset();
        ASSERT_TRUE(startGl(1024, 768));
        director->textures().setAssetsDir(dir.string());
        auto out = std::make_unique<Scene>();
        for (const char* f : {"out0.png", "out1.png", "shared.png"})
            out->addChild(Sprite::create(f))->setPosition(512, 384);
        // Decoded with the scene, never drawn: its pixels wait on the CPU.
        out->addChild(Sprite::create("unseen.png"))->setPosition(-1000, 384);
        RenderTexture* target = out->addChild(RenderTexture::create(512, 512));
        target->setPosition(256, 256);
        target->beginWithClear(0, 0, 1, 1);
        target->end();
        director->replaceScene(std::move(out));
        director->step(1.0f / 60);
        director->step(1.0f / 60);
        std::shared_ptr<Texture> out0 = director->textures().get("out0.png");
        std::shared_ptr<Texture> shared = director->textures().get("shared.png");
        std::shared_ptr<Texture> unseen = director->textures().get("unseen.png");
        std::shared_ptr<Texture> in0 = director->textures().get("in0.png");
        ASSERT_TRUE(gl->isResident(*out0));
        ASSERT_TRUE(unseen->heldPixelBytes() > 0);
        const size_t outBytes = gl->textureBytes();

        auto in = std::make_unique<Scene>();
        for (const char* f : {"in0.png", "in1.png", "shared.png"})
            in->addChild(Sprite::create(f))->setPosition(512, 384);
        auto t = c.make(0.3f, std::move(in));
        TransitionScene* transition = t.get();
        director->replaceScene(std::move(t));
        bool readied = false;
        for (int frame = 0; frame < 60 && !readied; ++frame) {
            director->step(1.0f / 60);
            readied = gl->isResident(*in0);
            if (!readied) continue;
            SCOPED_TRACE(testing::Message()
                         << "frame " << frame << ", the first that readies the incoming scene");
            ASSERT_TRUE(director->isInTransition());
            ASSERT_NE(nullptr, transition->outScene()) << "alive until the transition ends";
            EXPECT_EQ(c.releases, !gl->isResident(*out0));
            EXPECT_EQ(c.releases, unseen->heldPixelBytes() == 0);
            EXPECT_TRUE(gl->isResident(*shared));
            if (c.releases) {
                // What is left: the first incoming picture, the page of the
                // shared one and the white texel (none of the outgoing
                // scene's 700 x 700 pictures, nor its 512 x 512 target).
                EXPECT_EQ(gl->textureBytes(), size_t(700 * 700 * 4 + 256 * 256 * 4 + 4));
            } else {
                EXPECT_GT(gl->textureBytes(), outBytes);
            }
        }
        ASSERT_TRUE(readied);
        while (director->isInTransition())
            director->step(1.0f / 60);
        director->step(1.0f / 60);
        EXPECT_TRUE(looksLike(frame().at(512, 384), 127, 127, 40)) << "the incoming pictures' centre";
    }
}

} // namespace
} // namespace qm::test
