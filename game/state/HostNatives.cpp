/*
 * Turns calls from the host into changes of the game's state. The entry points with an effect only
 * post a task; the flags and tool numbers are read when applyReward() runs, not when the host
 * called, so a scene change in between counts.
 */
#include "game/state/HostNatives.h"

#include "engine/core/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "game/state/GameState.h"

namespace HostNatives {

namespace {
template <class F> void onGameThread(F&& fn) {
    qm::Director::postToCurrent(std::forward<F>(fn));
}
} // namespace

void KeybackCalled() {
    onGameThread([] { Is_keyBackClicked = true; });
}

void callCppMethod() {
    onGameThread([] { applyReward(); });
}

void applyReward() {
    qm::Director* d = qm::Director::current();
    if (!d || !d->hasStore()) return;
    // Each flag is tested by itself, and with neither set nothing is stored. In the make-up scene
    // with main tool 2 and sub tool 5, "PrincessMakeUp_Item_lock[2][5]" becomes true.
    if (IS_PrincessMakeUp)
        storeSetBool(d->store(),
                     keys::makeUpItemLock(PrincessMakeUp_MainTool_clicked, PrincessMakeUp_SubTool_clicked),
                     true);
    if (IS_PrincessDressUp)
        storeSetBool(d->store(),
                     keys::dressUpItemLock(PrincessDressUp_MainTool_clicked, PrincessDressUp_SubTool_clicked),
                     true);
}

// Accepted and ignored: the host sends them, the game has nothing to do.
void TimerStart() {}
void LevelScreenCalled() {}
void NextLevelCalled() {}

} // namespace HostNatives
