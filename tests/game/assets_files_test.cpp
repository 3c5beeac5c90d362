// Every file the game loads by name is present and is what its name says:
// pictures decode (with transparency where they lie over something), sounds
// decode to audible samples, particle files parse.

#include "engine/core/Director.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kAssets = QM_SOURCE_ASSETS;

// Gives the names in file order, relative to kAssets. A list that cannot be opened gives an empty
// vector rather than an error, so the caller has to check the count.
std::vector<std::string> listedAssets() {
    std::ifstream in(kAssets + "/../art/asset_list.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        names.push_back(line);
    }
    return names;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    // The length test must come first: for a name shorter than the suffix the unsigned subtraction
    // would wrap round to a huge position and compare would throw.
    return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

bool hasTransparency(const qm::Texture& t) {
    const auto& px = t.pixels();
    // Steps over the fourth byte of each pixel, its alpha; one value below 255 is enough.
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] < 255) return true;
    return false;
}

class AssetFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before SDL_Init, which picks the driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        // A failure here does not stop the suite: pictures and particle files are still checked,
        // and each mp3 reports the missing device.
        mixerOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        // Undone in the reverse order of the set-up, the device before the libraries under it.
        if (mixerOpen) Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    static inline bool mixerOpen = false;
};

TEST_F(AssetFiles, EveryListedFileExistsAndDecodes) {
    qm::Director director;
    director.textures().setAssetsDir(kAssets);
    auto names = listedAssets();
    // Stops the test when the list is missing or cut short, since a loop over no names would pass.
    ASSERT_GE(names.size(), 133u);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        std::ifstream f(kAssets + "/" + name, std::ios::binary);
        if (!f.good()) {
            // A failure that does not end the test, so one run reports every bad file, each under
            // its traced name.
            ADD_FAILURE() << "missing";
            continue;
        }
        if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
            auto tex = director.textures().get(name);
            if (!tex) {
                ADD_FAILURE() << "does not decode";
                continue;
            }
            EXPECT_GT(tex->pixelWidth(), 0);
            // Everything drawn over something else needs transparency; the
            // backgrounds and the black veil are whole pictures.
            bool whole = endsWith(name, ".jpg") || name == "black_bg.png";
            if (!whole) {
                EXPECT_TRUE(hasTransparency(*tex)) << "no transparent pixel";
            }
            if (name == "black_bg.png") {
                EXPECT_TRUE(tex->isOpaque());
            }
        } else if (endsWith(name, ".mp3")) {
            // Without an audio device nothing can be decoded; the dummy driver
            // used in tests always opens.
            if (!mixerOpen) {
                ADD_FAILURE() << "no audio device: " << Mix_GetError();
                continue;
            }
            // Decodes the whole file and converts it to the format of the open device, which is
            // why the mixer must be open first.
            Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + name).c_str());
            if (!chunk) {
                ADD_FAILURE() << Mix_GetError();
                continue;
            }
            // Relies on the device having been opened with MIX_DEFAULT_FORMAT, signed 16-bit
            // samples.
            const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
            int peak = 0;
            // alen counts bytes, so half of it is the number of samples over both channels: 4096
            // bytes are 2048 samples.
            for (size_t i = 0; i < chunk->alen / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
            // Full scale is 32768, so the loudest sample must pass about 3 percent of it;
            // near-silent noise still fails.
            EXPECT_GT(peak, 1000) << "silent";
            Mix_FreeChunk(chunk);
        } else if (endsWith(name, ".plist")) {
            auto cfg = qm::ParticleConfig::load(name);
            if (!cfg) {
                ADD_FAILURE() << "does not parse";
                continue;
            }
            // The configuration can parse and still name a picture that does not load, so the
            // texture is checked apart.
            EXPECT_TRUE(cfg->texture()) << "its texture is missing";
        } else {
            ADD_FAILURE() << "unexpected kind of file";
        }
    }
}

} // namespace
