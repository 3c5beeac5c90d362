/*
 * Each callback appends one line to a public vector in call order, such as "effect a.mp3 once 2",
 * which tests compare or clear directly.
 */
#pragma once
// Collects observer events as text lines, so tests compare whole sequences.

#include "engine/audio/AudioObserver.h"

#include <sstream>
#include <string>
#include <vector>

namespace qm::test {

struct ObserverLog : AudioObserver {
    std::vector<std::string> events;

    void onMusic(const std::string& file, bool loop) override {
        events.push_back("music " + file + (loop ? " loop" : " once"));
    }
    void onEffect(std::string_view file, bool loop, EffectId id) override {
        events.push_back("effect " + std::string(file) + (loop ? " loop " : " once ") + std::to_string(id));
    }
    void onEffectStop(EffectId id) override { events.push_back("stop " + std::to_string(id)); }
    void onVolume(float music, float effects) override {
        // A stream writes 0.3f as 0.3 and 1.0f as 1, where std::to_string would pad both to six
        // decimals.
        std::ostringstream out;
        out << "volume " << music << ' ' << effects;
        events.push_back(out.str());
    }
};

} // namespace qm::test
