#pragma once
// The carriage's places, timings and stitches, shared by the scene's build
// and touch handling (Princess_Baggi_View.cpp) and its tools' steps and
// curtain (Princess_Baggi_Steps.cpp).

#include "engine/base/Math.h"
#include "game/activities/carriage/Princess_Baggi_View.h"
#include "game/kit/ToolGrip.h"

#include <cstdint>

namespace carriage {

using qm::Vec2;
using View = Princess_Baggi_View;

// ---- z-orders of the scene layer
inline constexpr int kLookZ = 0; // the holder of the background and the carriage
inline constexpr int kBackgroundZ = 0;
inline constexpr int kCarriageZ = 1;
inline constexpr int kPieceZ = 10; // grass proxies, plate
inline constexpr int kMaskZ = 30;  // over the carriage, under the tools
inline constexpr int kToolZ = 100; // tools, buttons, hints, the carried grass
inline constexpr int kTweezersZ = 300;
inline constexpr int kPlateGrassZ = 200;
inline constexpr int kProbeZ = 1000;
inline constexpr int kPopupZ = 1000;
inline constexpr int kDirtPointZ = 2000;
// Every carriage part shares one z-order: they cover each other in the
// order they are added.
inline constexpr int kPartZ = 10;
inline constexpr int kPopupPartZ = 10;

// The carriage layer: near-transparent, so only its children show.
inline constexpr qm::Color4B kClearLayerColour{123, 23, 22, 2};
inline constexpr float kCarriageStartScale = 0.6f;
inline constexpr float kCarriageZoomScale = 0.95f;
inline constexpr Vec2 kCarriageZoomMove{110, 100};
inline constexpr float kZoomSec = 1.0f;

// ---- carriage parts, layer points as offsets from the centre (dx, dy) or,
// marked absolute, (dx from the centre x, y from the bottom).
struct LayerAt {
    float dx, dy;
    bool absoluteY = false;
};
inline constexpr LayerAt kBackWheelAt{-290, -90};
// The jacks stand under the front wheels' hubs, in front of the wheels, held
// by the saddle at their top: they lift the axle the child then mends.
inline constexpr Vec2 kJackAnchor{0.5f, 1.0f};
inline constexpr LayerAt kBodyAt{-212, 41};
inline constexpr LayerAt kFrontWheelAt[2] = {{-408, 163, true}, {-1, -174}};
inline constexpr LayerAt kWheelGrassAt[View::kGrassCount] = {
    {67, -77}, {87, 191, true}, {-452, -142}, {-465, 138, true}, {-381, -171}};
inline constexpr LayerAt kGlassAt[View::kGlassCount] = {{-433, 88}, {-376, 45}, {-100, 59}, {-57, 90}};
inline constexpr LayerAt kCurtainAt{-231, 18};
inline constexpr LayerAt kDoorAt{-229, 16};
inline constexpr LayerAt kDoorOpenAt{-98, 27};
inline constexpr LayerAt kCarriageDustAt{-253, 47};
// Grass and glass are first put where wheel 2 is, then moved to their places.
inline constexpr LayerAt kPieceFirstAt{-1, -174};

// ---- scene items, offsets from the window centre
inline constexpr Vec2 kGrassProxyAt[View::kGrassCount] = {
    {175, 27}, {194, -83}, {-319, -31}, {-333, -133}, {-249, -60}};
inline constexpr Vec2 kGlassHintAt[View::kGlassCount] = {{-310, 190}, {-247, 123}, {1, 181}, {69, 151}};
// The plate rests on the road under the zoomed carriage, between its wheels;
// the grass lies on it at these offsets from its centre.
inline constexpr Vec2 kPlateAt{-100, -300};
inline constexpr Vec2 kPlateGrassOnPlate[View::kGrassCount] = {
    {68, 5}, {-82, -4}, {47, 7}, {-52, 11}, {4, -3}};
inline constexpr float kPlateWaitDx = 500; // waits right of the window at its own height
inline constexpr Vec2 kPiecesGone{5000, 5000};
inline constexpr float kPiecesGoneSec = 2.0f;
inline constexpr float kHintPulseSec = 0.5f;
inline constexpr float kHintSmallScale = 0.5f;

// ---- tools
inline constexpr float kButtonDx = 400;
inline constexpr float kButtonTopGap = 100; // y = H - 100, H - 220, ...
inline constexpr float kButtonStep = 120;
inline constexpr uint8_t kButtonDimmed = 150;
inline constexpr Vec2 kToolWait{-500, 16};   // (-500, H/2 + 16)
inline constexpr Vec2 kHoseWait{-1000, 256}; // (-1000, H/2 + 256)
inline constexpr Vec2 kJetFromHose{-30, 170};
inline constexpr Vec2 kToolReadyLeft{-380, 11}; // jack and hose wait left of the carriage
inline constexpr Vec2 kToolReadyRight{380, 11};
inline constexpr float kToolReadySec = 1.0f;
inline constexpr int kReadyFlightTag = 7;
inline constexpr Vec2 kHoseAnchor{0.8f, 0.97f};
inline constexpr Vec2 kWrenchAnchor{1, 0};
inline constexpr float kJetFrameSec = 0.2f;
inline constexpr float kHoseOutDx = 1000;
inline constexpr float kToolOutDx = 500;

inline constexpr ToolGrip kJackGrip{{0, 0}, {0, 0}};
inline constexpr ToolGrip kHoseGrip{{0, 0}, {170, 50}};
inline constexpr Vec2 kJetFromTouch{140, 30};
inline constexpr float kHoseProbeScale = 3;
inline constexpr float kBrushScale = 5;
inline constexpr ToolGrip kTweezersGrip{{-30, 5}, {-80, 7}};
inline constexpr ToolGrip kGlassToolGrip{{0, 0}, {-10, 50}};
inline constexpr int kDirtLeftUncovered = 10;

// ---- wheels
inline constexpr Vec2 kWrenchOnWheel[2] = {{-196, -147}, {205, -100}};
inline constexpr float kWrenchToWheelSec = 0.5f;
inline constexpr float kWrenchTurnSec = 0.2f;
inline constexpr float kWrenchTurnDeg = 45;
inline constexpr float kWheelPictureSec = 2.2f;
inline constexpr float kWheelsDoneSec = 3.0f;
inline constexpr float kWrenchLeavesSec = 1.7f;
inline constexpr uint8_t kJackUnfixed = 255;
inline constexpr uint8_t kJackFixed = 254;
inline constexpr uint8_t kHintOn = 255;
inline constexpr uint8_t kHintUsed = 254;
inline constexpr float kSplinterFadeSec = 0.3f;

// ---- timers
inline constexpr float kJackParticleSec = 2.0f;
inline constexpr float kHoseParticleSec = 1.0f;

// ---- the popup, offsets from the centre x and heights above the bottom
// where marked absolute.
inline constexpr float kPopupSec = 1.0f;
inline constexpr float kPopupPeriod = 0.3f;
inline constexpr float kDimScale = 5;
inline constexpr uint8_t kDimOpacity = 150;
inline constexpr Vec2 kClothAt{0, -90};
inline constexpr Vec2 kSeamAt{-66, -155};
inline constexpr Vec2 kTearAt[View::kTearCount] = {{2, -130}, {-11, -136}, {-28, -140}, {-58, -140}};
inline constexpr Vec2 kHandStart[2] = {{-221, 38}, {20, 12}}; // (centre x + dx, y)
inline constexpr float kHandMoveSec = 0.25f;
inline constexpr float kHandsHideSec = 1.0f;
inline constexpr float kSewnParticleSec = 2.5f;
inline constexpr float kPopupClosesAfterSec = 3.0f;
inline constexpr float kReplaceSceneSec = 5.0f;
inline constexpr float kHandOverFadeSec = 0.3f;

// What each tap of the sewing does: the tear it hides (1-4, 0 none) and where
// the hands go ((centre x + dx, y); `moves` false leaves a hand where it is).
struct Stitch {
    int tear;
    bool hand2Moves;
    Vec2 hand2;
    bool hand1Moves;
    Vec2 hand1;
};
inline constexpr Stitch kStitches[View::kSewingTapsNeeded] = {
    {4, true, {2, 101}, false, {}},        {0, true, {43, 17}, false, {}},
    {3, true, {56, 85}, true, {-144, 50}}, {0, true, {95, 17}, false, {}},
    {2, true, {110, 104}, false, {}},      {0, true, {120, 17}, true, {-103, 61}},
    {1, true, {130, 130}, false, {}},
};

} // namespace carriage
