// game/ is built in floors, each including only those below it: state (the
// ground), kit, activities, menus, app (the roof). An include that runs back
// up a floor, or a ring of includes, would let a low piece depend on a scene
// it cannot know; this reads every include line of the real tree and fails
// on either.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Lowest first; a file's floor is the first folder under game/.
const std::vector<std::string> kFloors = {"state", "kit", "activities", "menus", "app"};

std::optional<size_t> floorOf(const std::string& gamePath) {
    // "game/<floor>/..."
    const size_t start = gamePath.find('/') + 1;
    const std::string floor = gamePath.substr(start, gamePath.find('/', start) - start);
    for (size_t i = 0; i < kFloors.size(); ++i)
        if (kFloors[i] == floor) return i;
    return std::nullopt;
}

// Each game file (as "game/...") and the game files it includes.
using Graph = std::map<std::string, std::vector<std::string>>;

Graph readIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"(game/[^"]+)\")");
    Graph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        auto& targets = graph[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include)) targets.push_back(m[1]);
    }
    return graph;
}

// One line per file off the floors and per include that climbs a floor.
std::vector<std::string> floorBreaches(const Graph& graph) {
    std::vector<std::string> out;
    for (const auto& [file, targets] : graph) {
        const auto from = floorOf(file);
        if (!from) {
            out.push_back(file + " is on no floor");
            continue;
        }
        for (const std::string& target : targets) {
            const auto to = floorOf(target);
            if (to && *to > *from) out.push_back(file + " includes " + target + " from a higher floor");
        }
    }
    return out;
}

// The files of one include ring, in order, or nothing when there is none.
std::vector<std::string> findCycle(const Graph& graph) {
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    auto visit = [&](auto& self, const std::string& file) -> bool {
        if (auto it = marks.find(file); it != marks.end()) {
            if (it->second == Mark::Done) return false;
            cycle.assign(std::find(path.begin(), path.end(), file), path.end());
            cycle.push_back(file);
            return true;
        }
        marks[file] = Mark::Open;
        path.push_back(file);
        if (auto it = graph.find(file); it != graph.end())
            for (const std::string& target : it->second)
                if (self(self, target)) return true;
        path.pop_back();
        marks[file] = Mark::Done;
        return false;
    };
    for (const auto& entry : graph)
        if (visit(visit, entry.first)) break;
    return cycle;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

TEST(GameFloors, TheGameIncludesOnlyDownwardAndWithoutRings) {
    const Graph graph = readIncludes(QM_SOURCE_DIR);
    ASSERT_GT(graph.size(), 40u) << "the tree was not found";
    EXPECT_EQ(joined(floorBreaches(graph)), "");
    EXPECT_EQ(joined(findCycle(graph)), "");
}

// The check itself, on a small tree written for it.
TEST(GameFloors, TheCheckFindsAClimbAStrayFileAndARing) {
    const fs::path root = fs::temp_directory_path() / ("qm_floors_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("game/state/State.h", "#pragma once\n");
    write("game/kit/Frame.h", "#include \"game/state/State.h\"\n#include \"game/menus/Picker.h\"\n");
    write("game/menus/Picker.h", "#include \"game/kit/Frame.h\"\n");
    write("game/activities/pet/Pet.h", "  #  include \"game/activities/pet/Tool.h\"\n");
    write("game/activities/pet/Tool.h", "#include \"game/activities/pet/Pet.h\"\n");
    write("game/loose/Stray.cpp", "#include \"game/state/State.h\"\n");
    const Graph graph = readIncludes(root);
    fs::remove_all(root);

    EXPECT_EQ(joined(floorBreaches(graph)),
              "game/kit/Frame.h includes game/menus/Picker.h from a higher floor\n"
              "game/loose/Stray.cpp is on no floor\n");
    const std::vector<std::string> ring = findCycle(graph);
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(ring.front(), ring.back()) << joined(ring);

    Graph clean = graph;
    clean["game/kit/Frame.h"] = {"game/state/State.h"};
    clean["game/activities/pet/Tool.h"] = {};
    clean.erase("game/loose/Stray.cpp");
    EXPECT_EQ(joined(floorBreaches(clean)), "");
    EXPECT_EQ(joined(findCycle(clean)), "");
}

} // namespace
