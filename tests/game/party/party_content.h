// The content of the party tests: the real catalogs, items and moves, with a few species whose maximum HP the tests
// choose, and the members they build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "content/zevuduz_tables.h"
#include "game/base/state.h"

namespace yorl::test {

// Species numbers of the fixture and the maximum HP each has at level 10.
inline constexpr std::int32_t kPartyForty = 1;     // 40 HP
inline constexpr std::int32_t kPartyFortyOne = 4;  // 41 HP
inline constexpr std::int32_t kPartyEvolving = 5;  // evolves with a Fire Stone into kPartyEvolved
inline constexpr std::int32_t kPartyEvolved = 6;

struct PartyContent {
  // The catalogs, items and moves of the data folder, read once per test program: reading them is what a harness
  // would otherwise spend most of its time on. Every harness copies them into its own database.
  static const Database& dataFolderContent() {
    static const Database loaded = [] {
      Database database;
      const std::filesystem::path data(ORVANE_DATA_DIR);
      database.localization.loadCatalogs(data / "locales");
      loadItems(database, data / "items.txt");
      loadMoves(database, data / "moves.txt");
      return database;
    }();
    return loaded;
  }

  Database database;

  explicit PartyContent(const std::string& language = "en") {
    const Database& content = dataFolderContent();
    database.localization = content.localization;
    database.localization.setLanguagePreference(language);
    database.items = content.items;
    database.moves = content.moves;
    database.maps["home"].id = "home";
    for (std::int32_t number : {kPartyForty, kPartyFortyOne, kPartyEvolving, kPartyEvolved, 25}) {
      database.species[number].number = number;
    }
    // (2 * base + 15) * 10 / 100 + 20 at level 10 with IV 15.
    database.species[kPartyForty].baseStats[0] = 93;
    database.species[kPartyFortyOne].baseStats[0] = 98;
    database.evolutions[kPartyEvolving].push_back(Evolution{"item", "firestone", kPartyEvolved, 0});
  }

  static Zevuduz member(std::int32_t species, std::int32_t hp, std::int32_t level = 10) {
    Zevuduz zevuduz;
    zevuduz.species = species;
    zevuduz.level = level;
    zevuduz.hp = hp;
    zevuduz.moves = {{"tackle", 35, 0, {}}, {"growl", 40, 0, {}}};
    return zevuduz;
  }

  // A level-10 member of 40 HP with a nickname that knows exactly these moves (10 PP each).
  static Zevuduz memberKnowing(const std::string& name, const std::vector<std::string>& moves) {
    Zevuduz zevuduz = member(kPartyForty, 40);
    zevuduz.nickname = name;
    zevuduz.moves.clear();
    for (const std::string& move : moves) zevuduz.moves.push_back({move, 10, 0, {}});
    return zevuduz;
  }

  std::int32_t maxHp(const Zevuduz& zevuduz) const {
    return zevuduzStat(database.species.at(zevuduz.species), zevuduz, 0);
  }
};

}  // namespace yorl::test
