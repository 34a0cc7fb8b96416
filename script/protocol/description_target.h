// What a description of a package character or item is asked for: light enough for the game object's header.
#pragma once

#include <cstdint>
#include <string>

namespace yorl::scriptProtocol {

struct DescriptionTarget {
  // A package character (identifier: its id) or an item (identifier: the item id).
  enum class Kind : std::int32_t { actor = 0, item = 1 };
  Kind kind = Kind::actor;
  // 1 to 64 of a-z, A-Z, 0-9, "_" and "-".
  std::string id;

  bool operator==(const DescriptionTarget&) const = default;
};

}  // namespace yorl::scriptProtocol
