// Building battle message lists.
#include "game/battle/flow/battle_messages.h"

#include <stdexcept>
#include <utility>

#include "content/zevuduz.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// One role phrase: its catalog key and English text, by side (own, wild, foe), role segment and capital.
struct BattleRoleText {
  // Catalog key looked up when the phrase is rendered; bindBattleMessage never reads it.
  const char* key;
  // Fallback English text handed over together with the key. Its {name} placeholder stays in place
  // here and is filled only at rendering, so it must match the argument name battlerRolePhrase
  // uses.
  const char* english;
};

// [side][segment][capital]; segments: subject, gen, sentence_owner, dat, team, acc, of, at. English says the
// subject and the accusative alike, German does not for a masculine name ("der" and "den"); English says "of" and
// "at" as the dative, German with its preposition ("vom gegnerischen ...", "beim gegnerischen ...").
constexpr BattleRoleText kBattleRoleTexts[3][8][2] = {
    {{{"battle.role.own.subject", "your {name}"}, {"battle.role.own.subject.capital", "Your {name}"}},
     {{"battle.role.own.gen", "your {name}'s"}, {"battle.role.own.gen.capital", "Your {name}'s"}},
     {{"battle.role.own.sentence_owner", "Your {name}'s"}, {"battle.role.own.sentence_owner.capital", "Your {name}'s"}},
     {{"battle.role.own.dat", "your {name}"}, {"battle.role.own.dat.capital", "Your {name}"}},
     {{"battle.role.own.team", "your team"}, {"battle.role.own.team.capital", "Your team"}},
     {{"battle.role.own.acc", "your {name}"}, {"battle.role.own.acc.capital", "Your {name}"}},
     {{"battle.role.own.of", "your {name}"}, {"battle.role.own.of.capital", "Your {name}"}},
     {{"battle.role.own.at", "your {name}"}, {"battle.role.own.at.capital", "Your {name}"}}},
    {{{"battle.role.wild.subject", "the wild {name}"}, {"battle.role.wild.subject.capital", "The wild {name}"}},
     {{"battle.role.wild.gen", "the wild {name}'s"}, {"battle.role.wild.gen.capital", "The wild {name}'s"}},
     {{"battle.role.wild.sentence_owner", "The wild {name}'s"},
      {"battle.role.wild.sentence_owner.capital", "The wild {name}'s"}},
     {{"battle.role.wild.dat", "the wild {name}"}, {"battle.role.wild.dat.capital", "The wild {name}"}},
     {{"battle.role.wild.team", "the opposing team"}, {"battle.role.wild.team.capital", "The opposing team"}},
     {{"battle.role.wild.acc", "the wild {name}"}, {"battle.role.wild.acc.capital", "The wild {name}"}},
     {{"battle.role.wild.of", "the wild {name}"}, {"battle.role.wild.of.capital", "The wild {name}"}},
     {{"battle.role.wild.at", "the wild {name}"}, {"battle.role.wild.at.capital", "The wild {name}"}}},
    {{{"battle.role.foe.subject", "the opposing {name}"}, {"battle.role.foe.subject.capital", "The opposing {name}"}},
     {{"battle.role.foe.gen", "the opposing {name}'s"}, {"battle.role.foe.gen.capital", "The opposing {name}'s"}},
     {{"battle.role.foe.sentence_owner", "The opposing {name}'s"},
      {"battle.role.foe.sentence_owner.capital", "The opposing {name}'s"}},
     {{"battle.role.foe.dat", "the opposing {name}"}, {"battle.role.foe.dat.capital", "The opposing {name}"}},
     {{"battle.role.foe.team", "the opposing team"}, {"battle.role.foe.team.capital", "The opposing team"}},
     {{"battle.role.foe.acc", "the opposing {name}"}, {"battle.role.foe.acc.capital", "The opposing {name}"}},
     {{"battle.role.foe.of", "the opposing {name}"}, {"battle.role.foe.of.capital", "The opposing {name}"}},
     {{"battle.role.foe.at", "the opposing {name}"}, {"battle.role.foe.at.capital", "The opposing {name}"}}},
};

// Maps a role to its row in kBattleRoleTexts. The table's order is not the enum's: Accusative has
// the value 1 but sits in row 5, while Genitive has the value 2 and sits in row 1. Indexing with
// the enum value itself would pick the wrong phrase, so a new role needs both a row and a case
// here.
std::size_t battleRoleSegment(BattleRole role) {
  switch (role) {
    case BattleRole::Genitive:
      return 1;
    case BattleRole::SentenceOwner:
      return 2;
    case BattleRole::Dative:
      return 3;
    case BattleRole::Team:
      return 4;
    case BattleRole::Accusative:
      return 5;
    case BattleRole::Of:
      return 6;
    case BattleRole::At:
      return 7;
    // Subject lands here, and so does a number outside the enum, which can arrive because
    // bindBattleMessage casts a plain integer. The result therefore stays within the eight rows.
    default:
      return 0;
  }
}

}  // namespace

// Wraps one event in a list, so a single line can be returned or appended wherever the engine
// expects a list of messages. The arguments are taken by value and moved into the event.
BattleMessages singleBattleMessage(std::string key, std::string english,
                                   std::map<std::string, BattleMessageParameter> parameters) {
  BattleMessages messages;
  messages.push_back(BattleMessageEvent{std::move(key), std::move(english), std::move(parameters)});
  return messages;
}

// Picks the phrase by side, role and capital. A wild battler in the Genitive with a capital gives
// [1][1][1], "The wild {name}'s".
LocalizedText battlerRolePhrase(const BattlerLabel& battler, BattleRole role, bool capital) {
  // Own is tested first, so a battler flagged both own and wild is named as the player's; one with
  // neither flag is the opposing one.
  const std::size_t side = battler.own ? 0 : (battler.wild ? 1 : 2);
  const BattleRoleText& text = kBattleRoleTexts[side][battleRoleSegment(role)][capital ? 1 : 0];
  // The team phrases hold no {name}, so neither the battler's name nor its term is passed on.
  if (role == BattleRole::Team) return localizedText(text.key, text.english, {});
  // The phrase's article and ending follow the species' gender, and its noun's form the case, in German.
  return LocalizedText([text, name = battler.name, term = battler.term](const Localization& localization) {
    // The closure holds copies of the table entry, the name and the term, so the text can be
    // rendered after the label it came from is gone.
    LocalizedMessage message{.key = text.key, .fallback = text.english};
    // The name is rendered with the same localization as the phrase around it, which keeps both in
    // one language.
    message.arguments.emplace("name", name.render(localization));
    // The term goes under the same "name" key as the argument it describes; a label without a term
    // adds none.
    if (!term.empty()) message.terms.emplace("name", term);
    return localization.format(message);
  });
}

// Turns each parameter into a text and hands the whole set to localizedText. The view is read only
// during this call, since the phrases keep their own copies, while the event is taken by value so
// that its strings can be moved out.
LocalizedText bindBattleMessage(BattleMessageEvent event, const BattleMessageView& view) {
  std::map<std::string, LocalizedText> bound;
  for (const auto& [name, parameter] : event.parameters) {
    // A literal is already a finished text and is passed through as it is; what remains can only
    // be a role reference, which the std::get below relies on.
    if (const auto* literal = std::get_if<LocalizedText>(&parameter)) {
      bound.emplace(name, *literal);
      continue;
    }
    const auto& reference = std::get<BattleRoleReference>(parameter);
    // Battler 0 is the user and every other number means the target.
    const BattlerLabel& label = reference.battler == 0 ? view.user : view.target;
    // The stored role is a plain integer and is cast back here. With {1, 0, true} and a wild
    // target this binds "The wild {name}".
    bound.emplace(name, battlerRolePhrase(label, static_cast<BattleRole>(reference.role), reference.capitalised));
  }
  return localizedText(std::move(event.key), std::move(event.english), std::move(bound));
}

std::string renderBattleMessages(const Localization& localization, const BattleMessages& messages,
                                 const BattleMessageView& view) {
  std::string text;
  // Binding consumes an event, so a copy of each is passed and the caller's list stays intact. An
  // empty list gives an empty string.
  for (const BattleMessageEvent& event : messages) text += bindBattleMessage(event, view).render(localization);
  return text;
}

LocalizedText battleName(const Zevuduz& zevuduz, std::int32_t speciesOverride, bool markShiny) {
  // Only what the name reads is kept: battle texts are made often and a whole record is large to copy.
  Zevuduz copy;
  // The term and the name both follow the species, so the override must be in place before the
  // copy is captured. An override of 0 keeps the battler's own species.
  copy.species = speciesOverride != 0 ? speciesOverride : zevuduz.species;
  copy.nickname = zevuduz.nickname;
  copy.eggSteps = zevuduz.eggSteps;
  copy.personality = zevuduz.personality;
  copy.trainerId = zevuduz.trainerId;
  // Fields not copied above hold their defaults here. If localizedZevuduzName comes to read
  // another field, that field has to be copied too, or the name will be built from a default
  // value.
  return LocalizedText([copy = std::move(copy), markShiny](const Localization& localization) {
    return localizedZevuduzName(localization, copy, markShiny);
  });
}

// Keeps the move's key and looks the name up at rendering, so the text follows the localization it
// is shown with.
LocalizedText battleMove(std::string move) {
  return LocalizedText(
      [move = std::move(move)](const Localization& localization) { return localizedMoveName(localization, move); });
}

// Works as battleMove does, with the item's key held until rendering.
LocalizedText battleItem(std::string item) {
  return LocalizedText(
      [item = std::move(item)](const Localization& localization) { return localizedItemName(localization, item); });
}

BattleMessages statusInflictedMessage(std::int32_t status) {
  // Battler 1, role 0, capitalised: the target as subject, with a capital because it opens each
  // sentence below.
  const std::map<std::string, BattleMessageParameter> target{{"targetSubject", BattleRoleReference{1, 0, true}}};
  switch (status) {
    // No status gives an empty list, which renders to nothing, so callers need not test for it
    // first.
    case 0:
      return {};
    case 1:
      // The blank at the end separates this line from the next, because renderBattleMessages joins
      // texts without adding anything.
      return singleBattleMessage("battle.effect.poisoned", "{targetSubject} was poisoned. ", target);
    case 2:
      return singleBattleMessage("battle.effect.burned", "{targetSubject} was burned. ", target);
    case 3:
      return singleBattleMessage("battle.effect.paralyzed", "{targetSubject} is paralyzed. ", target);
    case 4:
      return singleBattleMessage("battle.effect.asleep", "{targetSubject} fell asleep. ", target);
    case 5:
      return singleBattleMessage("battle.effect.frozen", "{targetSubject} was frozen solid. ", target);
    // Any number outside 0 to 5, such as 6 or -1, is refused instead of being passed over in
    // silence.
    default:
      throw std::invalid_argument("Unknown battle status");
  }
}

}  // namespace yorl
