#pragma once
// The device language as a two-letter lower-case code ("en", "fr" ...). The
// platform sets it once at start-up, before the launch; the game only reads it.

#include <string>

std::string deviceLanguage();
// An empty code means unknown and reads back as "en".
void setDeviceLanguage(std::string code);
