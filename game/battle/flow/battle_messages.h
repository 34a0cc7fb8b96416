// What the move engine reports: battle message events with literal or role-bound parameters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

class Zevuduz;

// A battler named by its role in the message: the user (0) or the target (1), and the grammatical role
// the name takes (a BattleRole: 0 subject, 1 accusative, 2 genitive, 3 sentence owner, 4 dative, 5 team, 6 of,
// 7 at).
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

// The grammatical role of a battler's phrase.
enum class BattleRole : std::int32_t {
  Subject = 0,
  Accusative = 1,
  Genitive = 2,
  // A possessive that opens the sentence.
  SentenceOwner = 3,
  Dative = 4,
  // The battler's whole side.
  Team = 5,
  // The battler after "of", "from" or "by", and "at" after "on" or "at": English says the bare phrase after its own
  // preposition, German takes the preposition into the phrase, contracted with the article ("vom", "beim").
  Of = 6,
  At = 7,
};

// How a battler is named in a message: its name, whether it is the local player's and whether it is wild, and the
// catalog key of the term whose gender its name takes (its species'); empty when none.
struct BattlerLabel {
  LocalizedText name;
  bool own = false;
  bool wild = false;
  std::string term = {};
};

// The two battlers a list of messages speaks of.
struct BattleMessageView {
  BattlerLabel user;
  BattlerLabel target;
};

BattleMessages singleBattleMessage(std::string key, std::string english,
                                   std::map<std::string, BattleMessageParameter> parameters = {});

// "your {name}", "the wild {name}" or "the opposing {name}" in the role asked, under "battle.role." keys.
LocalizedText battlerRolePhrase(const BattlerLabel& battler, BattleRole role, bool capital);
// The event with its role references turned into the view's phrases, rendered when shown.
LocalizedText bindBattleMessage(BattleMessageEvent event, const BattleMessageView& view);
// Every event bound and rendered, joined with nothing between (each text carries its own separator).
std::string renderBattleMessages(const Localization& localization, const BattleMessages& messages,
                                 const BattleMessageView& view);
// The battler's display name (a copy is kept); a species override other than 0 replaces the species.
LocalizedText battleName(const Zevuduz& zevuduz, std::int32_t speciesOverride, bool markShiny);
LocalizedText battleMove(std::string move);
LocalizedText battleItem(std::string item);
// The line of a primary status just given to the target (1 poison .. 5 freeze); empty for 0, else
// std::invalid_argument "Unknown battle status".
BattleMessages statusInflictedMessage(std::int32_t status);

}  // namespace yorl
