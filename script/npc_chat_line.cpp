// The check of a chat line of the shared environment.
#include "script/npc_chat_line.h"

#include "core/localization.h"
#include "script/packages/package_records.h"
#include "script/packages/package_registry.h"
#include "script/script_text.h"

namespace yorl {
namespace {

// The script text rule without the tab and line feed it allows: a chat line is one line.
bool validChatText(const std::string& text, std::size_t most) {
  return !text.empty() && text.size() <= most && text.find_first_of("\t\n") == std::string::npos &&
         scriptTextLength(text).has_value();
}

}  // namespace

bool validNpcChatLine(const scriptPackages::PackageRegistry& registry, const NpcChatLine& line) {
  if (!line.sample.empty()) {
    bool declared = false;
    for (const scriptPackages::PackageEntry& package : registry.packages())
      declared = declared || registry.declaresAudio(package.id, line.sample);
    if (!declared) return false;
  }
  if (!validChatText(line.actor, 128) || !validChatText(line.speaker, 160) || !validChatText(line.text, 2000))
    return false;
  return !line.language.empty() && line.language.size() <= 64 && canonicalLanguageTag(line.language) == line.language;
}

}  // namespace yorl
