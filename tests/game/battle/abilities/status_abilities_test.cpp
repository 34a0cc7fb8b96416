// Statuses from abilities, Synchronize and Steadfast, the contact abilities, the end-of-round abilities and
// withdrawal, each with the draws it makes.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "content/gen4/tables.h"
#include "game/battle/ability_bench.h"
#include "game/battle/moves/attack_contract.h"

namespace yorl::testing {

namespace {

// Throws on an unknown id, so a misspelt move name fails with a message instead of dereferencing
// null.
const gen4::MoveData& statusBenchMove(const char* id) {
  const gen4::MoveData* data = gen4::findMoveData(id);
  if (data == nullptr) throw std::logic_error("missing move data");
  return *data;
}

// The opponent hits the player's battler, whose contact ability answers.
void foeTouchesPlayer(AbilityBench& bench, std::vector<ScriptedDraw> draws, std::int32_t damage = 10,
                      const char* move = "tackle", bool substitute = false) {
  // Calls the contact step alone, with the foe as attacker. No attack is executed: damage is only
  // a number handed over, so the holder's HP does not drop and a test that needs a fainted holder
  // must set that itself.
  bench.run(std::move(draws), [&] {
    applyContactAbilities(bench.context(), bench.flow(), false, statusBenchMove(move), damage, false, substitute, false,
                          false);
  });
}

}  // namespace

// Each scripted draw reads as low, high, result. The ability works on 0, 1 or 2 out of 0 to 9,
// which gives thirty percent; hence the pairs at 2 and 3 on either side of the limit.
TEST(ContactAbilities, StatusAbilitiesDrawThirtyPercentAndEffectSporePicksAStatus) {
  struct ContactStatusCase {
    const char* label;
    std::int32_t ability;
    // Effect Spore needs more than one draw: the first decides whether it works, the second picks
    // poison (0), paralysis (1) or sleep (2), and sleep alone draws its length. In the sleep row
    // the last draw, 4 out of 2 to 5, ends up in statusTurns.
    std::vector<ScriptedDraw> draws;
    // Status codes as used throughout these tests: 0 healthy, 1 poison, 2 burn, 3 paralysis, 4
    // sleep.
    std::int32_t status;
    std::int32_t statusTurns;
    std::vector<std::string> said;
  };
  const std::vector<ContactStatusCase> cases = {
      {"static at 2", kStatic, {{0, 9, 2}}, 3, 0, {"The wild Righty is paralyzed."}},
      {"static at 3", kStatic, {{0, 9, 3}}, 0, 0, {}},
      {"poison point", kPoisonPoint, {{0, 9, 0}}, 1, 0, {"The wild Righty is poisoned."}},
      {"flame body", kFlameBody, {{0, 9, 1}}, 2, 0, {"The wild Righty is burned."}},
      {"effect spore poison", kEffectSpore, {{0, 9, 0}, {0, 2, 0}}, 1, 0, {"The wild Righty is poisoned."}},
      {"effect spore paralysis", kEffectSpore, {{0, 9, 2}, {0, 2, 1}}, 3, 0, {"The wild Righty is paralyzed."}},
      {"effect spore sleep", kEffectSpore, {{0, 9, 1}, {0, 2, 2}, {2, 5, 4}}, 4, 4, {"The wild Righty falls asleep."}},
      {"effect spore missed", kEffectSpore, {{0, 9, 9}}, 0, 0, {}},
  };
  for (const ContactStatusCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new bench for each row, since a status left on the attacker would block the next one.
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), c.ability);
    foeTouchesPlayer(bench, c.draws);
    EXPECT_EQ(bench.foe().status, c.status);
    EXPECT_EQ(bench.foe().statusTurns, c.statusTurns);
    EXPECT_EQ(bench.said, c.said);
  }
}

// Each row breaks exactly one condition of a contact that would otherwise reach Static's draw. The
// script is empty, so the ability has to give up before it draws.
TEST(ContactAbilities, NothingIsDrawnWithoutDamageContactOrAHealthyAttacker) {
  struct ContactSkipCase {
    const char* label;
    std::int32_t damage;
    const char* move;
    bool substitute;
    std::int32_t attackerStatus;
  };
  const std::vector<ContactSkipCase> cases = {
      {"no damage", 0, "tackle", false, 0},
      {"substitute took it", 10, "tackle", true, 0},
      {"no contact", 10, "swift", false, 0},
      {"attacker already burned", 10, "tackle", false, 2},
  };
  for (const ContactSkipCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kStatic);
    bench.foe().status = c.attackerStatus;
    foeTouchesPlayer(bench, {}, c.damage, c.move, c.substitute);
    EXPECT_EQ(bench.foe().status, c.attackerStatus);
    EXPECT_TRUE(bench.said.empty());
  }
  // Zero damage is a normal case that does nothing, but negative damage is a caller's error and
  // throws.
  AbilityBench bench;
  bench.beginPlain();
  EXPECT_THROW(applyContactAbilities(bench.context(), bench.flow(), false, statusBenchMove("tackle"), -1, false, false,
                                     false, false),
               std::invalid_argument);
}

TEST(ContactAbilities, RoughSkinAndAftermathHurtTheAttackerUnlessGuarded) {
  struct ContactDamageCase {
    const char* label;
    std::int32_t ability;
    bool holderFainted;
    std::int32_t attackerAbility;
    // The attacker loses its maximum HP divided by this; 0 means that it loses nothing and nothing
    // is said.
    std::int32_t divisor;
  };
  // Rough Skin hurts whether or not its holder still stands, Aftermath only once the holder has
  // fainted. Magic Guard on the attacker stops both, and Damp is tested against Aftermath.
  const std::vector<ContactDamageCase> cases = {
      {"rough skin", kRoughSkin, false, 0, 8},
      {"rough skin on a fainted holder", kRoughSkin, true, 0, 8},
      {"rough skin against magic guard", kRoughSkin, false, kMagicGuard, 0},
      {"aftermath on a standing holder", kAftermath, false, 0, 0},
      {"aftermath on a fainted holder", kAftermath, true, 0, 4},
      {"aftermath against damp", kAftermath, true, kDamp, 0},
      {"aftermath against magic guard", kAftermath, true, kMagicGuard, 0},
  };
  for (const ContactDamageCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), c.ability);
    AbilityBench::give(bench.foe(), c.attackerAbility);
    // Set by hand before the contact, because the helper deals no damage to the holder.
    if (c.holderFainted) bench.player().hp = 0;
    const std::int32_t full = bench.foe().hp;
    foeTouchesPlayer(bench, {});
    if (c.divisor == 0) {
      EXPECT_EQ(bench.foe().hp, full);
      EXPECT_TRUE(bench.said.empty());
      continue;
    }
    // The loss is a share of the attacker's own maximum, not of the holder's or of the damage
    // dealt, and the division rounds down. With a maximum of 100, Rough Skin would take 12 and
    // Aftermath 25.
    EXPECT_EQ(bench.foe().hp, full - bench.maxHp(bench.foe()) / c.divisor);
    ASSERT_EQ(bench.said.size(), 1U);
    const std::string name = c.ability == kRoughSkin ? "Rough Skin" : "Aftermath";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // whatever the message adds after the sentence is left open.
    EXPECT_EQ(bench.said[0].rfind("The wild Righty is hurt by your Lefty's " + name + ".", 0), 0U) << bench.said[0];
  }
}

// German names the holder after "durch {ability}" with "von" in its phrase, in the dative.
TEST(ContactAbilities, GermanNamesTheHolderOfTheHurtingAbilityInTheDative) {
  AbilityBench bench;
  bench.beginPlain();
  // The language has to change before the contact, because the sentence is built while the ability
  // runs.
  bench.harness.bench.setLocalization(shippedGerman());
  AbilityBench::give(bench.player(), kRoughSkin);
  foeTouchesPlayer(bench, {});
  ASSERT_EQ(bench.said.size(), 1U);
  EXPECT_TRUE(bench.said[0].starts_with("Die wilde Righty wird durch Raue Haut von deinem Lefty verletzt."))
      << bench.said[0];
}

TEST(ContactAbilities, CuteCharmNeedsOppositeGendersAndDrawsFirst) {
  struct CharmCase {
    const char* label;
    std::uint32_t foePersonality;
    std::int32_t draw;
    bool infatuated;
  };
  // Personality 0 gives a female, 255 a male of both test species.
  const std::vector<CharmCase> cases = {
      {"opposite genders at 2", 255, 2, true},
      {"opposite genders at 3", 255, 3, false},
      {"same gender", 0, 0, false},
  };
  for (const CharmCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kCuteCharm);
    bench.player().personality = 0;
    bench.foe().personality = c.foePersonality;
    // Checks the setup itself: if the species did not turn these personalities into the expected
    // genders, the rows would prove nothing.
    ASSERT_EQ(gen4::genderOf(bench.foe()) != gen4::genderOf(bench.player()), c.foePersonality == 255);
    foeTouchesPlayer(bench, {{0, 9, c.draw}});
    EXPECT_EQ(bench.foe().infatuated, c.infatuated);
    EXPECT_EQ(bench.said.size(), c.infatuated ? 1U : 0U);
  }
}

TEST(StatusReactions, SynchronizePassesPoisonBurnAndParalysisBackOnce) {
  struct SynchronizeCase {
    const char* label;
    StatusKind kind;
    StatusSource source;
    // Passed as the last argument of inflictBattleStatus. When false it holds back only the
    // reaction; the holder still gets its status.
    bool allowed;
    // The status the foe ends up with, 0 when nothing comes back. Only poison, burn and paralysis
    // return, and not when they came from a hazard.
    std::int32_t foeStatus;
  };
  const std::vector<SynchronizeCase> cases = {
      {"bad poison comes back as poison", StatusKind::BadPoison, StatusSource::Move, true, 1},
      {"burn", StatusKind::Burn, StatusSource::Secondary, true, 2},
      {"paralysis", StatusKind::Paralysis, StatusSource::Move, true, 3},
      {"sleep stays", StatusKind::Sleep, StatusSource::Move, true, 0},
      {"hazard", StatusKind::Poison, StatusSource::Hazard, true, 0},
      {"not allowed", StatusKind::Burn, StatusSource::Move, false, 0},
  };
  for (const SynchronizeCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kSynchronize);
    // The foe holds Synchronize too: a status that was passed back is not passed on again.
    AbilityBench::give(bench.foe(), kSynchronize);
    std::vector<ScriptedDraw> draws;
    // Sleep draws its length when it is inflicted, so this row needs a scripted draw although
    // nothing is passed back.
    if (c.kind == StatusKind::Sleep) draws.push_back({2, 5, 3});
    bool took = false;
    bench.run(draws, [&] {
      took = inflictBattleStatus(bench.context(), bench.flow(), true, c.kind, false, c.source, c.allowed);
    });
    EXPECT_TRUE(took);
    EXPECT_EQ(bench.foe().status, c.foeStatus);
    // Bad poison returns as ordinary poison, so the foe must not start a toxic count.
    EXPECT_EQ(bench.foe().toxicCounter, 0);
    // One line for the holder's status and a second for the foe's if it came back. A third would
    // mean that the foe's own Synchronize had answered.
    EXPECT_EQ(bench.said.size(), c.foeStatus != 0 ? 2U : 1U);
  }
}

// A status that an attack put on the target, told through the battle flow's own narration, is passed back.
TEST(StatusReactions, ATargetParalysedByAToldAttackPassesItBack) {
  AbilityBench bench;
  bench.beginPlain();
  AbilityBench::give(bench.player(), kSynchronize);
  // The status is already on the battler, because speakAttackResult tells a finished attack rather
  // than inflicting anything. The reaction is set off by the result's inflictedStatus, with the
  // target side taken from the context.
  bench.player().status = 3;
  AttackResult result;
  result.move = "thunder_wave";
  result.inflictedStatus = 3;
  AttackNarrationContext context;
  context.userSide = false;
  context.targetSide = true;
  bench.run({}, [&] { bench.flow().speakAttackResult(result, context); });
  EXPECT_EQ(bench.foe().status, 3);
  EXPECT_EQ(bench.said, std::vector<std::string>{"The wild Righty is paralyzed."});
}

TEST(StatusReactions, SteadfastRaisesSpeedOnAFlinchUntilTheLimit) {
  AbilityBench bench;
  bench.beginPlain();
  AbilityBench::give(bench.player(), kSteadfast);
  bench.run({}, [&] {
    applyStatusReactions(bench.context(), bench.flow(), true, StatusKind::Flinch, true, StatusSource::Secondary, true);
  });
  // Stage index 4 is Speed, as the message below confirms.
  EXPECT_EQ(bench.player().stages[4], 1);
  EXPECT_EQ(bench.said, std::vector<std::string>{"Your Lefty raises Speed with Steadfast."});
  bench.player().stages[4] = 6;
  bench.run({}, [&] {
    applyStatusReactions(bench.context(), bench.flow(), true, StatusKind::Flinch, true, StatusSource::Secondary, true);
  });
  // Already at +6, so there is no rise and no line. The check also relies on said holding only the
  // lines of the latest run, since the first run did speak.
  EXPECT_TRUE(bench.said.empty());
}

TEST(EndTurnAbilities, ShedSkinCuresOnAThirtyPercentDrawAndDrawsOnlyWithAStatus) {
  struct ShedCase {
    const char* label;
    std::int32_t status;
    std::vector<ScriptedDraw> draws;
    std::int32_t after;
  };
  const std::vector<ShedCase> cases = {
      {"cured at 2", 4, {{0, 9, 2}}, 0},
      {"kept at 3", 4, {{0, 9, 3}}, 4},
      {"healthy: no draw", 0, {}, 0},
  };
  for (const ShedCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), kShedSkin);
    bench.player().status = c.status;
    bench.player().statusTurns = 3;
    // The last argument picks the part of the round's end: 1 runs abilities such as Shed Skin, 0
    // the weather abilities tested below. The Speed Boost test shows that 2 is refused.
    bench.run(c.draws, [&] { applyEndTurnAbility(bench.context(), bench.flow(), true, 1); });
    EXPECT_EQ(bench.player().status, c.after);
    // The healthy row also ends at 0 but was never cured, so the earlier status has to be checked
    // before a message is expected.
    const bool cured = c.status != 0 && c.after == 0;
    EXPECT_EQ(bench.said, cured ? std::vector<std::string>{"Your Lefty recovers thanks to Shed Skin."}
                                : std::vector<std::string>{});
  }
}

// Through the battler's end of round: Speed Boost waits out its entry round, then rises each round up to +6.
TEST(EndTurnAbilities, SpeedBoostSkipsTheEntryRoundAndStopsAtTheLimit) {
  AbilityBench bench;
  bench.beginPlain();
  AbilityBench::give(bench.player(), kSpeedBoost);
  BattleState& battle = bench.battle();
  // Entered in round 2 while round 2 is closing, so no boost yet; when round 3 closes the two
  // numbers differ and Speed goes from 0 to 1.
  bench.player().enteredRound = 2;
  battle.roundNumber = 2;
  bench.run({}, [&] { bench.flow().applyEndOfRoundEffects(true); });
  EXPECT_EQ(bench.player().stages[4], 0);
  EXPECT_TRUE(bench.said.empty());
  battle.roundNumber = 3;
  bench.run({}, [&] { bench.flow().applyEndOfRoundEffects(true); });
  EXPECT_EQ(bench.player().stages[4], 1);
  EXPECT_EQ(bench.said, std::vector<std::string>{"Your Lefty raises Speed with Speed Boost."});
  bench.player().stages[4] = 6;
  bench.run({}, [&] { bench.flow().applyEndOfRoundEffects(true); });
  EXPECT_TRUE(bench.said.empty());
  // Only the phases 0 and 1 are tested as valid; 2 must throw rather than do nothing quietly.
  EXPECT_THROW(applyEndTurnAbility(bench.context(), bench.flow(), true, 2), std::invalid_argument);
}

TEST(EndTurnAbilities, WeatherAbilitiesHealHurtAndCureByTheirWeather) {
  struct WeatherAbilityCase {
    const char* label;
    std::int32_t ability;
    const char* weather;
    // The two-turn move that hides the battler. Underground with Dig, neither sun nor hail reaches
    // it, while Dry Skin still heals in rain during Dive.
    const char* charging;
    std::int32_t status;
    bool cloudNine;
    // Missing HP before, and the HP change as a fraction of the maximum (0 none).
    std::int32_t missing;
    // Healing and harm share this field and heals gives the direction. Hydration has 0 because it
    // cures a status and leaves HP alone.
    std::int32_t divisor;
    bool heals;
    // Start of the expected line, or null when the ability must stay silent.
    const char* opening;
  };
  const std::vector<WeatherAbilityCase> cases = {
      {"solar power in sun", kSolarPower, "sun", "", 0, false, 0, 8, false,
       "Your Lefty loses HP in the sunlight due to Solar Power."},
      {"dry skin in sun underground", kDrySkin, "sun", "dig", 0, false, 0, 0, false, nullptr},
      {"dry skin in rain underwater", kDrySkin, "rain", "dive", 0, false, 30, 8, true,
       "Your Lefty recovers in the rain thanks to Dry Skin."},
      {"rain dish", kRainDish, "rain", "", 0, false, 30, 16, true, "Your Lefty recovers thanks to Rain Dish."},
      {"rain dish at full HP", kRainDish, "rain", "", 0, false, 0, 0, false, nullptr},
      {"ice body in hail", kIceBody, "hail", "", 0, false, 30, 16, true, "Your Lefty recovers thanks to Ice Body."},
      {"ice body underground", kIceBody, "hail", "dig", 0, false, 30, 0, false, nullptr},
      {"hydration in rain", kHydration, "rain", "", 3, false, 30, 0, false, "Your Lefty recovers thanks to Hydration."},
      {"cloud nine", kSolarPower, "sun", "", 0, true, 0, 0, false, nullptr},
  };
  for (const WeatherAbilityCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    Zevuduz& player = bench.player();
    AbilityBench::give(player, c.ability);
    // Cloud Nine sits on the other battler, which shows that it switches off the weather's effect
    // for both sides.
    AbilityBench::give(bench.foe(), c.cloudNine ? kCloudNine : 0);
    bench.battle().weatherName = c.weather;
    player.chargingMove = c.charging;
    player.status = c.status;
    const std::int32_t maxHp = bench.maxHp(player);
    // The healing rows expect the full fraction, so the gap must be large enough to hold it. With
    // 30 HP missing, an eighth fits as long as the maximum is below 248.
    player.hp = maxHp - c.missing;
    const std::int32_t before = player.hp;
    bench.run({}, [&] { applyEndTurnAbility(bench.context(), bench.flow(), true, 0); });
    // A fraction that rounds down to nothing still counts as 1 HP: a maximum of 12 divided by 16
    // gives 0, raised to 1. Only a divisor of 0 means no change.
    const std::int32_t change = c.divisor == 0 ? 0 : std::max(1, maxHp / c.divisor);
    EXPECT_EQ(player.hp, c.heals ? before + change : before - change);
    if (c.ability == kHydration) {
      EXPECT_EQ(player.status, 0);
    }
    if (c.opening == nullptr) {
      EXPECT_TRUE(bench.said.empty());
      continue;
    }
    ASSERT_EQ(bench.said.size(), 1U);
    EXPECT_EQ(bench.said[0].rfind(c.opening, 0), 0U) << bench.said[0];
  }
}

// Through the close of a round: Rain Dish heals before the weather's turn ends the round.
TEST(EndTurnAbilities, TheRoundCloseRunsTheWeatherAbilities) {
  AbilityBench bench;
  bench.beginPlain();
  AbilityBench::give(bench.player(), kRainDish);
  bench.battle().weatherName = "rain";
  bench.battle().weatherTurns = 0;
  Zevuduz& player = bench.player();
  // Leaves room for the heal, because Rain Dish does nothing at full HP.
  player.hp -= 20;
  const std::int32_t before = player.hp;
  bench.run({}, [&] { bench.flow().applyEndOfRound(); });
  EXPECT_EQ(player.hp, before + std::max(1, bench.maxHp(player) / 16));
  // The close may say more, so only the first two lines are fixed: the weather speaks before the
  // ability.
  ASSERT_GE(bench.said.size(), 2U);
  EXPECT_EQ(bench.said[0], "Rain continues to fall.");
  EXPECT_EQ(bench.said[1].rfind("Your Lefty recovers thanks to Rain Dish.", 0), 0U) << bench.said[1];
}

TEST(Withdrawal, NaturalCureAndTheSpeciesOwnAbilityCureOnTheWayOut) {
  struct WithdrawCase {
    const char* label;
    // The ability in force; the species' own ability comes from the species chosen below.
    std::int32_t current;
    std::int32_t speciesAbility;
    // A suppressed ability does not act in battle, yet the species' own Immunity still cures
    // poison on the way out.
    bool suppressed;
    std::int32_t status;
    std::int32_t after;
  };
  const std::vector<WithdrawCase> cases = {
      {"natural cure, traced", kNaturalCure, kBlaze, false, 4, 0},
      {"own immunity while suppressed", kBlaze, kImmunity, true, 1, 0},
      {"own immunity against a burn", kBlaze, kImmunity, false, 2, 2},
      {"no curing ability", kBlaze, kBlaze, false, 3, 3},
  };
  for (const WithdrawCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    // Different levels keep the speeds apart, so the turn order needs no draw.
    bench.begin(bench.speciesBattler(c.speciesAbility, "Lefty", {"tackle"}, 50),
                bench.speciesBattler(kBlaze, "Righty", {"tackle"}, 40));
    Zevuduz& player = bench.player();
    // Overrides the species' ability, which is what lets the two differ. The override must be gone
    // after the withdrawal.
    AbilityBench::give(player, c.current);
    player.abilitySuppressed = c.suppressed;
    player.status = c.status;
    // From here on each field gets a value it cannot have after a reset, so a field that
    // withdrawal forgets would fail its check below.
    player.usedEntryAbilities = 5;
    player.enteredRound = 3;
    player.uproarTurns = 2;
    bench.battle().uproar[0] = true;
    // The bind sits on the foe but is held by the player's battler, so it has to end when that
    // battler leaves.
    bench.foe().bindTurns = 4;
    bench.run({}, [&] { withdrawBattler(bench.context(), bench.flow(), true, true); });
    EXPECT_EQ(player.status, c.after);
    // A line is said only when a status was cured; resetting the other fields is silent.
    EXPECT_EQ(bench.said.size(), c.after != c.status ? 1U : 0U);
    EXPECT_FALSE(player.abilityOverridden);
    EXPECT_FALSE(player.abilitySuppressed);
    EXPECT_EQ(player.usedEntryAbilities, 0U);
    EXPECT_EQ(player.enteredRound, 0);
    EXPECT_EQ(player.uproarTurns, 0);
    EXPECT_FALSE(bench.battle().uproar[0]);
    EXPECT_EQ(bench.foe().bindTurns, 0);
  }
}

TEST(Withdrawal, FaintedBattlersReleaseTheirLinks) {
  AbilityBench bench;
  bench.beginPlain();
  Zevuduz& player = bench.player();
  Zevuduz& foe = bench.foe();
  foe.hp = 0;
  foe.uproarTurns = 2;
  foe.lockOnTurns = 2;
  foe.lockOnSource = 0;
  bench.battle().uproar[1] = true;
  player.bindTurns = 3;
  // Takes no side: it works out from HP who has fainted. The foe at 0 HP loses its own uproar and
  // lock-on, and the standing player is freed from its bind.
  releaseFaintedLinks(bench.context(), bench.flow());
  EXPECT_EQ(player.bindTurns, 0);
  EXPECT_EQ(foe.uproarTurns, 0);
  EXPECT_EQ(foe.lockOnTurns, 0);
  EXPECT_FALSE(bench.battle().uproar[1]);
}

// A battler that keeps up an uproar keeps every battler awake; the refused sleep draws nothing and says nothing.
TEST(StatusInfliction, SleepIsRefusedDuringAnUproarAndInfatuationNeedsTwoGenders) {
  AbilityBench bench;
  bench.beginPlain();
  // The uproar is the foe's, but the sleep is aimed at the player.
  bench.foe().uproarTurns = 2;
  // Starts as true, so the false expected below can only come from the call.
  bool took = true;
  bench.run({}, [&] {
    took =
        inflictBattleStatus(bench.context(), bench.flow(), true, StatusKind::Sleep, false, StatusSource::Ability, true);
  });
  EXPECT_FALSE(took);
  EXPECT_EQ(bench.player().status, 0);
  EXPECT_TRUE(bench.said.empty());

  bench.player().personality = 0;
  bench.foe().personality = 255;
  bench.run({}, [&] {
    took = inflictBattleStatus(bench.context(), bench.flow(), true, StatusKind::Infatuation, false,
                               StatusSource::Ability, true);
  });
  EXPECT_TRUE(took);
  EXPECT_EQ(bench.said, std::vector<std::string>{"Your Lefty falls in love with the wild Righty."});
  // The same call again is refused, because the battler is already infatuated.
  bench.run({}, [&] {
    took = inflictBattleStatus(bench.context(), bench.flow(), true, StatusKind::Infatuation, false,
                               StatusSource::Ability, true);
  });
  EXPECT_FALSE(took);
}

// Through the battler's end of round: Yawn's sleep takes hold on its last turn unless the drowsy battler's own
// ability keeps it awake; Synchronize has nothing to pass back.
TEST(StatusInfliction, YawnPutsTheDrowsyBattlerToSleepUnlessItsOwnAbilityPreventsIt) {
  struct YawnCase {
    const char* label;
    std::int32_t ability;
    // The ability of the battler that is not drowsy. Insomnia here must not prevent the sleep,
    // unlike on the drowsy battler itself.
    std::int32_t foeAbility;
    bool sleeps;
  };
  const std::vector<YawnCase> cases = {
      {"plain", 0, 0, true},
      {"insomnia on the drowsy battler", kInsomnia, 0, false},
      {"insomnia on the other battler", 0, kInsomnia, true},
      {"synchronize holder", kSynchronize, 0, true},
  };
  for (const YawnCase& c : cases) {
    SCOPED_TRACE(c.label);
    AbilityBench bench;
    bench.beginPlain();
    AbilityBench::give(bench.player(), c.ability);
    AbilityBench::give(bench.foe(), c.foeAbility);
    // One turn left, so this end of round is the one in which the sleep takes hold.
    bench.player().yawnTurns = 1;
    std::vector<ScriptedDraw> draws;
    // The sleep length is drawn only if the battler does fall asleep; with Insomnia the script
    // stays empty.
    if (c.sleeps) draws.push_back({2, 5, 3});
    bench.run(draws, [&] { bench.flow().applyEndOfRoundEffects(true); });
    EXPECT_EQ(bench.player().status, c.sleeps ? 4 : 0);
    EXPECT_EQ(bench.foe().status, 0);
    EXPECT_EQ(bench.said, c.sleeps ? std::vector<std::string>{"Your Lefty falls asleep."} : std::vector<std::string>{});
  }
}

// A whole attack through the battle flow: the player's Tackle lands on a Static foe, whose told hit paralyses the
// attacker on a draw of 0; Swift against a Static holder makes no contact and draws nothing more.
TEST(ContactAbilities, AToldHitThroughTheBattleFlowSetsOffTheDefendersAbility) {
  AbilityBench bench;
  bench.beginPlain();
  AbilityBench::give(bench.foe(), kStatic);
  // The order of the script matters: the hit's own draws come first and the contact draw is added
  // last, because the ability answers only after the hit was told.
  bench.run(joinedDraws(plainHit(), {{0, 9, 0}}),
            [&] { bench.flow().resolveAttack(true, 0, false, AttackExecutionMode::Normal, true); });
  EXPECT_EQ(bench.player().status, 3);
  // Searched for anywhere in the list, since the attack tells its own lines as well.
  EXPECT_NE(std::find(bench.said.begin(), bench.said.end(), "Your Lefty is paralyzed."), bench.said.end());

  // Now the player's battler holds Static and the foe's Swift touches nothing.
  AbilityBench::give(bench.player(), kStatic);
  // The script holds the hit's draws and no contact draw, so the defender's Static must not ask
  // for one.
  bench.run(swiftHit(), [&] { bench.flow().resolveAttack(false, 0, false, AttackExecutionMode::Normal, true); });
  EXPECT_EQ(bench.foe().status, 0);
}

}  // namespace yorl::testing
