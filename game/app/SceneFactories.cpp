/*
 * Builds scenes for callers that need not know their classes. Name lookup walks one table, the two
 * menus followed by the activity rows, and calls the matching entry's maker.
 */
#include "game/state/SceneFactories.h"

#include "game/menus/ActivityTable.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/Mainscreen.h"

#include <vector>

std::unique_ptr<qm::Scene> makeLevelScreenScene() {
    return LevelScreen::createScene();
}

std::unique_ptr<qm::Scene> makeTitleScene() {
    return Mainscreen::createScene();
}

// Built on the first call and kept, so the span handed out stays valid.
std::span<const SceneEntry> registeredScenes() {
    // The menus first, then every activity of the table.
    static const std::vector<SceneEntry> scenes = [] {
        std::vector<SceneEntry> all = {{"Mainscreen", &Mainscreen::createScene},
                                       {"LevelScreen", &LevelScreen::createScene}};
        for (const ActivityRow& row : activityTable())
            all.push_back({row.name, row.make});
        return all;
    }();
    return scenes;
}

std::unique_ptr<qm::Scene> makeSceneNamed(std::string_view name) {
    // The first match wins; an unknown name gives nullptr.
    for (const SceneEntry& e : registeredScenes())
        if (name == e.name) return e.make();
    return nullptr;
}
