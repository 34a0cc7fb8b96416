// The ambient environment tick over the fixture's forest club: what one tick shows, the encounters it starts, the
// room setter, the clock, the suspension while a room server runs the characters, and the texts of movements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/wild_zevuduz.h"
#include "core/localization.h"
#include "game/base/mersenne_random.h"
#include "game/links/script_links.h"
#include "game/script/ambient_tick.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "script/environment/script_environment.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

// The rambler's walk goes through the first three rooms in this order, one step every 4 s.
// kElsewhere lies off that walk, so a game that starts there hears nothing until the test moves
// the player.
constexpr const char* kEdge = "foxwood_edge";
constexpr const char* kGlade = "foxwood_glade";
constexpr const char* kHollow = "foxwood_hollow";
constexpr const char* kElsewhere = "klang_reise15";
// Whole lines as the player hears them. A movement is a plain sentence, a chat is the speaker, a
// colon and the text, so tests that render a chat themselves join the two parts before they
// compare.
constexpr const char* kRamblerEnters = "Rambler Ida arrives from the east.";
constexpr const char* kCrierNews = "Crier Bo: Fresh mushrooms by the birches today!";

// A game over the fixture on a Friday (the rambler's day), its draws at their minimum, the player somewhere else
// than the forest; ticks at chosen milliseconds hand back what they showed.
class AmbientGame {
 public:
  // A test may pass its own edited database. The game works over it by reference, so the database
  // has to outlive this object.
  explicit AmbientGame(const Database& database = sharedFixtureDatabase(), const std::string& language = "en")
      : fixture(database) {
    game.localization.setLanguagePreference(language);
    game.newGame();
    (void)game.takeOutputs();
    // Starting off the rambler's walk lets a test run the clock first and bring the player in at a
    // chosen moment, as the encounter tests do.
    placeAt(kElsewhere);
  }

  // The words of the room change are dropped here. If they stayed queued, the next tick would hand
  // them back as its own and the check in tickAt would fail whenever that tick showed nothing.
  void placeAt(const std::string& room) {
    game.setCurrentRoom(room);
    (void)game.takeOutputs();
  }

  // Runs one tick and drains what it queued. The speech value is 2 when speech is silent, 1 while
  // it is still speaking and 0 when the window is not attentive. The default of 2 is the state in
  // which lines can be said.
  std::vector<GameOutput> tickAt(std::uint64_t now, std::int32_t speech = 2) {
    const bool shown = game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(now, speech);
    std::vector<GameOutput> outputs = game.takeOutputs();
    // Checked on each call: the tick must return true exactly when it left output. A test that
    // leaves older output in the queue trips this too.
    EXPECT_EQ(shown, !outputs.empty()) << "at " << now;
    return outputs;
  }

  // The texts of every tick from `from` to `to` in steps of `step`.
  std::vector<std::string> run(std::uint64_t from, std::uint64_t to, std::uint64_t step, std::int32_t speech = 2) {
    std::vector<std::string> texts;
    // The end is included: run(1000, 9000, 4000) ticks at 1000, 5000 and 9000. That is as coarse
    // as the rambler's walk allows, since a tick moves it one step even when it is later than two
    // steps would take.
    for (std::uint64_t now = from; now <= to; now += step) {
      for (const GameOutput& output : tickAt(now, speech)) texts.push_back(output.text);
    }
    return texts;
  }

  // Puts one member that can battle into the party. Without it startEnvironmentEncounter refuses,
  // so each test that expects a battle calls this first.
  void giveLead() { game.state.party.push_back(createWildZevuduzDefault(*game.database, 25, 5, fixture.random, 1)); }

  // Gives the state as it stands after the last tick. The tests read through the result without
  // checking it, which is fine for the ids the fixture declares.
  std::optional<EnvironmentActorState> actor(const std::string& id) {
    return game.feature<ScriptEnvironmentSteps>().scriptEnvironment().actorState(id);
  }

  // Must stay declared before game: members are initialised in this order, and the reference below
  // binds to a part of this one.
  FixtureGame fixture;
  PlayedGame& game = fixture.played;
};

std::vector<std::string> textsOf(const std::vector<GameOutput>& outputs) {
  std::vector<std::string> texts;
  for (const GameOutput& output : outputs) texts.push_back(output.text);
  return texts;
}

// ---- the texts of movements and the schedules, without a game ----

TEST(AmbientRules, MovementTextsNameTheExitSeenFromThePlayersRoom) {
  const scriptPackages::PackageHostContract& contract = *sharedFixtureDatabase().hostContract;
  struct Case {
    const char* name;
    bool left;
    const char* origin;
    const char* destination;
    const char* key;
  };
  // The direction is looked up from the room where the movement is witnessed: the destination for
  // an arrival, the origin for a leaving. The hollow lies north of the glade, so coming from it
  // and going to it both say north. When no exit joins the two rooms, as between edge and hollow,
  // the key has no direction at its end.
  const Case cases[] = {
      {"arrival from the north", false, kHollow, kGlade, "environment.actor.entered.north"},
      {"arrival from the east", false, kEdge, kGlade, "environment.actor.entered.east"},
      {"leaving by the stairs up", true, "klang_center", "klang_center_upper", "environment.actor.left.up"},
      {"arrival from upstairs", false, "klang_center_upper", "klang_center", "environment.actor.entered.up"},
      {"leaving to the north", true, kGlade, kHollow, "environment.actor.left.north"},
      {"rooms no exit links", true, kEdge, kHollow, "environment.actor.left"},
      {"the same room", false, kGlade, kGlade, "environment.actor.entered"},
      {"a room without exits entry", false, "no_such_room", kGlade, "environment.actor.entered"},
  };
  for (const Case& c : cases) {
    const ScriptMessage message =
        environmentMovementText(contract, ScriptTextRef{"wander.rambler.name"}, c.left, c.origin, c.destination);
    EXPECT_EQ(message.key, c.key) << c.name;
    // Each key the function can pick in these cases, with or without a direction, needs an English
    // text of its own.
    EXPECT_FALSE(environmentMovementEnglish(message.key).empty()) << c.name;
    ASSERT_EQ(message.parameters.size(), 1u) << c.name;
    // The name travels as a reference to a text and not as finished words, so it can still be
    // rendered in the player's language later.
    EXPECT_EQ(message.parameters.at("actor"), ScriptParameter(ScriptTextRef{"wander.rambler.name"})) << c.name;
  }
}

TEST(AmbientRules, MovementMessageNamesTheActorByItsMetadata) {
  const Database& database = sharedFixtureDatabase();
  // Here the caller gives just the actor's id; the name reference comes from the package's
  // metadata. The result must match what environmentMovementText gives for the same rooms.
  const ScriptMessage message = environmentActorMovementMessage(*database.packageRegistry, *database.hostContract,
                                                                "wander_rambler", false, kHollow, kGlade);
  EXPECT_EQ(message.key, "environment.actor.entered.north");
  EXPECT_EQ(message.parameters.at("actor"), ScriptParameter(ScriptTextRef{"wander.rambler.name"}));
  try {
    (void)environmentActorMovementMessage(*database.packageRegistry, *database.hostContract, "nobody", true, kGlade,
                                          kHollow);
    ADD_FAILURE() << "an actor without metadata has no name";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown environment actor");
  }
}

TEST(AmbientRules, EventsCountOnlyOnTheDaysOfEveryCharacterInvolved) {
  const scriptPackages::PackageRegistry& registry = *sharedFixtureDatabase().packageRegistry;
  // An empty participant or scene means that the event has none, so the schedule check looks at
  // the actor alone.
  const auto event = [](EnvironmentEventKind kind, const char* actor, const char* participant, const char* scene) {
    EnvironmentEvent made;
    made.kind = kind;
    made.actorId = actor;
    made.participantId = participant;
    made.sceneId = scene;
    return made;
  };
  struct Case {
    const char* name;
    EnvironmentEvent event;
    // Days run from 0 to 6, and -1 stands for an unknown day. An unscheduled character counts even
    // then, while a scheduled one needs a day from its own list, so both -1 and 7 turn the
    // rambler's events down.
    std::int32_t weekday;
    bool counts;
  };
  // The rambler is out on days 1, 3, 4 and 5, the meadow wanderer on 0, 2 and 4; the others always.
  const Case cases[] = {
      {"unscheduled actor, unknown day", event(EnvironmentEventKind::chat, "wander_crier", "", ""), -1, true},
      {"scheduled actor on its day", event(EnvironmentEventKind::movement, "wander_rambler", "", ""), 3, true},
      {"scheduled actor off its day", event(EnvironmentEventKind::movement, "wander_rambler", "", ""), 2, false},
      {"scheduled actor, unknown day", event(EnvironmentEventKind::movement, "wander_rambler", "", ""), -1, false},
      {"day beyond the week", event(EnvironmentEventKind::movement, "wander_rambler", "", ""), 7, false},
      {"scheduled participant off its day", event(EnvironmentEventKind::chat, "wander_crier", "meadow_wanderer", ""), 1,
       false},
      {"the local player", event(EnvironmentEventKind::encounterOffer, "wander_rambler", "local", ""), 4, true},
      {"scene cast always out", event(EnvironmentEventKind::sceneTurn, "wander_piper", "", "duet"), 6, true},
  };
  // Actor and participant must both be out. On day 1 the crier is there but the meadow wanderer is
  // not, so their chat does not count. The participant "local" is the player and has no days to
  // check, so day 4 of the rambler decides alone.
  for (const Case& c : cases) EXPECT_EQ(environmentEventScheduled(registry, c.event, c.weekday), c.counts) << c.name;
}

TEST(AmbientRules, ChatLinesNeedAChatOrATurnOfAKnownScene) {
  const Database& database = sharedFixtureDatabase();
  // A copy, because the game it comes from is a temporary that is gone at the end of this line. It
  // keeps the English preference that the constructor set.
  Localization localization = AmbientGame().game.localization;
  EnvironmentEvent chat;
  chat.kind = EnvironmentEventKind::chat;
  chat.actorId = "wander_crier";
  chat.message.key = "wander.crier.news";
  const NpcChatLine line = renderNpcChat(*database.packageRegistry, *database.hostContract, chat, localization);
  EXPECT_EQ(line.speaker + ": " + line.text, kCrierNews);
  EXPECT_EQ(line.language, "en");
  EXPECT_TRUE(line.sample.empty());

  EnvironmentEvent turn;
  turn.kind = EnvironmentEventKind::sceneTurn;
  // The actor names whose scene it is, not who speaks. The turn picks the speaker: they count from
  // 0, so turn 1 of the piper's duet is the drummer's line, and the drummer is what comes back as
  // the actor.
  turn.actorId = "wander_piper";
  turn.sceneId = "duet";
  turn.turn = 1;
  const NpcChatLine drum = renderNpcChat(*database.packageRegistry, *database.hostContract, turn, localization);
  EXPECT_EQ(drum.actor, "wander_drummer");
  EXPECT_EQ(drum.speaker + ": " + drum.text, "Drummer Jost: The drum answers with a steady beat.");
  // A scene turn can bring a sound of its own along; the plain chat above has none.
  EXPECT_EQ(drum.sample, "wander.drum");

  struct Case {
    const char* name;
    EnvironmentEvent event;
    const char* error;
  };
  // Each bad event is a copy of one that rendered above with a single field changed, so the error
  // can come from that field alone. The duet has turns 0 and 1, which makes 2 the first one past
  // the end.
  EnvironmentEvent movement = chat;
  movement.kind = EnvironmentEventKind::movement;
  EnvironmentEvent pastTheLastTurn = turn;
  pastTheLastTurn.turn = 2;
  EnvironmentEvent unknownScene = turn;
  unknownScene.sceneId = "solo";
  EnvironmentEvent stranger = chat;
  stranger.actorId = "nobody";
  const Case cases[] = {{"a movement", movement, "Not an NPC chat event"},
                        {"a turn past the last", pastTheLastTurn, "Invalid NPC scene turn"},
                        {"a scene the actor lacks", unknownScene, "Invalid NPC scene turn"},
                        {"a speaker nobody knows", stranger, "Unknown NPC speaker"}};
  for (const Case& c : cases) {
    try {
      (void)renderNpcChat(*database.packageRegistry, *database.hostContract, c.event, localization);
      // Reached when nothing was thrown; without it, a call that accepts a bad event would pass
      // unnoticed.
      ADD_FAILURE() << c.name;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.error) << c.name;
    }
  }
}

// ---- the tick ----

// Scenario: the rambler walks from the forest edge through the glade, where the player stands, to the hollow.
// Actions: the player waits in the glade while the clock runs in steps of 250 ms for 20 s.
// End state: its arrival from the east is announced with its cry, then its leaving to the north; nothing else but
// the crier's news is said.
TEST(AmbientTick, ARamblerEnteringThePlayersRoomIsAnnounced) {
  AmbientGame player;
  player.placeAt(kGlade);
  std::vector<GameOutput> heard;
  // The tick at 1 s starts the characters. The rambler then steps into the glade at 5 s and on to
  // the hollow at 9 s, with the crier's news due in between at 8 s, which gives the order expected
  // below.
  for (std::uint64_t now = 1000; now <= 21000; now += 250) {
    for (GameOutput& output : player.tickAt(now)) heard.push_back(std::move(output));
  }
  // The duet plays in the hollow during the same time. Its lines belong to that room, so their
  // absence here is part of the check, while the crier's news reaches everyone.
  EXPECT_EQ(textsOf(heard), (std::vector<std::string>{kRamblerEnters, kCrierNews, "Rambler Ida leaves to the north."}));
  ASSERT_EQ(heard.size(), 3u);
  for (const GameOutput& output : heard) {
    // Ambient lines are passing remarks: they must not hold the game until the player confirms
    // them.
    EXPECT_TRUE(output.transient) << output.text;
    EXPECT_FALSE(output.waits) << output.text;
    EXPECT_EQ(output.language, "en") << output.text;
  }
  // Met outside a settlement, the rambler sounds the cry of the Zevuduz it offers.
  EXPECT_EQ(heard[0].cries, (std::vector<std::string>{"cry.19"}));
  EXPECT_TRUE(heard[0].sounds.empty());
  EXPECT_TRUE(heard[2].sounds.empty());
  EXPECT_TRUE(heard[2].cries.empty());
  EXPECT_EQ(player.actor("wander_rambler")->room, kHollow);
}

TEST(AmbientTick, TheSceneAndTheChatOfOneTickGiveOneLineAndTheOtherNext) {
  AmbientGame player;
  player.placeAt(kHollow);
  // The scene opens on the very first tick, so the tune is already taken out of the way before the
  // two lines below compete.
  EXPECT_EQ(textsOf(player.tickAt(1000)), (std::vector<std::string>{"Piper Lene: A bright tune rises over the moss."}));
  // At 8 s the drummer's turn (due at 2.5 s) and the crier's news (due at 8 s) fall into one tick.
  const std::string drum = "Drummer Jost: The drum answers with a steady beat.";
  const std::vector<GameOutput> heard = player.tickAt(8000);
  // A tick shows one line at most, and the rest stay queued. Which of the two goes first is left
  // open, so the checks accept either order but insist that the next tick brings the other.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].text == kCrierNews || heard[0].text == drum) << heard[0].text;
  // The other one waited its turn.
  const std::vector<std::string> next = textsOf(player.tickAt(8250));
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0], heard[0].text == kCrierNews ? drum : kCrierNews);
  // Both lines are used up: nothing is repeated and nothing else is due yet.
  EXPECT_TRUE(player.tickAt(8500).empty());
}

TEST(AmbientTick, LinesSaidWhileSpeechRunsWaitForQuietSpeech) {
  struct Case {
    const char* name;
    std::uint64_t quietAt;
    const char* room;
    std::vector<std::string> heard;
  };
  const std::string tune = "Piper Lene: A bright tune rises over the moss.";
  const std::string drum = "Drummer Jost: The drum answers with a steady beat.";
  const Case cases[] = {
      {"quiet again: the scene's turns one after another", 4000, kHollow, {tune, drum}},
      {"the player left the hollow: they are not said elsewhere", 4000, kElsewhere, {}},
  };
  for (const Case& c : cases) {
    AmbientGame player;
    player.placeAt(kHollow);
    // Both turns of the duet fall due while the room's own words are still being spoken, the first waiting less
    // than a scene's pause between two turns.
    EXPECT_TRUE(player.run(1000, 2750, 250, 1).empty()) << c.name;
    // Compared as std::string, since comparing two char pointers would test their addresses and
    // not the names.
    if (std::string(c.room) != kHollow) player.placeAt(c.room);
    // The first quiet tick gives the tune and the one 20 ms later the drum, so a line that is
    // overdue waits just for the next tick. A held line is tied to its room: after the player has
    // gone elsewhere both ticks stay empty.
    std::vector<std::string> heard = textsOf(player.tickAt(c.quietAt));
    const std::vector<std::string> more = textsOf(player.tickAt(c.quietAt + 20));
    heard.insert(heard.end(), more.begin(), more.end());
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

TEST(AmbientTick, SpeechStateFlagAndForwarderDecideWhichLinesAreShown) {
  // At 9 s the rambler's first step into the glade and the crier's news (scope: everyone) fall into one tick.
  struct Case {
    const char* name;
    std::int32_t speech;
    bool disabled;
    bool forwarder;
    std::size_t lines;
    const char* only;  // the one line that must be shown, or null when either may be
    std::size_t forwarded;
  };
  const Case cases[] = {
      {"silent speech shows one of the two", 2, false, false, 1, nullptr, 0},
      {"a forwarded chat leaves the movement its line", 2, false, true, 1, kRamblerEnters, 1},
      {"still speaking: nothing said or forwarded", 1, false, true, 0, nullptr, 0},
      {"ambience switched off: nothing said or forwarded", 2, true, true, 0, nullptr, 0},
      {"window not attentive: nothing said", 0, false, false, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    AmbientGame player;
    player.placeAt(kGlade);
    // This flag mutes the lines. It does not stop the characters, as the room check at the end of
    // the loop shows, nor the encounters, as the next test shows.
    if (c.disabled) player.game.state.flags.insert("ambient:disabled");
    std::vector<std::string> forwarded;
    if (c.forwarder) {
      // With a function set, the stub answers that the event was taken, so the chat is not shown
      // locally and the tick's one line is free for the movement. Without one it answers false and
      // the chat competes as usual. The function keeps a reference to this round's vector.
      test::roomQuestions(player.game).environmentSink = [&forwarded](const EnvironmentEvent& event) {
        forwarded.push_back(event.message.key);
      };
    }
    // This tick starts the environment at 1 s. Nothing concerns the glade yet, whatever the speech
    // state is.
    EXPECT_TRUE(player.tickAt(1000, c.speech).empty()) << c.name;
    // By 9 s the rambler could have made two steps, yet one tick moves it one step. That is why it
    // stands in the glade here, while a run with a tick at 5 s has it in the hollow by 9 s.
    const std::vector<std::string> heard = textsOf(player.tickAt(9000, c.speech));
    EXPECT_EQ(heard.size(), c.lines) << c.name;
    if (c.only != nullptr && !heard.empty()) {
      EXPECT_EQ(heard[0], c.only) << c.name;
    }
    if (c.lines == 1 && c.only == nullptr) {
      EXPECT_TRUE(heard[0] == kRamblerEnters || heard[0] == kCrierNews) << c.name << ": " << heard[0];
    }
    // The movement is not handed to the forwarder: in the forwarding case one event arrives, and
    // it is the crier's.
    EXPECT_EQ(forwarded.size(), c.forwarded) << c.name;
    if (!forwarded.empty()) {
      EXPECT_EQ(forwarded[0], "wander.crier.news") << c.name;
    }
    // The rambler walked all the same.
    EXPECT_EQ(player.actor("wander_rambler")->room, kGlade) << c.name;
  }
}

TEST(AmbientTick, EncounterOffersStartBattlesUnlessTheWindowIsInattentive) {
  struct Case {
    const char* name;
    std::int32_t speech;
    bool disabled;
    bool battle;
  };
  const Case cases[] = {
      {"silent speech", 2, false, true},
      {"still speaking", 1, false, true},
      {"ambience switched off", 2, true, true},
      {"window not attentive", 0, false, false},
  };
  for (const Case& c : cases) {
    AmbientGame player;
    player.giveLead();
    if (c.disabled) player.game.state.flags.insert("ambient:disabled");
    // The rambler reaches the hollow at 9 s and rests there until 21 s; the player arrives at 10 s.
    (void)player.run(1000, 9000, 4000, c.speech);
    // A precondition of the timing that follows: if the rambler were elsewhere, a missing battle
    // would prove nothing.
    ASSERT_EQ(player.actor("wander_rambler")->room, kHollow) << c.name;
    player.placeAt(kHollow);
    // The offer falls due 10 s after the arrival.
    (void)player.run(10000, 19500, 500, c.speech);
    // The last tick of the run is at 19.5 s, half a second short of the offer made at 10 s. A
    // battle by now would mean that the wait is not kept.
    ASSERT_FALSE(player.game.battleRunning()) << c.name;
    (void)player.tickAt(20000, c.speech);
    EXPECT_EQ(player.game.battleRunning(), c.battle) << c.name;
    // The start of the battle also notes the species as seen, in a flag that begins with its
    // number and the way it was met. When the window is inattentive neither may happen.
    const bool sighted = std::any_of(player.game.state.flags.begin(), player.game.state.flags.end(),
                                     [](const std::string& flag) { return flag.starts_with("dexplace:19:walking:"); });
    EXPECT_EQ(sighted, c.battle) << c.name;
  }
}

TEST(AmbientTick, AnEncounterNeedsTheActorHereAndAnAbleParty) {
  struct Case {
    const char* name;
    bool lead;
    const char* room;
    std::int32_t species;
    std::int32_t level;
    bool started;
  };
  // The first row is the one that must start. The others each miss a condition: a party member,
  // the room the rambler is really in, the species it offers, or the level, where 6 is accepted
  // and 7 is not.
  const Case cases[] = {
      {"the declared encounter", true, kHollow, 19, 6, true},
      {"nobody able to battle", false, kHollow, 19, 5, false},
      {"another room", true, kGlade, 19, 5, false},
      {"another species", true, kHollow, 16, 5, false},
      {"a level above the bounds", true, kHollow, 19, 7, false},
  };
  for (const Case& c : cases) {
    AmbientGame player;
    if (c.lead) player.giveLead();
    (void)player.run(1000, 9000, 4000);
    player.placeAt(kHollow);
    // Called directly, so the ten seconds of an offer play no part. The answer and the game's
    // state must agree, which the next check makes sure of.
    EXPECT_EQ(player.game.feature<ScriptEnvironmentSteps>().startEnvironmentEncounter("wander_rambler", c.room,
                                                                                      c.species, c.level),
              c.started)
        << c.name;
    EXPECT_EQ(player.game.battleRunning(), c.started) << c.name;
  }
  // A menu open holds the player: no encounter.
  AmbientGame busy;
  busy.giveLead();
  (void)busy.run(1000, 9000, 4000);
  busy.placeAt(kHollow);
  // Everything else is as in the accepted case, with a party member and the rambler in the same
  // room, so the open menu is what turns the encounter down.
  busy.game.menus().open("team", {"row"});
  (void)busy.game.takeOutputs();
  EXPECT_FALSE(busy.game.feature<ScriptEnvironmentSteps>().startEnvironmentEncounter("wander_rambler", kHollow, 19, 5));
}

// The environment stops an actor for good whatever failed it: the player hears whose code stopped, in the room.
TEST(AmbientTick, AnErrorInThePlayersRoomIsToldInTheGamesLanguage) {
  // The crier calls out a text it never declared: the environment fails it in the hollow.
  static const Database database = loadEditedFixtureDatabase([](nlohmann::json& packages) {
    for (auto& package : packages["packages"]) {
      auto& runtime = package["runtime"];
      // The edit concerns one package; the others load unchanged.
      if (runtime["id"] != "wander_club") continue;
      std::string source = runtime["source"].get<std::string>();
      const std::string declared = "key = 'wander.crier.news'";
      // The crier's source still parses, but the key it now calls out is not among its declared
      // texts, so the failure comes when it speaks and not when it loads. If the fixture no longer
      // held the searched words, find would give npos and replace would throw std::out_of_range,
      // so the edit cannot silently do nothing.
      source.replace(source.find(declared), declared.size(), "key = 'wander.crier.about'");
      // The source was taken out as a copy, so it has to be written back into the package.
      runtime["source"] = source;
    }
  });
  struct Case {
    const char* name;
    const char* room;
    const char* language;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"in the hollow", kHollow, "en", {"Crier Bo: The package code stopped. The session log names the cause."}},
      {"in German",
       kHollow,
       "de",
       {"Ausrufer Bo: Der Paketcode wurde angehalten. Das Sitzungsprotokoll nennt die Ursache."}},
      {"elsewhere", kElsewhere, "en", {}},
  };
  for (const Case& c : cases) {
    AmbientGame player(database, c.language);
    player.placeAt(c.room);
    (void)player.tickAt(1000);
    (void)player.tickAt(2500);  // the duet's second turn
    // The two ticks before used up both turns of the duet, so the error of the crier, which speaks
    // at 8 s, is the one thing left to hear in the hollow.
    EXPECT_EQ(textsOf(player.tickAt(8250)), c.heard) << c.name;
    // The cause is kept with the actor even when the player is elsewhere and hears nothing.
    EXPECT_FALSE(player.actor("wander_crier")->lastError.empty()) << c.name;
  }
}

TEST(AmbientTick, AClockRunningBackResetsTheEnvironment) {
  AmbientGame player;
  (void)player.run(1000, 5000, 4000);
  ASSERT_EQ(player.actor("wander_rambler")->room, kGlade);
  // The clock holds the time of the latest tick. It is what the next tick's time is compared with
  // to notice that time ran back.
  EXPECT_EQ(player.game.findFeature<ScriptFeature>()->environmentClock, 5000);
  (void)player.tickAt(3000);
  EXPECT_EQ(player.game.findFeature<ScriptFeature>()->environmentClock, 3000);
  // Back at its spawn and started again, walking its first step from the new time.
  EXPECT_EQ(player.actor("wander_rambler")->room, kEdge);
  EXPECT_TRUE(player.actor("wander_rambler")->running);
  (void)player.tickAt(6999);
  // The walk counts from the new start: 3000 plus the 4000 ms of a step is 7000, so at 6999 the
  // rambler is still at the edge and one millisecond later it is in the glade.
  EXPECT_EQ(player.actor("wander_rambler")->room, kEdge);
  (void)player.tickAt(7000);
  EXPECT_EQ(player.actor("wander_rambler")->room, kGlade);
}

TEST(AmbientTick, TheClockStopsShortOfOverflowingAnyDelay) {
  AmbientGame player;
  (void)player.tickAt(UINT64_MAX);
  // This is the largest signed 64-bit value, 9223372036854775807, less 3600000 ms. The tick's time
  // is cut to it, so a delay of up to that much can still be added to the clock without
  // overflowing.
  EXPECT_EQ(player.game.findFeature<ScriptFeature>()->environmentClock, 9223372036851175807);
  EXPECT_TRUE(player.actor("wander_rambler")->running);
}

TEST(AmbientTick, WhileARoomServerRunsTheCharactersTheLocalOnesStandStill) {
  struct Case {
    const char* name;
    bool locationSource;
  };
  const Case cases[] = {{"an actor location source", true}, {"a joined room", false}};
  for (const Case& c : cases) {
    AmbientGame player;
    player.placeAt(kGlade);
    (void)player.run(1000, 5000, 4000);
    ASSERT_TRUE(player.actor("wander_rambler")->running) << c.name;
    WorldFeature& world = *player.game.findFeature<WorldFeature>();
    if (c.locationSource) {
      // The source names no actor at all. That one is installed is enough to stop the local
      // characters, whatever it answers.
      world.installActorLocationSource([] { return ActorLocationMap{}; });
    } else {
      roomQuestions(player.game).scriptsServed = [] { return true; };
    }
    for (std::uint64_t now = 5250; now <= 30000; now += 250) {
      // The tick is called directly and not through tickAt, so that anything queued during the
      // whole stretch stays there for the single check after the loop. Within this time the
      // crier's news and the rambler's leaving would have been due.
      EXPECT_FALSE(player.game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(now, 2)) << c.name;
    }
    EXPECT_TRUE(player.game.takeOutputs().empty()) << c.name;
    EXPECT_FALSE(player.actor("wander_rambler")->running) << c.name;
    EXPECT_EQ(player.actor("wander_rambler")->room, kGlade) << c.name;
    // Stopping leaves two marks: the environment no longer counts as started, and it counts as
    // suspended. The first tick after the room server ends turns both around.
    EXPECT_FALSE(world.environmentStarted) << c.name;
    EXPECT_TRUE(world.environmentSuspended) << c.name;

    // Once it ends, the next tick starts over from the spawn.
    world.clearActorLocationSource();
    // An empty function makes the stub give its single-player answer again. Both ways of stopping
    // are undone in each case, since clearing the one that was not used changes nothing.
    roomQuestions(player.game).scriptsServed = nullptr;
    (void)player.tickAt(31000);
    EXPECT_FALSE(world.environmentSuspended) << c.name;
    EXPECT_TRUE(world.environmentStarted) << c.name;
    EXPECT_EQ(player.actor("wander_rambler")->room, kEdge) << c.name;
    EXPECT_TRUE(player.actor("wander_rambler")->running) << c.name;
  }
}

TEST(AmbientTick, OffItsDayTheRamblerIsNotAnnounced) {
  AmbientGame player;
  player.game.featureContext().coreSettings.setWeekdayOverride(3);  // Wednesday: weekday 2, not one of the rambler's
  player.placeAt(kGlade);
  // The same run as in the rambler's announcement test. The crier has no schedule, so hearing the
  // news shows that the ticks worked and that just the rambler is missing.
  const std::vector<std::string> heard = player.run(1000, 21000, 250);
  EXPECT_EQ(heard, (std::vector<std::string>{kCrierNews}));
}

// ---- the room setter ----

TEST(AmbientTick, EveryRoomChangeGoesThroughTheSetter) {
  struct Case {
    const char* name;
    const char* room;
    std::optional<PlayerTravel> travel;
    bool changes;
  };
  const Case cases[] = {
      {"the room the player stands in", kElsewhere, std::nullopt, false},
      {"another room", kGlade, std::nullopt, true},
      {"another room by a crossing", kHollow, PlayerTravel{"surf", 19, "Paddle"}, true},
  };
  for (const Case& c : cases) {
    AmbientGame player;
    // Set beforehand to see what the setter does with it: a real change clears it, while setting
    // the room the player already stands in leaves it alone.
    player.game.feature<WorldFeature>().pendingArrival = kElsewhere;
    std::vector<std::pair<std::string, std::optional<PlayerTravel>>> changes;
    int refreshes = 0;
    test::roomQuestions(player.game).roomChange = [&changes](const std::string& room,
                                                             const std::optional<PlayerTravel>& travel) {
      changes.emplace_back(room, travel);
    };
    test::roomQuestions(player.game).moved = [&refreshes] { ++refreshes; };
    // Goes straight to the core setter, because placeAt has no way to pass how the player
    // travelled.
    player.game.featureContext().core.setCurrentRoom(c.room, c.travel);
    EXPECT_EQ(player.game.state.map, c.room) << c.name;
    // Setting the same room again is no change: the session is neither told of a room nor asked to
    // refresh, or it would announce a move that did not happen.
    EXPECT_EQ(changes.size(), c.changes ? 1u : 0u) << c.name;
    EXPECT_EQ(refreshes, c.changes ? 1 : 0) << c.name;
    EXPECT_EQ(player.game.feature<WorldFeature>().pendingArrival.empty(), c.changes) << c.name;
    if (!changes.empty()) {
      EXPECT_EQ(changes[0].first, c.room) << c.name;
      // The way of travel must reach the session as it was given, and stay empty when there was
      // none.
      EXPECT_EQ(changes[0].second, c.travel) << c.name;
    }
  }
}

TEST(AmbientTick, MovingAwayDropsTheOfferMadeToThePlayer) {
  AmbientGame player;
  player.giveLead();
  (void)player.run(1000, 9000, 4000);
  player.placeAt(kHollow);
  (void)player.run(10000, 19500, 500);
  // A step out and back before the offer falls due: it went with the step.
  player.placeAt(kGlade);
  // The player is back before 20 s, when the first offer would have fallen due. The run then
  // passes that moment, so a battle could start just from the old offer: one made on the return
  // would have its own ten seconds ahead.
  player.placeAt(kHollow);
  (void)player.run(20000, 20500, 500);
  EXPECT_FALSE(player.game.battleRunning());
}

// ---- replays ----

// Scenario: two games with the same seed wait in the glade for two minutes.
// Actions: every 250 ms a tick. End state: both heard the same lines with the same sounds, the rambler among them.
TEST(AmbientTick, ASeededRunReplaysToTheSameTranscript) {
  // Builds its game by hand because AmbientGame offers no way to pass a random source. The
  // generator is declared before the game that draws from it, so it is destroyed after it.
  const auto transcript = [](std::uint32_t seed) {
    MersenneRandom random(seed);
    FixtureGame seeded(sharedFixtureDatabase(), random);
    PlayedGame& game = seeded.played;
    game.localization.setLanguagePreference("en");
    game.newGame();
    (void)game.takeOutputs();
    // The words of this room change are not dropped, so they come out with the first tick's line
    // entries. Both runs have them alike, which leaves the comparison untouched.
    game.setCurrentRoom(kGlade);
    std::vector<std::string> lines;
    for (std::uint64_t now = 1000; now <= 121000; now += 250) {
      game.feature<ScriptEnvironmentSteps>().tickScriptEnvironment(now, 2);
      for (const GameOutput& output : game.takeOutputs()) {
        // The time goes into the line, so two runs that say the same things at different ticks do
        // not count as equal.
        std::string line = std::to_string(now) + " " + output.text;
        for (const std::string& sound : output.sounds) line += " [" + sound + "]";
        lines.push_back(std::move(line));
      }
    }
    return lines;
  };
  const std::vector<std::string> first = transcript(7);
  EXPECT_EQ(first, transcript(7));
  // Two empty transcripts would be equal as well, so the run must contain something known. It is
  // searched for within the line because the time stands before it.
  EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                          [](const std::string& line) { return line.find(kRamblerEnters) != std::string::npos; }));
}

}  // namespace
}  // namespace yorl::test
