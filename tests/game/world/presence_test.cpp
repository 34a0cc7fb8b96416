// Who is present: the actor index, phone weekdays and invitations, story steps, location sources, order and names.
#include <gtest/gtest.h>

#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

// The tests build on the cast the constructor puts in the town, partly by position: actors[0] is
// the clerk, actors[1] the caller, and one test erases offsets 2 to 4. Reordering or inserting
// actors therefore breaks tests whose lines name no id.
class Presence : public SmallWorldBench {
 protected:
  Presence() {
    Map& town = database.maps["town"];
    town.actors = {character("clerk", "", "Clerk"), character("caller", "", "Caller"),
                   character("nurse", "healer", "Nurse"), character("scout_report", "story", "Scout"),
                   character("second_nurse", "healer", "Second nurse")};
    // Each digit is a weekday counted from 0, so "024" admits weekdays 0, 2 and 4; the tests that
    // want the caller out of the way set weekday 1.
    database.contacts["caller"].weekdays = "024";
    // The game reads the contacts through its package view, built from the content.
    installOfflinePackageView();
    // The subscript alone does the work: it inserts a default story entry under this key.
    database.story["scout_brief"];
    // Records are keyed by actor id, while the first field says whose presence it is. Both nurses
    // carry "nurse" there and so count as one person; scout_report gets no record, so that its
    // label "Scout" has to serve.
    database.npcObservations["clerk"] = NpcPresence{"clerk", {}, LocalizedText("Clerk Ada")};
    database.npcObservations["nurse"] = NpcPresence{"nurse", {}, LocalizedText("Nurse Bo")};
    database.npcObservations["second_nurse"] = NpcPresence{"nurse", {}, LocalizedText("Nurse Bo")};
    // Indexing comes last, once the actor list is complete; a test that replaces or erases actors
    // indexes again before it asks who is here.
    world().indexActors();
  }

  // Keeps the order in which actorsHere returns the actors, so comparing with this list checks the
  // order as well as who is present.
  std::vector<std::string> here() {
    std::vector<std::string> ids;
    for (const Actor* actor : world().actorsHere()) ids.push_back(actor->id);
    return ids;
  }
};

TEST_F(Presence, PhoneWeekdaysAndInvitations) {
  // This refers into the town's vector: a step added to this test that resizes the vector would
  // leave it dangling.
  const Actor& caller = database.maps["town"].actors[1];
  struct Case {
    std::int32_t weekday;
    bool present;
  };
  for (const Case c : std::vector<Case>{{0, true}, {1, false}, {2, true}, {3, false}, {4, true}, {6, false}}) {
    day.weekday = c.weekday;
    EXPECT_EQ(world().actorAvailable(caller, false), c.present) << "weekday " << c.weekday;
  }
  // The weekday test setting decides, as for every schedule: a real Tuesday set to Wednesday finds the caller.
  day.weekday = 1;
  // The setting uses the same count as day.weekday. Weekday 1 was refused in the table, but the 2
  // set here is in "024", so the caller is there.
  state().flags.insert("weekday_test:2");
  EXPECT_TRUE(world().actorAvailable(caller, false));
  state().flags.erase("weekday_test:2");
  state().flags.insert("weekday_test:3");
  day.weekday = 0;
  // The setting can also take the caller away: the real weekday 0 is in "024", the set weekday 3
  // is not.
  EXPECT_FALSE(world().actorAvailable(caller, false));
  state().flags.erase("weekday_test:3");
  day.weekday = 1;
  // On weekday 1 the schedule refuses the caller, so the invitation alone can let them in. The two
  // expiry values differ by one: 1700000001 still counts and 1700000000 no longer does, which pins
  // the limit exactly.
  state().flags.insert("phone_pending:caller");
  state().flags.insert("phone:expires:caller:1700000001");
  EXPECT_TRUE(world().actorAvailable(caller, false));
  state().flags.erase("phone:expires:caller:1700000001");
  state().flags.insert("phone:expires:caller:1700000000");
  EXPECT_FALSE(world().actorAvailable(caller, false));
  // An empty weekday list means no day, not every day: weekday 0 was admitted under "024" and is
  // refused now. The view is installed again so that the game sees the changed contact.
  database.contacts["caller"].weekdays.clear();
  installOfflinePackageView();
  day.weekday = 0;
  EXPECT_FALSE(world().actorAvailable(caller, false));
}

TEST_F(Presence, OrderStoryStepsAndNames) {
  day.weekday = 1;
  // Healers first in their order, then the rest; the story report waits for its brief.
  EXPECT_EQ(here(), (std::vector<std::string>{"nurse", "second_nurse", "clerk"}));
  // This flag names the story entry made in the constructor and lets scout_report appear, after
  // the clerk, as in the town's list.
  state().flags.insert("story:scout_brief");
  EXPECT_EQ(here(), (std::vector<std::string>{"nurse", "second_nurse", "clerk", "scout_report"}));
  // Two actors of one presence record are named once; an actor without a record is named as the room list shows it.
  EXPECT_EQ(world().presenceText(), " Here: Nurse Bo, Clerk Ada, Scout.");
  // The end offset is exclusive, so nurse, scout_report and second_nurse go. Clerk and caller
  // stay, and weekday 1 keeps the caller out of the text.
  database.maps["town"].actors.erase(database.maps["town"].actors.begin() + 2,
                                     database.maps["town"].actors.begin() + 5);
  world().indexActors();
  EXPECT_EQ(world().presenceText(), " Here: Clerk Ada.");
  state().map = "far";
  // With nobody to name the whole text is empty, without a bare " Here: ".
  EXPECT_EQ(world().presenceText(), "");
  EXPECT_EQ(world().actorHere("clerk", false), nullptr);
  state().map = "town";
  EXPECT_NE(world().actorHere("clerk", false), nullptr);
}

TEST_F(Presence, PeopleAtTheirPostsAreNamedPlacesAndMachinesAreNot) {
  day.weekday = 1;
  // The assignment replaces the constructor's cast. The second argument decides who is named:
  // train, pastime and event are, while atlas, storage, research_station and vending are not.
  database.maps["town"].actors = {
      character("board", "atlas", "Map Board"),          character("box", "storage", "Storage System"),
      character("ferry", "train", "Ferry Mate Onno"),    character("kitchen", "pastime", "Mama"),
      character("keeper", "event", "Keeper Greta"),      character("post", "research_station", "Research Post"),
      character("vending", "vending", "Vending Machine")};
  world().indexActors();
  EXPECT_EQ(world().presenceText(), " Here: Ferry Mate Onno, Mama, Keeper Greta.");
}

TEST_F(Presence, DuplicateActorIdsAreRefused) {
  // The town already has a "clerk", so ids must be unique across rooms and not just within one.
  database.maps["lab"].actors = {character("clerk", "", "Other clerk")};
  EXPECT_THROW(
      {
        try {
          world().indexActors();
        } catch (const std::invalid_argument& error) {
          EXPECT_STREQ(error.what(), "Duplicate actor definition");
          // Rethrown so that the surrounding EXPECT_THROW still sees the exception and can check
          // its type.
          throw;
        }
      },
      std::invalid_argument);
}

TEST_F(Presence, LocationSourceMovesAndHidesActors) {
  day.weekday = 1;
  // Neither an empty function nor a source naming an unknown actor may stay installed: the valid
  // install further down would otherwise fail as a second one does, with logic_error.
  EXPECT_THROW(world().installActorLocationSource({}), std::invalid_argument);
  EXPECT_THROW(world().installActorLocationSource([] {
    return ActorLocationMap{{"ghost", std::nullopt}};
  }),
               std::invalid_argument);
  // A location moves the actor, nullopt hides it, and an actor left out, such as second_nurse,
  // stays where the content puts it.
  ActorLocationMap reported{{"clerk", ActorLocation{"lab"}}, {"nurse", std::nullopt}};
  // Captured by reference, so the later change to `reported` reaches the world without another
  // install.
  world().installActorLocationSource([&reported] { return reported; });
  EXPECT_THROW(world().installActorLocationSource([] { return ActorLocationMap{}; }), std::logic_error);
  EXPECT_EQ(here(), std::vector<std::string>{"second_nurse"});
  EXPECT_EQ(world().actorHere("clerk", false), nullptr);
  state().map = "lab";
  EXPECT_EQ(here(), std::vector<std::string>{"clerk"});
  // A source that later names a room that does not exist empties every room.
  reported["clerk"] = ActorLocation{"atlantis"};
  EXPECT_TRUE(here().empty());
  EXPECT_FALSE(world().actorLocationSnapshot().has_value());
}

TEST_F(Presence, WaitingTrainer) {
  Map& town = database.maps["town"];
  town.actors[0].team = {member()};
  // With a team but battling only when talked to, nobody waits.
  EXPECT_EQ(world().waitingTrainer(town), nullptr);
  town.actors[0].trainerOptions.automatic = true;
  EXPECT_EQ(world().waitingTrainer(town), &town.actors[0]);
  state().defeated.insert("clerk");
  EXPECT_EQ(world().waitingTrainer(town), nullptr);
  // Defeats are cleared first, so that the empty party alone accounts for the null result.
  state().defeated.clear();
  state().party.clear();
  EXPECT_EQ(world().waitingTrainer(town), nullptr);
}

TEST_F(Presence, ChimesOutsideSettlements) {
  day.weekday = 1;
  Map& forest = database.maps["forest"];
  forest.areaKind = "wild";
  forest.weatherArea = "woods";
  forest.actors = {character("walker", "", "Walker"), character("walker_two", "", "Walker two"),
                   character("machine", "vending", "Machine")};
  Actor trainer = character("camper", "", "Camper");
  trainer.team = {member()};
  forest.actors.push_back(trainer);
  world().indexActors();
  // The cue depends on the room passed in: the same walker is silent for the town and chimes for
  // the wild forest. The vending machine and the camper with a team stay silent even there.
  EXPECT_EQ(world().presenceCue(forest.actors[0], "town"), "");
  EXPECT_EQ(world().presenceCue(forest.actors[0], "forest"), "field.presence");
  EXPECT_EQ(world().presenceCue(forest.actors[2], "forest"), "");
  EXPECT_EQ(world().presenceCue(forest.actors[3], "forest"), "");
  state().map = "forest";
  GameOutput output;
  world().addPresenceChimes(output);
  // Two walkers qualify, yet the output gets a single sound.
  EXPECT_EQ(output.sounds, std::vector<std::string>{"field.presence"});
  state().flags.insert("option:no_wild_person_chime");
  GameOutput quiet;
  world().addPresenceChimes(quiet);
  EXPECT_TRUE(quiet.sounds.empty());
}

TEST_F(Presence, OtherPlayersChimeAtMostEveryTwoMinutes) {
  state().map = "lab";
  // No value means the room is not settled yet, which differs from a settled list without players.
  // The source captures this by reference, so assigning it changes the next answer.
  std::optional<std::vector<RoomMenuEntry>> players;
  world().presenceSource = [&players] { return players; };
  EXPECT_FALSE(world().otherPlayersHere());
  // While the session has not settled the room, nobody is named.
  EXPECT_EQ(world().presenceText(), "");
  RoomMenuEntry visitor;
  visitor.id = "p1";
  visitor.label = LocalizedText("Robin");
  players = std::vector<RoomMenuEntry>{visitor};
  EXPECT_TRUE(world().otherPlayersHere());
  EXPECT_EQ(world().presenceText(), " Here: Robin.");
  GameOutput first;
  world().addPresenceChimes(first);
  EXPECT_EQ(first.sounds, std::vector<std::string>{"field.presence"});
  // A fresh output stays silent too, so the world itself remembers the last chime; nothing moves
  // the clock between the two calls.
  GameOutput again;
  world().addPresenceChimes(again);
  EXPECT_TRUE(again.sounds.empty());
}

}  // namespace
}  // namespace yorl::test
