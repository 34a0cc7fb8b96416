// What the move engine reports: battle message events with literal or role-bound parameters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

// A battler named by its role in the message: the user (0) or the target (1), and the grammatical role
// the name takes (0 and 1 subject, 2 genitive, 3 sentence owner, 4 dative, 5 team).
struct BattleRoleReference {
  std::int32_t battler = 0;
  std::int32_t role = 0;
  bool capitalised = false;

  bool operator==(const BattleRoleReference&) const = default;
};

using BattleMessageParameter = std::variant<LocalizedText, BattleRoleReference>;

struct BattleMessageEvent {
  // Dotted key, mostly "battle.effect." and a name.
  std::string key;
  // The English text, with its trailing blank where the message has one.
  std::string english;
  std::map<std::string, BattleMessageParameter> parameters;
};

using BattleMessages = std::vector<BattleMessageEvent>;

BattleMessages singleBattleMessage(std::string key, std::string english,
                                   std::map<std::string, BattleMessageParameter> parameters = {});

}  // namespace yorl
