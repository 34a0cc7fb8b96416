// One line a character of the shared environment says in the chat, and the check every such line passes.
#pragma once

#include <string>

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
}  // namespace scriptPackages

// A character's chat or a scene's turn as one line: who speaks, what, in which language, the turn's sound, and the
// environment actor or world listener that produced it.
struct NpcChatLine {
  std::string actor;
  std::string speaker;
  std::string text;
  std::string language;
  std::string sample;
  std::string sourceActor;

  bool operator==(const NpcChatLine&) const = default;
};

// True when the sample is empty or declared as audio by a package, actor (1..128 bytes), speaker (1..160) and text
// (1..2000) are UTF-8 free of every control (tab and line feed included), separator, direction mark, byte order
// mark and noncharacter, and language is 1..64 bytes already in canonical form. sourceActor is not examined.
bool validNpcChatLine(const scriptPackages::PackageRegistry& registry, const NpcChatLine& line);

}  // namespace yorl
