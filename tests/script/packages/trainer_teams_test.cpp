// Trainer teams in compact and structured form, and the move rules they are judged by.
#include <gtest/gtest.h>

#include "package_test_support.h"
#include "script/packages/trainer_teams.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// The smallest structured member that is accepted. Held item, moves and IVs are optional and are
// added by the tests that need them.
Json member(std::int64_t species, std::int64_t level) { return Json::object({{"species", species}, {"level", level}}); }

TEST(TrainerTeams, CompactForm) {
  const auto contract = testContract();
  struct Case {
    std::string team;
    std::string refusal;
  };
  // Members are species:level pairs split by commas, with species from 1 to 493 and level from 1
  // to 100. A species may repeat, as 25 does in the full team of six. Species 26 is inside the
  // range but not known to the contract, so it gets a different refusal from 494. An empty piece
  // in front of a delimiter and a delimiter at the end are also told apart.
  const Case cases[] = {
      {"", ""},
      {"25:5", ""},
      {"25:5,1:100,4:1,7:50,133:3,25:5", ""},
      {"25:5,1:100,4:1,7:50,133:3,25:5,1:1", "Trainer team exceeds six members"},
      {"25", "Invalid trainer team member"},
      {"25:5:5", "Invalid trainer team member"},
      {"25:", "Trailing package list delimiter"},
      {":5", "Invalid package list text"},
      {"25:5,", "Trailing package list delimiter"},
      {"0:5", "Invalid decimal package field"},
      {"494:5", "Invalid decimal package field"},
      {"25:0", "Invalid decimal package field"},
      {"25:101", "Invalid decimal package field"},
      {"26:5", "Unknown trainer team species"},
      {std::string(1025, '1'), "Invalid package text"},
  };
  for (const auto& c : cases) {
    RegistryUnderConstruction building;
    EXPECT_EQ(refusalOf([&] { readTrainerTeam(*building.registry, Json(c.team), contract); }), c.refusal) << c.team;
  }
  RegistryUnderConstruction building;
  // A leading zero is accepted and dropped, so "025" reads as species 25. The compact form cannot
  // carry the optional fields, so they keep their empty state and hasIvs stays false.
  const auto team = readTrainerTeam(*building.registry, Json("025:5,133:100"), contract);
  ASSERT_EQ(team.size(), 2u);
  EXPECT_EQ(team[0].species, 25);
  EXPECT_EQ(team[0].level, 5);
  EXPECT_EQ(team[1].species, 133);
  EXPECT_EQ(team[1].heldItem, "");
  EXPECT_TRUE(team[1].moves.empty());
  EXPECT_FALSE(team[1].hasIvs);
  // Only an array selects the structured form. A number or a lone object is judged as if it were
  // the compact text, so a single structured member has to be wrapped in an array too.
  EXPECT_EQ(refusalOf([&] { readTrainerTeam(*building.registry, Json(25), contract); }), "Expected package text");
  EXPECT_EQ(refusalOf([&] { readTrainerTeam(*building.registry, Json::object(), contract); }), "Expected package text");
}

TEST(TrainerTeams, StructuredForm) {
  const auto contract = testContract();
  struct Case {
    const char* name;
    Json team;
    std::string refusal;
  };
  // Takes the base by value, so the shared pika is left unchanged and each case differs from it in
  // just one field.
  auto with = [](Json base, const char* key, Json value) {
    base[key] = std::move(value);
    return base;
  };
  // Level 20 matters: thunderbolt is legal for this species here but refused at level 19, as the
  // case for a move above the level shows.
  const Json pika = member(25, 20);
  // Lengths over a limit are refused by the general array check, while lengths that are too short
  // need their own rule: seven IVs give "Invalid package array", five give the message about six
  // values. An empty move list is refused as well; a member without authored moves leaves the
  // field out. Level 0 has a different message from level 101.
  const Case cases[] = {
      {"empty", Json::array(), ""},
      {"six members", Json::array({pika, pika, pika, pika, pika, pika}), ""},
      {"seven members", Json::array({pika, pika, pika, pika, pika, pika, pika}), "Invalid package array"},
      {"unknown species", Json::array({member(26, 5)}), "Unknown trainer team species"},
      {"species 494", Json::array({member(494, 5)}), "Package unsigned integer outside bounds"},
      {"level 0", Json::array({member(25, 0)}), "Package integer outside bounds"},
      {"level 101", Json::array({member(25, 101)}), "Package unsigned integer outside bounds"},
      {"missing level", Json::array({Json::object({{"species", 25}})}), "json: "},
      {"unknown member field", Json::array({with(pika, "nature", "bold")}), "Unsupported package field"},
      {"held item", Json::array({with(pika, "held_item", "oran_berry")}), ""},
      {"unknown held item", Json::array({with(pika, "held_item", "rare_candy")}), "Unknown trainer held item"},
      {"held item of 65 bytes", Json::array({with(pika, "held_item", std::string(65, 'i'))}), "Invalid package text"},
      {"legal moves", Json::array({with(pika, "moves", Json::array({"thunder_shock", "thunderbolt"}))}), ""},
      {"move learnt above the level", Json::array({with(member(25, 19), "moves", Json::array({"thunderbolt"}))}),
       "Illegal authored trainer move"},
      {"empty move set", Json::array({with(pika, "moves", Json::array())}), "Empty authored move set"},
      {"six moves", Json::array({with(pika, "moves", Json::array({"a", "b", "c", "d", "e", "f"}))}),
       "Invalid package array"},
      {"move twice", Json::array({with(pika, "moves", Json::array({"thunder_shock", "thunder_shock"}))}),
       "Duplicate package list member"},
      {"six values", Json::array({with(pika, "ivs", Json::array({0, 31, 5, 5, 5, 5}))}), ""},
      {"five values", Json::array({with(pika, "ivs", Json::array({0, 31, 5, 5, 5}))}),
       "Trainer IVs require six values"},
      {"seven values", Json::array({with(pika, "ivs", Json::array({0, 31, 5, 5, 5, 5, 5}))}), "Invalid package array"},
      {"value 32", Json::array({with(pika, "ivs", Json::array({0, 32, 5, 5, 5, 5}))}),
       "Package unsigned integer outside bounds"},
      {"values not an array", Json::array({with(pika, "ivs", 5)}), "Invalid package array"},
      {"member not an object", Json::array({"25:5"}), "Invalid package object"},
  };
  for (const auto& c : cases) {
    RegistryUnderConstruction building;
    const std::string refusal = refusalOf([&] { readTrainerTeam(*building.registry, c.team, contract); });
    // Just the first six characters are compared, so the case does not depend on how the JSON
    // library words a missing key.
    if (c.refusal == "json: ") {
      EXPECT_EQ(refusal.substr(0, 6), c.refusal) << c.name;
    } else {
      EXPECT_EQ(refusal, c.refusal) << c.name;
    }
  }

  RegistryUnderConstruction building;
  Json full = member(25, 30);
  full["held_item"] = "potion";
  // The moves are given in a different order from the legal case above, and the first one is
  // checked below, so the authored order has to survive. The IVs are all different, which would
  // expose a swapped position.
  full["moves"] = Json::array({"thunderbolt", "thunder_shock"});
  full["ivs"] = Json::array({1, 2, 3, 4, 5, 6});
  const auto team = readTrainerTeam(*building.registry, Json::array({full}), contract);
  ASSERT_EQ(team.size(), 1u);
  EXPECT_EQ(team[0].heldItem, "potion");
  ASSERT_EQ(team[0].moves.size(), 2u);
  EXPECT_EQ(team[0].moves[0], "thunderbolt");
  EXPECT_TRUE(team[0].hasIvs);
  EXPECT_EQ(team[0].ivs, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
}

TEST(TrainerTeams, MoveRulesComeFromTheInstalledTest) {
  PackageHostContract contract = testContract();
  std::vector<std::tuple<std::int32_t, std::int32_t, std::string>> asked;
  // Accepts any move, so the outcome depends on nothing but this function. The move is copied into
  // a string because the view may not outlive the call.
  contract.moveLegality = [&asked](std::int32_t species, std::int32_t level, std::string_view move) {
    asked.emplace_back(species, level, std::string(move));
    return true;
  };
  Json moves = member(133, 42);
  moves["moves"] = Json::array({"tackle", "swift"});
  RegistryUnderConstruction building;
  readTrainerTeam(*building.registry, Json::array({moves}), contract);
  // The rules are asked once per authored move, with the species and level of the member that
  // carries it.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], std::make_tuple(133, 42, std::string("swift")));

  // Without move rules an authored move is refused, not waved through.
  contract.moveLegality = nullptr;
  EXPECT_EQ(refusalOf([&] { readTrainerTeam(*building.registry, Json::array({moves}), contract); }),
            "Trainer move rules are unavailable");
  // A team without authored moves needs no move rules.
  EXPECT_EQ(refusalOf([&] { readTrainerTeam(*building.registry, Json::array({member(133, 42)}), contract); }), "");

  // Without a species lookup every species counts as unknown, even 25, which passes with the full
  // contract. The move rules are still unset here, but a compact team has no moves to judge.
  contract.species = nullptr;
  EXPECT_EQ(refusalOf([&] { readTrainerTeam(*building.registry, Json("25:5"), contract); }),
            "Unknown trainer team species");
}

}  // namespace
}  // namespace yorl::scriptPackages
