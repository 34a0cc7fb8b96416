// Scenario: the fixture's service corner in the laboratory (game/script/service_corner.h), played by keys through the
// real interaction host in English and in German: the caller registers the number twice and fights a rematch that
// the conversation goes on after; the giver's prize is claimed twice on one day and once on the next; the digger's
// site is brushed open and its find collected. The player's state is checked after each service and again after a
// save and a load, where the records keep deciding what the characters answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/phone/phone_feature.h"
#include "game/script/service_corner.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::saidAny;
using test::ServiceCornerPlayer;

struct CornerTexts {
  std::string language;
  std::string caller, giver, digger;
  std::string greeting, ready, numberRow, battleRow, registered, already, afterWin, resting, farewell;
  std::string awarded, daily;
  std::string progress0, progress1, progress2, brush3Row, brush5Row, collectRow, applied, exposed, collected, done;
};

const CornerTexts kCornerEnglish{"en",
                                 "Caller Greta",
                                 "Giver Paul",
                                 "Digger Ida",
                                 "Shall we swap numbers?",
                                 "My team is ready for you.",
                                 "Swap numbers",
                                 "Battle",
                                 "Your number is saved.",
                                 "I have your number already.",
                                 "You beat me again. Wins so far: 1.",
                                 "My team is still resting.",
                                 "See you in the corner.",
                                 "Here are two Potions for today.",
                                 "You had your prize today. Come back tomorrow.",
                                 "Parts exposed: 0 of 2. Stability: 10.",
                                 "Parts exposed: 1 of 2. Stability: 9.",
                                 "Parts exposed: 2 of 2. Stability: 8.",
                                 "Brush cell 3",
                                 "Brush cell 5",
                                 "Collect the find",
                                 "A layer comes off.",
                                 "The whole find lies open.",
                                 "You take the find.",
                                 "This wall is dug out."};

const CornerTexts kCornerGerman{"de",
                                "Anruferin Greta",
                                "Schenker Paul",
                                "Gräberin Ida",
                                "Wollen wir Nummern tauschen?",
                                "Mein Team ist bereit für dich.",
                                "Nummern tauschen",
                                "Kämpfen",
                                "Deine Nummer ist gespeichert.",
                                "Deine Nummer habe ich schon.",
                                "Du hast mich wieder besiegt. Siege bisher: 1.",
                                "Mein Team ruht sich noch aus.",
                                "Bis bald in der Ecke.",
                                "Hier sind zwei Tränke für heute.",
                                "Deinen Preis hattest du heute schon. Komm morgen wieder.",
                                "Freigelegte Teile: 0 von 2. Stabilität: 10.",
                                "Freigelegte Teile: 1 von 2. Stabilität: 9.",
                                "Freigelegte Teile: 2 von 2. Stabilität: 8.",
                                "Feld 3 abpinseln",
                                "Feld 5 abpinseln",
                                "Den Fund einsammeln",
                                "Eine Schicht löst sich.",
                                "Der ganze Fund liegt frei.",
                                "Du nimmst den Fund.",
                                "Diese Wand ist ausgegraben."};

constexpr std::int64_t kCornerNow = 1700000000;
constexpr std::int64_t kCornerWeek = 604800;
const std::string kDigProgress = "excavation:corner_digger:progress:";

std::vector<std::string> flagsWithPrefix(const State& state, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& flag : state.flags) {
    if (flag.starts_with(prefix)) found.push_back(flag);
  }
  return found;
}

// What the corner's services keep in the player's state once the scenario below has run.
void expectCornerRecords(const State& state, std::int32_t potions, std::int32_t stones) {
  EXPECT_TRUE(state.flags.contains("phone_number:corner_caller"));
  EXPECT_EQ(phoneValue(state, "due:corner_caller"), kCornerNow + kCornerWeek);
  EXPECT_EQ(phoneValue(state, "wins:corner_caller"), 1);
  EXPECT_TRUE(state.defeated.contains("corner_caller"));
  EXPECT_EQ(state.bagCount("potion"), potions);
  EXPECT_EQ(flagsWithPrefix(state, "corner:corner_prize:"), std::vector<std::string>{"corner:corner_prize:20240518:0"});
  EXPECT_EQ(state.bagCount("hard_stone"), stones);
  EXPECT_TRUE(state.flags.contains("excavation:corner_digger:done"));
  EXPECT_TRUE(flagsWithPrefix(state, kDigProgress).empty());
}

void PrintTo(const CornerTexts& texts, std::ostream* out) { *out << texts.language; }

class ServiceCornerByLanguage : public ::testing::TestWithParam<CornerTexts> {};

TEST_P(ServiceCornerByLanguage, NumberRematchDailyPrizeAndDigSurviveASaveAndALoad) {
  const CornerTexts& t = GetParam();
  ServiceCornerPlayer player(t.language);
  Game& game = player.game;
  const State& state = game.state;

  // The caller: a fresh contact can battle at once; the number is saved once, with its first call a week ahead.
  EXPECT_TRUE(saidAny(player.talkTo(t.caller), t.ready));
  EXPECT_TRUE(saidAny(player.choose(t.numberRow), t.registered));
  EXPECT_TRUE(state.flags.contains("phone_number:corner_caller"));
  EXPECT_EQ(phoneValue(state, "due:corner_caller"), kCornerNow + kCornerWeek);
  EXPECT_TRUE(saidAny(player.choose(t.numberRow), t.already));
  EXPECT_EQ(phoneValue(state, "due:corner_caller"), kCornerNow + kCornerWeek);

  // The rematch takes the player into the battle; after the win the conversation goes on with the counted win.
  (void)player.choose(t.battleRow);
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(game.battle.trainerId, "corner_caller");
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
  game.feature<BattleHandOver>().endBattle(true);
  EXPECT_TRUE(saidAny(player.settle(), t.afterWin));
  EXPECT_TRUE(player.scripts().scriptInteractionActive());
  EXPECT_TRUE(state.defeated.contains("corner_caller"));
  EXPECT_EQ(phoneValue(state, "wins:corner_caller"), 1);
  EXPECT_GT(phoneValue(state, "walk:corner_caller"), 0);
  EXPECT_TRUE(saidAny(player.choose(t.battleRow), t.resting));
  EXPECT_FALSE(game.battleRunning());
  EXPECT_TRUE(saidAny(player.say(Action::Back), t.farewell));
  EXPECT_FALSE(player.scripts().scriptInteractionActive());

  // The giver: two Potions today, none more today, two again tomorrow.
  const std::int32_t potions = state.bagCount("potion");
  EXPECT_TRUE(saidAny(player.talkTo(t.giver), t.awarded));
  EXPECT_EQ(state.bagCount("potion"), potions + 2);
  EXPECT_EQ(flagsWithPrefix(state, "corner:corner_prize:"), std::vector<std::string>{"corner:corner_prize:20240517:0"});
  EXPECT_TRUE(saidAny(player.talkTo(t.giver), t.daily));
  EXPECT_EQ(state.bagCount("potion"), potions + 2);
  player.day = CalendarDay{2024, 5, 18, 5};
  EXPECT_TRUE(saidAny(player.talkTo(t.giver), t.awarded));
  EXPECT_EQ(state.bagCount("potion"), potions + 4);
  EXPECT_EQ(flagsWithPrefix(state, "corner:corner_prize:"), std::vector<std::string>{"corner:corner_prize:20240518:0"});

  // The digger: each stroke is told with the progress her menu shows and kept in the site's one progress flag.
  const std::int32_t stones = state.bagCount("hard_stone");
  EXPECT_TRUE(saidAny(player.talkTo(t.digger), t.progress0));
  EXPECT_TRUE(flagsWithPrefix(state, kDigProgress).empty());
  // A batch's messages are said as one text.
  EXPECT_TRUE(saidAny(player.choose(t.brush3Row), t.applied + " " + t.progress1));
  EXPECT_EQ(flagsWithPrefix(state, kDigProgress), std::vector<std::string>{kDigProgress + "9:120312"});
  EXPECT_TRUE(saidAny(player.choose(t.brush5Row), t.exposed + " " + t.progress2));
  EXPECT_EQ(flagsWithPrefix(state, kDigProgress), std::vector<std::string>{kDigProgress + "8:120302"});
  EXPECT_TRUE(saidAny(player.choose(t.collectRow), t.collected));
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
  EXPECT_TRUE(saidAny(player.talkTo(t.digger), t.done));
  expectCornerRecords(state, potions + 4, stones + 1);

  // A save and a load keep every record, and the characters answer from them.
  test::TempFolder folder;
  ASSERT_NO_THROW(game.writeSaveFile(folder.path() / "corner.sav"));
  ServiceCornerPlayer loaded(t.language);
  loaded.day = CalendarDay{2024, 5, 18, 5};
  loaded.game.readSaveFromFile(folder.path() / "corner.sav");
  (void)loaded.game.takeOutputs();
  expectCornerRecords(loaded.game.state, potions + 4, stones + 1);
  EXPECT_TRUE(saidAny(loaded.talkTo(t.giver), t.daily));
  EXPECT_EQ(loaded.game.state.bagCount("potion"), potions + 4);
  EXPECT_TRUE(saidAny(loaded.talkTo(t.digger), t.done));
  EXPECT_TRUE(saidAny(loaded.talkTo(t.caller), t.greeting)) << "a resting caller cannot battle now";
  EXPECT_TRUE(saidAny(loaded.choose(t.numberRow), t.already));
  expectCornerRecords(loaded.game.state, potions + 4, stones + 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, ServiceCornerByLanguage, ::testing::Values(kCornerEnglish, kCornerGerman),
                         [](const auto& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
