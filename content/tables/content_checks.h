// Small checks that the tables of the town services and exploration share.
#pragma once

#include <algorithm>
#include <string>

#include "content/table_files.h"
#include "content/tables/content_loader.h"
#include "content/tables/world_records.h"

namespace yorl {

// One or more of "A"-"Z", "a"-"z", "0"-"9", "_" and "-".
inline bool isContentIdentity(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Every actor with the role, in identifier order, must be a key of the member: "missing definition " + id.
template <class Member>
void requireDefinitions(const ContentActorIndex& actors, const std::string& role, const Member& member) {
  for (const auto& [id, entry] : actors) {
    if (entry.second->role == role) {
      contentError(member.count(id) != 0, "missing definition " + id);
    }
  }
}

// The actor of an identifier the index is known to hold.
inline const Actor& indexedActor(const ContentActorIndex& actors, const std::string& id) {
  return *actors.at(id).second;
}

}  // namespace yorl
