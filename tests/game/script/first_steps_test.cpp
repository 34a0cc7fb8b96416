// The journey's first steps on the shipped data, played through the game's actions: a new journey and its name,
// the walk to the laboratory, Professor Ziva's introduction, the choice of a first partner and the duel with Voduz
// that follows; in English and German, seeded so it replays. Also: leaving the choice, talking again, a claimed
// partner that is not given twice, and Voduz as an ordinary trainer afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/key_table.h"
#include "game/fresh_journey.h"
#include "game/links/battle_links.h"
#include "game/naming/name_entry.h"
#include "game/script/first_steps_player.h"
#include "game/script/personal_state.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::PlayedGame;

constexpr int kEnter = test::FirstStepsPlayer::kEnter;
constexpr int kSpace = test::FirstStepsPlayer::kSpace;

// One partner row of the choice: its row, species and the row's beginning in both languages; the rival's counter
// species; and how the duel is steered: the partner made strong (a win), weak (a loss) or left as it is.
enum class Steer { win, loss, none };

struct PartnerCase {
  int row;
  std::int32_t species;
  const char* english;
  const char* german;
  std::int32_t rivalSpecies;
  Steer steer;
};

const PartnerCase kPartners[] = {
    {0, 1, "Seedlet, Grass and Poison. ", "Keimling, Pflanze und Gift. ", 4, Steer::win},
    {1, 4, "Emberkit, Fire. ", "Glutechse, Feuer. ", 7, Steer::loss},
    {2, 7, "Shellpup, Water. ", "Panzerling, Wasser. ", 1, Steer::none},
};

class FirstSteps : public ::testing::TestWithParam<const char*> {
 protected:
  FirstSteps() : player_(GetParam()) {}

  bool german() const { return std::string(GetParam()) == "de"; }
  std::string said(const char* english, const char* germanText) const { return german() ? germanText : english; }

  void press(int key) { player_.press(key); }
  void act(Action action) { player_.act(action); }
  void confirmPending() { player_.confirmPending(); }
  void walkToTheLab() { player_.walkToTheLab(); }
  void talkToZiva() { player_.talkToZiva(); }
  void openTheChoice() { player_.openTheChoice(); }
  void duelToTheEnd() { player_.duelToTheEnd(); }
  bool heard(const std::string& text) const { return player_.heard(text); }

  test::FirstStepsPlayer player_;
  PlayedGame& game_ = player_.played;
  std::vector<std::string>& transcript_ = player_.transcript;
};

TEST_P(FirstSteps, EachPartnerJoinsAndTheDuelEndsInTheLab) {
  const auto& world = dynamic_cast<const WorldFeature&>(game_.feature<WorldOperations>());
  for (const PartnerCase& partner : kPartners) {
    SCOPED_TRACE(partner.english);
    transcript_.clear();
    walkToTheLab();
    EXPECT_EQ(world.travelAdviceKey(), "npc.travel_advice.starter");
    talkToZiva();
    // The introduction waits, names no keys, and gives nothing yet.
    ASSERT_TRUE(game_.outputQueue().waiting());
    EXPECT_TRUE(game_.state.party.empty());
    const std::string introduction = game_.outputQueue().lastText();
    EXPECT_NE(introduction.find(said("Professor Ziva: Welcome to my laboratory", "Professorin Ziva: Willkommen")),
              std::string::npos)
        << introduction;
    EXPECT_EQ(introduction.find("Enter"), std::string::npos);
    EXPECT_EQ(introduction.find(said("Space", "Leertaste")), std::string::npos);

    press(kSpace);
    ASSERT_FALSE(game_.outputQueue().waiting());
    ASSERT_EQ(game_.menus().rows().size(), 3U);
    EXPECT_TRUE(game_.state.party.empty());
    EXPECT_GE(game_.outputQueue().lastText().size(), 25U);
    EXPECT_EQ(game_.outputQueue().lastText().find(said(kPartners[0].english, kPartners[0].german)), 0U)
        << game_.outputQueue().lastText();
    const std::string row = game_.menus().rows()[static_cast<std::size_t>(partner.row)];
    EXPECT_EQ(row.find(said(partner.english, partner.german)), 0U) << row;
    EXPECT_GE(row.size(), 25U);

    game_.menus().select(partner.row);
    // C on a partner row plays that partner's cry, as on any Dizirud row, and chooses nothing.
    game_.takeOutputs();
    EXPECT_TRUE(game_.keys().menuLetterShortcut("c", false, false));
    std::vector<GameOutput> cry = game_.takeOutputs();
    ASSERT_EQ(cry.size(), 1U);
    EXPECT_EQ(cry[0].sounds, std::vector<std::string>{"cry." + std::to_string(partner.species)});
    EXPECT_EQ(game_.menus().selection(), partner.row);
    EXPECT_TRUE(game_.state.party.empty());
    press(kSpace);
    ASSERT_EQ(game_.state.party.size(), 1U);
    const Zevuduz& joined = game_.state.party.front();
    EXPECT_EQ(joined.species, partner.species);
    EXPECT_EQ(joined.level, 5);
    EXPECT_EQ(joined.trainerId, game_.state.trainerId);
    EXPECT_EQ(joined.originalTrainer, game_.state.playerName);
    EXPECT_EQ(joined.caughtPlace, "lab");
    EXPECT_EQ(joined.caughtBall, "ball");
    EXPECT_TRUE(game_.state.caught.contains(partner.species));
    EXPECT_TRUE(game_.state.flags.contains("seen:" + std::to_string(partner.species)));
    // The gift waits; no battle yet.
    EXPECT_TRUE(game_.outputQueue().waiting());
    EXPECT_FALSE(game_.battleRunning());

    confirmPending();
    ASSERT_TRUE(game_.battleRunning());
    EXPECT_EQ(game_.battle.trainerId, "rival_voduz_0");
    ASSERT_EQ(game_.battle.opponents.size(), 1U);
    EXPECT_EQ(game_.battle.opponents.front().level, 5);
    EXPECT_EQ(game_.battle.opponents.front().species, partner.rivalSpecies);

    if (partner.steer == Steer::win) game_.battle.opponents.front().hp = 1;
    if (partner.steer == Steer::loss) game_.state.party.front().hp = 1;
    duelToTheEnd();
    confirmPending();
    const bool won = game_.state.defeated.contains("rival_voduz_0");
    if (partner.steer != Steer::none) {
      EXPECT_EQ(won, partner.steer == Steer::win);
    }
    EXPECT_TRUE(game_.state.flags.contains("intro_rival:done"));
    EXPECT_EQ(game_.state.map, "lab");
    ASSERT_EQ(game_.state.party.size(), 1U);
    const Zevuduz& rested = game_.state.party.front();
    EXPECT_EQ(rested.hp, zevuduzStat(game_.database->species.at(rested.species), rested, 0)) << "the party is rested";
    EXPECT_TRUE(heard(won ? said("and I have rested it.", "und ich habe ihn geheilt.")
                          : said("I have rested your partner.", "Ich habe deinen Partner geheilt.")))
        << ::testing::PrintToString(transcript_);

    // No second partner.
    talkToZiva();
    confirmPending();
    EXPECT_EQ(game_.state.party.size(), 1U);
    EXPECT_TRUE(game_.menus().current().empty());
    EXPECT_FALSE(game_.battleRunning());

    act(Action::KeyLeft);
    confirmPending();
    // The travel advice moves on once Voduz is beaten, and points to him until then.
    EXPECT_EQ(world.travelAdviceKey() == "world.journey.rival_voduz_0.lab.hint", !won) << world.travelAdviceKey();
    // Voduz battles only when talked to, so even after a lost duel the Dawn Path is open.
    ASSERT_EQ(game_.state.map, "morgenau");
    EXPECT_FALSE(game_.battleRunning());
    if (won) {
      act(Action::KeyDown);
      confirmPending();
      EXPECT_EQ(game_.state.map, "route1");
    } else {
      // Back in the laboratory he stays quiet until the player talks to him; then the rematch starts.
      act(Action::KeyRight);
      confirmPending();
      ASSERT_EQ(game_.state.map, "lab");
      EXPECT_FALSE(game_.battleRunning());
      press('O');
      ASSERT_EQ(game_.menus().current(), "room");
      const std::vector<std::string>& rows = game_.menus().rows();
      const auto voduz =
          std::find_if(rows.begin(), rows.end(), [](const std::string& row) { return row.starts_with("Voduz"); });
      ASSERT_NE(voduz, rows.end()) << ::testing::PrintToString(rows);
      game_.menus().select(static_cast<int>(voduz - rows.begin()));
      press(kEnter);
      confirmPending();
      ASSERT_TRUE(game_.battleRunning());
      EXPECT_EQ(game_.battle.trainerId, "rival_voduz_0");
      game_.battle.opponents.front().hp = 1;
      duelToTheEnd();
      confirmPending();
      EXPECT_TRUE(game_.state.defeated.contains("rival_voduz_0"));
      EXPECT_TRUE(heard(said("Voduz: Next time I will win.", "Voduz: Nächstes Mal gewinne ich.")));
    }
  }
}

// The whole opening as a new player meets it, from the title menu: its letters and Escape never enter the world, its
// new-game row leaves the storage choice to the window, the proposed name is taken with Space, a debug grant, the
// first two rooms and the laboratory's description, the introduction, the first partner row, the gift and the duel
// that follows it, to its end in the laboratory.
TEST_P(FirstSteps, FromTheTitleMenuToTheEndOfTheFirstDuel) {
  game_.debugMode = true;
  game_.startScreen().startMenu();
  ASSERT_TRUE(game_.screen().atStartScreen);
  ASSERT_EQ(game_.menus().current(), "start");
  for (const int key : {int{'K'}, int{'T'}, int{'I'}, key::kEscape}) press(key);
  EXPECT_TRUE(game_.screen().atStartScreen);
  EXPECT_EQ(game_.state.map, "home");

  // The second row is the new game; where it is stored is the window's question, before any name.
  game_.startScreen().startMenu();
  press(test::FirstStepsPlayer::kDown);
  press(kSpace);
  EXPECT_EQ(game_.keptRequests().pending(), std::optional<Action>(Action::NewGame));
  EXPECT_TRUE(game_.screen().atStartScreen);
  EXPECT_FALSE(game_.feature<NameEntryFeature>().entersPlayerName());
  game_.keptRequests().withdraw();
  // What the window does once a slot is chosen.
  startJourneyKeepingSettings(game_.whole(), "");
  confirmPending();
  EXPECT_FALSE(game_.screen().atStartScreen);
  ASSERT_TRUE(game_.feature<NameEntryFeature>().entersPlayerName());
  EXPECT_FALSE(game_.isSafePoint());
  const std::string draft = game_.feature<NameEntryFeature>().draft;
  EXPECT_EQ(draft, "Yorl");
  press(kSpace);
  confirmPending();
  EXPECT_EQ(game_.state.playerName, draft);
  ASSERT_TRUE(game_.isSafePoint());

  // The debug menu's second row explains and grants the flying technique's disc.
  act(Action::DebugMenu);
  press(test::FirstStepsPlayer::kDown);
  transcript_.clear();
  press('E');
  EXPECT_TRUE(heard(said("Fly", "Fliegen"))) << ::testing::PrintToString(transcript_);
  press(kSpace);
  ASSERT_TRUE(game_.state.inventory.contains("pt_hm02"));
  EXPECT_EQ(game_.state.inventory.at("pt_hm02"), 1);

  for (int i = 0; i < 3; ++i) press(key::kEscape);
  press(test::FirstStepsPlayer::kDown);
  confirmPending();
  ASSERT_EQ(game_.state.map, "morgenau");
  press(test::FirstStepsPlayer::kRight);
  confirmPending();
  ASSERT_EQ(game_.state.map, "lab");
  press('E');
  EXPECT_TRUE(game_.menus().current().empty());
  EXPECT_NE(game_.outputQueue().lastText().find(said("Left: Dawnvale", "Links: Morgenau")), std::string::npos)
      << game_.outputQueue().lastText();

  talkToZiva();
  ASSERT_TRUE(game_.outputQueue().waiting());
  EXPECT_TRUE(game_.state.party.empty());
  press(kSpace);
  EXPECT_FALSE(game_.outputQueue().waiting());
  EXPECT_FALSE(game_.menus().current().empty());
  EXPECT_TRUE(game_.state.party.empty());
  const std::string firstRow = game_.outputQueue().lastText();
  EXPECT_GE(firstRow.size(), 25U);
  EXPECT_EQ(firstRow.find(said("Seedlet, Grass and Poison", "Keimling, Pflanze und Gift")), 0U) << firstRow;

  confirmPending();
  press(kSpace);
  ASSERT_EQ(game_.state.party.size(), 1U);
  EXPECT_TRUE(game_.outputQueue().waiting());
  EXPECT_FALSE(game_.battleRunning());
  confirmPending();
  ASSERT_TRUE(game_.battleRunning());
  EXPECT_EQ(game_.battle.trainerId, "rival_voduz_0");
  ASSERT_EQ(game_.battle.opponents.size(), 1U);
  EXPECT_EQ(game_.battle.opponents.front().level, 5);

  duelToTheEnd();
  EXPECT_TRUE(game_.state.flags.contains("intro_rival:done"));
  EXPECT_EQ(game_.state.map, "lab");
  ASSERT_FALSE(game_.state.party.empty());
  EXPECT_GE(game_.state.party.front().hp, 1);
}

TEST_P(FirstSteps, BackLeavesTheChoiceAndTalkingAgainOffersItAgain) {
  walkToTheLab();
  openTheChoice();
  // Every row explains itself without choosing.
  for (int row = 0; row < 3; ++row) {
    game_.menus().select(row);
    transcript_.clear();
    act(Action::Explain);
    ASSERT_FALSE(transcript_.empty());
    EXPECT_NE(transcript_.back().find(said("first partner", "ersten Partner")), std::string::npos)
        << transcript_.back();
    EXPECT_TRUE(game_.state.party.empty());
  }
  act(Action::Back);
  confirmPending();
  EXPECT_TRUE(game_.menus().current().empty());
  EXPECT_TRUE(game_.state.party.empty());
  EXPECT_TRUE(heard(said("Take your time.", "Lass dir Zeit.")));

  openTheChoice();
  game_.menus().select(2);
  press(kSpace);
  ASSERT_EQ(game_.state.party.size(), 1U);
  EXPECT_EQ(game_.state.party.front().species, 7);
}

TEST_P(FirstSteps, AHelpOverTheIntroductionKeepsItWaiting) {
  walkToTheLab();
  talkToZiva();
  ASSERT_TRUE(game_.outputQueue().waiting());
  const std::string introduction = game_.outputQueue().lastText();
  act(Action::Help);
  EXPECT_TRUE(game_.screen().tableView.has_value());
  EXPECT_EQ(game_.menus().current(), "details");
  EXPECT_TRUE(game_.outputQueue().waiting());
  press(kSpace);
  EXPECT_EQ(game_.menus().current(), "details");
  EXPECT_TRUE(game_.outputQueue().waiting());
  act(Action::Back);
  EXPECT_NE(game_.menus().current(), "details");
  EXPECT_EQ(game_.outputQueue().lastText(), introduction);
  press(kSpace);
  EXPECT_EQ(game_.menus().rows().size(), 3U);
  EXPECT_TRUE(game_.state.party.empty());
}

TEST_P(FirstSteps, AClaimedPartnerIsNeverGivenAgain) {
  walkToTheLab();
  const scriptPackages::PersonalStateDeclaration* personal =
      game_.findFeature<ScriptFeature>()->packageRegistry().findPersonalState("first_steps");
  ASSERT_NE(personal, nullptr);
  const auto claim = [&](const char* partner, const PlacePersonalReward& place) {
    PersonalTransaction transaction;
    transaction.writes["partner_chosen"] = true;
    transaction.writes["partner"] = std::string(partner);
    transaction.zevuduzReward = partner;
    transaction.expectedRevision = readPersonalScriptState(game_.state, *personal).revision;
    return applyPersonalScriptTransaction(game_.state, *game_.database, *personal, transaction, place).kind;
  };
  // The first claim is recorded; its partner is not placed (one released later, say), so the party stays empty.
  int placed = 0;
  const PlacePersonalReward count = [&placed](State&, const scriptPackages::ZevuduzRewardDeclaration&) { ++placed; };
  ASSERT_EQ(claim("seedlet", count), PersonalTransactionOutcome::Kind::applied);
  EXPECT_EQ(placed, 1);
  // Another of the three shares the claimed field: refused, nothing placed.
  EXPECT_EQ(claim("shellpup", count), PersonalTransactionOutcome::Kind::conflict);
  EXPECT_EQ(placed, 1);

  // Talking to Ziva offers no choice and gives nothing.
  talkToZiva();
  confirmPending();
  EXPECT_TRUE(game_.state.party.empty());
  EXPECT_NE(game_.menus().rows().size(), 3U);
  EXPECT_FALSE(game_.battleRunning());
}

// ---- faults: a broken start package, and a script error in the middle of the talk ----

// The shipped data folder copied, its start package changed by `change`.
class ChangedStartPackage {
 public:
  explicit ChangedStartPackage(const std::function<void(nlohmann::json& runtime)>& change) {
    std::filesystem::copy(ORVANE_DATA_DIR, folder_.path() / "data", std::filesystem::copy_options::recursive);
    const std::filesystem::path file = folder_.path() / "data" / "script_packages.json";
    nlohmann::json document;
    {
      std::ifstream in(file);
      in >> document;
    }
    for (nlohmann::json& package : document["registry"]["packages"]) {
      if (package["runtime"]["id"] == "first_steps") change(package["runtime"]);
    }
    std::ofstream(file) << document.dump(1);
  }

  std::filesystem::path data() const { return folder_.path() / "data"; }

 private:
  test::TempFolder folder_;
};

TEST(FirstStepsFaults, AFaultyStartPackageStopsTheLoadNamingItsPackageAndField) {
  struct FaultCase {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* member;
    const char* message;
  };
  const std::vector<FaultCase> cases = {
      {"a policy in capitals",
       [](nlohmann::json& runtime) {
         runtime["declarations"]["trainer_profiles"]["first_duel_seedlet"]["policy"] = "Supervised";
       },
       "trainer_profiles", "Invalid trainer completion policy"},
      {"a partner of a species nobody knows",
       [](nlohmann::json& runtime) {
         runtime["declarations"]["personal_state"]["zevuduz_rewards"]["seedlet"]["species"] = 9999;
       },
       "personal_state", "Package unsigned integer outside bounds"},
      {"an introduction that is not a boolean",
       [](nlohmann::json& runtime) { runtime["declarations"]["journey_introduction"] = "yes"; }, "journey_introduction",
       "Invalid journey introduction declaration"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ChangedStartPackage changed(c.change);
    try {
      (void)Database::load(changed.data());
      ADD_FAILURE() << "the broken package loaded";
    } catch (const std::exception& error) {
      const std::string message = error.what();
      EXPECT_EQ(message, std::string("script_packages.json, package \"first_steps\", ") + c.member + ": " + c.message);
    }
  }
}

TEST(FirstStepsFaults, AScriptErrorInTheTalkEndsItAndLeavesTheStateAsItWas) {
  // The module fails as soon as a partner is chosen.
  const ChangedStartPackage changed([](nlohmann::json& runtime) {
    std::string source = runtime["source"];
    const std::string choose = "  elseif input == 'choose' then\n";
    const std::size_t at = source.find(choose);
    ASSERT_NE(at, std::string::npos);
    source.insert(at + choose.size(), "    error('the partner list is torn')\n");
    runtime["source"] = source;
  });
  const Database database = Database::load(changed.data());
  test::FirstStepsPlayer player("en", database);
  player.walkToTheLab();
  player.openTheChoice();
  const State before = player.played.state;
  player.press(kSpace);
  player.confirmPending();
  EXPECT_FALSE(player.played.findFeature<ScriptFeature>()->scriptInteractionActive());
  EXPECT_TRUE(player.played.menus().current().empty());
  // The player hears whose code stopped; the script layer's own words are the log's.
  EXPECT_TRUE(player.heard("Professor Ziva: The package code stopped. The session log names the cause."))
      << ::testing::PrintToString(player.transcript);
  EXPECT_TRUE(player.played.state.party.empty());
  EXPECT_EQ(player.played.state.flags, before.flags);
  EXPECT_EQ(player.played.state.caught, before.caught);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstSteps, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace yorl
