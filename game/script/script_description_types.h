// What a description of a package character or item is asked for and what it answers; light enough for the game
// object's header, which keeps the multiplayer room's description service.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

namespace scriptProtocol {

// Kind 0 a package character (identifier: its id), kind 1 an item (identifier: the item id).
enum class DescriptionKind : std::int32_t { actor = 0, item = 1 };

struct DescriptionTarget {
  DescriptionKind kind = DescriptionKind::actor;
  std::string id;

  bool operator==(const DescriptionTarget&) const = default;
};

}  // namespace scriptProtocol

// none: the target is no package character; pending: the room's server was asked and answers later; ready: the text
// is the formatted description. The game's own descriptions are never pending.
enum class ScriptDescriptionState : std::int32_t { none = 0, pending = 1, ready = 2 };

struct ScriptDescriptionResult {
  ScriptDescriptionState state = ScriptDescriptionState::none;
  std::string text;

  bool operator==(const ScriptDescriptionResult&) const = default;
};

}  // namespace yorl
