// The entry abilities: their order across both sides, each ability's effect and refusals, and the cures that hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/ability_bench.h"

namespace yorl::testing {

namespace {

// A second pass of the entry abilities in the plain test battle, with the given ability on the player's side.
void switchInPass(AbilityBench& bench, std::vector<ScriptedDraw> draws = {}) {
  // The bench replaces `said` with the lines of this call alone, so the checks after a pass read
  // only what that pass added. With no draws given, the pass runs against an empty draw script.
  bench.run(std::move(draws), [&] { applySwitchInAbilities(bench.context(), bench.flow(), false); });
}

}  // namespace

// Entry at battle start: the slower player's Trace copies the opponent's Intimidate first, then both Intimidates
// act in turn order, the faster opponent's first; a second pass says nothing more.
TEST(SwitchInAbilities, TraceActsBeforeEveryIntimidateAndTheFasterSideLeads) {
  AbilityBench bench;
  // Both battlers carry the ability through their species and not through an override, so it is
  // already in place when the battle begins. Level 5 against level 100 settles which side is
  // faster.
  bench.begin(bench.speciesBattler(kTrace, "Lefty", {"tackle"}, 5),
              bench.speciesBattler(kIntimidate, "Righty", {"tackle"}, 100));
  const std::vector<std::string> expected = {
      "Your Lefty uses Trace to copy Intimidate from the wild Righty.",
      "The wild Righty uses Intimidate to lower the Attack of your Lefty.",
      "Your Lefty uses Intimidate to lower the Attack of the wild Righty.",
  };
  // The entry lines come first, before the turn menu.
  ASSERT_GE(bench.said.size(), 3U);
  // Only the first three lines are compared because `said` also holds what the battle says up to
  // the turn menu. The size check has to come first, since `begin() + 3` would run past the end of
  // a shorter list.
  EXPECT_EQ(std::vector<std::string>(bench.said.begin(), bench.said.begin() + 3), expected);
  // Index 0 is the Attack stage. Exactly -1 on both sides shows that each Intimidate acted once,
  // the copied one included.
  EXPECT_EQ(bench.player().stages[0], -1);
  EXPECT_EQ(bench.foe().stages[0], -1);
  EXPECT_EQ(currentAbility(bench.player()), kIntimidate);
  // Nothing is reset between the two passes, so the silence rests on what the battlers remember
  // from their first entry.
  switchInPass(bench);
  EXPECT_TRUE(bench.said.empty());
}

// Trace must still be the current ability in both rows, which tells a real refusal apart from a
// copy that merely went unannounced.
TEST(SwitchInAbilities, TraceCopiesNothingFromAnotherTraceOrWhileHoldingTheGriseousOrb) {
  struct TraceCase {
    const char* label;
    std::int32_t foeAbility;
    const char* item;
  };
  for (const TraceCase& c :
       std::vector<TraceCase>{{"facing Trace", kTrace, ""}, {"holding the orb", kIntimidate, "griseous_orb"}}) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kTrace);
    AbilityBench::give(bench.foe(), c.foeAbility);
    bench.player().battleItem = c.item;
    // Bit 4 is the mark a spent Intimidate leaves. Setting it beforehand keeps the foe's own
    // Intimidate quiet in the orb row, so the empty `said` speaks for Trace alone.
    bench.foe().usedEntryAbilities = kTrace == c.foeAbility ? 0U : 4U;
    switchInPass(bench);
    EXPECT_EQ(currentAbility(bench.player()), kTrace);
    EXPECT_TRUE(bench.said.empty());
  }
}

TEST(SwitchInAbilities, WeatherSettersMakeTheirWeatherLastAndSpeakOnlyWhenItChanges) {
  struct WeatherCase {
    const char* label;
    std::int32_t ability;
    const char* weather;
    std::int32_t turns;
    const char* name;
    std::vector<std::string> said;
  };
  // Weather counts as lasting only at -1 turns. Sand with 3 turns left, or with 0, is turned into
  // lasting sand and announced, while sand already at -1 gets no line. The last row replaces a
  // different weather that still had 4 turns to go.
  const std::vector<WeatherCase> cases = {
      {"clear sky", kSandStream, "", 0, "sand", {"Your Lefty whips up a sandstorm."}},
      {"sandstorm with turns", kSandStream, "sand", 3, "sand", {"Your Lefty whips up a sandstorm."}},
      {"lasting with 0 turns", kSandStream, "sand", 0, "sand", {"Your Lefty whips up a sandstorm."}},
      {"lasting sandstorm", kSandStream, "sand", -1, "sand", {}},
      {"rain replaced by hail", kSnowWarning, "rain", 4, "hail", {"Your Lefty makes it hail."}},
  };
  for (const WeatherCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new bench for each row keeps the spent marks, stages and weather of one case out of the
    // next.
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), c.ability);
    bench.battle().weatherName = c.weather;
    bench.battle().weatherTurns = c.turns;
    switchInPass(bench);
    EXPECT_EQ(bench.battle().weatherName, c.name);
    EXPECT_EQ(bench.battle().weatherTurns, -1);
    EXPECT_EQ(bench.said, c.said);
  }
}

TEST(SwitchInAbilities, IntimidateIsBlockedBySubstituteMistAndHyperCutterAndSilentAtTheLimit) {
  struct IntimidateCase {
    const char* label;
    std::int32_t foeAbility;
    bool substitute;
    bool mist;
    std::int32_t stage;
    std::int32_t expectedStage;
    std::vector<std::string> said;
  };
  const std::string lowered = "Your Lefty uses Intimidate to lower the Attack of the wild Righty.";
  const std::string blocked = "The wild Righty cannot be intimidated.";
  // An Intimidate without effect ends in one of two ways. A block leaves the stage at 0 and is
  // told to the player, while a foe already at -6 has no room to fall and passes without a line.
  const std::vector<IntimidateCase> cases = {
      {"lowered", 0, false, false, 0, -1, {lowered}}, {"substitute", 0, true, false, 0, 0, {blocked}},
      {"mist", 0, false, true, 0, 0, {blocked}},      {"hyper cutter", kHyperCutter, false, false, 0, 0, {blocked}},
      {"already at -6", 0, false, false, -6, -6, {}},
  };
  for (const IntimidateCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kIntimidate);
    AbilityBench::give(bench.foe(), c.foeAbility);
    bench.foe().substituteHp = c.substitute ? 10 : 0;
    // Index 1 is the wild opponent's side, the one the player's Intimidate aims at. Mist at index
    // 0 would cover the player instead.
    bench.battle().mistTurns[1] = c.mist ? 3 : 0;
    bench.foe().stages[0] = c.stage;
    switchInPass(bench);
    EXPECT_EQ(bench.foe().stages[0], c.expectedStage);
    EXPECT_EQ(bench.said, c.said);
    // This holds for the blocked and silent rows too: the attempt spends the ability, so removing
    // the obstacle later does not bring a second try.
    EXPECT_NE(bench.player().usedEntryAbilities & 4U, 0U);
  }
}

TEST(SwitchInAbilities, DownloadRaisesTheStatThatMeetsTheWeakerDefence) {
  struct DownloadCase {
    const char* label;
    std::int32_t defenseStage;
    std::int32_t specialDefenseStage;
    bool substitute;
    std::int32_t attackStage;
    std::int32_t specialStage;
    std::vector<std::string> said;
  };
  // The raised stat is the one that attacks the lower defence. With Defense at +6 and Sp. Def at
  // 0, Sp. Atk goes to 1; with the two swapped, Attack does.
  const std::vector<DownloadCase> cases = {
      {"defense higher", 6, 0, false, 0, 1, {"Your Lefty raises Sp. Atk with Download."}},
      {"sp. def higher", 0, 6, false, 1, 0, {"Your Lefty raises Attack with Download."}},
      {"behind a substitute", 6, 0, true, 0, 0, {}},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kDownload);
    // The stages run Attack, Defense, Sp. Atk, Sp. Def from index 0, so 1 and 3 are the two
    // defences that Download compares.
    bench.foe().stages[1] = c.defenseStage;
    bench.foe().stages[3] = c.specialDefenseStage;
    bench.foe().substituteHp = c.substitute ? 10 : 0;
    switchInPass(bench);
    EXPECT_EQ(bench.player().stages[0], c.attackStage);
    EXPECT_EQ(bench.player().stages[2], c.specialStage);
    EXPECT_EQ(bench.said, c.said);
    // Spent even when it did nothing: a later pass leaves it alone.
    bench.foe().substituteHp = 0;
    // With the substitute gone, nothing but the spent ability can explain the silence in the third
    // row.
    switchInPass(bench);
    EXPECT_TRUE(bench.said.empty());
  }
}

TEST(SwitchInAbilities, AnticipationShuddersAtDangerousMovesOnly) {
  struct AnticipationCase {
    const char* label;
    std::vector<std::string> foeMoves;
    std::int32_t playerType;
    std::int32_t playerLevel;
    std::int32_t magnetRise;
    std::int32_t gravity;
    bool shudders;
  };
  // Some rows differ in a single value. Fissure alarms a level 50 battler but not a level 60 one,
  // whose foe is lower and whose matchup is neutral. Earthquake is no danger during 3 turns of
  // Magnet Rise, until gravity cancels the lift.
  const std::vector<AnticipationCase> cases = {
      {"one-hit knockout, foe not lower", {"fissure"}, 0, 50, 0, 0, true},
      {"one-hit knockout, own level higher and neutral", {"fissure"}, 0, 60, 0, 0, false},
      {"super effective", {"tackle", "double_kick"}, 0, 50, 0, 0, true},
      {"neutral only", {"tackle", "swift"}, 0, 50, 0, 0, false},
      {"counter moves are ignored", {"counter", "dragon_rage"}, 0, 50, 0, 0, false},
      {"ground move against a lifted battler", {"earthquake"}, 3, 50, 3, 0, false},
      {"ground move under gravity", {"earthquake"}, 3, 50, 3, 4, true},
      {"no effect on a ghost", {"double_kick"}, 13, 50, 0, 0, false},
  };
  for (const AnticipationCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kAnticipation);
    // The type belongs to the species record and not to the battler, so this changes every battler
    // of species 1 that uses this database. The bench is built anew for each row, which keeps the
    // change inside it.
    bench.harness.database.species.at(1).firstType = c.playerType;
    bench.player().level = c.playerLevel;
    bench.player().magnetRiseTurns = c.magnetRise;
    bench.battle().calling.gravityTurns = c.gravity;
    // The moves of the plain battle are removed so that the row's moves alone decide the outcome.
    bench.foe().moves.clear();
    for (const std::string& move : c.foeMoves) bench.foe().moves.push_back(ZevuduzMove{move, 10, 0, std::nullopt});
    switchInPass(bench);
    EXPECT_EQ(bench.said, c.shudders ? std::vector<std::string>{"Your Lefty shuddered!"} : std::vector<std::string>{});
  }
}

TEST(SwitchInAbilities, ForewarnNamesTheStrongestMoveAndDrawsOnTies) {
  struct ForewarnCase {
    const char* label;
    std::vector<std::string> foeMoves;
    std::vector<ScriptedDraw> draws;
    const char* named;
  };
  // The bench gives Fissure a power of 1, yet it outranks Earthquake, so a one-hit knockout is not
  // ranked by the power in its record. On a tie a draw from 0 to 1 decides: 0 keeps the earlier
  // move and 1 takes the later one.
  const std::vector<ForewarnCase> cases = {
      {"one-hit knockout beats 100 power", {"earthquake", "fissure"}, {}, "Fissure"},
      {"tie kept", {"pursuit", "false_swipe"}, {{0, 1, 0}}, "Pursuit"},
      {"tie taken by the later move", {"pursuit", "false_swipe"}, {{0, 1, 1}}, "False Swipe"},
      {"status moves only: a coin per slot, then a pick",
       {"thunder_wave", "protect"},
       {{0, 1, 1}, {0, 1, 0}, {0, 1, 1}, {0, 1, 1}, {0, 1, 0}, {0, 1, 0}},
       "Thunder Wave"},
  };
  for (const ForewarnCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kForewarn);
    bench.foe().moves.clear();
    for (const std::string& move : c.foeMoves) bench.foe().moves.push_back(ZevuduzMove{move, 10, 0, std::nullopt});
    // The draws are part of the expectation. The Fissure row passes none, so a clear winner has to
    // be found without a random number.
    switchInPass(bench, c.draws);
    EXPECT_EQ(bench.said, std::vector<std::string>{std::string("Your Lefty warns of ") + c.named + "."});
  }
}

TEST(SwitchInAbilities, FriskNamesTheFoesItemAndTheAnnouncementsFollowAbilityOrder) {
  AbilityBench bench;
  bench.beginPlain();
  // The player is made the faster side so that speed and ability order disagree in the second
  // pass, where the player holds Pressure and the foe Mold Breaker.
  bench.battle().playerMovesFirst = true;
  AbilityBench::give(bench.player(), kFrisk);
  AbilityBench::give(bench.foe(), kMoldBreaker);
  bench.foe().battleItem = "oran_berry";
  switchInPass(bench);
  EXPECT_EQ(bench.said, (std::vector<std::string>{"Your Lefty finds Oran Berry on the wild Righty.",
                                                  "The wild Righty shows its Mold Breaker."}));

  // Every Mold Breaker is announced before any Pressure, even the slower side's.
  AbilityBench::give(bench.player(), kPressure);
  // Both marks are cleared because a spent entry ability stays silent for the rest of the battle.
  bench.player().usedEntryAbilities = 0;
  bench.foe().usedEntryAbilities = 0;
  switchInPass(bench);
  EXPECT_EQ(bench.said,
            (std::vector<std::string>{"The wild Righty shows its Mold Breaker.", "Your Lefty shows its Pressure."}));

  // Without an item Frisk finds nothing to say.
  AbilityBench::give(bench.player(), kFrisk);
  // Only the player's mark is cleared. The foe's Mold Breaker stays spent, so the empty list is
  // about Frisk alone.
  bench.player().usedEntryAbilities = 0;
  bench.foe().battleItem = "";
  switchInPass(bench);
  EXPECT_TRUE(bench.said.empty());
}

// German says the foe after "von" and "bei" with the preposition in its phrase, contracted with the article of a
// masculine or neuter species and not of a feminine one.
TEST(SwitchInAbilities, GermanNamesTheFoeWithItsPrepositionAndArticle) {
  AbilityBench bench;
  // The German texts must replace the bench's English ones before `begin`, because the entry lines
  // are narrated during it.
  bench.harness.bench.setLocalization(shippedGerman());
  bench.begin(bench.speciesBattler(kTrace, "Lefty", {"tackle"}, 5),
              bench.speciesBattler(kIntimidate, "Righty", {"tackle"}, 100));
  ASSERT_GE(bench.said.size(), 3U);
  EXPECT_EQ(std::vector<std::string>(bench.said.begin(), bench.said.begin() + 3),
            (std::vector<std::string>{"Dein Lefty kopiert mit Nachzeichner Einschüchterung vom wilden Righty.",
                                      "Der wilde Righty senkt mit Einschüchterung den Angriff von deinem Lefty.",
                                      "Dein Lefty senkt mit Einschüchterung den Angriff vom wilden Righty."}));
  // Species 0 means that the foe keeps the species it entered with; the second round changes it.
  for (const auto& [species, said] :
       {std::pair<std::int32_t, const char*>{0, "beim wilden Righty"}, {258, "bei der wilden Righty"}}) {
    // 258 Schlammflosse is feminine; a nickname takes its species' gender.
    if (species != 0) {
      // The record has to be in the database before the battler refers to it. The nickname stays
      // Righty, so the step from "beim" to "bei der" comes from the species alone.
      addBuiltInSpecies(bench.harness.database, species);
      bench.foe().species = species;
    }
    AbilityBench::give(bench.player(), kFrisk);
    // Both rounds share one battle, so the mark left by the first Frisk would silence the second.
    bench.player().usedEntryAbilities = 0;
    bench.foe().battleItem = "oran_berry";
    switchInPass(bench);
    EXPECT_EQ(bench.said, (std::vector<std::string>{std::string("Dein Lefty findet Oranbeere ") + said + "."}));
  }
}

TEST(SwitchInAbilities, AbilitiesThatNowHoldCureTheirStatus) {
  struct CureCase {
    const char* label;
    std::int32_t ability;
    std::int32_t status;
    bool infatuated;
    std::int32_t confusion;
    bool suppressed;
    const char* said;
  };
  // An ability cures only the condition it prevents: Limber removes status 3 but leaves status 4
  // as it was.
  const std::vector<CureCase> cases = {
      {"limber", kLimber, 3, false, 0, false, "Your Lefty recovers thanks to Limber."},
      {"insomnia", kInsomnia, 4, false, 0, false, "Your Lefty recovers thanks to Insomnia."},
      {"vital spirit", kVitalSpirit, 4, false, 0, false, "Your Lefty recovers thanks to Vital Spirit."},
      {"immunity", kImmunity, 1, false, 0, false, "Your Lefty recovers thanks to Immunity."},
      {"magma armor", kMagmaArmor, 5, false, 0, false, "Your Lefty recovers thanks to Magma Armor."},
      {"water veil", kWaterVeil, 2, false, 0, false, "Your Lefty recovers thanks to Water Veil."},
      {"oblivious", kOblivious, 0, true, 0, false, "Your Lefty recovers thanks to Oblivious."},
      {"own tempo", kOwnTempo, 0, false, 3, false, "Your Lefty recovers thanks to Own Tempo."},
      {"the wrong status", kLimber, 4, false, 0, false, nullptr},
      {"suppressed", kLimber, 3, false, 0, true, nullptr},
  };
  for (const CureCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    Zevuduz& player = bench.player();
    AbilityBench::give(player, c.ability);
    player.status = c.status;
    // The counter accompanies status 1 and starts at 2, so the Immunity row shows that the cure
    // clears it together with the status.
    player.toxicCounter = c.status == 1 ? 2 : 0;
    player.infatuated = c.infatuated;
    player.confusionTurns = c.confusion;
    // The suppressed row repeats Limber with status 3, which is cured in the first row, so
    // suppression is the only difference.
    player.abilitySuppressed = c.suppressed;
    switchInPass(bench);
    // A null text marks a row without a cure. The status has to survive there, and `continue`
    // skips the checks for a cured battler.
    if (c.said == nullptr) {
      EXPECT_TRUE(bench.said.empty());
      EXPECT_EQ(player.status, c.status);
      continue;
    }
    EXPECT_EQ(bench.said, std::vector<std::string>{c.said});
    EXPECT_EQ(player.status, 0);
    EXPECT_EQ(player.toxicCounter, 0);
    EXPECT_FALSE(player.infatuated);
    EXPECT_EQ(player.confusionTurns, 0);
  }
}

TEST(SwitchInAbilities, UnburdenNotesACarriedItemAndAMissingSpeedOrderIsRefused) {
  AbilityBench bench;
  bench.beginPlain();
  AbilityBench::give(bench.player(), kUnburden);
  bench.player().battleItem = "oran_berry";
  // The flag starts false so that only the pass can raise it, and it does so for a battler that
  // enters with its item.
  bench.player().itemLost = false;
  switchInPass(bench);
  EXPECT_TRUE(bench.player().itemLost);
  EXPECT_TRUE(bench.said.empty());

  bench.battle().turnOrderKnown = false;
  // The function is called directly because the exception is the whole result here; there are no
  // draws to script and no lines to collect.
  EXPECT_THROW(applySwitchInAbilities(bench.context(), bench.flow(), false), std::logic_error);
}

}  // namespace yorl::testing
