// The texts that follow the story in the small world: room descriptions with their later and timed forms, and why a
// closed story gate is closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "game/world/world_bench.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

// Puts conditional texts on rooms and gates of the small world and checks which one the player
// gets. For a room, the later form wins once its condition holds, then the text for the time of
// day, then the room's own; a missing brief or full text is filled from the other. For a gate, the
// reason depends on which terms of its condition fail. Both fixtures write their records in the
// constructor, and the tests then set the flags and defeated trainers they need.
class RoomTexts : public SmallWorldBench {
 protected:
  RoomTexts() {
    Map& lab = database.maps["lab"];
    lab.description = LocalizedText("Lab brief.");
    lab.longDescription = LocalizedText("Lab full.");
    // The brief text is empty so that the first case can show the fallback staying inside this
    // record: it gives "Lab after full." and not the noon brief.
    database.roomAfter["lab"] = RoomAfter{"flag:lab_done", LocalizedText(""), LocalizedText("Lab after full.")};
    // Morning and day have timed texts, night has none.
    auto& periods = database.timeRooms["lab"];
    periods[0] = TimedRoomDescription{LocalizedText("Lab morning brief."), LocalizedText("Lab morning full.")};
    periods[1] = TimedRoomDescription{LocalizedText("Lab noon brief."), LocalizedText("Lab noon full.")};
    // A room with only its full text.
    database.maps["cave"].description = LocalizedText("");
    database.maps["cave"].longDescription = LocalizedText("Cave full.");
  }
};

TEST_F(RoomTexts, OverrideThenTimedThenOwnDescription) {
  struct Case {
    const char* name;
    bool after;
    int hour;
    const char* room;
    const char* brief;
    const char* full;
  };
  // The override is tried at hour 12 because a noon text exists then and would be heard if the
  // time of day came first.
  const std::vector<Case> cases = {
      {"override holds, brief empty: the full override, never timed", true, 12, "lab", "Lab after full.",
       "Lab after full."},
      {"day period with timed texts", false, 12, "lab", "Lab noon brief.", "Lab noon full."},
      {"morning", false, 5, "lab", "Lab morning brief.", "Lab morning full."},
      {"night has no timed text: own description", false, 22, "lab", "Lab brief.", "Lab full."},
      {"no brief text: the full one", false, 12, "cave", "Cave full.", "Cave full."},
      {"no full text: the brief one", false, 12, "town", "town description.", "town description."},
  };
  for (const Case& c : cases) {
    bench.setHour(c.hour);
    if (c.after) {
      state().flags.insert("lab_done");
    } else {
      // The state is shared by all cases, so the flag from the first one must go again, or the
      // later lab cases would still give the override.
      state().flags.erase("lab_done");
    }
    EXPECT_EQ(world().roomDescription(c.room, true), c.brief) << c.name;
    EXPECT_EQ(world().roomDescription(c.room, false), c.full) << c.name;
  }
}

// The characters stand in different rooms, so a reason has to find them by id beyond one map. The
// elder's step has its own condition, the flag map_found, which is separate from the
// flag:story:elder that a gate asks for.
class StoryGates : public SmallWorldBench {
 protected:
  StoryGates() {
    Actor elder = character("elder", "story", "Elder Rowan");
    elder.dialogue = LocalizedText("Bring me the map first.");
    database.maps["town"].actors.push_back(elder);
    database.maps["route1"].actors.push_back(character("guard_a", "trainer", "Guard Ada"));
    database.maps["cave"].actors.push_back(character("guard_b", "trainer", "Guard Bo"));
    database.maps["meadow"].actors.push_back(character("guard_c", "trainer", "Guard Cy"));
    database.maps["lab"].actors.push_back(character("worker1", "story", "Worker Wim"));
    database.story["elder"] = StoryEntry{"flag:map_found", "", "", 1, false};
  }

  std::string reason(const std::string& condition, const std::string& own = "Closed for now.") {
    return world().storyGateReason(StoryGate{"", condition, LocalizedText(own)});
  }
};

TEST_F(StoryGates, ReasonNamesWhatIsMissing) {
  state().defeated = {"guard_a", "guard_c"};
  const std::string badges = "League guard: You need all eight Badges to enter. You still need to win these battles: ";
  struct Case {
    const char* name;
    const char* condition;
    std::string expected;
  };
  // Guards Ada and Cy are beaten. With three battle terms the missing opponents are named, which
  // leaves Guard Bo; a lone battle term, or a battle mixed with a failing flag, gives the gate's
  // own words instead.
  const std::vector<Case> cases = {
      {"every term holds", "win:guard_a,win:guard_c", ""},
      {"only the second of three battles is missing", "win:guard_a,win:guard_b,win:guard_c", badges + "Guard Bo."},
      {"a single battle term gives the gate's own words", "win:guard_b", "Closed for now."},
      {"battles naming no character", "win:nobody,win:guard_a", badges + "."},
      {"a failing term other than a battle", "win:guard_b,flag:bridge", "Closed for now."},
      {"a closed story step: its character speaks", "flag:story:elder", "Elder Rowan: Bring me the map first."},
      {"a step without a record", "flag:story:stranger", "Closed for now."},
      {"a work area's switch", "flag:story:worker1,flag:power_switch_on",
       "Closed for now. Speak to Worker Wim at lab name once the guard has been defeated. Clearance from this work "
       "area is still missing."},
  };
  for (const Case& c : cases) EXPECT_EQ(reason(c.condition), c.expected) << c.name;
}

TEST_F(StoryGates, AnOpenedStepGivesTheGatesOwnWords) {
  // This flag meets the condition of the elder's step, but flag:story:elder itself is still unset.
  // The gate therefore stays closed, while the elder's request for the map no longer applies.
  state().flags.insert("map_found");
  EXPECT_EQ(reason("flag:story:elder"), "Closed for now.");
  // Without words of its own the gate has no reason, and the way still says it is closed.
  EXPECT_EQ(reason("flag:story:elder", ""), "");
  database.storyGates["forest"].text = LocalizedText("");
  database.storyGates["forest"].condition = "flag:story:elder";
  EXPECT_EQ(world().routeBlockReason(database.maps.at("town"), database.maps.at("forest"),
                                     [](const std::string&, const std::string&) { return false; }),
            "This path is still closed.");
}

TEST_F(StoryGates, RouteBlockReasonQuotesTheStepsCharacter) {
  // The flag map_found is unset here, so the elder's step is still closed and the elder's line
  // takes the place of the gate's own text, "The forest is closed."
  database.storyGates["forest"].condition = "flag:story:elder";
  EXPECT_EQ(world().routeBlockReason(database.maps.at("town"), database.maps.at("forest"),
                                     [](const std::string&, const std::string&) { return false; }),
            "Elder Rowan: Bring me the map first.");
}

}  // namespace
}  // namespace yorl::test
