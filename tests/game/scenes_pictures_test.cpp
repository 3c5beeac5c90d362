// No scene shows an invisible sprite: every registered scene is built with
// the real asset files and run for a few seconds (tools fly in, the first
// timers add their content), and every picture it asked for must have
// loaded. A misspelled asset name otherwise becomes a sprite that silently
// draws nothing.
//
// Two checks, because neither sees everything:
//   - the node tree: every sprite, menu item and button has its picture, and
//     every particle system its texture (a picture that exists but does not
//     decode shows here);
//   - the asset files opened: a picture name that matches no file fails to
//     open; this also catches the frames of an animation, which skip a
//     missing picture instead of keeping an empty one. The opens are heard
//     by wrapping the C library's fopen and open in this test program; the
//     loaders reach their files through them.

#include "frame_fixture.h"

#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/StateSprite.h"
#include "game/state/SceneFactories.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::mutex openMutex;
bool listening = false;
std::set<std::string> failedOpens;

void noteOpen(const char* path, bool opened) {
    if (opened || !path) return;
    std::lock_guard<std::mutex> lock(openMutex);
    if (listening) failedOpens.insert(path);
}

template <class Fn> Fn realFunction(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
FILE* fopen(const char* path, const char* mode) {
    using Fn = FILE* (*)(const char*, const char*);
    static const Fn real = realFunction<Fn>("fopen");
    FILE* f = real(path, mode);
    noteOpen(path, f != nullptr);
    return f;
}
FILE* fopen64(const char* path, const char* mode) {
    using Fn = FILE* (*)(const char*, const char*);
    static const Fn real = realFunction<Fn>("fopen64");
    FILE* f = real(path, mode);
    noteOpen(path, f != nullptr);
    return f;
}
// The mode matters only when a file is made, which a loader never does.
int open(const char* path, int flags, ...) {
    using Fn = int (*)(const char*, int, ...);
    static const Fn real = realFunction<Fn>("open");
    const int fd = real(path, flags, 0);
    noteOpen(path, fd >= 0);
    return fd;
}
int open64(const char* path, int flags, ...) {
    using Fn = int (*)(const char*, int, ...);
    static const Fn real = realFunction<Fn>("open64");
    const int fd = real(path, flags, 0);
    noteOpen(path, fd >= 0);
    return fd;
}
}

namespace {

class ScenePictures : public FrameTest {
protected:
    ScenePictures() { listen(true); }
    ~ScenePictures() override {
        listen(false);
        Is_Effect_Sound_Playing = false;
        Effect_sound = 0;
        Mainscreen_setting = nullptr;
    }
    static void listen(bool on) {
        std::lock_guard<std::mutex> lock(openMutex);
        listening = on;
        failedOpens.clear();
    }
    // The asset names (relative to the assets folder) that failed to open
    // since the last call.
    std::set<std::string> takeMissingAssets() {
        std::lock_guard<std::mutex> lock(openMutex);
        std::string dir = director.textures().assetsDir();
        if (dir.back() != '/') dir += '/';
        std::set<std::string> names;
        for (const std::string& p : failedOpens)
            if (p.compare(0, dir.size(), dir) == 0) names.insert(p.substr(dir.size()));
        failedOpens.clear();
        return names;
    }

    // Where a node sits in the tree, for the failure message.
    static std::string describe(const qm::Node& n) {
        std::ostringstream out;
        for (const qm::Node* p = &n; p; p = p->parent()) {
            out << p->typeName();
            if (p->tag() != qm::kNoTag) out << "#" << p->tag();
            if (p->parent()) out << " < ";
        }
        const qm::Vec2 at = n.position();
        out << " at (" << at.x << ", " << at.y << ")";
        return out.str();
    }

    // Every node below `n` that should show a picture and has none.
    static void findBlank(const qm::Node& n, std::set<std::string>& out) {
        if (auto* s = dynamic_cast<const qm::StateSprite*>(&n)) {
            if (!s->stateImage(qm::ImageState::Normal)) out.insert(describe(n));
        } else if (auto* s = dynamic_cast<const qm::Sprite*>(&n)) {
            if (!s->texture()) out.insert(describe(n));
        } else if (auto* ps = dynamic_cast<const qm::ParticleSystem*>(&n)) {
            if (ps->textureName().empty()) out.insert(describe(n) + " from " + ps->fileName());
        }
        for (const auto& c : n.children())
            findBlank(*c, out);
    }
};

// The wrapper must hear the loader's opens, or the second check would
// pass by hearing nothing.
TEST_F(ScenePictures, TheFileCheckHearsAMissingPicture) {
    EXPECT_EQ(qm::Sprite::create("No_Such_Picture.png")->texture(), nullptr);
    EXPECT_EQ(takeMissingAssets(), std::set<std::string>{"No_Such_Picture.png"})
        << "the picture loader no longer opens its files through fopen; make this test hear it another way";
}

// And the tree check sees a sprite that has no picture.
TEST_F(ScenePictures, TheTreeCheckSeesABlankSprite) {
    qm::Node root;
    root.addChild(qm::Sprite::create("fire.png"));
    qm::Node* group = root.addChild(qm::Node::create());
    group->addChild(qm::MenuItemImage::create("Misspelt.png", "fire.png", {}))->setTag(7);
    std::set<std::string> blank;
    findBlank(root, blank);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_NE(blank.begin()->find("MenuItemImage#7 < Node < Node"), std::string::npos) << *blank.begin();
}

TEST_F(ScenePictures, EveryRegisteredSceneShowsEveryPictureItAsksFor) {
    ASSERT_FALSE(registeredScenes().empty());
    director.setFrameSize(1366, 768);
    for (const SceneEntry& entry : registeredScenes()) {
        SCOPED_TRACE(entry.name);
        resetGlobals();
        takeMissingAssets();
        director.runWithScene(entry.make());
        director.step(kFrame);
        ASSERT_EQ(runningName(), entry.name);

        std::set<std::string> missing, blank;
        // Looked at as built and then each second: content added by the first
        // timers (a tool's button flying in) counts too.
        for (int second = 0; second <= 6; ++second) {
            if (second > 0) step(1.0f);
            for (const std::string& f : takeMissingAssets())
                missing.insert(f);
            findBlank(*director.runningScene(), blank);
        }
        for (const std::string& f : missing)
            ADD_FAILURE() << "scene " << entry.name << " asks for \"" << f << "\", which does not load";
        for (const std::string& where : blank)
            ADD_FAILURE() << "scene " << entry.name << " shows no picture on " << where;
    }
}

} // namespace
