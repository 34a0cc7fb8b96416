// Headless walk of a new game over the shipped first region by Game actions alone, once in English and once in
// German, clock at day: every spoken text is checked exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/key_table.h"
#include "game/links/battle_links.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// Every draw gives its upper bound: no step of the walk meets a wild Zevuduz, so only the waiting trainer challenges.
class WalkHighRandom final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

// Keys as the main window hands them on, through its key table: letters by their upper-case code, the named keys by
// their codes.
constexpr int kWalkEnter = key::kReturn;
constexpr int kWalkEscape = key::kEscape;
constexpr int kWalkLeft = key::kLeft;
constexpr int kWalkUp = key::kUp;
constexpr int kWalkRight = key::kRight;
constexpr int kWalkDown = key::kDown;

// What one moment of the walk says in English and in German.
struct WalkSpoken {
  std::string english;
  std::string german;
};

// One key press and every text it brings in each language, including the texts released by confirming those that
// wait.
struct WalkPress {
  int key;
  std::vector<std::string> english;
  std::vector<std::string> german;
};

// The start of a new game: what it says, then the presses from the home to the closed way south of Dawnvale.
const WalkSpoken kWalkNewGame{
    "You are at home. Dawnvale lies to the south. Sunlight falls through a round window onto a shelf of travel "
    "books. The kitchen lies to the east, and the front door opens south onto the village square.",
    "Du bist zu Hause. Morgenau liegt im Süden. Sonnenlicht fällt durch ein rundes Fenster auf ein Regal voller "
    "Reisebücher. Im Osten liegt die Küche, und die Haustür führt im Süden auf den Dorfplatz."};

const std::vector<WalkPress> kWalkToTheClosedPath = {
    {'E',
     {"Your Home. Sunlight falls through a round window onto a shelf of travel books. The kitchen lies to the east, "
      "and the front door opens south onto the village square. Paths: Down: Dawnvale. Right: Family Kitchen. "},
     {"Dein Zuhause. Sonnenlicht fällt durch ein rundes Fenster auf ein Regal voller Reisebücher. Im Osten liegt die "
      "Küche, und die Haustür führt im Süden auf den Dorfplatz. Wege: Unten: Morgenau. Rechts: Familienküche. "}},
    {'O', {"Potion on the shelf. 1 of 1"}, {"Trank im Regal. 1 von 1"}},
    {kWalkEnter, {"Take. 1 of 2"}, {"Nehmen. 1 von 2"}},
    {kWalkEnter, {"You receive Potion.", "Your Home."}, {"Du erhältst Trank.", "Dein Zuhause."}},
    {kWalkRight,
     {"Family Kitchen. The kitchen smells of fresh bread. A narrow staircase leads up to the siblings’ room. Here: "
      "Mama Irmgard."},
     {"Familienküche. In der Küche duftet es nach frischem Brot. Eine schmale Treppe führt hinauf ins "
      "Geschwisterzimmer. Hier: Mama Irmgard."}},
    {'O', {"Mama Irmgard. 1 of 1"}, {"Mama Irmgard. 1 von 1"}},
    // Mama's options open after her words; the walk leaves them without choosing.
    {kWalkEnter,
     {"Mama Irmgard. There you are! Sit down for a moment. Do you want to talk, or help me with the soup?",
      "Talk about Dizirud. 1 of 2"},
     {"Mama Irmgard. Da bist du ja! Setz dich einen Moment. Möchtest du reden oder mir bei der Suppe helfen?",
      "Über Dizirud sprechen. 1 von 2"}},
    {kWalkEscape, {"Back.", "Family Kitchen."}, {"Zurück.", "Familienküche."}},
    {kWalkUp,
     {"Siblings’ Room. Two beds, a toy box and a window looking over the rooftops of Dawnvale. Here: Little Sister "
      "Lene."},
     {"Geschwisterzimmer. Zwei Betten, eine Spielzeugkiste und ein Fenster mit Blick über die Dächer von Morgenau. "
      "Hier: Schwesterchen Lene."}},
    {'O', {"Little Sister Lene. 1 of 2"}, {"Schwesterchen Lene. 1 von 2"}},
    {kWalkEnter,
     {"Little Sister Lene: When I am older, I will have a Dizirud that can fly. Then I will visit you everywhere!",
      "Siblings’ Room."},
     {"Schwesterchen Lene: Wenn ich größer bin, bekomme ich ein Dizirud, das fliegen kann. Dann besuche ich dich "
      "überall!",
      "Geschwisterzimmer."}},
    {'O', {"Little Sister Lene. 1 of 2"}, {"Schwesterchen Lene. 1 von 2"}},
    {kWalkDown, {"Toy box. 2 of 2"}, {"Spielzeugkiste. 2 von 2"}},
    {kWalkEnter, {"Examine. 1 of 2"}, {"Untersuchen. 1 von 2"}},
    {kWalkEnter,
     {"You examine the spot and find Oran Berry.", "Siblings’ Room."},
     {"Du untersuchst die Stelle und findest Oranbeere.", "Geschwisterzimmer."}},
    {kWalkDown,
     {"Family Kitchen. The kitchen smells of fresh bread. A narrow staircase leads up to the siblings’ room. Here: "
      "Mama Irmgard."},
     {"Familienküche. In der Küche duftet es nach frischem Brot. Eine schmale Treppe führt hinauf ins "
      "Geschwisterzimmer. Hier: Mama Irmgard."}},
    {kWalkLeft,
     {"Your Home. A cosy living room with a worn sofa. The door to the village is on the south side."},
     {"Dein Zuhause. Ein gemütliches Wohnzimmer mit einem abgewetzten Sofa. Die Tür zum Dorf liegt im Süden."}},
    {kWalkDown,
     {"Dawnvale. The village square is busy. Children chase each other around the well. Here: Old Man Hagen."},
     {"Morgenau. Auf dem Dorfplatz herrscht Betrieb. Kinder jagen einander um den Brunnen. Hier: Opa Hagen."}},
    {'O', {"Old Man Hagen. 1 of 3"}, {"Opa Hagen. 1 von 3"}},
    {kWalkEnter,
     {"Old Man Hagen: I have watched travellers leave this square for sixty years. Let me tell you where to go next. "
      "Ziva's lab in Dawnvale was brightly lit early this morning. She had prepared three little food bowls and was "
      "watching for a new visitor."},
     {"Opa Hagen: Seit sechzig Jahren sehe ich Reisende von diesem Platz aufbrechen. Ich sage dir, wohin du als "
      "Nächstes gehst. Zivas Labor in Morgenau war heute früh hell erleuchtet. Sie hatte drei kleine Futterschalen "
      "vorbereitet und hielt nach neuem Besuch Ausschau."}},
    {'O', {"Old Man Hagen. 1 of 3"}, {"Opa Hagen. 1 von 3"}},
    {kWalkDown, {"Village Map Board. 2 of 3"}, {"Dorfkarte. 2 von 3"}},
    {kWalkEnter, {"Nearby destinations. 1 of 9"}, {"Ziele in der Nähe. 1 von 9"}},
    // The room list opens again on the row chosen last.
    {'O', {"Village Map Board. 2 of 3"}, {"Dorfkarte. 2 von 3"}},
    {kWalkDown, {"Orchard tree. 3 of 3"}, {"Obstbaum. 3 von 3"}},
    {kWalkEnter, {"Harvest. 1 of 2"}, {"Ernten. 1 von 2"}},
    {kWalkEnter, {"Picked Oran Berry.", "Dawnvale."}, {"Oranbeere gepflückt.", "Morgenau."}},
    {kWalkLeft,
     {"Listening Workshop. A small workshop full of bells, pipes and recordings of Dizirud cries. Here: Acoustician "
      "Benedikt."},
     {"Hörwerkstatt. Eine kleine Werkstatt voller Glocken, Pfeifen und Aufnahmen von Dizirud-Rufen. Hier: Akustiker "
      "Benedikt."}},
    {'O', {"Acoustician Benedikt. 1 of 2"}, {"Akustiker Benedikt. 1 von 2"}},
    {kWalkEnter,
     {"Acoustician Benedikt: Every Dizirud has a voice of its own. Shall we test your ears?",
      "Identify three cries. 1 of 3"},
     {"Akustiker Benedikt: Jedes Dizirud hat eine eigene Stimme. Wollen wir deine Ohren prüfen?",
      "Drei Rufe zuordnen. 1 von 3"}},
    {kWalkEscape, {"Acoustician Benedikt. 1 of 2"}, {"Akustiker Benedikt. 1 von 2"}},
    {kWalkEscape, {"Back.", "Listening Workshop."}, {"Zurück.", "Hörwerkstatt."}},
    {kWalkRight,
     {"Dawnvale. The village square is busy. Children chase each other around the well. Here: Old Man Hagen."},
     {"Morgenau. Auf dem Dorfplatz herrscht Betrieb. Kinder jagen einander um den Brunnen. Hier: Opa Hagen."}},
    {kWalkRight,
     {"Ziva’s Laboratory. Shelves full of notes and a long table with three little food bowls. Here: Professor Ziva, "
      "Voduz, "
      "Assistant Timo."},
     {"Zivas Labor. Regale voller Notizen und ein langer Tisch mit drei kleinen Futterschalen. Hier sind: "
      "Professorin Ziva, Voduz, Assistent Timo."}},
    {'E',
     {"Ziva’s Laboratory. Machines hum softly along the walls. Professor Ziva studies how Dizirud and people become "
      "partners; her desk is buried under letters from travellers. Here: Professor Ziva, Voduz, Assistant Timo. "
      "Paths: Left: Dawnvale. "},
     {"Zivas Labor. An den Wänden summen leise Geräte. Professorin Ziva erforscht, wie Dizirud und Menschen Partner "
      "werden; ihr Schreibtisch verschwindet unter Briefen von Reisenden. Hier sind: Professorin Ziva, Voduz, "
      "Assistent Timo. Wege: Links: Morgenau. "}},
    {'O', {"Professor Ziva. 1 of 4"}, {"Professorin Ziva. 1 von 4"}},
    {kWalkEnter,
     {"Professor Ziva: Welcome to my laboratory, Yorl! Three young Dizirud here are waiting for someone to travel "
      "with. Listen to each of them, then choose the one that suits you. It will be your first partner.",
      "Seedlet, Grass and Poison. A patient sprout that stores sunlight in the bud on its back. 1 of 3"},
     {"Professorin Ziva: Willkommen in meinem Labor, Yorl! Drei junge Dizirud warten hier auf jemanden, mit dem sie "
      "reisen können. Hör dir jedes an und wähle dann das, das zu dir passt. Es wird dein erster Partner.",
      "Keimling, Pflanze und Gift. Ein geduldiger Spross, der Sonnenlicht in der Knospe auf seinem Rücken sammelt. 1 "
      "von 3"}},
    {kWalkEscape,
     {"Professor Ziva: Take your time. Talk to me again when you are ready to choose.", "Ziva’s Laboratory."},
     {"Professorin Ziva: Lass dir Zeit. Sprich mich wieder an, wenn du bereit bist zu wählen.", "Zivas Labor."}},
    {'O', {"Professor Ziva. 1 of 4"}, {"Professorin Ziva. 1 von 4"}},
    {kWalkDown, {"Voduz. 2 of 4"}, {"Voduz. 2 von 4"}},
    {kWalkEnter,
     {"Voduz: No partner, no battle! Go and see Ziva first.", "Ziva’s Laboratory."},
     {"Voduz: Ohne Partner kein Kampf! Geh erst zu Ziva.", "Zivas Labor."}},
    {'O', {"Voduz. 2 of 4"}, {"Voduz. 2 von 4"}},
    {kWalkDown, {"Assistant Timo. 3 of 4"}, {"Assistent Timo. 3 von 4"}},
    {kWalkEnter,
     {"Assistant Timo: I run the research posts on the Dawn Path and at Echo Lake. Report what you observe there! "
      "Note the stated place, time of day and encounter method for each observation.",
      "Read the task and observations. 1 of 3"},
     {"Assistent Timo: Ich betreue die Forschungsposten am Morgenpfad und am Echosee. Berichte mir, was du dort "
      "beobachtest! Achte bei jeder Beobachtung auf den genannten Ort, die Tageszeit und die Art der Begegnung.",
      "Auftrag und Beobachtungen lesen. 1 von 3"}},
    {kWalkEscape, {"Assistant Timo. 3 of 4"}, {"Assistent Timo. 3 von 4"}},
    {kWalkEscape, {"Back.", "Ziva’s Laboratory."}, {"Zurück.", "Zivas Labor."}},
    {kWalkLeft,
     {"Dawnvale. The village square is busy. Children chase each other around the well. Here: Old Man Hagen."},
     {"Morgenau. Auf dem Dorfplatz herrscht Betrieb. Kinder jagen einander um den Brunnen. Hier: Opa Hagen."}},
    {kWalkDown,
     {"Visit Professor Ziva first. From Dawnvale, go right to the lab."},
     {"Besuche zuerst Professorin Ziva. Geh von Morgenau aus nach rechts ins Labor."}},
};

// Restoring the partnered state in Dawnvale, then the presses from there to the challenge at the rest stop.
const WalkSpoken kWalkRestored{
    "Dawnvale. Children chase each other around the well while neighbours chat by the orchard. Your home is to the "
    "north, the listening workshop to the west, the laboratory to the east, and the Dawn Path leads south. Here: Old "
    "Man Hagen.",
    "Morgenau. Kinder jagen einander um den Brunnen, während Nachbarn am Obstgarten plaudern. Im Norden liegt dein "
    "Zuhause, im Westen die Hörwerkstatt, im Osten das Labor, und der Morgenpfad führt nach Süden. Hier: Opa Hagen."};

const std::vector<WalkPress> kWalkToTheRestStop = {
    {kWalkDown,
     {"Route 1: Dawn Path. Meadow Gate. A wooden gate marks the start of the Dawn Path. Short grass rustles on both "
      "sides. Here: Beekeeper Hedda."},
     {"Route 1: Morgenpfad. Wiesentor. Ein Holztor markiert den Beginn des Morgenpfads. Zu beiden Seiten raschelt "
      "kurzes Gras. Hier: Imkerin Hedda."}},
    {'O', {"Dawn Path Research Post. 1 of 3"}, {"Forschungsposten Morgenpfad. 1 von 3"}},
    // The post tells what its observation asks for and what is still missing.
    {kWalkEnter,
     {"Dawn Path Research Post. Observe a wild Sparrit while walking at the Meadow Gate in the morning or during the "
      "day. You have not yet observed Sparrit here while walking for this task. For this task, encounters count from "
      "your first conversation with the researcher. Simply examining the spot is not enough; catching the Dizirud is "
      "not necessary."},
     {"Forschungsposten Morgenpfad. Beobachte morgens oder tagsüber beim Gehen am Wiesentor einen wilden Spatzling. Du "
      "hast Spatzling hier für diesen Auftrag noch nicht beim Gehen beobachtet. Für diesen Auftrag zählen Begegnungen "
      "ab deinem ersten Gespräch mit der Forschungsperson. Die Stelle nur zu untersuchen genügt nicht; fangen musst "
      "du die Dizirud nicht."}},
    {'O', {"Dawn Path Research Post. 1 of 3"}, {"Forschungsposten Morgenpfad. 1 von 3"}},
    {kWalkDown, {"Beekeeper Hedda. 2 of 3"}, {"Imkerin Hedda. 2 von 3"}},
    {kWalkEnter,
     {"Beekeeper Hedda: The bees are humming happily again. Thank you for the berry! You receive Antidote ×3 and 100 "
      "Riredorided.",
      "Meadow Gate."},
     {"Imkerin Hedda: Die Bienen summen wieder fröhlich. Danke für die Beere! Du erhältst Gegengift ×3 und 100 "
      "Riredorided.",
      "Wiesentor."}},
    {kWalkDown,
     {"Path Fork. The path splits here. Reeds sway by a pond to the east, and a resting place lies to the west. "
      "Here: Contest Judge Kai."},
     {"Weggabelung. Hier teilt sich der Weg. Im Osten wiegt sich Schilf an einem Teich, im Westen liegt ein "
      "Rastplatz. Hier: Schiedsrichter Kai."}},
    {'E',
     {"Route 1: Dawn Path. Path Fork. An old signpost points three ways: west to a shady resting place, east to a reed "
      "pond and south into the tall grass. The gate lies to the north. The sunlight is harsh. Here: Contest Judge Kai. "
      "Paths: Up: Meadow Gate. "
      "Down: Tall Grass. Left: Resting Place. Right: Reed Pond. Set off with Surf. "},
     {"Route 1: Morgenpfad. Weggabelung. Ein alter Wegweiser zeigt in drei Richtungen: nach Westen zu einem schattigen "
      "Rastplatz, nach Osten zu einem Schilfteich und nach Süden ins hohe Gras. Im Norden liegt das Tor. Das "
      "Sonnenlicht ist grell. Hier: Schiedsrichter Kai. Wege: Oben: Wiesentor. Unten: Hohes Gras. Links: Rastplatz. "
      "Rechts: Schilfteich. Mit "
      "Surfer aufbrechen. "}},
    {'O', {"Contest Judge Kai. 1 of 2"}, {"Schiedsrichter Kai. 1 von 2"}},
    {kWalkEnter,
     // The walk's day is no contest day, and the judge says so.
     {"Contest Judge Kai: I judge the catching contest. Bring me the finest bug Dizirud from the tall grass. There is "
      "no contest today. It is held on Tuesday and Thursday.",
      "Enter the contest. 1 of 2"},
     {"Schiedsrichter Kai: Ich bin Schiedsrichter beim Fangwettbewerb. Bring mir das prächtigste Käfer-Dizirud aus "
      "dem hohen Gras. Heute ist kein Wettbewerb. Er findet am Dienstag und Donnerstag statt.",
      "Am Wettbewerb teilnehmen. 1 von 2"}},
    {kWalkEscape, {"Back.", "Path Fork."}, {"Zurück.", "Weggabelung."}},
    {kWalkDown,
     {"Tall Grass. Grass grows up to your shoulders. Something is always moving in it."},
     {"Hohes Gras. Das Gras reicht dir bis zu den Schultern. Irgendetwas bewegt sich immer darin."}},
    {'O', {"Flattened grass. 1 of 1"}, {"Niedergedrücktes Gras. 1 von 1"}},
    {kWalkEnter, {"Examine. 1 of 2"}, {"Untersuchen. 1 von 2"}},
    {kWalkEnter,
     {"You examine the spot and find Antidote.", "Tall Grass."},
     {"Du untersuchst die Stelle und findest Gegengift.", "Hohes Gras."}},
    {kWalkUp,
     {"Path Fork. The path splits here. Reeds sway by a pond to the east, and a resting place lies to the west. "
      "Here: Contest Judge Kai."},
     {"Weggabelung. Hier teilt sich der Weg. Im Osten wiegt sich Schilf an einem Teich, im Westen liegt ein "
      "Rastplatz. Hier: Schiedsrichter Kai."}},
    {'V', {"2 up."}, {"2 hoch."}},
    {kWalkLeft,
     {"Resting Place. A shady clearing with a picnic table and a fruit tree. Here: Camper Ole.",
      "Camper Ole: This is my favourite spot. You will have to battle me to rest here!",
      "Camper Ole sends out Nibbrat, level 6!", "Go, Seedlet!", "The sunlight is strong.", "Fight. 1 of 4"},
     {"Rastplatz. Eine schattige Lichtung mit einem Picknicktisch und einem Obstbaum. Hier: Camper Ole.",
      "Camper Ole: Das ist mein Lieblingsplatz. Wenn du hier rasten willst, musst du gegen mich antreten!",
      "Camper Ole schickt Nagerlein in den Kampf, Level 6!", "Los, Keimling!", "Das Sonnenlicht ist stark.",
      "Attacke. 1 von 4"}},
};

class FirstRegionWalk : public ::testing::TestWithParam<const char*> {
 protected:
  FirstRegionWalk() : kept_(shippedWorld(), random_) {
    game_.localization.setLanguagePreference(GetParam());
    game_.newGame();
    game_.state.clockMode = 2;  // day
  }

  bool german() const { return std::string(GetParam()) == "de"; }

  std::vector<std::string> heard() {
    std::vector<std::string> texts;
    for (const GameOutput& output : game_.takeOutputs()) {
      if (!output.text.empty()) texts.push_back(output.text);
    }
    return texts;
  }

  // Enter on every text that waits, as a player listening to the end would; what that releases is added to `spoken`.
  void confirmWaiting(std::vector<std::string>& spoken) {
    for (int guard = 0; game_.outputQueue().waiting() && guard < 20; ++guard) {
      game_.action(actionOfKey(kWalkEnter));
      for (std::string& text : heard()) spoken.push_back(std::move(text));
    }
  }

  void walk(const std::vector<WalkPress>& presses) {
    for (std::size_t n = 0; n < presses.size(); ++n) {
      game_.action(actionOfKey(presses[n].key));
      std::vector<std::string> spoken = heard();
      confirmWaiting(spoken);
      EXPECT_EQ(spoken, german() ? presses[n].german : presses[n].english)
          << "press " << n << " in " << game_.state.map;
    }
  }

  std::string said(const WalkSpoken& spoken) const { return german() ? spoken.german : spoken.english; }

  WalkHighRandom random_;
  KeptGame kept_;
  PlayedGame& game_ = kept_.played;
};

// Covers: the opening walk of a new game and, once a partner has joined, the Dawn Path up to the first trainer.
// Actions: new game → E → O, take the potion → Right, Up (Lene, toy box), Down, Left, Down to Dawnvale → talk to each
// person, pick the orchard tree → Left to the listening workshop and back → Right to the lab, E, talk to Ziva, Voduz
// and Timo → Left → Down (closed). Then the state with one Zevuduz and the laboratory marked is restored in Dawnvale →
// Down to route 1 (hand the berry to Hedda) → Down to the fork → E, talk to Kai → Down to the tall grass, examine the
// flattened grass → Up → V → Left to the rest stop.
// End state: Camper Ole has challenged and his battle is open at the turn menu; every spoken text is the expected one.
TEST_P(FirstRegionWalk, FromHomeToTheRestStopChallenge) {
  std::vector<std::string> started = heard();
  confirmWaiting(started);
  EXPECT_EQ(started, std::vector<std::string>{said(kWalkNewGame)});
  ASSERT_EQ(game_.state.map, "home");
  const std::int32_t potions = game_.state.inventory["potion"];
  walk(kWalkToTheClosedPath);
  EXPECT_EQ(game_.state.inventory["potion"], potions + 1);
  EXPECT_EQ(game_.state.inventory["oran_berry"], 2);
  EXPECT_EQ(game_.state.map, "morgenau");
  EXPECT_TRUE(game_.state.flags.contains("visited:lab"));
  EXPECT_FALSE(game_.battleRunning());

  State partnered = game_.state;
  partnered.party.push_back(createZevuduz(shippedWorld(), 1, 5, nullptr, 65535));
  // The laboratory is the marked destination the guidance key leads toward.
  partnered.flags.insert("nav:lab");
  const std::int32_t money = partnered.money;
  game_.restoreState(partnered);
  std::vector<std::string> restored = heard();
  confirmWaiting(restored);
  EXPECT_EQ(restored, std::vector<std::string>{said(kWalkRestored)});
  walk(kWalkToTheRestStop);
  EXPECT_EQ(game_.state.map, "rest");
  EXPECT_EQ(game_.state.inventory["oran_berry"], 1);
  EXPECT_EQ(game_.state.inventory["antidote"], 4);
  EXPECT_EQ(game_.state.money, money + 100);
  EXPECT_TRUE(game_.state.flags.contains("quest:route1_beekeeper_hedda"));
  EXPECT_TRUE(game_.battleRunning());
  EXPECT_EQ(game_.battle.trainerId, "rest_camper_ole");
  EXPECT_EQ(game_.menus().current(), "battle");
}

// Presses written as a short string: u d l r the arrows, ! Enter, ^ Escape, any other character its letter key.
std::vector<std::string> pressKeys(PlayedGame& game, const std::string& keys) {
  std::vector<std::string> spoken;
  for (const char key : keys) {
    int code = key;
    if (key == 'u') code = kWalkUp;
    if (key == 'd') code = kWalkDown;
    if (key == 'l') code = kWalkLeft;
    if (key == 'r') code = kWalkRight;
    if (key == '!') code = kWalkEnter;
    if (key == '^') code = kWalkEscape;
    game.action(actionOfKey(code));
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) spoken.push_back(output.text);
    }
  }
  return spoken;
}

// A new game with a partner, in the room given.
void partnerIn(PlayedGame& game, const std::string& room) {
  State partnered = game.state;
  partnered.party.push_back(createZevuduz(shippedWorld(), 1, 5, nullptr, 65535));
  partnered.map = room;
  game.restoreState(partnered);
  game.takeOutputs();
}

// Covers: Escape in every menu family a new player meets: each leads back to where the player came from, or to the
// world, and says where it went; nothing answers "not available".
// Actions: per case, a partner in the room, the keys that open the menu, then Escape.
TEST_P(FirstRegionWalk, EscapeLeadsBackFromEveryMenu) {
  struct Case {
    const char* what;
    const char* room;
    const char* open;
    // The menu after Escape (empty: the world) and what Escape says, per language; in the world the place follows.
    const char* menuAfter;
    WalkSpoken said;
    WalkSpoken place{};
  };
  const Case cases[] = {
      {"the world itself", "lab", "", "", {"Nothing to close.", "Hier gibt es nichts zu schließen."}},
      {"the room list", "lab", "O", "", {"Back.", "Zurück."}, {"Ziva’s Laboratory.", "Zivas Labor."}},
      {"an object's menu after Describe", "lab", "Oddd!!", "room", {"Food bowls. 4 of 4", "Futterschalen. 4 von 4"}},
      {"the party", "lab", "T", "", {"Back.", "Zurück."}, {"Ziva’s Laboratory.", "Zivas Labor."}},
      {"a party member's menu",
       "lab",
       "T!",
       "team",
       {"Seedlet, level 5, HP 20 of 20. Dizirud 1 of 1", "Keimling, Level 5, KP 20 von 20. Dizirud 1 von 1"}},
      {"the Bag", "lab", "I", "", {"Back.", "Zurück."}, {"Ziva’s Laboratory.", "Zivas Labor."}},
      {"the region map", "lab", "K", "", {"Back.", "Zurück."}, {"Ziva’s Laboratory.", "Zivas Labor."}},
      {"the nearby list of the map", "morgenau", "Od!", "", {"Back.", "Zurück."}, {"Dawnvale.", "Morgenau."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_.state.party.clear();
    partnerIn(game_, c.room);
    pressKeys(game_, c.open);
    const std::vector<std::string> answer = pressKeys(game_, "^");
    std::vector<std::string> expected{said(c.said)};
    if (!said(c.place).empty()) expected.push_back(said(c.place));
    EXPECT_EQ(answer, expected);
    EXPECT_EQ(game_.menus().current(), c.menuAfter);
    // The arrows move again where Escape led.
    EXPECT_FALSE(pressKeys(game_, "d").empty() && !game_.menus().current().empty());
  }
}

// Covers: a trainer who challenges on arrival is heard with the room at once; the battle's texts speak each name once
// and in German with the articles of "das Dizirud", never ones that follow a species' gender; G reads the opponent's
// status; the faster opponent's use of its move is a page of its own, its hit on the player's partner the next one.
// Actions: a partner at the path fork, Left to the rest stop, Enter through the opening, Fight, G, Tackle, Enter.
TEST_P(FirstRegionWalk, AnArrivalChallengeIsHeardAtOnceAndTheBattleSpeaksPlainly) {
  partnerIn(game_, "fork");
  const std::vector<std::string> arrival = pressKeys(game_, "l");
  ASSERT_EQ(arrival.size(), 2u);
  EXPECT_TRUE(arrival[1].starts_with(german() ? "Camper Ole: Das ist mein Lieblingsplatz."
                                              : "Camper Ole: This is my favourite spot."))
      << arrival[1];
  EXPECT_TRUE(game_.outputQueue().waiting()) << "the challenge waits, not the room text";
  pressKeys(game_, "!!!!!");
  ASSERT_TRUE(game_.battle.running);
  EXPECT_EQ(pressKeys(game_, "G"), std::vector<std::string>{german() ? "Nagerlein, Level 6, KP 100 Prozent, gesund."
                                                                     : "Nibbrat, level 6, HP 100 percent, healthy."});
  const std::vector<std::string> used = pressKeys(game_, "!");
  EXPECT_EQ(used, std::vector<std::string>{german() ? "Das gegnerische Nagerlein setzt Ruckzuckhieb ein. "
                                                    : "The opposing Nibbrat used Quick Attack! "});
  EXPECT_TRUE(game_.outputQueue().waiting()) << "the use of the move waits before its result";
  const std::vector<std::string> result = pressKeys(game_, "!");
  ASSERT_FALSE(result.empty());
  const std::string hit =
      german() ? "Dein Keimling: 7 KP verloren. KP: 13 von 20." : "Your Seedlet: Lost 7 HP. HP: 13 out of 20.";
  EXPECT_EQ(result.front(), hit);
  std::vector<std::string> round = used;
  round.insert(round.end(), result.begin(), result.end());
  for (const std::string& line : round) {
    for (const char* gendered : {"Der gegnerische", "Die gegnerische", "Deines", "Deine ", "Deinen", "seine"}) {
      EXPECT_EQ(line.find(gendered), std::string::npos) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRegionWalk, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace yorl::test
