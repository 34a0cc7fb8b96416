// Scenario: the dig sites of the shipped world played by keys, in English and German. A fresh journey stands in a
// site's room; O opens the room list, Enter on the site greets with its words and opens its grid of cells, the arrow
// keys move over the cells and say what covers each, Enter digs with the tool in hand, O takes up the other tool,
// E tells how the work stands, F1 explains and Escape leaves. Every site is brushed to its find and the find lifted
// out; at the Copper Mine the chisel, a stroke on a cell dug clear, a part struck by the chisel, the site caving in,
// a fresh start, too little stability for the chisel and the last stability spent are heard.
// End state: the find's item in the Bag and the site's done flag; after a cave-in no find and a site that offers a
// fresh start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/key_table.h"
#include "game/base/terms.h"
#include "game/played_harness.h"
#include "game/script/first_steps_player.h"
#include "game/script/script_feature.h"

namespace yorl {
namespace {

using test::FirstStepsPlayer;

constexpr int kEnter = FirstStepsPlayer::kEnter;
constexpr int kEscape = key::kEscape;
constexpr int kUp = key::kUp;
constexpr int kDown = key::kDown;
constexpr int kLeft = key::kLeft;
constexpr int kRight = key::kRight;
constexpr int kF1 = key::f(1);

// A text in both languages; "{name}" pieces are filled in by the caller.
struct Said {
  const char* english;
  const char* german;
};

std::string filled(std::string text, const std::string& name, const std::string& value) {
  const std::string placeholder = "{" + name + "}";
  for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

// The content's dig site characters by identifier, with their rooms.
struct Site {
  std::string id;
  std::string room;
  const Actor* actor = nullptr;
};

std::vector<Site> shippedSites() {
  std::vector<Site> sites;
  for (const auto& [room, map] : test::shippedWorld().maps) {
    for (const Actor& actor : map.actors) {
      if (actor.role == "excavation") sites.push_back({actor.id, room, &actor});
    }
  }
  return sites;
}

class DigPlayer {
 public:
  explicit DigPlayer(const std::string& language) : language_(language), player_(language) {}

  test::PlayedGame& game() { return player_.played; }
  void press(int key) { player_.press(key); }
  // Space while a text waits for the player.
  void confirm() { player_.confirmPending(); }

  // A fresh journey standing in the room, with nothing of the opening left to answer.
  void startIn(const std::string& room) {
    game().newGame();
    State state = game().state;
    state.map = room;
    game().restoreState(state);
    (void)game().takeOutputs();
    player_.transcript.clear();
  }

  // O, Down until the row names the character, Enter.
  void talkTo(const std::string& name) {
    press('O');
    ASSERT_EQ(game().menus().current(), "room");
    const std::vector<std::string>& rows = game().menus().rows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::string& text) { return text.find(name) != std::string::npos; });
    ASSERT_NE(row, rows.end()) << name << " is not in the room " << game().state.map;
    game().menus().select(static_cast<int>(row - rows.begin()));
    player_.transcript.clear();
    press(kEnter);
  }

  bool gridOpen() const { return player_.played.tableViewOpen() && player_.played.menus().current() == "details"; }

  // Arrow keys from the focused cell to the cell given in reading order.
  void focusCell(int cell, int columns) {
    const TableView& view = game().screen().tableView->view;
    const int rowSteps = cell / columns - view.cursorRow;
    const int columnSteps = cell % columns - view.cursorColumn;
    for (int i = 0; i < std::abs(rowSteps); ++i) press(rowSteps > 0 ? kDown : kUp);
    for (int i = 0; i < std::abs(columnSteps); ++i) press(columnSteps > 0 ? kRight : kLeft);
  }

  std::string said(const Said& text) const { return language_ == "de" ? text.german : text.english; }
  // Whether a text said since the last talk holds the words.
  bool heardText(const std::string& words) const {
    return std::any_of(player_.transcript.begin(), player_.transcript.end(),
                       [&](const std::string& text) { return text.find(words) != std::string::npos; });
  }
  bool heard(const Said& words) const { return heardText(said(words)); }
  std::string lastSaid() const { return player_.transcript.empty() ? std::string() : player_.transcript.back(); }
  std::string everything() const {
    std::string all;
    for (const std::string& text : player_.transcript) all += text + " | ";
    return all;
  }
  void forget() { player_.transcript.clear(); }

  std::string render(const LocalizedText& text) { return text.render(game().localization); }
  std::string find(const std::string& site) {
    return localizeKey("world.excavations." + site + ".find_name", game().localization);
  }
  std::string item(const std::string& id) { return localizedItemName(game().localization, id); }

  bool conversationOpen() { return game().findFeature<ScriptFeature>()->scriptInteractionActive(); }
  std::size_t progressFlags(const std::string& site) {
    const std::string prefix = "excavation:" + site + ":progress:";
    return static_cast<std::size_t>(std::count_if(game().state.flags.begin(), game().state.flags.end(),
                                                  [&](const std::string& flag) { return flag.starts_with(prefix); }));
  }

 private:
  std::string language_;
  FirstStepsPlayer player_;
};

const Said kLiesBare{"{find} lies bare before you!", "{find} liegt frei vor dir!"};
const Said kLiftedOut{"You lift out the find: {item} goes into your Bag.",
                      "Du hebst den Fund heraus: {item} kommt in deinen Beutel."};
const Said kAlreadyLifted{"You have already lifted out the find of this site",
                          "Den Fund dieser Stelle hast du schon gehoben"};
const Said kShowsThrough[] = {{"Something shows through, 1 layer", "Etwas zeichnet sich ab, 1 Schicht"},
                              {"Something shows through, 2 layers", "Etwas zeichnet sich ab, 2 Schichten"},
                              {"Something shows through, 3 layers", "Etwas zeichnet sich ab, 3 Schichten"}};
const Said kPartBare{"Part of the find, laid bare", "Teil des Fundes, freigelegt"};

class DigSites : public ::testing::TestWithParam<const char*> {};

TEST_P(DigSites, EverySiteIsBrushedToItsFindAndTheFindLiftedOut) {
  const std::vector<Site> sites = shippedSites();
  ASSERT_EQ(sites.size(), test::shippedWorld().excavations.size());
  ASSERT_FALSE(sites.empty());
  for (const Site& place : sites) {
    SCOPED_TRACE(place.id);
    const ExcavationSite& site = test::shippedWorld().excavations.at(place.id);
    DigPlayer player(GetParam());
    player.startIn(place.room);
    player.talkTo(player.render(place.actor->name));
    ASSERT_TRUE(player.gridOpen()) << "no grid at the site: " << player.everything();
    EXPECT_TRUE(player.heardText(player.render(place.actor->dialogue))) << player.everything();
    EXPECT_TRUE(player.heardText(player.said({"Stability: 10 of 10.", "Stabilität: 10 von 10."})));

    const std::int32_t before = player.game().state.bagCount(site.rewardItem);
    for (std::size_t part = 0; part < site.cells.size(); ++part) {
      const int cell = site.cells[part];
      int layers = site.layers[static_cast<std::size_t>(cell)] - '0';
      player.focusCell(cell, site.width);
      // R says the cell under the cursor again: a part shows through the layers still on it.
      player.forget();
      player.press('R');
      for (; layers > 0; --layers) {
        ASSERT_TRUE(player.gridOpen()) << player.everything();
        EXPECT_TRUE(player.heard(kShowsThrough[layers - 1])) << player.everything();
        player.forget();
        player.press(kEnter);
      }
      if (part + 1 < site.cells.size()) {
        EXPECT_TRUE(player.heard(kPartBare)) << player.everything();
      }
    }
    EXPECT_TRUE(player.heardText(filled(player.said(kLiesBare), "find", player.find(place.id)))) << player.everything();
    ASSERT_EQ(player.game().menus().current(), "script:found");
    player.forget();
    player.press(kEnter);
    EXPECT_TRUE(player.heardText(filled(player.said(kLiftedOut), "item", player.item(site.rewardItem))))
        << player.everything();
    EXPECT_EQ(player.game().state.bagCount(site.rewardItem), before + site.rewardCount);
    EXPECT_TRUE(player.game().state.flags.contains("excavation:" + place.id + ":done"));
    EXPECT_EQ(player.progressFlags(place.id), 0U);
    EXPECT_FALSE(player.conversationOpen());

    // The site is dug out: talking again says so and gives nothing more.
    player.talkTo(player.render(place.actor->name));
    EXPECT_TRUE(player.heard(kAlreadyLifted)) << player.everything();
    EXPECT_FALSE(player.gridOpen());
    EXPECT_EQ(player.game().state.bagCount(site.rewardItem), before + site.rewardCount);
  }
}

// The Copper Mine's seam, "213212" over 3 x 2 cells with the find in cells 2 and 5 and 10 stability: the chisel on
// cell 2 takes cell 1 clear and leaves one layer on each part, the brush lays bare the part in cell 2, and the chisel
// on cell 5 then strikes it. After the fresh start two chisel strokes leave 2 stability, too little for a third, and
// the brush spends the last of it with the find still covered.
TEST_P(DigSites, TheChiselACaveInAndAFreshStartAtTheCopperMine) {
  const std::string id = "kupferweg_mine_dig_site";
  const ExcavationSite& site = test::shippedWorld().excavations.at(id);
  ASSERT_EQ(site.layers, "213212");
  const Actor* host = nullptr;
  for (const Site& place : shippedSites()) {
    if (place.id == id) host = place.actor;
  }
  ASSERT_NE(host, nullptr);
  DigPlayer player(GetParam());
  player.startIn("kupferweg_mine");
  const std::string name = player.render(host->name);
  player.talkTo(name);
  ASSERT_TRUE(player.gridOpen()) << player.everything();
  EXPECT_TRUE(player.heard({"You kneel at the dig site with the brush in hand. Stability: 10 of 10.",
                            "Du kniest dich mit dem Pinsel in der Hand an die Grabungsstelle. Stabilität: 10 von 10."}))
      << player.everything();
  EXPECT_TRUE(player.heard({"Covered, 2 layers", "Bedeckt, 2 Schichten"})) << player.everything();

  player.press('E');
  EXPECT_EQ(player.lastSaid(), player.said({"Stability: 10 of 10. Parts of the find laid bare: 0 of 2. In your hand: "
                                            "the brush.",
                                            "Stabilität: 10 von 10. Freigelegte Teile des Fundes: 0 von 2. In deiner "
                                            "Hand: der Pinsel."}));
  player.press(kF1);
  EXPECT_TRUE(player.heard({"The chisel takes off two layers there and one from each neighbouring cell",
                            "Der Meißel trägt dort zwei Schichten und von jedem Nachbarfeld eine ab"}))
      << player.everything();

  player.forget();
  player.press('O');
  EXPECT_TRUE(player.heard({"You take up the chisel.", "Du nimmst den Meißel."})) << player.everything();
  ASSERT_TRUE(player.gridOpen());
  player.focusCell(2, 3);
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(player.heard({"You chisel at the cell and its neighbours. Stability: 6 of 10.",
                            "Du meißelst am Feld und an seinen Nachbarfeldern. Stabilität: 6 von 10."}))
      << player.everything();
  EXPECT_TRUE(player.heard({"Something shows through, 1 layer", "Etwas zeichnet sich ab, 1 Schicht"}));

  // Leaving keeps the work; coming back finds it, with the brush in hand again.
  player.press(kEscape);
  EXPECT_TRUE(player.heard({"You leave the dig site; your work stays as it is.",
                            "Du verlässt die Grabungsstelle; deine Arbeit bleibt, wie sie ist."}))
      << player.everything();
  EXPECT_FALSE(player.conversationOpen());
  EXPECT_EQ(player.progressFlags(id), 1U);
  player.talkTo(name);
  EXPECT_TRUE(
      player.heard({"Your work here is as you left it, and you have the brush in hand. Stability: 6 of 10. "
                    "Parts of the find laid bare: 0 of 2.",
                    "Deine Arbeit hier ist, wie du sie verlassen hast, und du hast den Pinsel in der Hand. "
                    "Stabilität: 6 von 10. Freigelegte Teile des Fundes: 0 von 2."}))
      << player.everything();
  ASSERT_TRUE(player.gridOpen());
  player.focusCell(2, 3);
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(player.heard({"You brush away a layer. Stability: 5 of 10. A part of the find lies bare: 1 of 2.",
                            "Du pinselst eine Schicht ab. Stabilität: 5 von 10. Ein Teil des Fundes liegt frei: 1 von "
                            "2."}))
      << player.everything();
  EXPECT_TRUE(player.heard(kPartBare));

  // A cell dug clear gives the brush nothing to do and costs nothing.
  player.focusCell(1, 3);
  EXPECT_TRUE(player.heard({"Dug clear, nothing here", "Freigegraben, hier ist nichts"})) << player.everything();
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(player.heard({"Nothing is left to brush away here.", "Hier ist nichts mehr abzupinseln."}))
      << player.everything();
  player.press('E');
  EXPECT_TRUE(player.heard({"Stability: 5 of 10. Parts of the find laid bare: 1 of 2.",
                            "Stabilität: 5 von 10. Freigelegte Teile des Fundes: 1 von 2."}))
      << player.everything();

  // The chisel below the bare part strikes it.
  player.press('O');
  player.focusCell(5, 3);
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(player.heard({"The chisel strikes a part that lay bare: the site caves in.",
                            "Der Meißel trifft einen freiliegenden Teil: Die Stelle stürzt ein."}))
      << player.everything();
  EXPECT_FALSE(player.gridOpen());
  ASSERT_EQ(player.game().menus().current(), "script:rubble");
  player.press(kEscape);
  EXPECT_FALSE(player.conversationOpen());

  player.talkTo(name);
  EXPECT_TRUE(player.heard(
      {"The site has caved in; rubble covers the find.", "Die Stelle ist eingestürzt; Schutt bedeckt den Fund."}))
      << player.everything();
  player.confirm();
  ASSERT_EQ(player.game().menus().current(), "script:rubble");
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(player.heard({"You clear away the rubble; the site lies fresh before you. Stability: 10 of 10.",
                            "Du räumst den Schutt fort; die Stelle liegt unberührt vor dir. Stabilität: 10 von 10."}))
      << player.everything();
  ASSERT_TRUE(player.gridOpen());

  // Two chisel strokes leave too little stability for a third; the brush still works.
  player.press('O');
  player.focusCell(0, 3);
  player.press(kEnter);
  player.focusCell(3, 3);
  player.press(kEnter);
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(
      player.heard({"The site is too unstable for the chisel now; only the brush can go on. Stability: 2 of 10.",
                    "Die Stelle ist jetzt zu instabil für den Meißel; nur der Pinsel kann weitermachen. "
                    "Stabilität: 2 von 10."}))
      << player.everything();
  player.press('O');
  player.focusCell(2, 3);
  player.press(kEnter);
  player.forget();
  player.press(kEnter);
  EXPECT_TRUE(player.heard({"The last of the stability is spent: the site caves in and buries the find again.",
                            "Die letzte Stabilität ist verbraucht: Die Stelle stürzt ein und verschüttet den Fund "
                            "wieder."}))
      << player.everything();
  EXPECT_EQ(player.game().menus().current(), "script:rubble");
  EXPECT_EQ(player.game().state.bagCount(site.rewardItem), 0);
  EXPECT_FALSE(player.game().state.flags.contains("excavation:" + id + ":done"));
}

INSTANTIATE_TEST_SUITE_P(Languages, DigSites, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
