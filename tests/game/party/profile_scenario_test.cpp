// Covers: a party member's profile and the party stats on the shipped data, pressed as actions.
// Actions: Party, Down, Confirm (the member's menu), Confirm (Summary), then each section confirmed and left again;
// the language switched to German with the section list open; one section read in German; back to the party screen
// and "Compare party stats" read in German, then in English again.
// End state: the profile list relabelled in place in German, the party stats table in either language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/terms.h"
#include "game/script/first_steps_player.h"

namespace yorl {
namespace {

using test::FirstStepsPlayer;

Zevuduz shippedMember(const Database& database, std::int32_t species, std::int32_t level) {
  Zevuduz member;
  member.species = species;
  member.level = level;
  member.personality = 12345;
  member.trainerId = 42;
  member.moves = {{"tackle", 35, 0, {}}};
  member.hp = zevuduzStat(speciesAt(database, species), member, 0);
  return member;
}

TEST(ProfileScenario, PartyScreenToASecondMembersSectionsThenGermanAndThePartyStats) {
  FirstStepsPlayer player("en");
  test::PlayedGame& game = player.played;
  const Database& database = *game.database;
  State saved;
  saved.party = {shippedMember(database, 1, 12), shippedMember(database, 4, 9)};
  saved.party[1].hp = 12;
  game.restoreState(saved);
  game.takeOutputs();

  player.act(Action::Party);
  ASSERT_EQ(game.menus().current(), "team");
  player.act(Action::Down);
  player.act(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "teamchoice:1");
  player.act(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "profile:1");
  ASSERT_EQ(game.menus().rows().size(), 9u);
  EXPECT_EQ(player.transcript.back(), "General information. 1 of 9");

  const std::string name = localizedZevuduzName(game.localization, game.state.party[1], true);
  const std::vector<std::string> labels = game.menus().rows();
  for (int section = 0; section < 8; ++section) {
    ASSERT_EQ(game.menus().selection(), section);
    player.act(Action::Confirm);
    if (section == 3) {
      EXPECT_EQ(game.menus().current(), "moves:1");
      player.act(Action::Back);
    } else if (section == 7) {
      EXPECT_FALSE(game.tableViewOpen());
    } else {
      ASSERT_TRUE(game.tableViewOpen()) << section;
      const TableData& shown = game.shownTable();
      EXPECT_EQ(shown.columnHeaders.at(0),
                section == 2 ? name : name + " — " + labels[static_cast<std::size_t>(section)]);
      if (section == 0) {
        const std::int32_t maximum = zevuduzStat(speciesAt(database, 4), game.state.party[1], 0);
        EXPECT_EQ(shown.rows.at(4).at(0), "12 out of " + std::to_string(maximum));
      }
      player.act(Action::Back);
      EXPECT_FALSE(game.tableViewOpen());
    }
    ASSERT_EQ(game.menus().current(), "profile:1") << section;
    player.act(Action::Down);
  }
  ASSERT_EQ(game.menus().selection(), 8);

  // The language changes with the list open: the rows follow at once and the focused row is spoken again.
  player.transcript.clear();
  game.setLanguage("de");
  for (const GameOutput& output : game.takeOutputs()) player.transcript.push_back(output.text);
  EXPECT_EQ(game.menus().current(), "profile:1");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Allgemeine Angaben", "Wesen und Herkunft", "Werte und Fähigkeit", "Attacken",
                                      "Getragenes Item", "Aussehen und Verhalten", "Entwicklung und nächste Attacken",
                                      "Ruf anhören", "Spitzname"}));
  EXPECT_EQ(player.transcript, std::vector<std::string>{"Spitzname. 9 von 9"});

  player.act(Action::Up);
  player.act(Action::Up);
  player.act(Action::Up);
  ASSERT_EQ(game.menus().selection(), 5);
  player.act(Action::Confirm);
  ASSERT_TRUE(game.tableViewOpen());
  const std::string germanName = localizedZevuduzName(game.localization, game.state.party[1], true);
  EXPECT_EQ(game.shownTable().columnHeaders.at(0), germanName + " — Aussehen und Verhalten");
  EXPECT_EQ(game.shownTable().rowHeaders.at(0), "Typen");
  player.act(Action::Back);
  player.act(Action::Back);
  EXPECT_EQ(game.menus().current(), "teamchoice:1");
  player.act(Action::Back);
  ASSERT_EQ(game.menus().current(), "team");

  const int last = static_cast<int>(game.menus().rows().size()) - 1;
  for (int guard = 0; guard <= last && game.menus().selection() != last; ++guard) player.act(Action::Down);
  ASSERT_EQ(game.menus().selection(), last);
  player.act(Action::Confirm);
  ASSERT_TRUE(game.tableViewOpen());
  const TableData german = game.shownTable();
  EXPECT_EQ(german.title, "Teamwerte vergleichen");
  EXPECT_EQ(german.rowHeaders.back(), "Zustand");
  EXPECT_EQ(german.columnHeaders,
            (std::vector<std::string>{localizedZevuduzName(game.localization, saved.party[0], true), germanName}));
  EXPECT_EQ(german.rows.at(1).at(1), "12 / " + std::to_string(zevuduzStat(speciesAt(database, 4), saved.party[1], 0)));

  game.localization.setLanguagePreference("en");
  game.renderTableView();
  const TableData english = game.shownTable();
  EXPECT_EQ(english.title, "Compare party stats");
  EXPECT_EQ(english.rowHeaders.front(), "Level");
  EXPECT_EQ(english.rowHeaders.back(), "Condition");
  EXPECT_EQ(english.rows.at(7), (std::vector<std::string>{"healthy", "healthy"}));
  // Only the words change with the language; the numbers stay.
  for (std::size_t row = 0; row < 7; ++row) EXPECT_EQ(english.rows.at(row), german.rows.at(row)) << row;
}

}  // namespace
}  // namespace yorl
