// Building battle message lists.
#include "game/battle/battle_messages.h"

#include <utility>

#include "content/zevuduz.h"
#include "game/terms.h"

namespace yorl {

namespace {

// Turns battle message events into localized text. singleBattleMessage wraps one event in a list;
// renderBattleMessages binds each event to a view of user and target and joins the results.
// Binding replaces role references with the phrases of battlerRolePhrase, while the name helpers
// defer their lookup until a Localization is supplied.
std::string battleRoleSegment(BattleRole role) {
  switch (role) {
    case BattleRole::Genitive:
      return "gen";
    case BattleRole::SentenceOwner:
      return "sentence_owner";
    case BattleRole::Dative:
      return "dat";
    case BattleRole::Team:
      return "team";
    default:
      return "subject";
  }
}

}  // namespace

BattleMessages singleBattleMessage(std::string key, std::string english,
                                   std::map<std::string, BattleMessageParameter> parameters) {
  BattleMessages messages;
  messages.push_back(BattleMessageEvent{std::move(key), std::move(english), std::move(parameters)});
  return messages;
}

LocalizedText battlerRolePhrase(const BattlerLabel& battler, BattleRole role, bool capital) {
  // Ownership is tested first, so a label marked both own and wild reads as own.
  const std::string side = battler.own ? "own" : (battler.wild ? "wild" : "foe");
  std::string key = "battle.role." + side + "." + battleRoleSegment(role);
  if (capital) key += ".capital";
  std::string english;
  if (role == BattleRole::Team) {
    english = battler.own ? "your team" : "the opposing team";
  } else {
    english = battler.own ? "your {name}" : (battler.wild ? "the wild {name}" : "the opposing {name}");
    if (role == BattleRole::Genitive || role == BattleRole::SentenceOwner) english += "'s";
  }
  // A sentence owner opens its sentence, so its English is capitalised even without the flag,
  // though its key gains no ".capital". The arithmetic works because each phrase above starts with
  // a lowercase ASCII letter: "the wild {name}'s" becomes "The wild {name}'s".
  if (role == BattleRole::SentenceOwner || capital) english[0] = static_cast<char>(english[0] - 'a' + 'A');
  std::map<std::string, LocalizedText> arguments;
  if (role != BattleRole::Team) arguments.emplace("name", battler.name);
  return localizedText(std::move(key), std::move(english), std::move(arguments));
}

LocalizedText bindBattleMessage(BattleMessageEvent event, const BattleMessageView& view) {
  std::map<std::string, LocalizedText> bound;
  for (const auto& [name, parameter] : event.parameters) {
    if (const auto* literal = std::get_if<LocalizedText>(&parameter)) {
      bound.emplace(name, *literal);
      continue;
    }
    const auto& reference = std::get<BattleRoleReference>(parameter);
    // Battler 0 is the user; any other number falls to the target.
    const BattlerLabel& label = reference.battler == 0 ? view.user : view.target;
    bound.emplace(name, battlerRolePhrase(label, static_cast<BattleRole>(reference.role), reference.capitalised));
  }
  return localizedText(std::move(event.key), std::move(event.english), std::move(bound));
}

std::string renderBattleMessages(const Localization& localization, const BattleMessages& messages,
                                 const BattleMessageView& view) {
  std::string text;
  // Nothing is put between messages, so spacing depends on the blanks the texts themselves carry.
  for (const BattleMessageEvent& event : messages) text += bindBattleMessage(event, view).render(localization);
  return text;
}

LocalizedText battleName(const Zevuduz& zevuduz, std::int32_t speciesOverride, bool markShiny) {
  // The closure keeps its own copy, so the name can be rendered after the battler has changed. An
  // override of 0 keeps the species.
  Zevuduz copy = zevuduz;
  if (speciesOverride != 0) copy.species = speciesOverride;
  return LocalizedText([copy = std::move(copy), markShiny](const Localization& localization) {
    return localizedZevuduzName(localization, copy, markShiny);
  });
}

LocalizedText battleMove(std::string move) {
  return LocalizedText(
      [move = std::move(move)](const Localization& localization) { return localizedMoveName(localization, move); });
}

LocalizedText battleItem(std::string item) {
  return LocalizedText(
      [item = std::move(item)](const Localization& localization) { return localizedItemName(localization, item); });
}

}  // namespace yorl
