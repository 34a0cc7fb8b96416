// Rock, paper, scissors with Pip, the station cat of the shipped data, played offline through the game's keys in
// English and German: a won round pays one Berry a day, a second win the same day pays nothing, a draw offers the
// hands again, a lost round ends the conversation, and the next day pays again.
// Actions: O and Enter on the room list, Space on the hands, Escape; Pip's paw is the game's random draw.
// End state: exactly one Berry per calendar day won, the daily record in the flags, no personal action receipt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/action.h"
#include "game/base/key_table.h"
#include "game/heard.h"
#include "game/shipped_world.h"
#include "game/support/test_content.h"

namespace yorl {
namespace {

constexpr int kPipEnter = key::kReturn;
constexpr int kPipSpace = key::kSpace;
constexpr int kPipEscape = key::kEscape;

// Pip's paws, in the order the module draws them.
constexpr std::int32_t kPawRock = 0;
constexpr std::int32_t kPawPaper = 1;
constexpr std::int32_t kPawScissors = 2;

struct PipSaid {
  const char* english;
  const char* german;
};

class PipPlayer {
 public:
  explicit PipPlayer(const std::string& language)
      : language_(language),
        kept_(
            test::shippedWorld(), random_, [] { return 12; }, [this] { return day_; },
            [] { return std::int64_t{1700000000}; }) {
    game_.localization.setLanguagePreference(language);
    game_.newGame();
    State state = game_.state;
    state.map = "klang_station";
    game_.restoreState(state);
    game_.takeOutputs();
  }

  test::PlayedGame& game() { return game_; }
  void nextDay() {
    day_.day += 1;
    day_.weekday = (day_.weekday + 1) % 7;
  }

  void press(int key) {
    game_.action(actionOfKey(key));
    for (const GameOutput& output : game_.takeOutputs())
      if (!output.text.empty()) transcript_.push_back(output.text);
  }

  // O, the row that names Pip, Enter, and Space while the greeting waits: the hands are offered.
  void talkToPip() {
    press('O');
    ASSERT_EQ(game_.menus().current(), "room");
    const std::vector<std::string>& rows = game_.menus().rows();
    const std::string name = said({"Station Cat Pip", "Bahnhofskatze Pip"});
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::string& text) { return text.find(name) != std::string::npos; });
    ASSERT_NE(row, rows.end()) << name << " is not at the station";
    game_.menus().select(static_cast<int>(row - rows.begin()));
    press(kPipEnter);
    waitThrough();
  }

  // Shows the hand of that row (0 rock, 1 paper, 2 scissors) against the paw the game draws.
  void show(int row, std::int32_t paw) {
    random_.values.push_back(paw);
    ASSERT_FALSE(game_.menus().current().empty()) << "the hands are not offered";
    game_.menus().select(row);
    press(kPipSpace);
    waitThrough();
  }

  std::string said(const PipSaid& text) const { return language_ == "de" ? text.german : text.english; }
  bool heard(const PipSaid& text) const {
    const std::string wanted = said(text);
    return std::any_of(transcript_.begin(), transcript_.end(),
                       [&](const std::string& line) { return line.find(wanted) != std::string::npos; });
  }
  void forget() { transcript_.clear(); }
  std::int32_t berries() const { return game_.state.bagCount("berry"); }
  bool conversationOpen() const { return !game_.menus().current().empty(); }

 private:
  void waitThrough() {
    for (int guard = 0; guard < 20 && game_.outputQueue().waiting(); ++guard) press(kPipSpace);
  }

  std::string language_;
  test::ScriptedRandom random_;
  // A Wednesday.
  CalendarDay day_{2026, 10, 21, 2};
  test::KeptGame kept_;
  test::PlayedGame& game_ = kept_.played;
  std::vector<std::string> transcript_;
};

const PipSaid kPipBerryWon{"Pip nudges a Berry over to you.", "Pip schiebt dir eine Beere zu."};
const PipSaid kPipAlreadyGiven{"Pip has already given today's Berry.", "Pip hat die Beere für heute schon verschenkt."};

class RpsPackage : public ::testing::TestWithParam<const char*> {};

TEST_P(RpsPackage, AWonRoundPaysOneBerryADay) {
  PipPlayer player(GetParam());
  player.talkToPip();
  EXPECT_TRUE(player.heard({"Rock, paper or scissors?", "Schere, Stein oder Papier?"}));
  player.show(0, kPawScissors);
  EXPECT_TRUE(player.heard({"You show Rock, Pip shows Scissors: you win!", "Du zeigst Stein, Pip zeigt Schere"}));
  EXPECT_TRUE(player.heard(kPipBerryWon));
  EXPECT_EQ(player.berries(), 1);
  EXPECT_FALSE(player.game().state.personalAction.has_value());
  EXPECT_TRUE(player.game().state.flags.contains("rps:win:20261021:0"));
  EXPECT_FALSE(player.conversationOpen());

  // Winning again the same day is only words.
  player.forget();
  player.talkToPip();
  player.show(1, kPawRock);
  EXPECT_TRUE(player.heard(kPipAlreadyGiven));
  EXPECT_EQ(player.berries(), 1);

  player.nextDay();
  player.forget();
  player.talkToPip();
  player.show(2, kPawPaper);
  EXPECT_TRUE(player.heard(kPipBerryWon));
  EXPECT_EQ(player.berries(), 2);
  EXPECT_TRUE(player.game().state.flags.contains("rps:win:20261022:0"));
}

TEST_P(RpsPackage, ADrawOffersTheHandsAgainAndALossEndsWithoutAPrize) {
  PipPlayer player(GetParam());
  player.talkToPip();
  player.show(1, kPawPaper);
  EXPECT_TRUE(player.heard({"a draw. Once more?", "unentschieden. Noch einmal?"}));
  ASSERT_TRUE(player.conversationOpen());
  player.show(1, kPawScissors);
  EXPECT_TRUE(player.heard({"Pip wins and purrs.", "Pip gewinnt und schnurrt."}));
  EXPECT_FALSE(player.conversationOpen());
  EXPECT_EQ(player.berries(), 0);
  EXPECT_TRUE(std::none_of(player.game().state.flags.begin(), player.game().state.flags.end(),
                           [](const std::string& flag) { return flag.starts_with("rps:"); }));

  // Escape on the hands says goodbye and draws nothing.
  player.forget();
  player.talkToPip();
  player.press(kPipEscape);
  EXPECT_TRUE(player.heard({"Pip curls up on the bench again.", "Pip rollt sich wieder auf der Bank ein."}));
  EXPECT_FALSE(player.conversationOpen());
  EXPECT_EQ(player.berries(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RpsPackage, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
