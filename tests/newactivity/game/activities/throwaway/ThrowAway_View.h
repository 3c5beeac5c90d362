#pragma once
// An activity made by following the README's steps, to prove them: a folder
// of its own with one layer class and its frame, and one row in the activity
// table (added by this folder's CMakeLists.txt to a copy of the table).

#include "game/kit/ActivityFrame.h"

#include <memory>

class ThrowAway_View : public ActivityLayer {
public:
    // name, hides the banner, settings panel open mode, panel global, panel slot (design units), back key
    static constexpr FrameConfig kFrame{"ThrowAway_View", false,  kOpenModeDown,
                                        nullptr,          {0, 0}, BackTo::LevelScreen};
    ThrowAway_View() : ActivityLayer(kFrame) {}
    static std::unique_ptr<qm::Scene> createScene() { return makeFrameScene<ThrowAway_View>(); }

protected:
    bool init() override;
};
