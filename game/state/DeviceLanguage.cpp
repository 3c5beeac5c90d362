/*
 * Keeps the device language in one string, which reads "en" until a code is set.
 */
#include "game/state/DeviceLanguage.h"

#include <utility>

namespace {
std::string g_language = "en";
}

std::string deviceLanguage() {
    return g_language;
}

void setDeviceLanguage(std::string code) {
    g_language = code.empty() ? "en" : std::move(code);
}
