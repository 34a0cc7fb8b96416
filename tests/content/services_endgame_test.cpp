// The endgame and rental team sets, and the move legality rule their checks use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"
#include "content/move_legality.h"
#include "content/tables/endgame_sets.h"
#include "content/tables_fixture.h"
#include "content/zevuduz_rules.h"
#include "script/packages/package_test_support.h"

namespace yorl {
namespace {

using tablestest::addActor;
using tablestest::addRoom;
using tablestest::errorOf;

// Every built-in move with its base PP, and the species of both set tables.
Database endgameContent() {
  Database database;
  // The base PP comes from the built-in move data. The lookup result is dereferenced unchecked, so
  // every listed key must exist there.
  for (std::string_view key : gen4::testing::kMoveKeys) {
    Move move;
    move.identifier = std::string(key);
    move.pp = gen4::findMoveData(key)->pp;
    database.moves.emplace(move.identifier, move);
  }
  for (const EndgameSetTable* table : {&towerEndgameSets, &leagueEndgameSets}) {
    for (const auto& [species, moves] : *table) {
      // A species may appear in both set tables; the check keeps it from being added twice.
      if (database.species.count(species) == 0) {
        tablestest::addSpecies(database, species);
      }
    }
  }
  // Species 25 exists in the content but has no league set, which SetChecks needs to reach the
  // "Missing endgame set" refusal.
  tablestest::addSpecies(database, 25);
  return database;
}

// Fills in species and level alone, so the moves, item, IVs and HP seen after a set is applied
// come from that set.
Zevuduz member(std::int32_t species, std::int32_t level) {
  Zevuduz record;
  record.species = species;
  record.level = level;
  return record;
}

// Keeps the slot order, so comparisons with this list also fail when the right moves stand in the
// wrong slots.
std::vector<std::string> moveIds(const Zevuduz& record) {
  std::vector<std::string> ids;
  for (const ZevuduzMove& move : record.moves) ids.push_back(move.id);
  return ids;
}

TEST(MoveLegality, LevelUpMachineTutorAndPreEvolutions) {
  struct Case {
    std::int32_t species;
    std::int32_t level;
    std::string move;
    bool legal;
    // How the move is learned: 0 by level, 1 by machine, 2 from a tutor. Refused cases put 0 here
    // and in the next field as filler, since neither is compared for them.
    std::int32_t way;
    // The species whose data allowed the move, which may be an earlier stage of the one asked
    // about.
    std::int32_t foundAt;
  };
  // Razor shows the search order. At level 18 species 3 cannot have it, at 19 it is legal only
  // through species 1, and from 20 its own list answers first, so foundAt changes from 1 to 3.
  // Leech seed pins the level bound for species 1: refused at 6, legal at 7. Levels 0 and 101 are
  // refused even for tackle, and unknown moves or species give an illegal result, not an
  // exception.
  const std::vector<Case> cases{
      {1, 5, "tackle", true, 0, 1},       {1, 6, "leech_seed", false, 0, 0},
      {1, 7, "leech_seed", true, 0, 1},   {3, 1, "leech_seed", true, 0, 3},
      {3, 18, "razor", false, 0, 0},      {3, 19, "razor", true, 0, 1},     // only the first stage learns it this early
      {3, 20, "razor", true, 0, 3},       {3, 1, "synthesis", true, 2, 3},  // a tutor move
      {3, 50, "energy_ball", true, 1, 3},                                   // a machine
      {3, 0, "tackle", false, 0, 0},      {3, 101, "tackle", false, 0, 0},
      {3, 50, "surf", false, 0, 0},       {3, 50, "made_up", false, 0, 0},
      {9999, 50, "tackle", false, 0, 0},
  };
  for (const Case& c : cases) {
    const MoveLegality result = moveLegality(c.species, c.level, c.move);
    EXPECT_EQ(result.legal, c.legal) << c.species << " " << c.move << " at " << c.level;
    if (c.legal) {
      EXPECT_EQ(result.way, c.way) << c.move;
      EXPECT_EQ(result.species, c.foundAt) << c.move;
    }
  }
  EXPECT_EQ(moveLegality(1, 7, "leech_seed").level, 7);
}

TEST(EndgameSets, LeagueTeamsGetTheirSetsIvsAndOneGoldBerry) {
  Database database = endgameContent();
  std::vector<Zevuduz> team;
  for (const std::int32_t species : {3, 9, 65, 68, 131, 143}) team.push_back(member(species, 80));
  // League calls pass false and then true for the two flags, tower calls the reverse.
  applyEndgameSet(leagueEndgameSets, false, "league_hall", true, database, team);
  for (std::size_t i = 0; i < team.size(); ++i) {
    EXPECT_EQ(team[i].iv, (std::array<std::int32_t, 6>{30, 30, 30, 30, 30, 30}));
    // Only the last member of a league team holds the berry; the others end up with no item.
    EXPECT_EQ(team[i].heldItem, i + 1 == team.size() ? "goldberry" : "");
    EXPECT_EQ(team[i].moves.size(), 5U);
    // The expected HP is worked out from the finished record, so the members must leave the call
    // at full health for their new IVs.
    EXPECT_EQ(team[i].hp, zevuduzStat(database.species.at(team[i].species), team[i], 0));
  }
  EXPECT_EQ(moveIds(team[0]),
            (std::vector<std::string>{"energy_ball", "sludge_bomb", "sleep", "leech_seed", "synthesis"}));
  EXPECT_EQ(team[0].moves[0].pp, gen4::findMoveData("energy_ball")->pp);
  EXPECT_EQ(team[0].moves[0].ppUps, 0);
}

// A set that names a move its species cannot know at the levels it is used fails the whole content load, and only
// once a character of that species is given the set: every set is checked here, in use or not. League teams start
// at level 52; tower fighters and rental teams stand at level 50, the low floors with their weaker changes.
TEST(EndgameSets, EverySetIsLegalForItsSpeciesAtTheLevelsItIsUsed) {
  Database database = endgameContent();
  struct Table {
    const char* name;
    const EndgameSetTable* sets;
    std::int32_t level;
    const char* room;
  };
  // The room name selects the variant of the tower sets, so the same table is tried on a low
  // floor, on the fourth and on an upper one.
  const Table tables[] = {
      {"league", &leagueEndgameSets, 52, "league1"},
      {"tower", &towerEndgameSets, 50, "tower_floor7"},
      {"low tower floors", &towerEndgameSets, 50, "tower_floor1"},
      {"fourth tower floor", &towerEndgameSets, 50, "tower_floor4"},
  };
  for (const Table& table : tables) {
    for (const auto& [species, set] : *table.sets) {
      // An unexpected refusal would not always name its species, so the trace adds the table and
      // the number.
      SCOPED_TRACE(std::string(table.name) + " " + std::to_string(species));
      std::vector<Zevuduz> team{member(species, table.level)};
      // The flags follow from which table is used, compared by address; the three tower rows share
      // one table.
      const bool league = table.sets == &leagueEndgameSets;
      // An empty string from errorOf means that nothing was thrown. Teams of one keep a bad set
      // from hiding the result for the next species.
      EXPECT_EQ(errorOf([&] { applyEndgameSet(*table.sets, !league, table.room, league, database, team); }), "");
    }
  }
}

TEST(EndgameSets, TowerFloorsChangeTheSets) {
  Database database = endgameContent();
  std::vector<Zevuduz> low{member(65, 60)};
  // Against floor 7 below, slot one drops from psychic_m to psybeam and slot five from psybeam to
  // confusion. Both have to change, because a set that held psybeam twice would break the rule of
  // five distinct moves.
  applyEndgameSet(towerEndgameSets, true, "tower_floor2", false, database, low);
  EXPECT_EQ(moveIds(low[0]), (std::vector<std::string>{"psybeam", "recover", "thunderpunch", "kinesis", "confusion"}));
  EXPECT_EQ(low[0].heldItem, "berry");
  EXPECT_EQ(low[0].iv[0], 15);

  std::vector<Zevuduz> fourth{member(65, 60), member(143, 60)};
  // For species 65 the fourth floor differs from floor 7 in slot three alone, confusion in place
  // of thunderpunch, and already gives the better berry.
  applyEndgameSet(towerEndgameSets, true, "tower_floor4", false, database, fourth);
  EXPECT_EQ(moveIds(fourth[0]), (std::vector<std::string>{"psychic_m", "recover", "confusion", "kinesis", "psybeam"}));
  EXPECT_EQ(fourth[0].heldItem, "goldberry");
  EXPECT_EQ(moveIds(fourth[1]),
            (std::vector<std::string>{"body_slam", "earthquake", "defense_curl", "rollout", "strength"}));

  std::vector<Zevuduz> upper{member(65, 60)};
  applyEndgameSet(towerEndgameSets, true, "tower_floor7", false, database, upper);
  EXPECT_EQ(moveIds(upper[0]),
            (std::vector<std::string>{"psychic_m", "recover", "thunderpunch", "kinesis", "psybeam"}));
  EXPECT_EQ(upper[0].heldItem, "goldberry");
}

TEST(EndgameSets, SetChecks) {
  Database database = endgameContent();
  // The check also writes the moves into the record. For species 134 the fourth slot depends on
  // level: sand_attack at 63, acid_armor from 64.
  Zevuduz young = member(134, 63);
  checkEndgameSet(database, young, towerEndgameSets.at(134));
  EXPECT_EQ(young.moves[3].id, "sand_attack");
  Zevuduz grown = member(134, 64);
  checkEndgameSet(database, grown, towerEndgameSets.at(134));
  EXPECT_EQ(grown.moves[3].id, "acid_armor");

  // Five entries but four different moves, as tackle appears twice.
  Zevuduz twice = member(3, 50);
  EXPECT_EQ(errorOf([&] {
              checkEndgameSet(database, twice, {"tackle", "growl", "tackle", "vine", "leech_seed"});
            }),
            "Endgame sets need five distinct moves");
  Zevuduz illegal = member(3, 50);
  EXPECT_EQ(errorOf([&] {
              checkEndgameSet(database, illegal, {"tackle", "surf", "growl", "vine", "leech_seed"});
            }),
            "Illegal endgame move: 3:surf");
  // A move missing from the database is refused with the same message as one the species cannot
  // learn. The list is checked in order, so growl is named and surf behind it is never reached.
  database.moves.erase("growl");
  EXPECT_EQ(errorOf([&] {
              checkEndgameSet(database, illegal, {"tackle", "growl", "surf", "vine", "leech_seed"});
            }),
            "Illegal endgame move: 3:growl");

  std::vector<Zevuduz> unknown{member(25, 50)};
  EXPECT_EQ(errorOf([&] { applyEndgameSet(leagueEndgameSets, false, "hall", true, database, unknown); }),
            "Missing endgame set");
  std::vector<std::string> list{"a", "b", "a"};
  // Every occurrence is replaced in place, not just the first.
  replaceMoveName(list, "a", "c");
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "c"}));
}

TEST(EndgameSets, TheLoadPicksLeagueAndTowerTrainers) {
  Database database = endgameContent();
  addRoom(database, "hall");
  addRoom(database, "tower_floor1");
  // The ids and roles probe how trainers are picked. An id that merely begins with trainer_league
  // is enough, even for an npc, while trainer_champion must match in full. Tower fighters are
  // picked by role, unless a package declares the actor.
  const std::vector<std::pair<std::string, std::string>> actors{
      {"trainer_league", "trainer"},    {"trainer_leaguex", "npc"},  {"trainer_champion", "trainer"},
      {"trainer_champion2", "trainer"}, {"fighter", "towerfighter"}, {"package_fighter", "towerfighter"}};
  for (const auto& [id, role] : actors) {
    Actor& actor = addActor(database, id == "fighter" ? "tower_floor1" : "hall", id, role);
    actor.team = {member(65, 60)};
  }
  // The fighter is the only actor in this room, so front() is that fighter. The second team checks
  // that alternatives get their sets as well.
  database.maps.at("tower_floor1").actors.front().alternativeTeams = {{member(68, 60)}};
  scriptPackages::testing::RegistryUnderConstruction packages;
  // The package gives this actor the role npc, which has to outweigh the towerfighter role in the
  // map.
  packages.addActor("pack", "package_fighter", "hall", "npc");
  database.packageRegistry = std::shared_ptr<const scriptPackages::PackageRegistry>(std::move(packages.registry));

  database.applyEndgameSets();
  // The explicit return type makes this a reference into the database; without it the lambda would
  // return a copy.
  const auto actorNamed = [&](const std::string& room, const std::string& id) -> const Actor& {
    for (const Actor& actor : database.maps.at(room).actors) {
      if (actor.id == id) return actor;
    }
    throw std::logic_error("no actor " + id);
  };
  for (const std::string id : {"trainer_league", "trainer_leaguex", "trainer_champion"}) {
    const Zevuduz& lead = actorNamed("hall", id).team[0];
    EXPECT_EQ(lead.iv[0], 30) << id;
    EXPECT_EQ(lead.heldItem, "goldberry") << id;
    // Calm mind in slot five shows that the league set was used, as the tower variants for species
    // 65 end in confusion or psybeam. The berry fits too, since a team of one is its own last
    // member.
    EXPECT_EQ(lead.moves[4].id, "calm_mind") << id;
  }
  // Empty moves mean that the load left the team untouched.
  EXPECT_TRUE(actorNamed("hall", "trainer_champion2").team[0].moves.empty());
  EXPECT_TRUE(actorNamed("hall", "package_fighter").team[0].moves.empty());
  const Actor& fighter = actorNamed("tower_floor1", "fighter");
  EXPECT_EQ(fighter.team[0].moves[0].id, "psybeam");
  EXPECT_EQ(fighter.team[0].heldItem, "berry");
  EXPECT_EQ(fighter.alternativeTeams[0][0].moves[0].id, "karate_chop");
}

TEST(EndgameSets, RentalTeams) {
  const Database database = endgameContent();
  const std::vector<Zevuduz> team = rentalTeam(database, 2);
  ASSERT_EQ(team.size(), 3U);
  // Members come back in a fixed order, which the slot checks below depend on.
  const std::array<std::int32_t, 3> species{135, 134, 143};
  for (std::size_t i = 0; i < team.size(); ++i) {
    EXPECT_EQ(team[i].species, species[i]);
    EXPECT_EQ(team[i].level, 50);
    // On this curve experience is the cube of the level: 50 * 50 * 50 = 125000.
    EXPECT_EQ(team[i].experience, 125000);  // the medium curve at level 50
    EXPECT_EQ(team[i].heldItem, "goldberry");
    EXPECT_EQ(team[i].hp, zevuduzStat(database.species.at(species[i]), team[i], 0));
    EXPECT_EQ(team[i].iv[0], 15);
  }
  // Rental members stand at level 50, below 64, so species 134 has its earlier fourth move.
  EXPECT_EQ(team[1].moves[3].id, "sand_attack");
  EXPECT_EQ(rentalTeam(database, 0)[2].moves[4].id, "earthquake");
  // Valid team numbers are 0 to 2; 3 is the first one refused.
  EXPECT_EQ(errorOf([&] { rentalTeam(database, 3); }), "Invalid rental team");
  Database withoutSpecies = endgameContent();
  // Species 135 leads team 2. Without it the call ends in std::out_of_range, not in a content
  // message like the one above.
  withoutSpecies.species.erase(135);
  EXPECT_THROW(rentalTeam(withoutSpecies, 2), std::out_of_range);
}

}  // namespace
}  // namespace yorl
