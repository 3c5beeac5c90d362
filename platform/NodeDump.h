#pragma once
// A node tree as nested JSON, for scripts to inspect what is on screen.

#include <string>

namespace qm {
class Node;
}

namespace qm::platform {

// {"type", "name" (when set), "texture", "tag", "x", "y", "box": [x, y, w, h]
// in window points, "visible", "opacity", "z", "children"}, children in draw
// order.
std::string dumpNodeTree(const Node& root);
bool writeNodeTree(const Node& root, const std::string& path, std::string* error);

} // namespace qm::platform
