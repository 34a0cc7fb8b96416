// Condition texts: one wording of status and hit points that every screen speaks.
#include "game/party/condition_texts.h"

#include <array>
#include <cstdint>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/terms.h"

namespace yorl {

namespace {

// The texts build on each other: battleStatusLine() puts the name, the level, the result of
// hpText() and the result of statusConditionText() into one sentence. Each piece is looked up by
// key, with the English wording passed along. The functions only read the Zevuduz and keep no
// state between calls.
struct ConditionWord {
  const char* key;
  const char* english;
};

// The position in this table is the status number: 0 reads as healthy and 3 as paralyzed.
// Reordering the rows would change what a stored status says.
constexpr std::array<ConditionWord, 6> kMainStatus = {{{"zevuduz.status.healthy", "healthy"},
                                                       {"zevuduz.status.poison", "poisoned"},
                                                       {"zevuduz.status.burn", "burned"},
                                                       {"zevuduz.status.paralysis", "paralyzed"},
                                                       {"zevuduz.status.sleep", "asleep"},
                                                       {"zevuduz.status.freeze", "frozen"}}};

}  // namespace

std::string statusConditionText(const Localization& localization, const Zevuduz& zevuduz) {
  // A negative status or one past the table, such as 6, falls back to entry 0 and is spoken as
  // healthy instead of reading outside the array.
  const std::size_t main =
      zevuduz.status >= 0 && static_cast<std::size_t>(zevuduz.status) < kMainStatus.size() ? zevuduz.status : 0;
  std::string text = localization.text(kMainStatus[main].key, kMainStatus[main].english);
  const auto add = [&](bool present, const char* key, const char* english) {
    // Conditions are appended in the order of the calls below, so a poisoned, confused Zevuduz
    // reads "poisoned, confused". The main status comes first even when it is healthy.
    if (present) text += ", " + localization.text(key, english);
  };
  add(zevuduz.yawnTurns > 0, "zevuduz.status.drowsy", "drowsy");
  add(zevuduz.confusionTurns > 0, "zevuduz.status.confused", "confused");
  add(zevuduz.healBlockTurns > 0, "zevuduz.status.heal_block", "Heal Block");
  add(zevuduz.foresight, "zevuduz.status.identified", "identified");
  add(zevuduz.miracleEye, "zevuduz.status.miracle_eye", "identified by Miracle Eye");
  add(zevuduz.ingrain, "zevuduz.status.ingrain", "rooted");
  add(zevuduz.aquaRing, "zevuduz.status.aqua_ring", "Aqua Ring");
  add(zevuduz.leechSeedSource.has_value(), "zevuduz.status.leech_seed", "Leech Seed");
  return text;
}

std::string hpText(const Localization& localization, const Database& database, const Zevuduz& zevuduz, bool exact) {
  const std::int32_t maximum = zevuduzStat(speciesAt(database, zevuduz.species), zevuduz, 0);
  if (exact) {
    return localization.text("zevuduz.hp.exact", "{current} out of {maximum}",
                             {{"current", std::to_string(zevuduz.hp)}, {"maximum", std::to_string(maximum)}});
  }
  std::int64_t percent = 0;
  if (zevuduz.hp > 0 && maximum > 0) {
    // Widened to 64 bits before multiplying, so a large HP value cannot overflow. 13 of 20 gives
    // 65, and the division cuts off the rest.
    percent = static_cast<std::int64_t>(zevuduz.hp) * 100 / maximum;
    // 1 of 300 would be cut to 0 and sound like fainted, so it is raised to 1. Only HP or a
    // maximum of zero or less gives 0.
    if (percent < 1) percent = 1;
  }
  return localization.text("zevuduz.hp.percent", "{percent} percent", {{"percent", std::to_string(percent)}});
}

std::string battleStatusLine(const Localization& localization, const Database& database, const Zevuduz& zevuduz,
                             bool exact) {
  // At 0 HP "fainted" replaces the whole condition text, so no status or battle condition is named
  // beside it.
  const std::string status = zevuduz.hp == 0 ? localization.text("zevuduz.status.fainted", "fainted")
                                             : statusConditionText(localization, zevuduz);
  return localization.text("zevuduz.battle.status", "{zevuduz}, level {level}, HP {hp}, {status}.",
                           {{"zevuduz", localizedZevuduzName(localization, zevuduz, true)},
                            {"level", std::to_string(zevuduz.level)},
                            {"hp", hpText(localization, database, zevuduz, exact)},
                            {"status", status}});
}

}  // namespace yorl
