// The effect words of the shipped move table: the battle rules pick a move's program by its word, so a move
// without its word, or a word the rules never read, silently does nothing in battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/database.h"
#include "content/zevuduz_tables.h"

namespace yorl {
namespace {

const Database& shippedMoves() {
  static const Database database = [] {
    Database loaded;
    loadMoves(loaded, std::filesystem::path(ORVANE_DATA_DIR) / "moves.txt");
    return loaded;
  }();
  return database;
}

TEST(ShippedMoveWords, MovesTheRulesPickByWordCarryIt) {
  const struct {
    const char* move;
    const char* word;
  } cases[] = {
      {"protect", "protect"},
      {"detect", "protect"},
      {"endure", "endure"},
      {"substitute", "substitute"},
      {"safeguard", "safeguard"},
      {"mist", "mist"},
      {"focus_energy", "focus_energy"},
      {"haze", "haze"},
      {"water_sport", "water_sport"},
      {"charge", "charge"},
      {"counter", "counter"},
      {"mirror_coat", "mirror_coat"},
      {"fury_cutter", "fury_cutter"},
      {"curse", "curse"},
      {"solarbeam", "solarbeam"},
      {"snore", "snore"},
      {"sleep_talk", "sleep_talk"},
      {"seismic_toss", "leveldamage"},
      {"sonicboom", "fixed"},
      {"dragon_rage", "fixed"},
      {"recover", "heal"},
      {"growl", "atkdown"},
      {"calm_mind", "spatk_spdef_up"},
      {"confuse_ray", "confuse"},
      {"will_o_wisp", "burn"},
      {"tackle", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shippedMoves().moves.at(c.move).effect, c.word) << c.move;
  }
}

TEST(ShippedMoveWords, EveryWordNamesAProgramOfTheRules) {
  const std::set<std::string> known = {
      // Programs chosen by word, including the status programs that read the rest.
      "protect", "endure", "substitute", "safeguard", "mist", "focus_energy", "haze", "water_sport", "charge",
      "counter", "mirror_coat", "fury_cutter", "curse", "solarbeam", "thunder", "snore", "sleep_talk", "heal", "fixed",
      "leveldamage", "return", "frustration", "hidden_power", "dream_eater", "nightmare", "attract", "psych_up",
      "confuse", "flinch", "curl", "recharge", "explosion", "selfdestruct",
      // Primary statuses.
      "burn", "poison", "toxic", "sleep", "freeze", "paralyze",
      // One-stat and two-stat changes.
      "atkdown", "atkdown2", "defdown", "defdown2", "spdefdown", "spdefdown2", "speeddown", "speeddown2",
      "accuracydown", "evasion_down", "atkup", "atkup2", "defup", "defup2", "speedup2", "evadeup", "spatkup",
      "spatkup2", "spdefup2", "atk_def_up", "atk_speed_up", "def_spdef_up", "spatk_spdef_up"};
  for (const auto& [id, move] : shippedMoves().moves) {
    if (!move.effect.empty()) {
      EXPECT_TRUE(known.contains(move.effect)) << id << " has the unknown word " << move.effect;
    }
  }
}

}  // namespace
}  // namespace yorl
