// A shopping trip on the shipped world, pressed as keys in English and German: three Potions from the Klang
// shopkeeper, two of them sold back, the Bag by groups with a Rare Candy, a vitamin and a machine used on the partner,
// and two Fresh Waters from the vending machine upstairs in the centre. Every receipt and result is heard in the
// player's language, and the money and Bag end where the prices say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_creation.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::anyHeard;
using test::findHeard;
using test::hasCue;
using test::Heard;
using test::shippedWorld;

// What the trip must hear, per language.
struct TripTexts {
  std::string language;
  std::string shopkeeper;
  std::string vendingMachine;
  std::string potionRow;
  std::string freshWaterRow;
  std::string medicineGroup;
  std::string trainingGroup;
  std::string rareCandyRow;
  std::string proteinRow;
  std::string machineRow;
  std::string useNow;
  std::string bought;
  std::string sold;
  std::string grewToLevel;
  std::string usedProtein;
  std::string learnedToxic;
  std::string dispensed;
};

void PrintTo(const TripTexts& texts, std::ostream* out) { *out << texts.language; }

class ShoppingTrip : public ::testing::TestWithParam<TripTexts> {};

TEST_P(ShoppingTrip, BuySellUseAndVendByKeys) {
  const TripTexts& expected = GetParam();
  test::ShippedPlayer trip(expected.language);
  test::PlayedGame& game = trip.played;
  game.state.map = "klang_shop";
  game.state.money = 3000;
  Zevuduz partner = createZevuduz(*game.database, 4, 20, nullptr, kContentTrainerId);
  partner.moves.resize(std::min<std::size_t>(partner.moves.size(), 4));
  ASSERT_TRUE(gen4::machineCompatible(partner.species, "pt_tm06"));
  game.state.party = {partner};
  // Thirteen kinds, so that the Bag opens by groups.
  game.state.inventory = {{"potion", 1},     {"antidote", 1},   {"repel", 1},   {"escape_rope", 1}, {"ball", 5},
                          {"oran_berry", 2}, {"rare_candy", 1}, {"protein", 1}, {"pt_tm06", 1},     {"superpotion", 1},
                          {"awakening", 1},  {"burn_heal", 1},  {"ice_heal", 1}};

  // Three Potions at 300.
  (void)trip.talkTo(expected.shopkeeper);
  ASSERT_EQ(game.menus().current(), "shoproot");
  (void)trip.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "shop");
  (void)trip.choose(expected.potionRow);
  ASSERT_EQ(game.menus().current(), "purchaseqty");
  (void)trip.press(Action::Up);
  (void)trip.press(Action::Up);
  (void)trip.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "purchaseconfirm");
  const std::vector<Heard> receipt = trip.press(Action::Confirm);
  const Heard* bought = findHeard(receipt, expected.bought);
  ASSERT_NE(bought, nullptr) << (receipt.empty() ? "" : receipt.back().text);
  EXPECT_TRUE(hasCue(*bought, AudioEvent::ItemPickup));
  EXPECT_EQ(trip.count("potion"), 4);
  EXPECT_EQ(game.state.money, 2100);

  // Two of them sold back at 150 each.
  (void)trip.press(Action::Back);
  ASSERT_EQ(game.menus().current(), "shoproot");
  (void)trip.press(Action::Down);
  (void)trip.press(Action::Confirm);
  if (game.menus().current() == "sellgroups") (void)trip.choose(expected.medicineGroup);
  ASSERT_EQ(game.menus().current(), "sell");
  (void)trip.choose(expected.potionRow.substr(0, expected.potionRow.find(',')) + ",");
  ASSERT_EQ(game.menus().current(), "saleqty");
  (void)trip.press(Action::Up);
  (void)trip.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "saleconfirm");
  (void)trip.press(Action::Down);
  const std::vector<Heard> sale = trip.press(Action::Confirm);
  const Heard* sold = findHeard(sale, expected.sold);
  ASSERT_NE(sold, nullptr) << (sale.empty() ? "" : sale.back().text);
  EXPECT_TRUE(hasCue(*sold, AudioEvent::ItemPickup));
  EXPECT_EQ(trip.count("potion"), 2);
  EXPECT_EQ(game.state.money, 2400);
  trip.leaveMenus();

  // The Bag by groups: a Rare Candy, a vitamin and a machine for the partner.
  (void)trip.press(Action::Bag);
  ASSERT_EQ(game.menus().current(), "itemgroups");
  EXPECT_EQ(game.menus().rows().front(), expected.medicineGroup);
  (void)trip.choose(expected.trainingGroup);
  ASSERT_EQ(game.menus().current(), "inventory");
  (void)trip.choose(expected.rareCandyRow);
  if (game.menus().current().starts_with("itemaction:")) (void)trip.choose(expected.useNow);
  ASSERT_EQ(game.menus().current(), "itemtarget:rare_candy");
  EXPECT_TRUE(anyHeard(trip.press(Action::Confirm), expected.grewToLevel));
  EXPECT_EQ(game.state.party[0].level, 21);
  EXPECT_EQ(trip.count("rare_candy"), 0);
  // Level 21 is past the partner's evolution level: the offer follows the candy's texts, and the player stops it.
  while (game.outputQueue().waiting() && !game.outputQueue().waitingContinuation()) (void)trip.press(Action::Confirm);
  ASSERT_TRUE(game.outputQueue().waitingContinuation());
  (void)trip.press(Action::Back);
  while (game.outputQueue().waiting()) (void)trip.press(Action::Confirm);
  EXPECT_EQ(game.state.party[0].species, 4);

  // The candy used up, twelve kinds are left: one list now.
  trip.leaveMenus();
  (void)trip.press(Action::Bag);
  ASSERT_EQ(game.menus().current(), "inventory");
  (void)trip.choose(expected.proteinRow);
  if (game.menus().current().starts_with("itemaction:")) (void)trip.choose(expected.useNow);
  ASSERT_EQ(game.menus().current(), "itemtarget:protein");
  EXPECT_TRUE(anyHeard(trip.press(Action::Confirm), expected.usedProtein));
  EXPECT_EQ(game.state.party[0].ev[1], 10);
  EXPECT_EQ(trip.count("protein"), 0);

  trip.leaveMenus();
  (void)trip.press(Action::Bag);
  (void)trip.choose(expected.machineRow);
  if (game.menus().current().starts_with("itemaction:")) (void)trip.choose(expected.useNow);
  ASSERT_EQ(game.menus().current(), "itemtarget:pt_tm06");
  // The teaching is heard first, in front of the Bag list that follows, as the machine is used up.
  const std::vector<Heard> taught = trip.press(Action::Confirm);
  ASSERT_FALSE(taught.empty());
  EXPECT_TRUE(taught.front().text.starts_with(expected.learnedToxic + " ")) << taught.front().text;
  EXPECT_TRUE(hasCue(taught.front(), AudioEvent::LevelUp));
  EXPECT_EQ(game.state.party[0].moves.back().id, "toxic");
  EXPECT_EQ(trip.count("pt_tm06"), 0);
  trip.leaveMenus();

  // Two Fresh Waters from the machine upstairs: the receipt with its dispensing sound, then the machine's row.
  game.state.map = "klang_center_upper";
  (void)trip.talkTo(expected.vendingMachine);
  ASSERT_EQ(game.menus().current(), "shoproot");
  EXPECT_EQ(game.menus().rows().size(), 1U);
  (void)trip.press(Action::Confirm);
  (void)trip.choose(expected.freshWaterRow);
  ASSERT_EQ(game.menus().current(), "purchaseqty");
  (void)trip.press(Action::Up);
  (void)trip.press(Action::Confirm);
  const std::vector<Heard> dispensed = trip.press(Action::Confirm);
  ASSERT_EQ(dispensed.size(), 1U);
  EXPECT_TRUE(dispensed[0].text.starts_with(expected.dispensed + " " + expected.freshWaterRow)) << dispensed[0].text;
  EXPECT_EQ(dispensed[0].sounds, std::vector<std::string>{"vending.dispense"});
  EXPECT_FALSE(hasCue(dispensed[0], AudioEvent::ItemPickup));
  EXPECT_EQ(trip.count("fresh_water"), 2);
  EXPECT_EQ(game.state.money, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ShoppingTrip,
    ::testing::Values(
        TripTexts{
            "en", "Shopkeeper Marla", "Vending Machine", "Potion, 300 Riredorided", "Fresh Water, 200 Riredorided",
            "Medicine and PP", "Training and evolution", "Rare Candy: 1", "Protein: 1", "TM06 Toxic: 1", "Use now",
            "Bought 3 × Potion. Total price: 900 Riredorided. Balance: 2100 Riredorided.",
            "Sold 2 × Potion. Received 300 Riredorided. Money: 2400 Riredorided.", "Emberkit grew to level 21.",
            "Used Protein.", "Emberkit learns Toxic.",
            "Clunk! 2 × Fresh Water in the collection tray. Total price: 400 Riredorided. Balance: 2000 Riredorided."},
        TripTexts{"de", "Verkäuferin Marla", "Getränkeautomat", "Trank, 300 Riredorided",
                  "Tafelwasser, 200 Riredorided", "Medizin und AP", "Training und Entwicklung", "Seltenbonbon: 1",
                  "Proteinpulver: 1", "TM06 Toxin: 1", "Jetzt benutzen",
                  "3 × Trank gekauft. Gesamtpreis: 900 Riredorided. Guthaben: 2100 Riredorided.",
                  "2 × Trank verkauft. Erhalten: 300 Riredorided. Geld: 2400 Riredorided.",
                  "Glutechse erreicht Level 21.", "Proteinpulver eingesetzt.", "Glutechse erlernt Toxin.",
                  "Klonk! 2 × Tafelwasser im Ausgabefach. Gesamtpreis: 400 Riredorided. Guthaben: 2000 Riredorided."}),
    [](const ::testing::TestParamInfo<TripTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
