// Consistency of the built-in move table: key set, numbers, effect names, ranges, recoil and value bounds.
#include "content/gen4/move_effect_rules.h"
#include "content/gen4/table_rows.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace yorl::gen4 {
namespace {

// Checks the rows from detail::moveRows() against expectations written out by hand, so an edited
// row needs a matching edit here. Data is reached by two routes: moves() yields the whole span for
// checks that sweep the table, while moveNamed() goes through findMoveData() for a single key.
// namesWhere() turns a row predicate into a set of names for exact comparison. The tests share no
// mutable state and can run in any order. They divide the work: sweeps prove general rules such as
// unique numbers or value ranges, and fixed examples pin down what a sweep would let through, such
// as two rows with swapped numbers.
std::span<const MoveData> moves() { return detail::moveRows(); }

// Throws on an unknown key because gtest's ASSERT macros need a function returning void, and this
// one returns a reference. GoogleTest by default reports the escaping exception as a failure of
// the running test, so callers read fields without a null check of their own.
const MoveData& moveNamed(std::string_view name) {
  const MoveData* row = findMoveData(name);
  if (row == nullptr) {
    throw std::runtime_error("missing move " + std::string(name));
  }
  return *row;
}

// The parameter is a plain function pointer, so a lambda passed here must not capture anything.
// Collecting into a set drops the row order; callers compare membership alone.
std::set<std::string> namesWhere(bool (*predicate)(const MoveData&)) {
  std::set<std::string> names;
  for (const MoveData& row : moves()) {
    if (predicate(row)) {
      names.emplace(row.name);
    }
  }
  return names;
}

TEST(Gen4MoveTable, HoldsExactlyTheMoveKeysInOrder) {
  // Both sizes are asserted rather than expected, because the loop below indexes the two lists
  // with one counter and would read past the end of a shorter key list.
  ASSERT_EQ(moves().size(), 466u);
  ASSERT_EQ(testing::kMoveKeys.size(), 466u);
  for (std::size_t i = 0; i < moves().size(); ++i) {
    // Position counts as well as membership: two swapped rows give two failures although the set
    // of keys is unchanged.
    EXPECT_EQ(moves()[i].name, testing::kMoveKeys[i]) << "row " << i;
  }
}

TEST(Gen4MoveTable, NumbersRunFromOneTo467WithoutChatter) {
  std::set<int> numbers;
  for (const MoveData& row : moves()) {
    // Duplicates have to be caught at insertion, since the set comparison at the end cannot see a
    // number that was given twice.
    EXPECT_TRUE(numbers.insert(row.number).second) << "number " << row.number << " given twice";
  }
  // The range holds 467 - 1 = 466 numbers, the same as the row count required by the key test, so
  // 448 is the single gap. A new row therefore needs both this range and that count changed.
  std::set<int> expected;
  for (int n = 1; n <= 467; ++n) {
    if (n != 448) {
      expected.insert(n);
    }
  }
  EXPECT_EQ(numbers, expected);
}

TEST(Gen4MoveTable, KnownNumbersMatchTheirKeys) {
  // A sample that ties keys to numbers. The sweep above would still pass if, say, protect (182)
  // and detect (197) had traded numbers; this map would not.
  const std::map<std::string, int> known{
      {"pound", 1},          {"vine", 22},          {"tailwhip", 39},      {"poisonsting", 40},  {"watergun", 55},
      {"counter", 68},       {"razor", 75},         {"sleep", 79},         {"rockthrow", 88},    {"psychic_m", 94},
      {"quick", 98},         {"rage", 99},          {"teleport", 100},     {"mimic", 102},       {"metronome", 118},
      {"mirror_move", 119},  {"leech", 141},        {"transform", 144},    {"conversion", 160},  {"struggle", 165},
      {"sketch", 166},       {"thief", 168},        {"conversion_2", 176}, {"protect", 182},     {"faint_attack", 185},
      {"destiny_bond", 194}, {"detect", 197},       {"endure", 203},       {"sleep_talk", 214},  {"heal_bell", 215},
      {"pursuit", 228},      {"mirror_coat", 243},  {"uproar", 253},       {"focus_punch", 264}, {"follow_me", 266},
      {"helping_hand", 270}, {"trick", 271},        {"assist", 274},       {"imprison", 286},    {"snatch", 289},
      {"camouflage", 293},   {"aromatherapy", 312}, {"covet", 343},        {"feint", 364},       {"acupressure", 367},
      {"me_first", 382},     {"copycat", 383},      {"last_resort", 387},  {"switcheroo", 415},  {"shadow_force", 467},
  };
  for (const auto& [name, number] : known) {
    EXPECT_EQ(moveNamed(name).number, number) << name;
  }
}

// The move engine knows every effect name with a damage preparation program, and the five move-calling
// effects; every move that Metronome may call must have a program.
TEST(Gen4MoveTable, EveryEffectIsOneTheMoveEngineKnows) {
  // The set serves two purposes: its size against the table's reveals a repeated effect name, and
  // its contents answer the lookups for the rows below.
  std::set<std::string> program;
  for (const DamagePreparationEntry& entry : damagePreparationTable()) {
    program.insert(std::string(entry.effect));
  }
  EXPECT_EQ(program.size(), damagePreparationTable().size()) << "an effect name is listed twice";
  // Moves in this map skip the program lookup and must carry exactly the effect given here.
  // Another move whose effect has no program would fail until it is added to the map.
  const std::map<std::string, std::string> calling{{"metronome", "BATTLE_EFFECT_CALL_RANDOM_MOVE"},
                                                   {"mirror_move", "BATTLE_EFFECT_COPY_MOVE"},
                                                   {"copycat", "BATTLE_EFFECT_USE_LAST_USED_MOVE"},
                                                   {"me_first", "BATTLE_EFFECT_USE_MOVE_FIRST"},
                                                   {"assist", "BATTLE_EFFECT_USE_RANDOM_ALLY_MOVE"}};
  std::set<std::string> used;
  for (const MoveData& row : moves()) {
    const auto callingEffect = calling.find(std::string(row.name));
    if (callingEffect != calling.end()) {
      EXPECT_EQ(row.effect, callingEffect->second) << row.name;
    } else {
      EXPECT_TRUE(program.contains(std::string(row.effect))) << row.name << " has " << row.effect;
    }
    used.emplace(row.effect);
  }
  // Every program name belongs to some move: a name no move carries would point at a typing slip.
  for (const std::string& name : program) {
    EXPECT_TRUE(used.contains(name)) << name << " is carried by no move";
  }
}

TEST(Gen4MoveTable, EffectsThatNameTheirMoves) {
  // Each entry is compared as a complete set, so giving one of these effects to a further move
  // fails until the move is listed. Do not pair effects and moves by similar names:
  // BATTLE_EFFECT_PSYWAVE belongs to magnitude, while psywave carries
  // BATTLE_EFFECT_RANDOM_DAMAGE_1_TO_150_LEVEL.
  const std::map<std::string, std::set<std::string>> byEffect{
      {"BATTLE_EFFECT_PSYWAVE", {"magnitude"}},
      {"BATTLE_EFFECT_RANDOM_DAMAGE_1_TO_150_LEVEL", {"psywave"}},
      {"BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN_LOCK_INTO", {"rollout", "ice_ball"}},
      {"BATTLE_EFFECT_DOUBLE_POWER_EACH_TURN", {"fury_cutter"}},
      {"BATTLE_EFFECT_HALVE_DEFENSE", {"explosion", "selfdestruct"}},
      {"BATTLE_EFFECT_CRASH_ON_MISS", {"jump_kick", "hi_jump_kick"}},
      {"BATTLE_EFFECT_RECOVER_HALF_DAMAGE_DEALT", {"absorb", "mega_drain", "giga_drain", "leech", "drain_punch"}},
      {"BATTLE_EFFECT_RECHARGE_AFTER",
       {"hyper_beam", "giga_impact", "blast_burn", "hydro_cannon", "frenzy_plant", "rock_wrecker", "roar_of_time"}},
      {"BATTLE_EFFECT_BIND_HIT", {"bind", "wrap", "clamp", "fire_spin", "sand_tomb", "magma_storm"}},
      {"BATTLE_EFFECT_WHIRLPOOL", {"whirlpool"}},
      {"BATTLE_EFFECT_LOWER_SPEED_HIT", {"bubble", "bubblebeam", "constrict", "icy_wind", "mud_shot", "rock_tomb"}},
      {"BATTLE_EFFECT_LOWER_SP_DEF_HIT",
       {"acid", "bug_buzz", "earth_power", "energy_ball", "flash_cannon", "focus_blast", "luster_purge", "psychic_m",
        "shadow_ball"}},
      {"BATTLE_EFFECT_LOWER_DEFENSE_HIT", {"crunch", "crush_claw", "iron_tail", "rock_smash"}},
      {"BATTLE_EFFECT_LOWER_ACCURACY_HIT", {"mirror_shot", "mud_bomb", "mud_slap", "muddy_water", "octazooka"}},
      {"BATTLE_EFFECT_RAISE_ALL_STATS_HIT", {"ancient_power", "ominous_wind", "silver_wind"}},
      {"BATTLE_EFFECT_USER_SP_ATK_DOWN_2", {"draco_meteor", "leaf_storm", "overheat", "psycho_boost"}},
      {"BATTLE_EFFECT_SPEED_DOWN_HIT", {"hammer_arm"}},
      {"BATTLE_EFFECT_HEAL_HALF_MORE_IN_SUN", {"morning_sun", "synthesis", "moonlight"}},
      {"BATTLE_EFFECT_RESTORE_HALF_HP", {"recover", "softboiled", "milk_drink", "slack_off", "heal_order"}},
      {"BATTLE_EFFECT_CURE_PARTY_STATUS", {"heal_bell", "aromatherapy"}},
      {"BATTLE_EFFECT_PREVENT_ESCAPE", {"mean_look", "spider_web", "block"}},
      {"BATTLE_EFFECT_NEXT_ATTACK_ALWAYS_HITS", {"lock_on", "mind_reader"}},
      {"BATTLE_EFFECT_HIT_IN_3_TURNS", {"future_sight", "doom_desire"}},
      {"BATTLE_EFFECT_USE_RANDOM_LEARNED_MOVE_SLEEP", {"sleep_talk"}},
      {"BATTLE_EFFECT_STEAL_HELD_ITEM", {"thief", "covet"}},
      {"BATTLE_EFFECT_EAT_BERRY", {"bug_bite", "pluck"}},
  };
  for (const auto& [effect, expected] : byEffect) {
    // Starts empty for each effect, so a misspelt effect name matches no row and fails against its
    // non-empty expected set.
    std::set<std::string> actual;
    for (const MoveData& row : moves()) {
      if (row.effect == effect) {
        actual.emplace(row.name);
      }
    }
    EXPECT_EQ(actual, expected) << effect;
  }
}

TEST(Gen4MoveTable, RangeGroups) {
  struct Group {
    MoveRange range;
    std::size_t rows;
    std::set<std::string> named;  // the whole group when as large as rows, else members given as examples
  };
  // The row counts add up to 333 + 11 + 4 + 24 + 8 + 62 + 8 + 10 + 3 + 1 + 1 + 1 = 466, the size
  // of the table. Moving a move to another range thus changes two counts, and also the name list
  // of any group that is spelled out in full.
  const Group groups[] = {
      {MoveRange::SelectedTarget, 333, {"tackle", "thunder_wave", "curse"}},
      {MoveRange::DecidedByMove,
       11,
       {"assist", "copycat", "counter", "magic_coat", "metal_burst", "metronome", "mirror_coat", "mirror_move",
        "nature_power", "sleep_talk", "snatch"}},
      {MoveRange::RandomFoe, 4, {"outrage", "petal_dance", "thrash", "uproar"}},
      {MoveRange::BothFoes, 24, {"acid", "razor", "growl", "rock_slide"}},
      {MoveRange::AllOthers,
       8,
       {"discharge", "earthquake", "explosion", "lava_plume", "magnitude", "selfdestruct", "surf", "teeter_dance"}},
      {MoveRange::User, 62, {"swords_dance", "recover", "protect"}},
      {MoveRange::UserSide,
       8,
       {"aromatherapy", "heal_bell", "light_screen", "lucky_chant", "mist", "reflect", "safeguard", "tailwind"}},
      {MoveRange::Field,
       10,
       {"gravity", "hail", "haze", "mud_sport", "perish_song", "rain_dance", "sandstorm", "sunny_day", "trick_room",
        "water_sport"}},
      {MoveRange::FoeSide, 3, {"spikes", "stealth_rock", "toxic_spikes"}},
      {MoveRange::Ally, 1, {"helping_hand"}},
      {MoveRange::UserOrAlly, 1, {"acupressure"}},
      {MoveRange::FoeAboutToMove, 1, {"me_first"}},
  };
  std::size_t total = 0;
  for (const Group& group : groups) {
    std::set<std::string> members;
    for (const MoveData& row : moves()) {
      if (row.range == group.range) {
        members.emplace(row.name);
      }
    }
    const auto value = static_cast<std::uint32_t>(group.range);
    EXPECT_EQ(members.size(), group.rows) << "range " << value;
    // RandomFoe has 4 rows and 4 names, so its members must match exactly. BothFoes has 24 rows
    // and 4 names, so each name is just looked up among the members.
    if (group.named.size() == group.rows) {
      EXPECT_EQ(members, group.named) << "range " << value;
    } else {
      for (const std::string& name : group.named) {
        EXPECT_TRUE(members.contains(name)) << name << " not in range " << value;
      }
    }
    total += members.size();
  }
  // Catches a row whose range is in none of the groups: no group's count would include it, and the
  // total would fall short of the table size.
  EXPECT_EQ(total, moves().size());
}

TEST(Gen4MoveTable, RecoilRowsAreExactlyTheListedOnes) {
  struct Recoil {
    int divisor;
    int basis;
  };
  // Submission, take_down and struggle share the divisor 4, and struggle differs from them in its
  // basis of 2, so both fields have to be compared.
  const std::map<std::string, Recoil> expected{
      {"brave_bird", {3, 1}},  {"double_edge", {3, 1}}, {"flare_blitz", {3, 1}},
      {"volt_tackle", {3, 1}}, {"wood_hammer", {3, 1}}, {"head_smash", {2, 1}},
      {"submission", {4, 1}},  {"take_down", {4, 1}},   {"struggle", {4, 2}}};
  for (const MoveData& row : moves()) {
    const auto it = expected.find(std::string(row.name));
    // Rows off the list must hold the neutral values 0, 1 and 0. The divisor rests at 1 rather
    // than 0, which keeps a division by it defined for moves without recoil.
    if (it == expected.end()) {
      EXPECT_EQ(row.recoil, 0) << row.name;
      EXPECT_EQ(row.recoilDivisor, 1) << row.name;
      EXPECT_EQ(row.recoilBasis, 0) << row.name;
    } else {
      EXPECT_EQ(row.recoil, 1) << row.name;
      EXPECT_EQ(row.recoilDivisor, it->second.divisor) << row.name;
      EXPECT_EQ(row.recoilBasis, it->second.basis) << row.name;
    }
  }
}

TEST(Gen4MoveTable, ValuesStayInTheirBounds) {
  for (const MoveData& row : moves()) {
    // Adds the move's name to any failure in this pass of the loop; most checks below print no
    // name themselves.
    SCOPED_TRACE(std::string(row.name));
    EXPECT_GE(row.damageClass, 0);
    EXPECT_LE(row.damageClass, 2);
    // Status moves have power 0; damaging ones a power, or 1 when it is computed.
    EXPECT_EQ(row.damageClass == 2, row.power == 0);
    EXPECT_LE(row.power, 250);
    // Zero is a permitted value outside the normal span, so 0, 30 and 100 pass while 29 and 101
    // fail.
    EXPECT_TRUE(row.accuracy == 0 || (row.accuracy >= 30 && row.accuracy <= 100)) << row.accuracy;
    EXPECT_GE(row.priority, -7);
    EXPECT_LE(row.priority, 5);
    EXPECT_GE(row.effectChance, 0);
    EXPECT_LE(row.effectChance, 100);
    EXPECT_FALSE(row.spare);
    // These two moves are the exceptions to the multiple-of-five rule; a pp of 1 on any other row
    // fails.
    if (row.name == "struggle" || row.name == "sketch") {
      EXPECT_EQ(row.pp, 1);
    } else {
      EXPECT_TRUE(row.pp >= 5 && row.pp <= 40 && row.pp % 5 == 0) << row.pp;
    }
  }
}

TEST(Gen4MoveTable, SoundAndPunchMoves) {
  const std::set<std::string> sound{"growl",  "roar",        "sing",          "supersonic",  "screech", "snore",
                                    "uproar", "metal_sound", "grass_whistle", "hyper_voice", "bug_buzz"};
  // Equality works both ways: a flag missing from a listed move and a flag set on an unlisted one
  // both fail.
  EXPECT_EQ(namesWhere([](const MoveData& m) { return m.sound; }), sound);
  const std::set<std::string> punch{"bullet_punch", "comet_punch", "dizzy_punch",  "drain_punch",  "dynamicpunch",
                                    "fire_punch",   "focus_punch", "hammer_arm",   "ice_punch",    "mach_punch",
                                    "mega_punch",   "meteor_mash", "shadow_punch", "sky_uppercut", "thunderpunch"};
  EXPECT_EQ(namesWhere([](const MoveData& m) { return m.punch; }), punch);
}

TEST(Gen4MoveTable, FlagsFitTheirMoves) {
  for (const MoveData& row : moves()) {
    SCOPED_TRACE(std::string(row.name));
    const auto range = static_cast<std::uint32_t>(row.range);
    // Range values are tested as bits against this mask, which equals 1760. A range value of 64
    // gives 64 & 1760 = 64 and counts as own side, while 256 gives 0. The literals must stay in
    // step with the numeric values of MoveRange.
    constexpr std::uint32_t kOwnSide = 32 | 64 | 128 | 512 | 1024;
    // Snatch steals only moves the user aims at its own side; Magic Coat reflects only status moves.
    if (row.snatchable) {
      EXPECT_NE(range & kOwnSide, 0u);
      EXPECT_EQ(row.damageClass, 2);
    }
    // Together with the block above this makes the two flags exclusive: snatchable demands an
    // own-side range and magicCoat forbids one, so a row with both set always fails.
    if (row.magicCoat) {
      EXPECT_EQ(row.damageClass, 2);
      EXPECT_EQ(range & kOwnSide, 0u);
    }
    if (row.kingsRock) {
      EXPECT_GT(row.power, 0);
    }
    if (row.contact) {
      EXPECT_NE(row.damageClass, 2);
    }
  }
  // The loop checks what follows when a flag is set, so a table with every flag cleared would pass
  // it. These examples require set flags, and they alone cover protectable, in both states.
  EXPECT_TRUE(moveNamed("tackle").contact);
  EXPECT_FALSE(moveNamed("earthquake").contact);
  EXPECT_TRUE(moveNamed("swords_dance").snatchable);
  EXPECT_TRUE(moveNamed("thunder_wave").magicCoat);
  EXPECT_FALSE(moveNamed("feint").protectable);
  EXPECT_TRUE(moveNamed("tackle").protectable);
  EXPECT_FALSE(moveNamed("swords_dance").protectable);
}

TEST(Gen4MoveTable, PrioritiesOfTheFastAndSlowMoves) {
  // Helping_hand at 5 and trick_room at -7 sit on the limits used in ValuesStayInTheirBounds, so a
  // priority beyond either one needs that test changed too. Tackle stands for the ordinary
  // priority of 0.
  const std::map<std::string, int> expected{
      {"helping_hand", 5}, {"magic_coat", 4},   {"snatch", 4},       {"protect", 3},     {"detect", 3},
      {"endure", 3},       {"follow_me", 3},    {"feint", 2},        {"quick", 1},       {"extremespeed", 1},
      {"fake_out", 1},     {"bide", 1},         {"sucker_punch", 1}, {"vacuum_wave", 1}, {"bullet_punch", 1},
      {"vital_throw", -1}, {"focus_punch", -3}, {"revenge", -4},     {"avalanche", -4},  {"counter", -5},
      {"mirror_coat", -5}, {"roar", -6},        {"whirlwind", -6},   {"trick_room", -7}, {"tackle", 0}};
  for (const auto& [name, priority] : expected) {
    EXPECT_EQ(moveNamed(name).priority, priority) << name;
  }
}

}  // namespace
}  // namespace yorl::gen4
