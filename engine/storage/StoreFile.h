#pragma once
// The bytes of a store file (the format is described in FileStore.h), apart
// from the disk, so the parser can be tried on any input.

#include "engine/storage/ValueMap.h"

#include <optional>
#include <string>
#include <string_view>

namespace qm::storefile {

std::string encode(const ValueMap& values);
// nullopt for anything the writer would not have produced.
std::optional<ValueMap> decode(std::string_view file);

} // namespace qm::storefile
