#pragma once
// Hears what an Audio backend actually did, for the game's event log. Every
// hook runs on the game thread, inside the Audio call that caused it.

#include <string>
#include <string_view>

namespace qm {

using EffectId = int; // 0 is never a valid id

struct AudioObserver {
    virtual ~AudioObserver() = default;
    // A music file was found and started.
    virtual void onMusic(const std::string& file, bool loop) {}
    // An effect file was found and started under id. The name is only lent:
    // a sound started in play must not cost a copy of it.
    virtual void onEffect(std::string_view file, bool loop, EffectId id) {}
    // Only for an id that was still playing when it was stopped; a one-shot
    // that ran out on its own is not reported.
    virtual void onEffectStop(EffectId id) {}
    // Whenever either volume is set, with both current values (0..1).
    virtual void onVolume(float music, float effects) {}
};

} // namespace qm
