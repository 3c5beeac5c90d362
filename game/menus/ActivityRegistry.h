#pragma once
// Where each activity button of the picker leads. A tag that names no
// activity answers nullptr, and its button only plays the tap sound.

#include "engine/core/Layer.h"

#include <memory>

// The picker buttons' tags.
enum ActivityTag {
    kActivityPlantation = 1,
    kActivityMakeUp,
    kActivityDressUp,
    kActivityPetCare,
    kActivityRoomCleaning,
    kActivityHorseCare,
    kActivityCarriage,
};

// A newly built scene of the activity, or nullptr for an unknown tag.
std::unique_ptr<qm::Scene> makeActivityScene(int activityTag);
