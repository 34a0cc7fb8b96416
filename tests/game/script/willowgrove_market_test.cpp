// The Willowgrove market of the shipped world played by keys: Feed Seller Britta's stall (her own goods, the dish she
// keeps for trainers with two Badges, and food that counts three portions a day), the parcel that goes from the
// market's parcel machine to Weaver's Apprentice Kaspar through the Bag and the journal, Fisher Hinrich's number and
// his daughter's word on whether he was ever beaten, and the lake warden's survey of caught lake Dizirud.
// Actions: Enter on the room list and the rows, I for the Bag, M for the journal and the phone, E for help, arrows.
// End state: the Bag, the friendship and the feeding record, the journal, the phone and the rewards as each scene says.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/phone/phone_feature.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

struct Words {
  const char* english;
  const char* german;
};

// A journey on the Willowgrove market (Monday, 13 May 2024) with one Sproutback of level 26 at 8 of 73 HP and
// friendship 70, the Echo Badge and some money.
class Market {
 public:
  explicit Market(const std::string& language) : language_(language), player_(language) {
    game.setCurrentRoom("weiden_market");
    Zevuduz partner = createZevuduz(*game.database, 2, 26, nullptr, 0);
    partner.iv = {23, 7, 28, 25, 14, 23};
    partner.instanceId = "p1:willowgrove";
    partner.personality = 3503527491u;
    partner.friendship = 70;
    partner.hp = 8;
    game.state.party = {partner};
    game.state.money = 3000;
    game.state.flags.insert("badge_echo");
    (void)game.takeOutputs();
  }

  std::string words(const Words& text) const { return language_ == "de" ? text.german : text.english; }

  // Everything said for the press and what it set off, in order.
  std::vector<std::string> press(Action action) { return texts(player_.press(action)); }
  std::vector<std::string> choose(const Words& row) { return settled(player_.choose(words(row))); }
  std::vector<std::string> talkTo(const Words& name) { return settled(player_.talkTo(words(name))); }
  // Back out of every menu, hearing out what waits on the way, until the player stands in the room.
  void leave() { player_.standInRoom(); }
  std::int32_t count(const std::string& item) const { return player_.count(item); }
  Zevuduz& partner() { return game.state.party.front(); }
  const std::vector<std::string>& rows() const { return game.menus().rows(); }
  bool listed(const Words& row) const {
    return std::any_of(rows().begin(), rows().end(),
                       [&](const std::string& text) { return text.starts_with(words(row)); });
  }

  // The Bag's row of the item, confirmed.
  std::vector<std::string> useFromBag(const Words& item) {
    (void)press(Action::Bag);
    return choose(item);
  }

 private:
  static std::vector<std::string> texts(const std::vector<Heard>& heard) { return spokenTexts(heard); }
  std::vector<std::string> settled(const std::vector<Heard>& heard) {
    std::vector<std::string> said = texts(heard);
    const std::vector<std::string> more = texts(confirmWaiting(player_.played));
    said.insert(said.end(), more.begin(), more.end());
    return said;
  }

  std::string language_;
  ShippedPlayer player_;

 public:
  PlayedGame& game = player_.played;
};

bool heard(const std::vector<std::string>& said, const std::string& text) {
  return std::any_of(said.begin(), said.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

const Words kBritta{"Feed Seller Britta", "Futterhändlerin Britta"};
const Words kBuy{"Buy feed", "Futter kaufen"};
const Words kMeadowCrunch{"Meadow Crunch", "Wiesenknusper"};
const Words kMealwormRice{"Mealworm Rice", "Mehlwurmreis"};

class WillowgroveMarket : public ::testing::TestWithParam<const char*> {};

TEST_P(WillowgroveMarket, BrittasFeedCountsThreePortionsADayAndTheFourthOnlyHeals) {
  Market market(GetParam());
  std::vector<std::string> said = market.talkTo(kBritta);
  EXPECT_TRUE(heard(said, market.words({"up to three portions a day", "bis zu drei Portionen am Tag"})));
  (void)market.choose(kBuy);
  ASSERT_EQ(market.game.menus().current(), "shop");
  (void)market.choose(kMeadowCrunch);
  for (int more = 0; more < 3; ++more) (void)market.press(Action::Up);
  said = market.press(Action::Confirm);
  said = market.press(Action::Confirm);
  EXPECT_EQ(market.count("food_meadow_crunch"), 4);
  EXPECT_EQ(market.game.state.money, 3000 - 4 * 200);
  market.leave();

  // The sentence follows the Sproutback's personality and the Bag's count; the first three portions add friendship.
  struct Portion {
    Words text;
    std::int32_t friendship;
  };
  const Portion portions[] = {
      {{"Sproutback eats Meadow Crunch and makes a contented little sound. Gained 20 HP.",
        "Knospenrück isst Wiesenknusper und gibt einen zufriedenen kleinen Laut von sich. 20 KP gewonnen."},
       72},
      {{"Sproutback takes its time enjoying Meadow Crunch. Gained 20 HP.",
        "Knospenrück lässt sich Zeit und genießt Wiesenknusper. 20 KP gewonnen."},
       74},
      {{"Sproutback eats Meadow Crunch, then searches for the very last crumb. Gained 20 HP.",
        "Knospenrück isst Wiesenknusper und sucht danach nach dem allerletzten Krümel. 20 KP gewonnen."},
       76},
      {{"Sproutback eats Meadow Crunch and makes a contented little sound. Gained 5 HP.",
        "Knospenrück isst Wiesenknusper und gibt einen zufriedenen kleinen Laut von sich. 5 KP gewonnen."},
       76},
  };
  for (const Portion& portion : portions) {
    said = market.useFromBag(kMeadowCrunch);
    said = market.press(Action::Confirm);
    EXPECT_TRUE(heard(said, market.words(portion.text))) << ::testing::PrintToString(said);
    EXPECT_EQ(market.partner().friendship, portion.friendship);
    market.leave();
  }
  ASSERT_TRUE(market.partner().feedingDay.has_value());
  EXPECT_EQ(market.partner().feedingDay->date, "20240513");
  EXPECT_EQ(market.partner().feedingDay->portions, 3);
  EXPECT_EQ(market.count("food_meadow_crunch"), 0);
}

TEST(FeedStall, TheMealwormRiceWaitsForTheSecondBadge) {
  struct Case {
    const char* name;
    bool blossomBadge;
    bool offered;
  };
  for (const Case& c : {Case{"one Badge", false, false}, Case{"two Badges", true, true}}) {
    Market market("en");
    if (c.blossomBadge) market.game.state.flags.insert("badge:Blüten-Orden");
    (void)market.talkTo(kBritta);
    (void)market.choose(kBuy);
    ASSERT_EQ(market.game.menus().current(), "shop") << c.name;
    EXPECT_TRUE(market.listed(kMeadowCrunch)) << c.name;
    EXPECT_EQ(market.listed(kMealwormRice), c.offered) << c.name;
    EXPECT_EQ(market.rows().size(), c.offered ? 6u : 5u) << c.name;
  }
}

const Words kMachine{"Parcel Machine", "Paketautomat"};
const Words kKaspar{"Weaver’s Apprentice Kaspar", "Flechterlehrling Kaspar"};
const Words kParcel{"Parcel for Willowgrove", "Paket nach Weidenhain"};
const Words kUseNow{"Use now", "Jetzt benutzen"};
const Words kJournal{"Journal", "Tagebuch"};
const Words kKasparEntry{"Weaver’s Apprentice Kaspar – Willowgrove", "Flechterlehrling Kaspar – Weidenhain"};

// The rows of the journal's list of open (0) or completed (1) tasks.
std::vector<std::string> journalList(Market& market, int list) {
  market.leave();
  (void)market.press(Action::MainMenu);
  (void)market.choose(kJournal);
  market.game.menus().select(list);
  (void)market.press(Action::Confirm);
  std::vector<std::string> rows = market.rows();
  market.leave();
  return rows;
}

bool holds(const std::vector<std::string>& rows, const std::string& start) {
  return std::any_of(rows.begin(), rows.end(), [&](const std::string& row) { return row.starts_with(start); });
}

TEST_P(WillowgroveMarket, TheParcelGoesFromTheMachineToKasparThroughTheBag) {
  Market market(GetParam());
  EXPECT_FALSE(holds(journalList(market, 0), market.words(kKasparEntry)));

  std::vector<std::string> said = market.talkTo(kMachine);
  EXPECT_TRUE(heard(said, market.words({"a parcel for Weaver’s Apprentice Kaspar", "ein Paket für Flechterlehrling"})));
  said = market.choose({"Take the parcel along", "Das Paket mitnehmen"});
  EXPECT_TRUE(heard(said, market.words({"Parcel for Willowgrove goes into your Bag", "kommt in deinen Beutel"})));
  EXPECT_EQ(market.count("parcel_weiden"), 1);
  // The journal notes the errand from now on and tells what to do.
  EXPECT_TRUE(holds(journalList(market, 0), market.words(kKasparEntry)));
  // The parcel explains itself on the help key, and the machine does not take it back.
  (void)market.press(Action::Bag);
  const auto row = std::find_if(market.rows().begin(), market.rows().end(),
                                [&](const std::string& text) { return text.starts_with(market.words(kParcel)); });
  ASSERT_NE(row, market.rows().end());
  market.game.menus().select(static_cast<int>(row - market.rows().begin()));
  said = market.press(Action::Explain);
  EXPECT_TRUE(heard(said, market.words({"Use it from your Bag where he stands", "Benutze es aus deinem Beutel dort"})));
  (void)market.press(Action::Confirm);
  said = market.choose(kUseNow);
  EXPECT_TRUE(
      heard(said, market.words({"The machine takes no parcels back.", "Der Automat nimmt keine Pakete zurück."})));
  EXPECT_EQ(market.count("parcel_weiden"), 1);
  market.leave();

  // On the village green Kaspar takes it from the Bag and gives his thanks.
  (void)market.press(Action::Down);
  ASSERT_EQ(market.game.state.map, "weiden");
  said = market.useFromBag(kParcel);
  said = market.choose(kUseNow);
  EXPECT_TRUE(heard(said, market.words({"You receive 2 Great Balls.", "Du erhältst 2 Starkbälle."})));
  EXPECT_EQ(market.count("parcel_weiden"), 0);
  EXPECT_EQ(market.count("greatball"), 2);
  EXPECT_TRUE(holds(journalList(market, 1), market.words(kKasparEntry)));
  EXPECT_FALSE(holds(journalList(market, 0), market.words(kKasparEntry)));
  said = market.talkTo(kKaspar);
  EXPECT_TRUE(heard(said, market.words({"The new knives cut willow like butter.", "Die neuen Messer schneiden"})));

  // The machine stays empty, and nothing is handed out twice.
  market.leave();
  (void)market.press(Action::Up);
  said = market.talkTo(kMachine);
  EXPECT_TRUE(heard(said, market.words({"Compartment 3 stands open and empty.", "Fach 3 steht offen und ist leer."})));
  EXPECT_EQ(market.count("parcel_weiden"), 0);
}

TEST(ParcelPost, KasparSaysWhereHisParcelIsUntilItComes) {
  Market market("en");
  (void)market.press(Action::Down);
  std::vector<std::string> said = market.talkTo(kKaspar);
  EXPECT_TRUE(heard(said, "Perhaps they are in the parcel machine on the market?"));
  market.leave();
  (void)market.press(Action::Up);
  (void)market.talkTo(kMachine);
  (void)market.choose({"Take the parcel along", ""});
  market.leave();
  (void)market.press(Action::Down);
  said = market.talkTo(kKaspar);
  EXPECT_TRUE(heard(said, "Is that my parcel you have there? Hand it to me from your Bag, please!"));
  EXPECT_EQ(market.count("parcel_weiden"), 1);
}

const Words kHinrich{"Fisher Hinrich", "Fischer Hinrich"};
const Words kMia{"Fisher’s Daughter Mia", "Fischerstochter Mia"};
const Words kSwap{"Swap numbers", "Nummern tauschen"};

TEST_P(WillowgroveMarket, HinrichGivesHisNumberAndThePhoneKeepsIt) {
  Market market(GetParam());
  std::vector<std::string> said = market.talkTo(kHinrich);
  EXPECT_TRUE(heard(said, market.words({"Give me your number", "Gib mir deine Nummer"})));
  said = market.choose(kSwap);
  EXPECT_TRUE(heard(said, market.words({"Hinrich writes your number on the lid of his tub.",
                                        "Hinrich schreibt deine Nummer auf den Deckel seines Bottichs."})));
  EXPECT_TRUE(market.game.state.flags.contains("phone_number:fisher_hinrich"));
  // Once he has it, he no longer asks for it.
  EXPECT_FALSE(market.listed(kSwap));
  market.leave();
  said = market.talkTo(kHinrich);
  EXPECT_TRUE(heard(said, market.words({"Your number is still on the lid", "Deine Nummer steht noch auf dem Deckel"})));
  EXPECT_FALSE(market.listed(kSwap));
  market.leave();
  (void)market.press(Action::MainMenu);
  (void)market.choose({"Phone", "Telefon"});
  ASSERT_EQ(market.game.menus().current(), "phone");
  EXPECT_TRUE(market.listed(kHinrich));
  // His page names the team he battles with: two lake Dizirud, not the six of the other contacts.
  (void)market.choose(kHinrich);
  said = market.choose({"Hear their message, team and schedule", "Nachricht, Team und Zeitplan anhören"});
  EXPECT_TRUE(heard(said, market.words({"2 Dizirud, Level 14 to 15.", "2 Dizirud, Level 14 bis 15."})))
      << ::testing::PrintToString(said);
  EXPECT_TRUE(heard(said, market.words({"Jellet, Level 14. Finfancy, Level 15.",
                                        "Quällchen, Level 14. Flossenzier, "
                                        "Level 15."})));
}

TEST(LakeFishers, HinrichBattlesWithHisLakeDizirudAndMiaKnowsWhetherHeLost) {
  Market market("en");
  (void)market.talkTo(kHinrich);
  (void)market.choose({"Battle", ""});
  ASSERT_TRUE(market.game.battleRunning());
  std::vector<std::int32_t> species;
  for (const Zevuduz& member : market.game.battle.opponents) species.push_back(member.species);
  EXPECT_EQ(species, (std::vector<std::int32_t>{72, 118}));

  struct Case {
    const char* name;
    bool beaten;
    const char* words;
  };
  for (const Case& c : {Case{"never beaten", false, "Nobody on this market has ever beaten my dad!"},
                        Case{"beaten", true, "You beat my dad!"}}) {
    Market asked("en");
    if (c.beaten) asked.game.state.defeated.insert("fisher_hinrich");
    EXPECT_TRUE(heard(asked.talkTo(kMia), c.words)) << c.name;
  }
}

// Hinrich counts the player's wins when his conversation resumes after the battle: the first is no win "again", and
// the count takes its plural form.
TEST_P(WillowgroveMarket, HinrichCountsTheWinsInTheirOwnWords) {
  struct Case {
    std::int64_t before;
    Words words;
  };
  const Case cases[] = {
      {0,
       {"You beat me! That is your first win against me.",
        "Du hast mich besiegt! Das ist dein erster Sieg gegen mich."}},
      {1,
       {"You beat me again! That makes 2 wins for you.",
        "Du hast mich schon wieder besiegt! Damit hast du 2 Siege gegen mich."}},
  };
  for (const Case& c : cases) {
    Market market(GetParam());
    market.partner().hp = 73;
    // A first move that hurts, so that taking the first row of every battle menu wins.
    market.partner().moves.front().id = "tackle";
    market.partner().moves.front().pp = 35;
    if (c.before > 0) setPhoneValue(market.game.state, "wins:fisher_hinrich", c.before);
    (void)market.talkTo(kHinrich);
    (void)market.choose({"Battle", "Kämpfen"});
    ASSERT_TRUE(market.game.battleRunning()) << c.before;
    for (Zevuduz& opponent : market.game.battle.opponents) opponent.hp = 1;
    std::vector<std::string> said;
    for (int guard = 0; guard < 400 && market.game.battleRunning(); ++guard) {
      const std::vector<std::string> heard =
          market.game.menus().current().empty() && !market.game.outputQueue().waiting() ? market.press(Action::Down)
                                                                                        : market.press(Action::Confirm);
      said.insert(said.end(), heard.begin(), heard.end());
    }
    ASSERT_FALSE(market.game.battleRunning()) << c.before;
    const std::vector<std::string> more = spokenTexts(confirmWaiting(market.game));
    said.insert(said.end(), more.begin(), more.end());
    EXPECT_EQ(phoneValue(market.game.state, "wins:fisher_hinrich"), c.before + 1);
    EXPECT_TRUE(heard(said, market.words(c.words))) << ::testing::PrintToString(said);
    EXPECT_FALSE(heard(said, "1 wins")) << c.before;
  }
}

TEST(LakeWarden, JonteNamesTheLakeDizirudStillMissingAndPaysOnceForAll) {
  Market market("en");
  const Words jonte{"Lake Warden Jonte", ""};
  market.game.state.caught = {2, 129, 72};
  std::vector<std::string> said = market.talkTo(jonte);
  EXPECT_TRUE(heard(said, "Still missing: Finfancy."));
  EXPECT_EQ(market.count("net_ball"), 0);
  market.leave();
  market.game.state.caught.insert(118);
  said = market.talkTo(jonte);
  EXPECT_TRUE(heard(said, "You receive Net Ball ×3 and 500 Riredorided."));
  EXPECT_EQ(market.count("net_ball"), 3);
  EXPECT_EQ(market.game.state.money, 3500);
  market.leave();
  said = market.talkTo(jonte);
  EXPECT_TRUE(heard(said, "Your findings have already helped me."));
  EXPECT_EQ(market.count("net_ball"), 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, WillowgroveMarket, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
