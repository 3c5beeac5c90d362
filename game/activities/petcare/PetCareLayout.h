#pragma once
// Pet care's places, timings and tools, shared by the scene's build and
// touch handling (PrincessPetCare_View.cpp) and its tools' work and the
// steps' ends (PrincessPetCare_Tools.cpp).

#include "engine/base/Math.h"
#include "game/activities/petcare/PrincessPetCare_View.h"
#include "game/kit/ToolGrip.h"

#include <iterator>
#include <vector>

namespace petcare {

using qm::Vec2;
using View = PrincessPetCare_View;

// ---- z-orders: the pet's layers under the mask, the mask under the tools.
inline constexpr int kPetZ = 0;
inline constexpr int kFoamZ = 2;
inline constexpr int kMaskZ = 3;
// The blinking eyes lie above the mask and out of every snapshot, so they
// keep blinking through a step and a rub never splits them; nothing else of
// the pet covers them.
inline constexpr int kEyesZ = 4;
inline constexpr int kToolZ = 10;
inline constexpr int kCheckPointZ = 20;
inline constexpr int kButtonZ = 100;
inline constexpr int kBurstZ = 100;
// Tufts falling at once when the trimmer sweeps the fur briskly (a fast
// pass covers a row of points in a few frames; each tuft falls for about a
// second): made with the scene, so that cutting makes none.
inline constexpr int kHairTufts = 80;
inline constexpr int kBlackZ = 1000;

// Plate splinter and patch tags (the check points and the splinters in the
// pet keep theirs in CheckPoints.h and CarriedPieces.h).
inline constexpr int kUntouched = 1;
inline constexpr int kCovered = 2;

inline constexpr float kToolWaitDx = 500; // tools wait at (W + 500, 400)
inline constexpr float kToolWaitY = 400;
inline constexpr float kToolInDx = -118; // and fly in to (W - 118, 175)
inline constexpr float kToolInY = 175;
inline constexpr float kSlotDx = -307; // the tool slot: (W/2 - 307, 175)
inline constexpr float kSlotY = 175;
inline constexpr Vec2 kButtonWait{-500, 175};
inline constexpr Vec2 kButtonGone{15000, 15000};
inline constexpr Vec2 kCleanedAway{5000, 5000};

inline constexpr float kNextToolSec = 3.0f;
inline constexpr float kCompletionSec = 5.0f;
// The clean-up happens while the black fade holds the screen black.
inline constexpr float kCleanUpSec = 2.0f;
inline constexpr float kFirstToolSec = 1.0f;
inline constexpr float kBlinkFrameSec = 0.05f;
inline constexpr float kWobbleSec = 0.3f;
inline constexpr float kWobbleDeg = 45;
inline constexpr const char* kPatchSound = "Change_Sound.mp3";

inline constexpr int kBodyLeftUncovered = 10;
inline constexpr int kNailLeftUncovered = 1;

enum class Work { Glass, Body, Patches, Nails };
enum class Snapshot { None, A, B, C, D };

struct ToolInfo {
    const char* image;
    ToolGrip grip; // tool sprite and Contact_Probe from the touch
    Vec2 brushOffset;
    float brushScale;
    Work work;
    Snapshot snapshot;
    const char* loopSound; // nullptr: the tool plays one-shots instead
};

// Index = tool number.
// clang-format off
inline constexpr ToolInfo kTools[] = {
    {},
    {"PrincessPetCare_View_Kach_Chipiyo.png",   {{20, 0}, {-80, 70}},   {},         0, Work::Glass,   Snapshot::None, nullptr},
    {"PrincessPetCare_View_Pandda_Remover.png", {},                     {0, 0},     5, Work::Body,    Snapshot::A,    "JadvaCutter.mp3"},
    {"PrincessPetCare_View_Soap.png",           {},                     {0, 0},     5, Work::Body,    Snapshot::A,    "Cream_playing.mp3"},
    {"PrincessPetCare_View_Shower.png",         {{30, 30}, {125, 100}}, {150, 100}, 5, Work::Body,    Snapshot::B,    "Shower_Sound.mp3"},
    {"PrincessPetCare_View_Towel.png",          {},                     {0, 0},     5, Work::Body,    Snapshot::C,    "towel_playing.mp3"},
    {"PrincessPetCare_View_Trimmer.png",        {},                     {0, 70},    3, Work::Body,    Snapshot::C,    "trimmer sound.mp3"},
    {"PrincessPetCare_View_BandAid.png",        {},                     {},         0, Work::Patches, Snapshot::None, nullptr},
    {"PrincessPetCare_View_Scissor_open.png",   {},                     {0, 100},   3, Work::Nails,   Snapshot::D,    "nail cutter.mp3"},
    {"PrincessPetCare_View_NailRubber.png",     {},                     {0, 0},     3, Work::Nails,   Snapshot::D,    "Cream_playing.mp3"},
    {"PrincessPetCare_View_NailShaper.png",     {},                     {0, 0},     3, Work::Nails,   Snapshot::D,    "Cream_playing.mp3"},
};
// clang-format on
static_assert(std::size(kTools) == View::kToolCount + 1);

inline constexpr Vec2 kShowerJetOffset{125, 100};
inline constexpr float kBandAidButtonScale = 2;

// Offsets from the window centre (dx) and absolute y, index = i - 1.
inline constexpr Vec2 kInjuryAt[] = {{38, 657},  {195, 611}, {79, 421}, {302, 410},
                                     {253, 306}, {104, 205}, {243, 173}};
inline constexpr Vec2 kBodyGlassAt[] = {{48, 669},  {205, 620}, {91, 433}, {290, 425},
                                        {116, 214}, {245, 318}, {228, 189}};
inline constexpr Vec2 kPlateGlassAt[] = {{-247, 197}, {-328, 199}, {-312, 174}, {-285, 193},
                                         {-267, 176}, {-232, 175}, {-352, 180}};
inline constexpr Vec2 kNailPointAt[] = {{19, 286},  {33, 279},  {45, 267},  {52, 250},  {61, 223},
                                        {81, 213},  {101, 210}, {260, 214}, {286, 215}, {306, 222},
                                        {324, 235}, {326, 266}, {342, 274}, {358, 282}};
static_assert(std::size(kNailPointAt) == View::kNailPointCount);

// (dx, y) offsets as window points on a window centred at x = cx.
template <class Points> std::vector<Vec2> fromCentre(float cx, const Points& offsets) {
    std::vector<Vec2> out;
    out.reserve(std::size(offsets));
    for (Vec2 p : offsets)
        out.push_back({cx + p.x, p.y});
    return out;
}

} // namespace petcare
