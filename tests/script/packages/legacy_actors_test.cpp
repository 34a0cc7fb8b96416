// The world record of a package actor: one row per rule, in a square 10 wide and 5 high.
#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"
#include "script/packages/legacy_actors.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// Feeds single actors to readLegacyActorWorkflow and checks either the refusal text or the record
// left in the registry. The default input is the smallest one that is accepted, so a row needs to
// state only its difference. Kind and room travel as arguments beside two Json objects, the actor
// itself and its entry with position, interaction and trainer options. A registry under
// construction is made anew for each input, while the host contract is only read.
struct ActorInput {
  // Passed apart from the "kind" inside the actor object. Rows that set this one to trainer leave
  // the inner value at npc, and the record takes its kind from here.
  std::string kind = "npc";
  std::string room = "square";
  // The coordinates have no default in the reader: a row that erases x ends in a missing key
  // error.
  Json actor = Json::object({{"id", "sailor"}, {"kind", "npc"}, {"x", 3}, {"y", 2}});
  // May stay empty, in which case the position is 0 and no trainer options apply.
  Json entry = Json::object();
};

// Runs the reader on the caller's registry and returns the refusal text, or an empty text on
// success. The caller can then look at the registry in both cases. The id argument is fixed to
// sailor, whatever the actor object says.
std::string readRefusal(RegistryUnderConstruction& building, const ActorInput& input,
                        const PackageHostContract& contract) {
  return refusalOf([&] {
    readLegacyActorWorkflow(*building.registry, building.text("sailor"), building.text(input.room), input.kind,
                            input.actor, input.entry, contract);
  });
}

TEST(LegacyActors, DefaultsOfAMinimalActor) {
  const auto contract = testContract();
  RegistryUnderConstruction building;
  // Asserted, together with the count below, because the record is then taken by index.
  ASSERT_EQ(readRefusal(building, ActorInput{}, contract), "");
  ASSERT_EQ(building.registry->worldActors().size(), 1u);
  const LegacyActorRecord& record = building.registry->worldActors()[0];
  EXPECT_EQ(record.id, "sailor");
  EXPECT_EQ(record.room, "square");
  EXPECT_EQ(record.kind, "npc");
  // From here on come values that the input doesn't state, apart from x and y.
  EXPECT_EQ(record.position, 0);
  EXPECT_EQ(record.x, 3);
  EXPECT_EQ(record.y, 2);
  EXPECT_EQ(record.reward, 0);
  EXPECT_EQ(record.requiredItem, "");
  EXPECT_EQ(record.giftItem, "");
  EXPECT_EQ(record.badge, "");
  EXPECT_TRUE(record.team.empty());
  EXPECT_FALSE(record.automatic);
  EXPECT_FALSE(record.trainedAi);
  // The one switch that is on by default. The automatic and trained AI switches start off, so a
  // reader that treated all missing options as false would fail here.
  EXPECT_TRUE(record.rematch);
  EXPECT_EQ(record.encounterMusic, "");
  EXPECT_EQ(record.battleMusic, "");
}

TEST(LegacyActors, Rules) {
  struct Case {
    const char* name;
    std::function<void(ActorInput&)> change;
    std::string refusal;
  };
  // Turns the minimal actor into an interactive trainer with a valid team. Rows about options call
  // it first, so that they get past the check for an interactive trainer and reach the option
  // under test.
  auto trainer = [](ActorInput& a) {
    a.kind = "trainer";
    a.actor["team"] = "25:5";
    a.entry["interaction"] = true;
  };
  const Case cases[] = {
      {"empty workflow texts",
       [](ActorInput& a) {
         // The three workflow fields are known but accepted only when empty, so an empty text
         // counts the same as a missing field.
         a.actor["automatic"] = "";
         a.actor["alternatives"] = "";
         a.actor["after_dialogue"] = "";
       },
       ""},
      {"automatic workflow", [](ActorInput& a) { a.actor["automatic"] = "walk"; }, "Unsupported legacy actor workflow"},
      {"alternatives workflow", [](ActorInput& a) { a.actor["alternatives"] = "x"; },
       "Unsupported legacy actor workflow"},
      {"after dialogue workflow", [](ActorInput& a) { a.actor["after_dialogue"] = "x"; },
       "Unsupported legacy actor workflow"},
      {"workflow not a text", [](ActorInput& a) { a.actor["automatic"] = false; }, "Expected package text"},
      {"unknown actor field", [](ActorInput& a) { a.actor["speed"] = 1; }, "Unsupported package field"},
      {"actor not an object", [](ActorInput& a) { a.actor = Json::array(); }, "Invalid package object"},
      {"last column and row",
       [](ActorInput& a) {
         // Coordinates start at 0, so a room of 10 by 5 ends at column 9 and row 4. The next two
         // rows step to 10 and 5 and are outside. An x of 1025 gives a different message because
         // the general number range is checked before the room.
         a.actor["x"] = 9;
         a.actor["y"] = 4;
       },
       ""},
      {"x at the width", [](ActorInput& a) { a.actor["x"] = 10; }, "Actor outside host room bounds"},
      {"y at the height", [](ActorInput& a) { a.actor["y"] = 5; }, "Actor outside host room bounds"},
      {"x of 1025", [](ActorInput& a) { a.actor["x"] = 1025; }, "Package unsigned integer outside bounds"},
      {"negative y", [](ActorInput& a) { a.actor["y"] = -1; }, "Package integer outside bounds"},
      {"missing x", [](ActorInput& a) { a.actor.erase("x"); },
       "json: [json.exception.out_of_range.403] key 'x' not found"},
      {"room without bounds", [](ActorInput& a) { a.room = "cellar"; }, "Actor outside host room bounds"},
      {"reward 999999", [](ActorInput& a) { a.actor["reward"] = 999999; }, ""},
      {"reward 1000000", [](ActorInput& a) { a.actor["reward"] = 1000000; }, "Package unsigned integer outside bounds"},
      {"position 256", [](ActorInput& a) { a.entry["position"] = 256; }, ""},
      {"position 257", [](ActorInput& a) { a.entry["position"] = 257; }, "Package unsigned integer outside bounds"},
      {"known required item", [](ActorInput& a) { a.actor["required_item"] = "potion"; }, ""},
      {"unknown required item", [](ActorInput& a) { a.actor["required_item"] = "rare_candy"; }, "Unknown actor item"},
      {"unknown gift item", [](ActorInput& a) { a.actor["gift_item"] = "rare_candy"; }, "Unknown actor item"},
      {"empty items",
       [](ActorInput& a) {
         // An empty text stands for no item and isn't looked up in the host's items.
         a.actor["required_item"] = "";
         a.actor["gift_item"] = "";
       },
       ""},
      {"item of 65 bytes", [](ActorInput& a) { a.actor["gift_item"] = std::string(65, 'i'); }, "Invalid package text"},
      {"badge of 256 bytes", [](ActorInput& a) { a.actor["badge"] = std::string(256, 'b'); }, ""},
      {"badge of 257 bytes", [](ActorInput& a) { a.actor["badge"] = std::string(257, 'b'); }, "Invalid package text"},
      {"team with an unknown species", [](ActorInput& a) { a.actor["team"] = "26:5"; }, "Unknown trainer team species"},
      {"team as an array", [](ActorInput& a) { a.actor["team"] = Json::array(); }, "Expected package text"},
      {"trainer options on an interactive trainer",
       [&](ActorInput& a) {
         trainer(a);
         // The music has to be known to the host, as battle_theme is. The lullaby row below shows
         // the refusal.
         a.entry["trainer_options"] = Json::object({{"ai", "trained"}, {"battle_music", "battle_theme"}});
       },
       ""},
      {"trainer options without interaction",
       [&](ActorInput& a) {
         trainer(a);
         a.entry.erase("interaction");
         // An empty options object is enough for the refusal: the rule looks at whether the member
         // is there, not at what it holds.
         a.entry["trainer_options"] = Json::object();
       },
       "Trainer options require interactive trainer"},
      {"trainer options on a guide",
       [](ActorInput& a) {
         a.kind = "guide";
         // Interaction is on here, so the kind alone causes the refusal. Both conditions have to
         // hold, trainer and interactive.
         a.entry["interaction"] = true;
         a.entry["trainer_options"] = Json::object();
       },
       "Trainer options require interactive trainer"},
      {"interaction not a boolean",
       [&](ActorInput& a) {
         trainer(a);
         // A text isn't converted to a boolean. The type error of the Json library comes through
         // as the refusal.
         a.entry["interaction"] = "yes";
         a.entry["trainer_options"] = Json::object();
       },
       "json: [json.exception.type_error.302] type must be boolean, but is string"},
      {"AI spelled with a capital",
       [&](ActorInput& a) {
         trainer(a);
         // The policy name is compared with case, so only the lower-case spelling in the earlier
         // row is accepted.
         a.entry["trainer_options"] = Json::object({{"ai", "Trained"}});
       },
       "Invalid trainer AI policy"},
      {"unknown music",
       [&](ActorInput& a) {
         trainer(a);
         a.entry["trainer_options"] = Json::object({{"encounter_music", "lullaby"}});
       },
       "Unknown trainer music"},
      {"unknown option",
       [&](ActorInput& a) {
         trainer(a);
         a.entry["trainer_options"] = Json::object({{"difficulty", 3}});
       },
       "Unsupported package field"},
      {"rematch not a boolean",
       [&](ActorInput& a) {
         trainer(a);
         // The number 0 isn't taken as false either.
         a.entry["trainer_options"] = Json::object({{"rematch", 0}});
       },
       "json: [json.exception.type_error.302] type must be boolean, but is number"},
      {"script object with a team",
       [](ActorInput& a) {
         a.kind = "script_object";
         // The same team is accepted for a trainer, so it is the kind that forbids it. A reward of
         // 1 is refused likewise, while the default reward 0 and an empty team pass.
         a.actor["team"] = "25:5";
       },
       "Script object has combat data"},
      {"script object with a reward",
       [](ActorInput& a) {
         a.kind = "script_object";
         a.actor["reward"] = 1;
       },
       "Script object has combat data"},
      {"script object without combat data", [](ActorInput& a) { a.kind = "script_object"; }, ""},
  };
  const auto contract = testContract();
  for (const auto& c : cases) {
    // Needed per row, because a record added by an accepted row would spoil the count checked
    // below.
    RegistryUnderConstruction building;
    ActorInput input;
    c.change(input);
    const std::string refusal = readRefusal(building, input, contract);
    EXPECT_EQ(refusal, c.refusal) << c.name;
    // A refused actor must leave no record behind, so the reader has to finish its checks before
    // it adds one. The count follows the actual refusal, so a wrong message doesn't cause a second
    // failure here.
    EXPECT_EQ(building.registry->worldActors().size(), refusal.empty() ? 1u : 0u) << c.name;
  }
}

TEST(LegacyActors, TrainerRecord) {
  const auto contract = testContract();
  RegistryUnderConstruction building;
  ActorInput input;
  input.kind = "trainer";
  // Entries are split at the comma, and the number before the colon is the species, so the second
  // entry has species 133.
  input.actor["team"] = "25:12,133:14";
  input.actor["reward"] = 480;
  input.actor["badge"] = "harbor_badge";
  // Each option differs from its default, except for the battle music, which is left out on
  // purpose to be checked below.
  input.entry = Json::object(
      {{"interaction", true},
       {"position", 2},
       {"trainer_options",
        Json::object(
            {{"automatic", true}, {"ai", "trained"}, {"rematch", false}, {"encounter_music", "battle_theme"}})}});
  ASSERT_EQ(readRefusal(building, input, contract), "");
  const LegacyActorRecord& record = building.registry->worldActors()[0];
  EXPECT_EQ(record.kind, "trainer");
  EXPECT_EQ(record.position, 2);
  EXPECT_EQ(record.reward, 480);
  EXPECT_EQ(record.badge, "harbor_badge");
  ASSERT_EQ(record.team.size(), 2u);
  EXPECT_EQ(record.team[1].species, 133);
  EXPECT_TRUE(record.automatic);
  EXPECT_TRUE(record.trainedAi);
  EXPECT_FALSE(record.rematch);
  EXPECT_EQ(record.encounterMusic, "battle_theme");
  // Setting the encounter music doesn't fill in the battle music; each stays empty unless given.
  EXPECT_EQ(record.battleMusic, "");
  // Compares addresses, so the lookup has to return the stored record itself and not an equal
  // copy.
  EXPECT_EQ(building.registry->findWorldActor("sailor"), &record);
}

}  // namespace
}  // namespace yorl::scriptPackages
