// Condition texts: one wording of status and hit points that every screen speaks.
#include "game/links/condition_texts.h"

#include <array>
#include <cstdint>

#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/feature_context.h"
#include "game/base/terms.h"
#include "game/links/battle_links.h"

namespace yorl {

namespace {

// Builds the phrases for a Zevuduz's status, hit points and battle line from localized messages,
// without changing any state. conditionWords joins the main status with the battle-only
// conditions; statusConditionText and treatmentConditionText both use it but can differ in the
// word for having no status. Hit points go through hpTextWith, as exact figures or as a
// percentage, and battleStatusLine combines the two kinds of text. The functions taking a
// FeatureContext choose between exact and percent, so that the opponent's figures are given in
// percent during battle. Those that look up the active opponent answer with the no-battle sentence
// when there is none.
struct ConditionWord {
  const char* key;
  const char* english;
};

// Indexed directly by the Zevuduz's status number, so the order is fixed: 1 is poisoned, 4 is
// asleep. Slot 0 means no status, and conditionWords replaces it with the caller's word.
constexpr std::array<ConditionWord, 6> kMainStatus = {{{"zevuduz.status.healthy", "healthy"},
                                                       {"zevuduz.status.poison", "poisoned"},
                                                       {"zevuduz.status.burn", "burned"},
                                                       {"zevuduz.status.paralysis", "paralyzed"},
                                                       {"zevuduz.status.sleep", "asleep"},
                                                       {"zevuduz.status.freeze", "frozen"}}};

}  // namespace

namespace {

// The main status word (or the given word when there is no status) and the battle-only conditions present.
std::string conditionWords(const Localization& localization, const Zevuduz& zevuduz, const ConditionWord& none) {
  // A status outside the table counts as none: both -1 and 6 become 0 instead of reading past the
  // array.
  const std::size_t main =
      zevuduz.status >= 0 && static_cast<std::size_t>(zevuduz.status) < kMainStatus.size() ? zevuduz.status : 0;
  const ConditionWord& word = main == 0 ? none : kMainStatus[main];
  std::string text = localization.text(word.key, word.english);
  const auto add = [&](bool present, const char* key, const char* english) {
    if (present) text += ", " + localization.text(key, english);
  };
  // The order of these calls is the spoken order. A sleeping, confused Zevuduz with Aqua Ring
  // gives "asleep, confused, Aqua Ring"; without a main status the list starts with the caller's
  // word, as in "healthy, confused".
  add(zevuduz.yawnTurns > 0, "zevuduz.status.drowsy", "drowsy");
  add(zevuduz.confusionTurns > 0, "zevuduz.status.confused", "confused");
  add(zevuduz.healBlockTurns > 0, "zevuduz.status.heal_block", "Heal Block");
  add(zevuduz.foresight, "zevuduz.status.identified", "identified");
  add(zevuduz.miracleEye, "zevuduz.status.miracle_eye", "identified by Miracle Eye");
  add(zevuduz.ingrain, "zevuduz.status.ingrain", "rooted");
  add(zevuduz.aquaRing, "zevuduz.status.aqua_ring", "Aqua Ring");
  // Only the presence of a source matters, so a stored source of 0 still counts.
  add(zevuduz.leechSeedSource.has_value(), "zevuduz.status.leech_seed", "Leech Seed");
  return text;
}

}  // namespace

std::string statusConditionText(const Localization& localization, const Zevuduz& zevuduz) {
  return conditionWords(localization, zevuduz, kMainStatus[0]);
}

namespace {

// The whole percentage of the maximum, truncated; 1 while any hit points remain.
std::int64_t hpPercentOf(std::int32_t hp, std::int32_t maximum) {
  // The test of the maximum also prevents a division by zero.
  if (hp <= 0 || maximum <= 0) return 0;
  // Widened first, since hp * 100 would overflow 32 bits above 21,474,836. For example, 13 of 20
  // gives 65 and 199 of 200 gives 99, while 1 of 300 gives 0 and is raised to 1 below.
  const std::int64_t percent = static_cast<std::int64_t>(hp) * 100 / maximum;
  return percent < 1 ? 1 : percent;
}

std::int32_t maximumHpOf(const Database& database, const Zevuduz& zevuduz) {
  // Stat 0 is the maximum HP. It is worked out from species and individual on each call, so
  // callers that need it more than once pass the result along.
  return zevuduzStat(speciesAt(database, zevuduz.species), zevuduz, 0);
}

std::string hpTextWith(const Localization& localization, const Zevuduz& zevuduz, std::int32_t maximum, bool exact) {
  if (exact) {
    return localization.text("zevuduz.hp.exact", "{current} out of {maximum}",
                             {{"current", std::to_string(zevuduz.hp)}, {"maximum", std::to_string(maximum)}});
  }
  return localization.text("zevuduz.hp.percent", "{percent} percent",
                           {{"percent", std::to_string(hpPercentOf(zevuduz.hp, maximum))}});
}

// The change sentence, ending in a blank, for HP that differ from previousHp.
std::string hpChangeSentence(const Localization& localization, const Zevuduz& zevuduz, std::int32_t previousHp,
                             std::int32_t maximum, bool exact) {
  // Equal values would be worded as a loss, so the caller must skip this function when nothing
  // changed.
  const bool gained = zevuduz.hp > previousHp;
  if (exact) {
    const std::int64_t amount = static_cast<std::int64_t>(zevuduz.hp) - previousHp;
    const std::map<std::string, std::string> values = {{"amount", std::to_string(amount < 0 ? -amount : amount)}};
    return gained ? localization.text("zevuduz.hp.gained", "Gained {amount} HP. ", values)
                  : localization.text("zevuduz.hp.lost", "Lost {amount} HP. ", values);
  }
  // Subtracts the two rounded percentages, so the change agrees with the percentages spoken before
  // and after. With a maximum of 300, going from 150 to 100 is 50 to 33, a loss of 17 points.
  // Going from 200 to 199 stays at 66 and gives 0, which needs the wording below.
  const std::int64_t points = hpPercentOf(zevuduz.hp, maximum) - hpPercentOf(previousHp, maximum);
  if (points == 0) {
    return gained ? localization.text("zevuduz.hp.percent_gained_small", "Gained less than one percentage point. ")
                  : localization.text("zevuduz.hp.percent_lost_small", "Lost less than one percentage point. ");
  }
  // "1 percentage point", "2 percentage points": the count chooses the form.
  const auto count = static_cast<std::uint64_t>(points < 0 ? -points : points);
  return points > 0 ? localization.countedText("zevuduz.hp.percent_gained", "Gained {count} percentage point. ",
                                               "Gained {count} percentage points. ", count)
                    : localization.countedText("zevuduz.hp.percent_lost", "Lost {count} percentage point. ",
                                               "Lost {count} percentage points. ", count);
}

// The opponent's active Zevuduz while a battle runs and its index lies within the opponent's party.
const Zevuduz* activeOpponent(const FeatureContext& ctx) {
  const BattleState& battle = ctx.tools.battle;
  if (!battle.running || battle.opponentActive < 0 ||
      static_cast<std::size_t>(battle.opponentActive) >= battle.opponents.size()) {
    return nullptr;
  }
  // Points into the battle's own list, so it must not be kept once that list changes.
  return &battle.opponents[static_cast<std::size_t>(battle.opponentActive)];
}

std::string noBattleText(const FeatureContext& ctx) {
  return ctx.tools.localize("zevuduz.battle.inactive", "No battle is in progress.");
}

}  // namespace

std::string shinyAppearanceText(const Localization& localization, std::int32_t species) {
  const std::string key = "world.shiny." + std::to_string(species) + ".description";
  // Checked beforehand because the lookup below has an empty default, which would hide a missing
  // description. Species 25, for instance, needs the key "world.shiny.25.description".
  if (!localization.hasMessage(key)) throw std::invalid_argument("Missing shiny appearance: " + key);
  return localization.text(key, "");
}

std::string hpText(const Localization& localization, const Database& database, const Zevuduz& zevuduz, bool exact) {
  return hpTextWith(localization, zevuduz, maximumHpOf(database, zevuduz), exact);
}

std::string treatmentConditionText(const Localization& localization, const Database& database, const Zevuduz& zevuduz) {
  if (zevuduz.hp <= 0) return localization.text("zevuduz.status.fainted", "fainted");
  // "healthy" would contradict lost HP: a hurt Zevuduz without a status problem is said to have none.
  if (zevuduz.hp >= maximumHpOf(database, zevuduz)) return statusConditionText(localization, zevuduz);
  // Only the word for a missing main status changes; battle-only conditions still follow, as in
  // "no status problem, confused".
  return conditionWords(localization, zevuduz, {"zevuduz.status.none", "no status problem"});
}

std::string battleStatusLine(const Localization& localization, const Database& database, const Zevuduz& zevuduz,
                             bool exact) {
  // "fainted" replaces the whole status text, including the battle-only conditions.
  const std::string status = zevuduz.hp == 0 ? localization.text("zevuduz.status.fainted", "fainted")
                                             : statusConditionText(localization, zevuduz);
  return localization.text("zevuduz.battle.status", "{zevuduz}, level {level}, HP {hp}, {status}.",
                           {{"zevuduz", localizedZevuduzName(localization, zevuduz, true)},
                            {"level", std::to_string(zevuduz.level)},
                            {"hp", hpText(localization, database, zevuduz, exact)},
                            {"status", status}});
}

bool isPlayerSideZevuduz(const FeatureContext& ctx, const Zevuduz& zevuduz) {
  bool inParty = false;
  // Compares addresses, not contents. Callers must pass the party's own entry: a copy of a member
  // counts as not in the party.
  for (const Zevuduz& member : ctx.tools.state.party) inParty = inParty || &member == &zevuduz;
  // In a link battle on side 1 the party list holds the other player's team.
  return ctx.tools.battle.linkBattle && ctx.tools.battle.localSide == 1 ? !inParty : inParty;
}

std::string hpChangeText(const FeatureContext& ctx, const Zevuduz& zevuduz, std::int32_t previousHp, std::string lead) {
  if (!lead.empty() && lead.back() != ' ') lead += ' ';
  // The same choice governs the change sentence and the summary, so exact figures and percentages
  // are not mixed. Falling from 20 to 13 of 20 reads "Lost 7 HP. HP: 13 out of 20." on the
  // player's side and "Lost 35 percentage points. HP: 65 percent." for the opponent.
  const bool exact = !ctx.tools.battle.running || isPlayerSideZevuduz(ctx, zevuduz);
  const std::int32_t maximum = maximumHpOf(ctx.tools.database, zevuduz);
  // With unchanged HP only the summary follows the lead.
  if (zevuduz.hp != previousHp) lead += hpChangeSentence(ctx.tools.localization, zevuduz, previousHp, maximum, exact);
  return lead + ctx.tools.localize("zevuduz.hp.summary", "HP: {hp}.",
                                   {{"hp", hpTextWith(ctx.tools.localization, zevuduz, maximum, exact)}});
}

std::string activeBattleStatusText(const FeatureContext& ctx) {
  const Zevuduz* foe = activeOpponent(ctx);
  if (foe == nullptr) return noBattleText(ctx);
  return battleStatusLine(ctx.tools.localization, ctx.tools.database, *foe, false);
}

// The argument order alone decides who is exact; unlike hpChangeText, nothing here checks which
// side a Zevuduz belongs to.
std::string battleOverviewLine(const FeatureContext& ctx, const Zevuduz& own, const Zevuduz& foe) {
  return ctx.tools.localize("zevuduz.battle.both", "Your Dizirud: {own} Opponent: {foe}",
                            {{"own", battleStatusLine(ctx.tools.localization, ctx.tools.database, own, true)},
                             {"foe", battleStatusLine(ctx.tools.localization, ctx.tools.database, foe, false)}});
}

std::string battleOverviewText(const FeatureContext& ctx) {
  const Zevuduz* foe = activeOpponent(ctx);
  if (foe == nullptr) return noBattleText(ctx);
  // at() throws std::out_of_range when the player's index lies outside the party; a negative index
  // becomes a huge one through the cast and throws as well.
  return battleOverviewLine(ctx, ctx.tools.state.party.at(static_cast<std::size_t>(ctx.tools.battle.playerActive)),
                            *foe);
}

}  // namespace yorl
