// Headless walk of a new game over the shipped first region, once in English and once in German, clock at day.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "game/game_test_support.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

const Database& walkData() {
  static const Database database = Database::load(ORVANE_DATA_DIR);
  return database;
}

// Keys as the main window hands them on: the letters by their upper-case code, Enter 13, arrow down 40.
constexpr unsigned kWalkEnter = 13;
constexpr unsigned kWalkDown = 40;

// One object use in a room: how many rows down the object stands, then the texts of those Down presses, of Enter on
// the object and of Enter on its first action row.
struct WalkObjectUse {
  int rowsDown = 0;
  std::vector<std::string> spoken;
};

struct WalkRoom {
  const char* room;
  std::string location;
  std::vector<std::string> entries;
  WalkObjectUse use;
};

// Guidance on the Dawn Path: toward the fork without a partner, then from the fork back toward the laboratory.
struct WalkGuidance {
  std::string barred;
  std::string restored;
  std::string towardLab;
  std::string nextStep;
};

struct WalkLanguage {
  const char* language;
  WalkGuidance guidance;
  std::string newGame;
  std::string homeLocation;
  std::vector<std::string> potion;
  std::vector<WalkRoom> rooms;
};

// Names the language in test messages instead of dumping the expectation's bytes.
void PrintTo(const WalkLanguage& walk, std::ostream* out) { *out << walk.language; }

class FirstRegionWalk : public ::testing::TestWithParam<WalkLanguage> {
 protected:
  FirstRegionWalk()
      : game_(
            walkData(), random_, nullptr,
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }, nullptr, GameServices{}) {}

  std::vector<std::string> press(unsigned key) {
    game_.action(actionForKey(key));
    return heard();
  }

  std::vector<std::string> heard() {
    std::vector<std::string> texts;
    for (const GameOutput& output : game_.takeOutputs()) {
      if (!output.text.empty()) texts.push_back(output.text);
    }
    return texts;
  }

  // Stands in for the step of the world's walking: the room, the arrival cell and the plain room screen.
  void standIn(const std::string& room) {
    game_.state.map = room;
    game_.state.x = 3;
    game_.state.y = 2;
    game_.menuId.clear();
    game_.rows.clear();
    game_.waiting = false;
  }

  ScriptedRandom random_;
  Game game_;
};

// Covers: the new game's first words, the location sentence (E), the room screen (O) with the potion, and for each
// room of the opening walk its location sentence, the names on its room screen and one use of its objects
// (describe, examine, take, pick).
// Actions: new game → E → O → Enter (potion) → Enter (take) → O; then, room by room, the player stands in the
// room as a finished step leaves them (room, cell x 3, y 2) and hears it with E and O.
// End state: the Bag holds one Potion more than a new game gives, plus an Oran Berry, an Antidote, a Repel and a Persim
// Berry; every spoken text equals the expected one.
TEST_P(FirstRegionWalk, FromHomeThroughDawnvaleToThePond) {
  const WalkLanguage& expected = GetParam();
  game_.localization.setLanguagePreference(expected.language);
  game_.newGame();
  game_.state.clockMode = 2;  // day
  EXPECT_EQ(heard(), std::vector<std::string>{expected.newGame});
  ASSERT_EQ(game_.state.map, "home");
  const std::map<std::string, std::int32_t> bagAtStart = game_.state.inventory;

  EXPECT_EQ(press('E'), std::vector<std::string>{expected.homeLocation});
  EXPECT_TRUE(game_.menuId.empty());
  std::vector<std::string> potion = press('O');
  for (const std::string& text : press(kWalkEnter)) potion.push_back(text);
  for (const std::string& text : press(kWalkEnter)) potion.push_back(text);
  EXPECT_EQ(potion, expected.potion);
  EXPECT_EQ(game_.state.inventory["potion"], bagAtStart.count("potion") ? bagAtStart.at("potion") + 1 : 1);
  // The taken potion leaves the home's room screen empty: only its sound answers.
  EXPECT_EQ(press('O'), std::vector<std::string>{});
  EXPECT_TRUE(game_.menuId.empty());

  for (const WalkRoom& room : expected.rooms) {
    SCOPED_TRACE(room.room);
    standIn(room.room);
    EXPECT_EQ(press('E'), std::vector<std::string>{room.location});
    press('O');
    EXPECT_EQ(game_.menuId, "room");
    EXPECT_EQ(game_.rows, room.entries);
    if (room.use.spoken.empty()) continue;
    std::vector<std::string> use;
    for (int n = 0; n < room.use.rowsDown; ++n) {
      for (const std::string& text : press(kWalkDown)) use.push_back(text);
    }
    for (const std::string& text : press(kWalkEnter)) use.push_back(text);
    for (const std::string& text : press(kWalkEnter)) use.push_back(text);
    EXPECT_EQ(use, room.use.spoken);
  }
  EXPECT_EQ(game_.state.inventory["oran_berry"], 1);
  EXPECT_EQ(game_.state.inventory["antidote"], 1);
  EXPECT_EQ(game_.state.inventory["repel"], 1);
  EXPECT_EQ(game_.state.inventory["persim_berry"], 1);
}

// Covers: the professor's bar on the Dawn Path while the party is empty, and guidance once a partner has joined.
// Actions: new game; stand in Dawnvale; mark the fork; V; restore a state with one Zevuduz standing in the fork; mark
// the laboratory; V. End state: the laboratory is the marked destination and the player is still in the fork.
TEST_P(FirstRegionWalk, GuidanceOnTheDawnPathWaitsForAPartner) {
  const WalkGuidance& expected = GetParam().guidance;
  game_.localization.setLanguagePreference(GetParam().language);
  game_.newGame();
  game_.state.clockMode = 2;  // day
  heard();
  auto& world = dynamic_cast<WorldFeature&>(game_.world());
  standIn("morgenau");
  world.setNavigationTarget("fork");
  EXPECT_EQ(heard(), std::vector<std::string>{expected.barred});
  game_.waiting = false;
  const std::string reason = expected.barred.substr(expected.barred.find(". ") + 2);
  EXPECT_EQ(press('V'), std::vector<std::string>{reason});

  State partnered = game_.state;
  partnered.party.push_back(createZevuduz(walkData(), 1, 5, nullptr, 65535));
  partnered.map = "fork";
  partnered.flags.erase("nav:fork");
  game_.restoreState(partnered);
  EXPECT_EQ(heard(), std::vector<std::string>{expected.restored});
  game_.waiting = false;
  world.setNavigationTarget("lab");
  EXPECT_EQ(heard(), std::vector<std::string>{expected.towardLab});
  game_.waiting = false;
  EXPECT_EQ(press('V'), std::vector<std::string>{expected.nextStep});
  EXPECT_EQ(world.navigationTarget(), "lab");
  EXPECT_EQ(game_.state.map, "fork");
}

// People do not answer on the room screen until talking lands; their rows are checked by name, and the object of
// each room by its use.
const WalkLanguage kEnglishWalk{
    "en",
    {"Destination: Path Fork. The route is still blocked. Visit Professor Ziva first. From Dawnvale, go right to the "
     "lab.",
     "Path Fork. An old signpost points three ways: west to a shady resting place, east to a reed pond and south "
     "into the tall grass. The gate lies to the north.",
     "Destination: Ziva’s Laboratory. 2 up.", "2 up."},
    "You are at home. Downstairs is the way to Dawnvale. Sunlight falls through a round window onto a shelf of "
    "travel books. The kitchen lies to the east, and the front door opens south onto the village square.",
    "Your Home. Sunlight falls through a round window onto a shelf of travel books. The kitchen lies to the east, "
    "and the front door opens south onto the village square. Paths: Down: Dawnvale. Right: Family Kitchen. ",
    {"Potion on the shelf. 1 of 1", "Take. 1 of 2", "Potion."},
    {{"home_kitchen",
      "Family Kitchen. A pot of soup simmers on the stove, and the table is laid for three. The living room lies to "
      "the west, and a narrow staircase leads up to the siblings’ room. Here: Mama Irmgard. Paths: Up: "
      "Siblings’ Room. Left: Your Home. ",
      {"Mama Irmgard"},
      {}},
     {"home_siblings_room",
      "Siblings’ Room. Drawings of flying Dizirud cover the walls, and the toy box overflows with wooden "
      "animals. The stairs lead down to the kitchen. Here: Little Sister Lene. Paths: Down: Family Kitchen. ",
      {"Little Sister Lene", "Toy box"},
      {1, {"Toy box. 2 of 2", "Examine. 1 of 2", "You examine the spot and find Oran Berry."}}},
     {"morgenau",
      "Dawnvale. Children chase each other around the well while neighbours chat by the orchard. Your home is to "
      "the north, the listening workshop to the west, the laboratory to the east, and the Dawn Path leads south. "
      "Here: Old Man Hagen. Paths: Up: Your Home. Down: Meadow Gate. Left: Listening Workshop. Right: Ziva’s "
      "Laboratory. ",
      {"Old Man Hagen", "Village Map Board", "Orchard tree"},
      {}},
     {"lab",
      "Ziva’s Laboratory. Machines hum softly along the walls. Professor Ziva studies how Dizirud and "
      "people become partners; her desk is buried under letters from travellers. Here: Professor Ziva. Paths: Left: "
      "Dawnvale. ",
      {"Professor Ziva", "Voduz", "Assistant Timo", "Food bowls"},
      {3,
       {"Voduz. 2 of 4", "Assistant Timo. 3 of 4", "Food bowls. 4 of 4", "Describe. 1 of 1",
        "Three little food bowls stand in a row on the long table, each with a paw print painted on it."}}},
     {"public_morgenau_5",
      "Listening Workshop. Benedikt records the cry of every Dizirud he meets and plays it back on his tuned bells. "
      "The door leads east to the village square. Paths: Right: Dawnvale. ",
      {"Acoustician Benedikt", "Row of bells"},
      {}},
     {"route1",
      "Route 1: Dawn Path. Meadow Gate. Beehives stand along the fence by the wooden gate. The village square lies to "
      "the north, the path runs south to a fork, and a side track leads west to Dawnvale Halt. The sunlight is "
      "harsh. Here: Beekeeper Hedda. Paths: Up: Dawnvale. Down: Path Fork. Left: Dawnvale Halt. ",
      {"Dawn Path Research Post", "Beekeeper Hedda", "Gate sign"},
      {}},
     {"fork",
      "Route 1: Dawn Path. Path Fork. An old signpost points three ways: west to a shady resting place, east to a "
      "reed pond and south into the tall grass. The gate lies to the north. The sunlight is harsh. Paths: Up: Meadow "
      "Gate. Down: Tall Grass. Left: Resting Place. Right: Reed Pond. Set off with Surf. ",
      {"Contest Judge Kai", "Old signpost"},
      {}},
     {"grass_a",
      "Route 1: Dawn Path. Tall Grass. The tall grass rustles all around you, and wild Dizirud hide in it. The fork "
      "lies to the north, and the Echo Way begins to the south. The sunlight is harsh. Paths: Up: Path Fork. Down: "
      "Echo Way Hillside. ",
      {"Flattened grass"},
      {0, {"Examine. 1 of 2", "You examine the spot and find Antidote."}}},
     {"rest",
      "Route 1: Dawn Path. Resting Place. Travellers stop under the fruit tree to share their food, and the picnic "
      "table stands in the shade. The fork lies to the east. The sunlight is harsh. Paths: Right: Path Fork. ",
      {"Camper Ole", "Picnic tree"},
      {1, {"Picnic tree. 2 of 2", "Harvest. 1 of 2", "Picked Persim Berry."}}},
     {"route1_pond",
      "Route 1: Dawn Path. Reed Pond. You are on the water with Surf. Dragonflies dart over the calm water between "
      "tall reeds. Swimmers practise here on warm days. The path fork lies to the west. The sunlight is harsh. "
      "Paths: Left: Path Fork. Go ashore. ",
      {"Swimmer Lia", "Bottle in the reeds"},
      {1, {"Bottle in the reeds. 2 of 2", "Take. 1 of 2", "Repel."}}}}};

const WalkLanguage kGermanWalk{
    "de",
    {"Ziel: Weggabelung. Der Weg ist noch versperrt. Besuche zuerst Professorin Ziva. Geh von Morgenau aus nach "
     "rechts ins Labor.",
     "Weggabelung. Ein alter Wegweiser zeigt in drei Richtungen: nach Westen zu einem schattigen Rastplatz, nach "
     "Osten zu einem Schilfteich und nach Süden ins hohe Gras. Im Norden liegt das Tor.",
     "Ziel: Zivas Labor. 2 hoch.", "2 hoch."},
    "Du bist zu Hause. Unten geht es nach Morgenau. Sonnenlicht fällt durch ein rundes Fenster auf ein Regal "
    "voller Reisebücher. Im Osten liegt die Küche, und die Haustür führt im Süden auf den Dorfplatz.",
    "Dein Zuhause. Sonnenlicht fällt durch ein rundes Fenster auf ein Regal voller Reisebücher. Im Osten liegt die "
    "Küche, und die Haustür führt im Süden auf den Dorfplatz. Wege: Unten: Morgenau. Rechts: Familienküche. ",
    {"Trank im Regal. 1 von 1", "Nehmen. 1 von 2", "Trank."},
    {{"home_kitchen",
      "Familienküche. Auf dem Herd köchelt ein Topf Suppe, und der Tisch ist für drei gedeckt. Im Westen liegt das "
      "Wohnzimmer, und eine schmale Treppe führt hinauf ins Geschwisterzimmer. Hier: Mama Irmgard. Wege: Oben: "
      "Geschwisterzimmer. Links: Dein Zuhause. ",
      {"Mama Irmgard"},
      {}},
     {"home_siblings_room",
      "Geschwisterzimmer. Zeichnungen von fliegenden Dizirud bedecken die Wände, und die Spielzeugkiste quillt über "
      "vor Holztieren. Die Treppe führt hinunter in die Küche. Hier: Schwesterchen Lene. Wege: Unten: "
      "Familienküche. ",
      {"Schwesterchen Lene", "Spielzeugkiste"},
      {1, {"Spielzeugkiste. 2 von 2", "Untersuchen. 1 von 2", "Du untersuchst die Stelle und findest Oranbeere."}}},
     {"morgenau",
      "Morgenau. Kinder jagen einander um den Brunnen, während Nachbarn am Obstgarten plaudern. Im Norden liegt dein "
      "Zuhause, im Westen die Hörwerkstatt, im Osten das Labor, und der Morgenpfad führt nach Süden. Hier: Opa "
      "Hagen. Wege: Oben: Dein Zuhause. Unten: Wiesentor. Links: Hörwerkstatt. Rechts: Zivas Labor. ",
      {"Opa Hagen", "Dorfkarte", "Obstbaum"},
      {}},
     {"lab",
      "Zivas Labor. An den Wänden summen leise Geräte. Professorin Ziva erforscht, wie Dizirud und Menschen Partner "
      "werden; ihr Schreibtisch verschwindet unter Briefen von Reisenden. Hier: Professorin Ziva. Wege: Links: "
      "Morgenau. ",
      {"Professorin Ziva", "Voduz", "Assistent Timo", "Futterschalen"},
      {3,
       {"Voduz. 2 von 4", "Assistent Timo. 3 von 4", "Futterschalen. 4 von 4", "Beschreiben. 1 von 1",
        "Drei kleine Futterschalen stehen in einer Reihe auf dem langen Tisch, auf jede ist eine Pfote gemalt."}}},
     {"public_morgenau_5",
      "Hörwerkstatt. Benedikt nimmt den Ruf jedes Dizirud auf, dem er begegnet, und spielt ihn auf seinen gestimmten "
      "Glocken nach. Die Tür führt im Osten auf den Dorfplatz. Wege: Rechts: Morgenau. ",
      {"Akustiker Benedikt", "Glockenreihe"},
      {}},
     {"route1",
      "Route 1: Morgenpfad. Wiesentor. Am Zaun neben dem Holztor stehen Bienenstöcke. Im Norden liegt der Dorfplatz, "
      "der Weg führt nach Süden zu einer Gabelung, und ein Seitenpfad führt nach Westen zur Haltestelle Morgenau. "
      "Das Sonnenlicht ist grell. Hier: Imkerin Hedda. Wege: Oben: Morgenau. Unten: Weggabelung. Links: Haltestelle "
      "Morgenau. ",
      {"Forschungsposten Morgenpfad", "Imkerin Hedda", "Torschild"},
      {}},
     {"fork",
      "Route 1: Morgenpfad. Weggabelung. Ein alter Wegweiser zeigt in drei Richtungen: nach Westen zu einem "
      "schattigen Rastplatz, nach Osten zu einem Schilfteich und nach Süden ins hohe Gras. Im Norden liegt das Tor. "
      "Das Sonnenlicht ist grell. Wege: Oben: Wiesentor. Unten: Hohes Gras. Links: Rastplatz. Rechts: Schilfteich. "
      "Mit Surfer aufbrechen. ",
      {"Schiedsrichter Kai", "Alter Wegweiser"},
      {}},
     {"grass_a",
      "Route 1: Morgenpfad. Hohes Gras. Um dich herum raschelt das hohe Gras, und darin verstecken sich wilde "
      "Dizirud. Im Norden liegt die Gabelung, im Süden beginnt der Klangweg. Das Sonnenlicht ist grell. Wege: Oben: "
      "Weggabelung. Unten: Klangweg-Hang. ",
      {"Niedergedrücktes Gras"},
      {0, {"Untersuchen. 1 von 2", "Du untersuchst die Stelle und findest Gegengift."}}},
     {"rest",
      "Route 1: Morgenpfad. Rastplatz. Reisende halten unter dem Obstbaum, um ihr Essen zu teilen, und der "
      "Picknicktisch steht im Schatten. Im Osten liegt die Gabelung. Das Sonnenlicht ist grell. Wege: Rechts: "
      "Weggabelung. ",
      {"Camper Ole", "Picknickbaum"},
      {1, {"Picknickbaum. 2 von 2", "Ernten. 1 von 2", "Wirrbeere gepflückt."}}},
     {"route1_pond",
      "Route 1: Morgenpfad. Schilfteich. Du bist mit Surfer auf dem Wasser. Libellen flitzen über das ruhige Wasser "
      "zwischen hohem Schilf. An warmen Tagen üben hier Schwimmer. Im Westen liegt die Weggabelung. Das Sonnenlicht "
      "ist grell. Wege: Links: Weggabelung. An Land gehen. ",
      {"Schwimmerin Lia", "Flasche im Schilf"},
      {1, {"Flasche im Schilf. 2 von 2", "Nehmen. 1 von 2", "Abwehrspray."}}}}};

INSTANTIATE_TEST_SUITE_P(Languages, FirstRegionWalk, ::testing::Values(kEnglishWalk, kGermanWalk),
                         [](const ::testing::TestParamInfo<WalkLanguage>& info) {
                           return std::string(info.param.language);
                         });

}  // namespace
}  // namespace yorl::test
