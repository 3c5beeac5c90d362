#pragma once
// The garden's places, timings and sounds, shared by the scene's build and
// touch handling (Plantation_View.cpp) and its tools' steps
// (Plantation_Tools.cpp).

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "game/activities/plantation/Plantation_View.h"
#include "game/kit/ToolGrip.h"

#include <cmath>

namespace plantation {

using qm::Vec2;

inline constexpr int kUntouched = 1;
inline constexpr int kMarked = 2;
inline constexpr int kDone = 3;

inline constexpr int kCloud1Z = 5;
inline constexpr int kCloud2Z = 10;
inline constexpr int kButtonZ = 100;

// The entry flight is tagged so the first drag can take the tool out of it
// without stopping a swing or a cutting animation.
inline constexpr int kEntryActionTag = 41;

inline constexpr float kFlySec = 1.0f;
inline constexpr float kFirstBedHintSec = 1.5f;
inline constexpr float kNextBedHintSec = 0.5f;
inline constexpr float kChopPauseSec = 0.6f;
inline constexpr float kDigPauseSec = 1.0f;
inline constexpr float kSowPauseSec = 1.0f;
inline constexpr float kSunLightSec = 2.0f;

inline constexpr const char* kTapSound = "Button_Tap.mp3";
inline constexpr const char* kCutterSound = "JadvaCutter.mp3";
inline constexpr const char* kChopSound = "Kuhadi_Sound.mp3";
inline constexpr const char* kShowerSound = "Shower_Sound.mp3";

inline constexpr const char* kTaskCompleteKey = "TaskComplete";
inline constexpr const char* kTouchEnableKey = "Set_Touch_Enable";
inline constexpr const char* kSunLightKey = "Generate_SunLight";

// Weeds as (dx from the window centre, dy from it); `absY` rows give y itself.
struct WeedAt {
    float dx, y;
    bool absY;
};
inline constexpr WeedAt kWeedAt[] = {
    {-432, -18, false},  {-445, -112, false}, {-459, 185, true},   {-378, -151, false}, {-362, -55, false},
    {-304, 12, false},   {-302, -91, false},  {-317, -183, false}, {-207, -4, false},   {-240, -117, false},
    {-376, 154, true},   {-241, -189, false}, {-208, -48, false},  {-144, -81, false},  {-284, 150, true},
    {-156, -150, false}, {-128, 178, true},   {-40, -130, false},  {-72, -8, false},    {-164, 130, true},
};

// Per bed, offsets from the window centre; index = bed - 1.
inline constexpr Vec2 kBedAt[] = {{-381, -67}, {-160, -68}, {56, -69}, {272, -68}};
inline constexpr Vec2 kSeedsAt[] = {{-381, -57}, {-160, -58}, {56, -59}, {272, -58}};
inline constexpr Vec2 kSproutAt[] = {{-387, -67}, {-165, -68}, {50, -69}, {268, -68}};
inline constexpr Vec2 kPlantAt[] = {{-381, -106}, {-160, -104}, {57, -114}, {276, -97}};
// Where sowing seed type d puts plant d; index = d - 1.
inline constexpr Vec2 kPlantSownAt[] = {{-380, -106}, {-160, -104}, {57, -114}, {276, -114}};

// Panel buttons in the panel's space: x, and y as an offset from PH/2.
inline constexpr Vec2 kCutterButton{20, 0};
inline constexpr Vec2 kAxeButton{120, -20};
inline constexpr Vec2 kDiggerButton{260, -40};
inline constexpr Vec2 kPitMakerButton{360, -50};
inline constexpr Vec2 kCanButton{430, -20};
inline constexpr Vec2 kPacketButton[] = {{90, 60}, {180, 60}, {270, 60}, {360, 60}};
inline constexpr Vec2 kClipArtButton[] = {{130, 60},  {250, 60},  {370, 60},
                                          {120, -40}, {260, -40}, {370, -40}};
inline constexpr Vec2 kClipArtWaiting{5000, -500};
inline constexpr float kOutOfSightY = -500;

// The panel's own place: from the right edge, absolute y.
inline constexpr float kPanelDx = -236;
inline constexpr float kPanelY = 83;
inline constexpr float kPanelHiddenY = -300;
// Where a chosen tool comes to rest: (W - 124, H/2 - 151).
inline constexpr Vec2 kToolRestFromEdge{-124, -151};
inline constexpr float kToolParkY = 83;

// The cutter is held at its handles, its blade box 70 points to the left;
// the can at its handle, its water falling left of and above the finger.
inline constexpr ToolGrip kCutterGrip{{0, 0}, {-70, 0}};
inline constexpr ToolGrip kCanGrip{{0, 0}, {-85, 45}};

// Clouds travel between (187, H - 135) and (W - 200, H - 135).
inline constexpr float kCloudLeftX = 187;
inline constexpr float kCloudRightDx = -200;
inline constexpr float kCloudDy = -135;
inline constexpr float kCloudTravelSec = 5.0f;

inline constexpr Vec2 kClipArtHighAt{-143, 53};
inline constexpr Vec2 kClipArtLowAt{-217, -180};
inline constexpr int kClipArtHigh = 3;

// A grown sprout's scale.
inline constexpr float kSproutFullScale = 2.0f;

inline qm::Random& gameRandom() {
    return qm::Director::current()->random();
}

// Every grown sprout shows at the full scale; its growth ends exactly there,
// but the bed a can keeps passing over restarts its growth on every move, so
// a hair of float noise must not keep the step open.
inline bool fullyGrown(const qm::Sprite* sprout) {
    return std::fabs(sprout->scaleX() - kSproutFullScale) < 1e-3f;
}

} // namespace plantation
