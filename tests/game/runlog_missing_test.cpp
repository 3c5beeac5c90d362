// A picture that does not load shows in a run's log as one line naming the
// file, however often the game asks for it, and the scene still builds.

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/render/TextureCache.h"
#include "platform/RunLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

TEST(RunLogMissingPicture, OneLinePerFileThatDidNotLoad) {
    qm::Director director;
    director.textures().setAssetsDir(QM_SOURCE_ASSETS);
    std::ostringstream out;
    double now = 2.5;
    qm::platform::RunLog log(out, [&] { return now; });
    log.attach(director);

    auto scene = std::make_unique<qm::Scene>();
    for (const char* file :
         {"no_such_picture.png", "black_bg.png", "no_such_picture.png", "Also_Missing.jpg"})
        scene->addChild(qm::Sprite::create(file));
    director.runWithScene(std::move(scene));
    director.replaceScene(std::make_unique<qm::Scene>());
    director.step(0); // the purge keeps what it learnt about missing files
    scene = std::make_unique<qm::Scene>();
    scene->addChild(qm::Sprite::create("no_such_picture.png"));
    director.replaceScene(std::move(scene));
    director.step(0);

    std::vector<nlohmann::json> missing;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["ev"] == "missing") missing.push_back(j);
    }
    ASSERT_EQ(2u, missing.size()) << out.str();
    EXPECT_EQ(missing[0], nlohmann::json::parse(R"({"t":2.5,"ev":"missing","file":"no_such_picture.png"})"));
    EXPECT_EQ(missing[1]["file"], "Also_Missing.jpg");
}

} // namespace
