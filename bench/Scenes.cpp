/*
 * Builds a fixed, repeatable load for benchmarks to draw. One layer class fills itself in init
 * with a background, endlessly looping sprites and particle systems, and two factories return a
 * scene around it. The completion variant builds the plain scene first, then reaches the layer
 * through the scene's children to open the view on it.
 */
#include "Scenes.h"

#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/kit/ActivityFrame.h"
#include "game/kit/ComleteView.h"

#include <vector>

namespace bench {

namespace {

class SyntheticLayer : public ActivityLayer {
public:
    SyntheticLayer() : ActivityLayer(PrincessPetCare_View::kFrame) {}
    // A member of the layer, so it outlives the factory call that opens the view.
    CompletionView completion;

protected:
    bool init() override {
        const qm::Vec2 centre = windowCentre();
        auto bg = qm::Sprite::create("PrincessPetCare_View_BG.jpg");
        bg->setPosition(centre);
        addChild(std::move(bg));

        const char* pictures[] = {"PrincessPetCare_View_Soap.png",    "PrincessPetCare_View_Towel.png",
                                  "PrincessPetCare_View_Shower.png",  "PrincessPetCare_View_Trimmer.png",
                                  "PrincessPetCare_View_BandAid.png", "PrincessPetCare_View_Injury_1.png"};
        int n = 0;
        for (const char* picture : pictures) {
            for (int k = 0; k < 5; ++k, ++n) {
                auto s = qm::Sprite::create(picture);
                // n keeps counting across pictures, giving six columns and five rows: n = 7 is
                // column 1, row 1, at (270, 220).
                s->setPosition(120.0f + 150.0f * float(n % 6), 110.0f + 110.0f * float(n / 6));
                const float sec = 1.0f + 0.1f * float(k);
                std::vector<qm::ActionPtr> there;
                there.push_back(std::make_unique<qm::MoveBy>(sec, qm::Vec2{40, 25}));
                // Undoes the first move, so endless repeats never drift off the grid.
                there.push_back(std::make_unique<qm::MoveBy>(sec, qm::Vec2{-40, -25}));
                s->runAction(
                    std::make_unique<qm::RepeatForever>(std::make_unique<qm::Sequence>(std::move(there))));
                addChild(std::move(s));
            }
        }

        // Both emit for ever, so every measured frame carries particles.
        for (const char* plist : {"Sundew_bg.plist", "ballon_Blue.plist"}) {
            if (auto p = qm::ParticleSystem::create(plist)) {
                p->setPosition(centre);
                addChild(std::move(p));
            }
        }
        return true;
    }
};

} // namespace

std::unique_ptr<qm::Scene> makeSyntheticScene() {
    return ActivityLayer::makeFrameScene<SyntheticLayer>();
}

std::unique_ptr<qm::Scene> makeSyntheticCompletionScene() {
    auto scene = makeSyntheticScene();
    if (!scene->children().empty()) {
        // The cast is valid only while the SyntheticLayer is the scene's first child.
        auto* layer = static_cast<SyntheticLayer*>(scene->children().front().get());
        openCompletionView(*layer, layer->completion);
    }
    return scene;
}

} // namespace bench
