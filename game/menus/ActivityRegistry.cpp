#include "game/menus/ActivityRegistry.h"

std::unique_ptr<qm::Scene> makeActivityScene(int activityTag) {
    switch (activityTag) {
    default:
        return nullptr;
    }
}
