/*
 * Walks a node and its descendants depth first into nested JSON, then returns that as text or
 * writes it to a file, reporting failure as false with a message.
 */
#include "platform/NodeDump.h"

#include "engine/core/Node.h"
#include "engine/storage/OutputFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <fstream>

namespace qm::platform {

namespace {

using Json = nlohmann::ordered_json;

// Rounds to hundredths: 12.3456 becomes 1234.56, 1235, then 12.35. Working in double keeps float
// noise out, so 0.1f prints as 0.1.
double points(float v) {
    return std::round(double(v) * 100) / 100;
}

Json toJson(const Node& n) {
    Json j;
    j["type"] = n.typeName();
    if (!n.name().empty()) j["name"] = n.name();
    j["texture"] = n.textureName();
    j["tag"] = n.tag();
    j["x"] = points(n.position().x);
    j["y"] = points(n.position().y);
    Rect box = n.worldBoundingBox();
    j["box"] = {points(box.origin.x), points(box.origin.y), points(box.size.width), points(box.size.height)};
    j["visible"] = n.isVisible();
    j["opacity"] = n.opacity();
    j["z"] = n.zOrder();
    Json children = Json::array();
    for (const auto& child : n.children())
        children.push_back(toJson(*child));
    j["children"] = std::move(children);
    return j;
}

} // namespace

// Bytes that are not valid UTF-8 are replaced; the default handler would throw.
std::string dumpNodeTree(const Node& root) {
    return toJson(root).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeNodeTree(const Node& root, const std::string& path, std::string* error) {
    if (std::string why = prepareOutputFile(path, "dump"); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    // Cleared so that an older error is not reported as this one's.
    errno = 0;
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    out << dumpNodeTree(root) << '\n';
    // Buffered text may meet a full disk only here, so the stream is tested afterwards.
    out.flush();
    if (!out) {
        if (error) *error = cannotWrite(path, "dump", errno ? errno : EIO);
        return false;
    }
    return true;
}

} // namespace qm::platform
