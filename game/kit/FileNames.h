#pragma once
// Picture and sound names built from a printf pattern and its numbers, as
// the art is numbered: numbered("PrincessHourseCare_View_Grass_%d.png", 2),
// numbered("DressUp_%d_%d.png", category, item).

#include <cstdio>
#include <string>

template <class... Ints> std::string numbered(const char* pattern, Ints... n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n...);
    return buf;
}
