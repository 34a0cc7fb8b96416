// Ways out that end something in the world say where the player stands, played by keys from the fixture saves of the
// real-input scenes: an item used from the Bag at the market closes the Bag with the item's words and the place.
// Actions: the save loaded as the window loads a slot; I, then Enter on the item, on its use and on the member.
// End state: no menu open, nothing waiting, and the last words heard are the place's name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "saves/slot_load.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

// A fixture save loaded through the save layer, on fixed clocks and one seed.
class FixtureGame {
 public:
  explicit FixtureGame(const std::string& fixture) {
    const test::TempFolder folder;
    const std::filesystem::path slot = folder.path("slot.yorl");
    std::filesystem::copy_file(std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/app/saves" / fixture, slot);
    const State loaded = loadReadSlot(slot, test::shippedWorld(), readSlotForLoad(slot, test::shippedWorld()),
                                      "Europe/Berlin", "orvane", 31, {})
                             .state;
    kept_ = std::make_unique<test::KeptGame>(
        test::shippedWorld(), random_, [] { return 12; },
        [] {
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; }, test::fakeSave10Services("Europe/Berlin"));
    game().localization.setLanguagePreference("en");
    game().restoreState(loaded);
    (void)game().takeOutputs();
  }

  test::PlayedGame& game() { return kept_->played; }

 private:
  MersenneRandom random_{20261215};
  std::unique_ptr<test::KeptGame> kept_;
};

TEST(WaysOut, AnItemUsedFromTheBagInTheWorldEndsWithThePlace) {
  FixtureGame fixture("willowgrove_market_day.yorl");
  test::PlayedGame& game = fixture.game();
  const std::string place = game.currentRoomName() + ".";
  const std::int32_t hpBefore = game.state.party.at(0).hp;
  std::vector<test::Heard> heard = test::pressAndHear(game, Action::Bag);
  // Enter on the Potion, on using it and on the first member, whatever lists the Bag puts between.
  for (int step = 0; step < 4 && !game.menus().current().empty() && !game.outputQueue().waiting(); ++step) {
    const std::vector<std::string>& rows = game.menus().rows();
    ASSERT_FALSE(rows.empty());
    const auto starts = [&rows](const std::string& text) {
      return std::find_if(rows.begin(), rows.end(), [&text](const std::string& row) { return row.starts_with(text); });
    };
    auto row = starts("Potion");
    if (row == rows.end()) row = starts("Use");
    if (row == rows.end()) row = rows.begin();
    game.menus().select(static_cast<std::int32_t>(row - rows.begin()));
    heard = test::pressAndHear(game, Action::Confirm);
  }
  EXPECT_GT(game.state.party.at(0).hp, hpBefore);
  EXPECT_TRUE(game.menus().current().empty()) << game.menus().current();
  EXPECT_FALSE(game.outputQueue().waiting());
  const std::vector<std::string> said = test::spokenTexts(heard);
  ASSERT_FALSE(said.empty());
  EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                          [](const std::string& text) { return text.find("HP: ") != std::string::npos; }));
  EXPECT_EQ(said.back(), place);
}

}  // namespace
}  // namespace yorl
