/*
 * Checks how a particle property list becomes a ParticleConfig, from raw XML values through to the
 * blend and texture a system draws with. The parsing tests build a document in memory from key and
 * value entries and look at the resulting fields. The loading tests go through real files instead,
 * and there a Director must exist and have its assets folder set first, because load() is given
 * just a file name. The texture tests pack small generated pictures into the entries and tell the
 * outcome by size, colour or pointer.
 */
#include "ParticleTestSupport.h"

#include "engine/core/Director.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <cfloat>
#include <filesystem>
#include <functional>

namespace qm {
namespace {

using test::Entry;
using test::integer;
using test::makePlist;
using test::real;
using test::text;

// Builds a document from the entries and parses it. It has to return a value, which gtest's ASSERT
// macros don't allow, so a failed parse is recorded with EXPECT and a default config is handed
// back.
ParticleConfig parsed(const std::vector<Entry>& entries) {
    std::optional<ParticleConfig> c = ParticleConfig::parse(makePlist(entries));
    EXPECT_TRUE(c.has_value());
    return c.value_or(ParticleConfig{});
}

TEST(ParticleConfigParse, NumbersAreReadWhateverTheirPlistType) {
    struct Case {
        std::string valueXml;
        float expected;
    };
    // The rows cover forms a strict number reader might refuse: blanks and a line break around the
    // 7, an exponent (-3e2 is -300), a leading plus, no digit before the point, and a trailing f
    // as in C source. Booleans count as 1 and 0.
    const Case cases[] = {
        {"<real>12.5</real>", 12.5f},
        {"<integer>12</integer>", 12.0f},
        {"<string>12.5</string>", 12.5f},
        {"<string> 7\n</string>", 7.0f},
        {"<real>-3e2</real>", -300.0f},
        {"<real>+4</real>", 4.0f},
        {"<real>-.25</real>", -0.25f},
        {"<string>1.5f</string>", 1.5f},
        {"<true/>", 1.0f},
        {"<false/>", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valueXml);
        EXPECT_FLOAT_EQ(parsed({{"speed", c.valueXml}}).speed, c.expected);
    }
}

// The default lifespan of one second is the sign that a value was passed over. Not-a-number and
// the infinities belong here although readers such as strtof accept those words: they would spoil
// what is computed from the field, such as the emission rate.
TEST(ParticleConfigParse, TextThatIsNoNumberLeavesTheDefault) {
    for (const char* v : {"<string>fast</string>", "<string></string>", "<array/>", "<dict/>",
                          "<real>nan</real>", "<real>inf</real>", "<real>-infinity</real>"}) {
        SCOPED_TRACE(v);
        EXPECT_FLOAT_EQ(parsed({{"particleLifespan", v}}).lifespanSec, 1.0f);
    }
}

// Every key lands in its own field: a misspelt key in the table would leave
// its field at the default and fail here.
TEST(ParticleConfigParse, EveryKeyLandsInItsField) {
    using Get = std::function<float(const ParticleConfig&)>;
    struct Case {
        const char* key;
        float value;
        Get get;
    };
    // Where a field's default isn't zero, the value has to differ from it, or a key that went
    // nowhere would still pass: colours start at 1 and so are tested with fractions. The 370 also
    // shows that an angle past a full turn is kept as written and not wrapped to 10.
    const std::vector<Case> cases = {
        {"maxParticles", 250, [](auto& c) { return float(c.maxParticles); }},
        {"duration", 0.75f, [](auto& c) { return c.durationSec; }},
        {"particleLifespan", 2.5f, [](auto& c) { return c.lifespanSec; }},
        {"particleLifespanVariance", 0.5f, [](auto& c) { return c.lifespanVarianceSec; }},
        {"angle", 90, [](auto& c) { return c.angleDeg; }},
        {"angleVariance", 30, [](auto& c) { return c.angleVarianceDeg; }},
        {"sourcePositionVariancex", 11, [](auto& c) { return c.sourcePositionVariance.x; }},
        {"sourcePositionVariancey", 12, [](auto& c) { return c.sourcePositionVariance.y; }},
        {"speed", 150, [](auto& c) { return c.speed; }},
        {"speedVariance", 15, [](auto& c) { return c.speedVariance; }},
        {"gravityx", -20, [](auto& c) { return c.gravity.x; }},
        {"gravityy", -40, [](auto& c) { return c.gravity.y; }},
        {"radialAcceleration", 5, [](auto& c) { return c.radialAccel; }},
        {"radialAccelVariance", 6, [](auto& c) { return c.radialAccelVariance; }},
        {"tangentialAcceleration", 7, [](auto& c) { return c.tangentialAccel; }},
        {"tangentialAccelVariance", 8, [](auto& c) { return c.tangentialAccelVariance; }},
        {"maxRadius", 200, [](auto& c) { return c.maxRadius; }},
        {"maxRadiusVariance", 20, [](auto& c) { return c.maxRadiusVariance; }},
        {"minRadius", 10, [](auto& c) { return c.minRadius; }},
        {"minRadiusVariance", 3, [](auto& c) { return c.minRadiusVariance; }},
        {"rotatePerSecond", 45, [](auto& c) { return c.rotatePerSecondDeg; }},
        {"rotatePerSecondVariance", 9, [](auto& c) { return c.rotatePerSecondVarianceDeg; }},
        {"startColorRed", 0.1f, [](auto& c) { return c.startColor.r; }},
        {"startColorGreen", 0.2f, [](auto& c) { return c.startColor.g; }},
        {"startColorBlue", 0.3f, [](auto& c) { return c.startColor.b; }},
        {"startColorAlpha", 0.4f, [](auto& c) { return c.startColor.a; }},
        {"startColorVarianceRed", 0.05f, [](auto& c) { return c.startColorVariance.r; }},
        {"startColorVarianceGreen", 0.06f, [](auto& c) { return c.startColorVariance.g; }},
        {"startColorVarianceBlue", 0.07f, [](auto& c) { return c.startColorVariance.b; }},
        {"startColorVarianceAlpha", 0.08f, [](auto& c) { return c.startColorVariance.a; }},
        {"finishColorRed", 0.5f, [](auto& c) { return c.finishColor.r; }},
        {"finishColorGreen", 0.6f, [](auto& c) { return c.finishColor.g; }},
        {"finishColorBlue", 0.7f, [](auto& c) { return c.finishColor.b; }},
        {"finishColorAlpha", 0.8f, [](auto& c) { return c.finishColor.a; }},
        {"finishColorVarianceRed", 0.15f, [](auto& c) { return c.finishColorVariance.r; }},
        {"finishColorVarianceGreen", 0.16f, [](auto& c) { return c.finishColorVariance.g; }},
        {"finishColorVarianceBlue", 0.17f, [](auto& c) { return c.finishColorVariance.b; }},
        {"finishColorVarianceAlpha", 0.18f, [](auto& c) { return c.finishColorVariance.a; }},
        {"startParticleSize", 32, [](auto& c) { return c.startSize; }},
        {"startParticleSizeVariance", 4, [](auto& c) { return c.startSizeVariance; }},
        {"finishParticleSize", 8, [](auto& c) { return c.finishSize; }},
        {"finishParticleSizeVariance", 2, [](auto& c) { return c.finishSizeVariance; }},
        {"rotationStart", 10, [](auto& c) { return c.rotationStartDeg; }},
        {"rotationStartVariance", 1, [](auto& c) { return c.rotationStartVarianceDeg; }},
        {"rotationEnd", 370, [](auto& c) { return c.rotationEndDeg; }},
        {"rotationEndVariance", 2, [](auto& c) { return c.rotationEndVarianceDeg; }},
        {"blendFuncSource", 1, [](auto& c) { return float(c.blend.src); }},
        {"blendFuncDestination", 1, [](auto& c) { return float(c.blend.dst); }},
        // Spellings other tools write.
        {"radialAccelerationVariance", 16, [](auto& c) { return c.radialAccelVariance; }},
        {"tangentialAccelerationVariance", 17, [](auto& c) { return c.tangentialAccelVariance; }},
        {"startColorRedVariance", 0.25f, [](auto& c) { return c.startColorVariance.r; }},
        {"finishColorAlphaVariance", 0.35f, [](auto& c) { return c.finishColorVariance.a; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(c.get(parsed({{c.key, real(c.value)}})), c.value);
    }
}

TEST(ParticleConfigParse, EmitterTypeChoosesTheMode) {
    EXPECT_EQ(parsed({{"emitterType", integer(1)}}).mode, EmitterMode::Radial);
    EXPECT_EQ(parsed({{"emitterType", real(1.0)}}).mode, EmitterMode::Radial);
    EXPECT_EQ(parsed({{"emitterType", text("0")}}).mode, EmitterMode::Gravity);
    EXPECT_EQ(parsed({}).mode, EmitterMode::Gravity);
}

TEST(ParticleConfigParse, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
    // maxParticles comes last, so reading 40 also proves that the reader stepped over the whole
    // array and the whole nested dict and found its place again.
    ParticleConfig c = parsed({
        {"configName", text("sparkle")},
        {"yCoordFlipped", integer(1)},
        {"someArray", "<array><real>1</real><real>2</real></array>"},
        {"nested", "<dict><key>speed</key><real>99</real></dict>"},
        {"maxParticles", integer(40)},
    });
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.speed, 0); // the nested dict's key is not ours
    EXPECT_EQ(c.mode, EmitterMode::Gravity);
    EXPECT_LT(c.durationSec, 0); // forever
    EXPECT_FLOAT_EQ(c.lifespanSec, 1);
    EXPECT_FLOAT_EQ(c.finishSize, ParticleConfig::kSameAsStart);
    EXPECT_EQ(c.startColor, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(c.finishColor, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(c.blend, (BlendFunc{gl::SrcAlpha, gl::OneMinusSrcAlpha}));
    EXPECT_TRUE(c.textureFileName.empty());
    EXPECT_EQ(c.embeddedImage, nullptr);
}

// Numbers past what their field holds are clamped rather than converted
// with undefined results.
TEST(ParticleConfigParse, HugeNumbersAreClampedToTheirField) {
    ParticleConfig c = parsed({{"blendFuncDestination", "<integer>1" + std::string(60, '5') + "</integer>"},
                               {"blendFuncSource", real(-1e300)},
                               {"speed", real(1e300)},
                               {"maxParticles", real(1e300)}});
    // The fields stop at their own ends: the unsigned factors at UINT32_MAX and 0, speed at the
    // largest finite float, and the count at its own limit. The 61-digit integer shows that
    // integer elements are clamped as well as reals.
    EXPECT_EQ(c.blend.dst, UINT32_MAX);
    EXPECT_EQ(c.blend.src, 0u);
    EXPECT_EQ(c.speed, FLT_MAX);
    EXPECT_EQ(c.maxParticles, ParticleConfig::kMaxParticlesLimit);
}

TEST(ParticleConfigParse, MaxParticlesIsKeptWithinBounds) {
    EXPECT_EQ(parsed({{"maxParticles", integer(-5)}}).maxParticles, 0);
    EXPECT_EQ(parsed({{"maxParticles", real(1e12)}}).maxParticles, ParticleConfig::kMaxParticlesLimit);
}

// 100 particles living half a second need 200 births a second to keep the pool full. A lifespan of
// 0 would divide by zero, so the rate is 0 there.
TEST(ParticleConfigParse, EmissionRateIsMaxParticlesOverLifespan) {
    EXPECT_FLOAT_EQ(parsed({{"maxParticles", integer(100)}, {"particleLifespan", real(0.5)}}).emissionRate(),
                    200);
    EXPECT_FLOAT_EQ(parsed({{"maxParticles", integer(100)}, {"particleLifespan", real(0)}}).emissionRate(),
                    0);
}

// The rows fail at different depths: no text, no XML, an array as the top value, a dict cut off
// after its key, and a dict under the wrong root element. The cut-off one must give nothing at
// all, not a config with what was read so far.
TEST(ParticleConfigParse, MalformedDocumentsGiveNothing) {
    for (const char* doc : {"", "not xml at all", "<plist><array/></plist>", "<plist><dict><key>speed</key>",
                            "<other><dict/></other>"}) {
        SCOPED_TRACE(doc);
        EXPECT_FALSE(ParticleConfig::parse(doc).has_value());
    }
}

// Our textures and vertex colours are premultiplied: the straight-alpha
// source factor of the files must become ONE, and nothing else changes.
TEST(ParticleConfigParse, BlendIsMappedForPremultipliedColours) {
    struct Case {
        uint32_t src, dst;
        BlendFunc drawn;
    };
    // With premultiplied colours the alpha is already multiplied in, so a SrcAlpha source would
    // apply it twice: half-opaque white is stored as 0.5 and would contribute 0.25. The last three
    // rows have another source factor and pass through as they are.
    const Case cases[] = {
        {gl::SrcAlpha, gl::OneMinusSrcAlpha, {gl::One, gl::OneMinusSrcAlpha}},
        {gl::SrcAlpha, gl::One, {gl::One, gl::One}},
        {gl::One, gl::OneMinusSrcAlpha, {gl::One, gl::OneMinusSrcAlpha}},
        {gl::One, gl::One, {gl::One, gl::One}},
        {gl::DstColor, gl::Zero, {gl::DstColor, gl::Zero}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << "," << c.dst);
        ParticleConfig p =
            parsed({{"blendFuncSource", integer(c.src)}, {"blendFuncDestination", integer(c.dst)}});
        // Parsing keeps the file's numbers and drawBlend() does the mapping. Checking both catches
        // the mapping being moved into the parser.
        EXPECT_EQ(p.blend, (BlendFunc{c.src, c.dst}));
        EXPECT_EQ(p.drawBlend(), c.drawn);
    }
}

// The engine's named blends are what the files' usual pairs draw as, so a
// sprite set to additive() glows exactly like an additive particle file.
TEST(ParticleConfigParse, TheNamedBlendsAreTheFilesUsualPairs) {
    EXPECT_EQ(BlendFunc::additive(), (BlendFunc{gl::One, gl::One}));
    EXPECT_EQ(BlendFunc::fromStraightAlpha(gl::SrcAlpha, gl::One), BlendFunc::additive());
    EXPECT_EQ(BlendFunc::fromStraightAlpha(gl::SrcAlpha, gl::OneMinusSrcAlpha), BlendFunc::normal());
}

// Every particle file the game ships draws with one of those two blends.
TEST(ParticleConfigLoad, TheShippedFilesDrawNormalOrAdditive) {
    // load() takes a name without a folder and reads from the assets folder set on the live
    // director's texture cache, so both lines come before the loop.
    Director director;
    director.textures().setAssetsDir(QM_SOURCE_ASSETS);
    int files = 0, additive = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QM_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".plist") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::optional<ParticleConfig> c = ParticleConfig::load(name);
        ASSERT_TRUE(c.has_value());
        const BlendFunc b = c->drawBlend();
        EXPECT_TRUE(b == BlendFunc::normal() || b == BlendFunc::additive()) << b.src << "," << b.dst;
        ++files;
        additive += b == BlendFunc::additive();
    }
    // Without these two counts the test would pass on a folder that holds no particle files, as
    // the loop would check nothing.
    EXPECT_GT(files, 0);
    EXPECT_GT(additive, 0) << "the glowing bursts";
}

TEST(ParticleConfigTexture, EmbeddedImageDecodesFromEachEncoding) {
    Director director;
    std::vector<uint8_t> png = test::makePng(3, 2, 255, 0, 0, 128);
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
    };
    // The second argument is zlib's window size: 15 alone writes a zlib stream, and 16 more asks
    // for a gzip header. The last payload is the bare PNG, so the decoder must tell the three
    // apart by their bytes.
    const Case cases[] = {
        {"gzip", test::deflateBytes(png, 15 + 16)},
        {"zlib", test::deflateBytes(png, 15)},
        {"uncompressed", png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleConfig p = parsed(
            {{"textureFileName", text("spark.png")}, {"textureImageData", text(test::base64(c.payload))}});
        ASSERT_NE(p.embeddedImage, nullptr);
        std::shared_ptr<Texture> t = p.texture();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixelWidth(), 3);
        EXPECT_EQ(t->pixelHeight(), 2);
        EXPECT_EQ(t->name(), "spark.png");
        // Premultiplied on the way in: red at half alpha.
        ASSERT_GE(t->pixels().size(), 4u);
        // 255 times 128/255 is 128; the tolerance of 1 allows for either way of rounding. Alpha
        // itself isn't scaled and must match exactly.
        EXPECT_NEAR(t->pixels()[0], 128, 1);
        EXPECT_EQ(t->pixels()[3], 128);
    }
}

TEST(ParticleConfigTexture, DamagedEmbeddedImageGivesNoTextureButStillParses) {
    Director director;
    std::vector<uint8_t> gz = test::deflateBytes(test::makePng(2, 2, 1, 2, 3, 255), 15 + 16);
    gz.resize(gz.size() / 2); // cut short
    // Three ways to fail: valid base64 around half a gzip stream, characters outside the base64
    // alphabet, and no data.
    for (const std::string& data : {test::base64(gz), std::string("!!!!"), std::string()}) {
        SCOPED_TRACE(data);
        ParticleConfig p = parsed({{"textureImageData", text(data)}, {"maxParticles", integer(3)}});
        // A bad picture costs the picture and nothing else: the other key is still read, and
        // texture() answers null, which callers have to expect.
        EXPECT_EQ(p.maxParticles, 3);
        EXPECT_EQ(p.texture(), nullptr);
    }
}

TEST(ParticleConfigTexture, FileTextureComesFirstThenTheEmbeddedOne) {
    Director director;
    test::TempDir dir;
    director.textures().setAssetsDir(dir.str());
    dir.write("onfile.png", test::makePng(5, 5, 0, 255, 0, 255));
    // 31 is 15 + 16, gzip again. The picture on disk is 5 wide and the embedded one 2, so the
    // width tells which was used.
    std::string embedded = text(test::base64(test::deflateBytes(test::makePng(2, 2, 0, 0, 255, 255), 31)));

    ParticleConfig onFile = parsed({{"textureFileName", text("onfile.png")}, {"textureImageData", embedded}});
    ASSERT_NE(onFile.texture(), nullptr);
    EXPECT_EQ(onFile.texture()->pixelWidth(), 5);
    EXPECT_EQ(onFile.texture(), director.textures().get("onfile.png")); // shared through the cache

    ParticleConfig missing = parsed({{"textureFileName", text("gone.png")}, {"textureImageData", embedded}});
    ASSERT_NE(missing.texture(), nullptr);
    EXPECT_EQ(missing.texture()->pixelWidth(), 2);

    EXPECT_EQ(parsed({{"textureFileName", text("gone.png")}}).texture(), nullptr);
}

TEST(ParticleConfigTexture, EmbeddedImageIsDecodedOnceWhileInUse) {
    Director director;
    ParticleConfig p =
        parsed({{"textureImageData",
                 text(test::base64(test::deflateBytes(test::makePng(2, 2, 9, 9, 9, 255), 31)))}});
    // Copied before texture() is first called, so the copy can't have inherited a finished texture
    // from p; the two have to meet through something they share.
    ParticleConfig copy = p;
    std::shared_ptr<Texture> a = p.texture();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(copy.texture(), a);
}

TEST(ParticleConfigLoad, ReadsFromTheAssetsFolderAndCachesByFile) {
    Director director;
    test::TempDir dir;
    director.textures().setAssetsDir(dir.str());
    dir.write("burst.plist", makePlist({{"maxParticles", integer(77)}}));

    std::optional<ParticleConfig> first = ParticleConfig::load("burst.plist");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->maxParticles, 77);

    // A second load answers from the cache, not from the disk.
    dir.write("burst.plist", makePlist({{"maxParticles", integer(5)}}));
    std::optional<ParticleConfig> again = ParticleConfig::load("burst.plist");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->maxParticles, 77);
}

TEST(ParticleConfigLoad, MissingOrMalformedFilesGiveNoConfigAndNoSystem) {
    Director director;
    test::TempDir dir;
    director.textures().setAssetsDir(dir.str());
    // Cut off inside the number: the 4 that was read must not come through as a config of four
    // particles.
    dir.write("broken.plist", std::string("<plist><dict><key>maxParticles</key><integer>4"));
    dir.write("empty.plist", std::string());
    dir.write("array.plist", std::string("<plist><array/></plist>"));
    for (const char* f : {"nowhere.plist", "broken.plist", "empty.plist", "array.plist"}) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(ParticleConfig::load(f).has_value());
        EXPECT_EQ(ParticleSystem::create(f), nullptr);
    }
}

// A folder where a file should be made the first read throw; unreadable and
// oversized files are told and skipped like malformed ones.
TEST(ParticleConfigLoad, UnreadableFilesAreSkippedAndTold) {
    Director director;
    test::TempDir dir;
    director.textures().setAssetsDir(dir.str());
    std::filesystem::create_directories(dir.str() + "/folder.plist");
    std::filesystem::create_directories(dir.str() + "/full.plist");
    dir.write("full.plist/inside.txt", std::string("x"));
    for (const char* f : {"folder.plist", "full.plist"}) {
        SCOPED_TRACE(f);
        // gtest allows one stderr capture at a time, so it is started and collected within the
        // same round. Both load() and create() run under it, and a message from either satisfies
        // the check.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ParticleConfig::load(f).has_value());
        EXPECT_EQ(ParticleSystem::create(f), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("skipping"), std::string::npos);
    }
}

// Encodes a plain grey picture as a JPEG in memory. The writer may hand out its bytes in pieces,
// so the callback appends to the vector passed in as ctx; it captures nothing, as it must convert
// to a plain C function pointer.
std::vector<uint8_t> makeJpeg(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 3, 200);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, w, h, 3, px.data(), 90);
    return out;
}

// A few kilobytes of gzip can inflate to gigabytes: the inflated file may not
// outgrow what a picture of its declared size needs, nor declare a picture
// larger than any particle texture. Real pictures of every kind still pass.
TEST(ParticleConfigTexture, EmbeddedImageIsBoundedByItsDeclaredSize) {
    Director director;
    std::vector<uint8_t> padded = test::makePng(2, 2, 1, 2, 3, 255);
    // 48 MiB of zeros after a complete 2 by 2 picture: they shrink to very little when compressed,
    // and the header still declares the small size.
    padded.resize(padded.size() + (48u << 20), 0); // a bomb behind an honest header
    std::vector<uint8_t> huge = test::makePng(2, 2, 1, 2, 3, 255);
    // A PNG starts with 8 signature bytes, then 4 of length and 4 of chunk type, so the width sits
    // at byte 16, high byte first. The 2 becomes 0x7F7F0002, or 2139029506.
    huge[16] = huge[17] = 0x7F; // width of two billion
    // One pixel past the limit with a single row: there is little data in all, so it is the side
    // that must be refused and not the amount.
    std::vector<uint8_t> wide = test::makePng(ParticleConfig::kMaxEmbeddedSide + 1, 1, 1, 2, 3, 255);
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
        bool accepted;
    };
    // The limit has to hold for all three encodings, hence padding in each; the uncompressed row
    // keeps the first 20 MiB, header included. Zeros with no picture header are refused as well.
    // Among the accepted rows, 512 by 300 in one flat colour packs very tightly and must still not
    // be mistaken for padding.
    const Case cases[] = {
        {"padded gzip", test::deflateBytes(padded, 31), false},
        {"padded zlib", test::deflateBytes(padded, 15), false},
        {"padded uncompressed", std::vector<uint8_t>(padded.begin(), padded.begin() + (20u << 20)), false},
        {"huge declared size", test::deflateBytes(huge, 31), false},
        {"too wide", test::deflateBytes(wide, 31), false},
        {"no picture at all", test::deflateBytes(std::vector<uint8_t>(8u << 20, 0), 31), false},
        {"large real png", test::deflateBytes(test::makePng(512, 300, 9, 9, 9, 255), 31), true},
        {"real jpeg", test::deflateBytes(makeJpeg(64, 48), 31), true},
        {"uncompressed jpeg", makeJpeg(16, 16), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture ends before texture() is called, so the refusal and its message must come
        // from parsing itself.
        testing::internal::CaptureStderr();
        ParticleConfig p =
            parsed({{"textureImageData", text(test::base64(c.payload))}, {"maxParticles", integer(3)}});
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(p.maxParticles, 3);
        EXPECT_EQ(p.embeddedImage != nullptr, c.accepted);
        EXPECT_EQ(told.find("skipping") != std::string::npos, !c.accepted) << told;
        if (c.accepted) {
            EXPECT_NE(p.texture(), nullptr);
        }
    }
}

} // namespace
} // namespace qm
