// Package actors: world, interactive, text, schedule and arrival audio records, trainer observations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_section_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// One package with a guide, a plain lamp post and a trainer with a team.
Json actorPackage() {
  // Starts from the smallest package and adds what the records need. The compile test reads each
  // detail back, and the refusal table breaks one at a time, so a change here has to be followed
  // in both tests.
  Json package = minimalPackage("harbor");
  Json& declarations = declarationsOf(package);
  // The arrival audio set on the guide below must be declared here first; the refusal table swaps
  // it for "chime", which this list lacks, and expects a refusal.
  declarations["audio"] = Json::array({"bell"});
  Json guide = actorEntry("guide", "guide", "square", true);
  guide["services"] = Json::array({"calendar", "presence", "rest"});
  guide["personal_visibility"] = true;
  guide["arrival_audio"] = "bell";
  // The days are out of order on purpose: the compile test expects "603", which would not show
  // kept order if the list were already sorted. The schedule also depends on the "calendar"
  // service above.
  guide["schedule"] = Json::object({{"weekdays", Json::array({6, 0, 3})}, {"calendar_entry", true}});
  // Adds one key to the texts that actorEntry supplied, so the name and dialogue stay in place.
  // There is no short_description, which lets the test see the dialogue used instead.
  guide["texts"]["badge"] = "terms.item.potion";
  Json lamp = actorEntry("lamp", "object", "market", false);
  // Replaces the whole texts object, leaving a name and no dialogue. That is enough here because
  // the lamp is not interactive; an interactive actor with just a name is refused.
  lamp["texts"] = Json::object({{"name", "host.elder.name"}});
  Json trainer = actorEntry("captain", "trainer", "harbor", true);
  trainer["actor"]["team"] = "25:5";
  // The reverse of the guide: a short description but no dialogue.
  trainer["texts"] = Json::object({{"name", "host.elder.name"}, {"short_description", "host.elder.about"}});
  trainer["services"] = Json::array({"trainer", "party"});
  // The order is part of the fixture: the refusal cases reach the guide at index 0, the lamp at 1
  // and the captain at 2, and the compile test expects the object at world index 1.
  declarations["actors"] = Json::array({guide, lamp, trainer});
  declarations["trainer_observations"] = Json::array({"captain"});
  return package;
}

TEST(PackageActors, CompilesEveryRecord) {
  const auto registry = readSet(packageSet(Json::array({actorPackage()})), testContract());
  // The world list holds the lamp too, while actors() below holds just the two interactive
  // entries. ASSERT is used for sizes and pointers because the lines after it index or dereference
  // them.
  ASSERT_EQ(registry->worldActors().size(), 3u);
  EXPECT_EQ(registry->worldActors()[1].kind, "object");
  ASSERT_EQ(registry->actors().size(), 2u);

  const ActorDeclaration* guide = registry->findActor("guide");
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->room, "square");
  EXPECT_EQ(guide->package, "harbor");
  EXPECT_EQ(guide->name, "host.elder.name");
  EXPECT_EQ(guide->shortDescription, "host.elder.about");  // the dialogue stands in
  EXPECT_EQ(guide->dialogue, "host.elder.about");
  EXPECT_TRUE(guide->personalVisibility);
  EXPECT_TRUE(guide->rest);
  EXPECT_FALSE(guide->commerce || guide->party || guide->trainer || guide->contact);

  const ActorDeclaration* captain = registry->findActor("captain");
  ASSERT_NE(captain, nullptr);
  EXPECT_EQ(captain->shortDescription, "host.elder.about");
  EXPECT_EQ(captain->dialogue, "");
  EXPECT_TRUE(captain->trainer && captain->party);
  EXPECT_EQ(registry->findActor("lamp"), nullptr);  // not interactive

  EXPECT_EQ(registry->actorText("guide", "badge"), "terms.item.potion");
  EXPECT_EQ(registry->actorText("lamp", "name"), "host.elder.name");
  // Text lookup also works for an actor that is not interactive, and a key it did not declare
  // gives an empty string, not a failure.
  EXPECT_EQ(registry->actorText("lamp", "dialogue"), "");
  EXPECT_EQ(registry->arrivalAudio("guide"), "bell");
  EXPECT_EQ(registry->arrivalAudio("lamp"), "");
  // The calendar and presence services are asked for by package id, here because the guide lists
  // both.
  EXPECT_TRUE(registry->usesCalendar("harbor"));
  EXPECT_TRUE(registry->usesPresenceService("harbor"));

  const ScheduleDeclaration* schedule = registry->findSchedule("guide");
  ASSERT_NE(schedule, nullptr);
  // The days become one digit each in declared order: 6, 0, 3 gives "603". Days stop at 6, so the
  // digits need no separator.
  EXPECT_EQ(schedule->weekdays, "603");
  // The schedule object in the fixture has neither a name nor a room; both come from the actor
  // that carries it.
  EXPECT_EQ(schedule->name, "host.elder.name");
  EXPECT_EQ(schedule->room, "square");
  EXPECT_TRUE(schedule->calendarEntry);

  ASSERT_EQ(registry->trainerObservations().size(), 1u);
  EXPECT_EQ(registry->trainerObservations()[0].actor, "captain");
  EXPECT_EQ(registry->trainerObservations()[0].package, "harbor");
  EXPECT_EQ(registry->identityOwner("lamp"), "harbor");
  // An identity that no package owns gives an empty owner.
  EXPECT_EQ(registry->identityOwner("nobody"), "");
}

TEST(PackageActors, Refusals) {
  // The explicit Json& return type matters: without it the lambda would return a copy and the
  // edits would never reach the package under test.
  auto guide = [](Json& packages) -> Json& { return declarationsOf(packages[0])["actors"][0]; };
  auto captain = [](Json& packages) -> Json& { return declarationsOf(packages[0])["actors"][2]; };
  // A case holds a name, an edit and the expected refusal, where an empty text means the set is
  // accepted. Many edits capture the two helpers above by reference, so the table must be run
  // before this test body ends.
  const std::vector<SetCase> cases = {
      {"fixture", [](Json&) {}, ""},
      {"unknown entry member", [&](Json& p) { guide(p)["notes"] = 1; }, "Unsupported package field"},
      {"room of another world", [&](Json& p) { guide(p)["room"] = "moon"; }, "Unknown package actor room"},
      {"kind in upper case", [&](Json& p) { guide(p)["actor"]["kind"] = "NPC"; }, "Unknown package actor kind"},
      {"65 actor members",
       [&](Json& p) {
         // 61 added members and the four already in the entry make 65. The names are unknown too,
         // yet the size refusal is expected, so the count is judged before the names.
         for (int i = 0; i < 61; ++i) guide(p)["actor"]["m" + std::to_string(i)] = 0;
       },
       "Invalid package object"},
      {"65 actors",
       [](Json& p) {
         Json& actors = declarationsOf(p[0])["actors"];
         // 62 extras and the three fixture actors make 65. Numbered ids keep a duplicate identity
         // from being a second fault.
         for (int i = 0; i < 62; ++i) actors.push_back(actorEntry("extra" + std::to_string(i), "npc", "square", false));
       },
       "Invalid package array"},
      {"texts member in another case", [&](Json& p) { guide(p)["texts"]["Name"] = "host.elder.name"; },
       "Unknown actor text field"},
      {"after_dialogue text", [&](Json& p) { guide(p)["texts"]["after_dialogue"] = "host.elder.name"; }, ""},
      {"unknown text key", [&](Json& p) { guide(p)["texts"]["badge"] = "host.nobody"; }, "Unknown actor text"},
      {"texts not an object", [&](Json& p) { guide(p)["texts"] = Json::array(); }, "Invalid package object"},
      {"unknown service", [&](Json& p) { guide(p)["services"].push_back("banking"); }, "Unknown package service"},
      {"service listed twice", [&](Json& p) { guide(p)["services"].push_back("calendar"); },
       "Duplicate package list member"},
      {"17 services",
       [&](Json& p) {
         guide(p)["services"] = Json::array();
         // "s0" to "s16" are no known services either; expecting the array refusal pins the length
         // check ahead of the lookup.
         for (int i = 0; i < 17; ++i) guide(p)["services"].push_back("s" + std::to_string(i));
       },
       "Invalid package array"},
      {"service without interaction",
       [](Json& p) { declarationsOf(p[0])["actors"][1]["services"] = Json::array({"rest"}); },
       "Actor service without interaction"},
      {"personal visibility without interaction",
       [](Json& p) { declarationsOf(p[0])["actors"][1]["personal_visibility"] = true; },
       "Actor service without interaction"},
      {"interaction as text", [&](Json& p) { guide(p)["interaction"] = "yes"; }, "json:"},
      {"interaction without a name", [&](Json& p) { guide(p)["texts"].erase("name"); },
       "Interaction lacks descriptions"},
      {"interaction with only a name",
       [&](Json& p) {
         guide(p)["texts"] = Json::object({{"name", "host.elder.name"}});
       },
       "Interaction lacks descriptions"},
      {"arrival audio below 8.4.0", [](Json& p) { runtimeOf(p[0])["api"] = "8.3.9"; },
       "Arrival audio requires Lua API 8.4.0"},
      {"arrival audio the package did not declare", [&](Json& p) { guide(p)["arrival_audio"] = "chime"; },
       "Arrival audio must be declared package audio"},
      {"trainer service on an npc", [&](Json& p) { guide(p)["services"].push_back("trainer"); },
       "Invalid ordinary trainer service"},
      {"trainer service with contact", [&](Json& p) { captain(p)["services"].push_back("contact"); },
       "Invalid ordinary trainer service"},
      {"trainer service without team", [&](Json& p) { captain(p)["actor"].erase("team"); },
       "Invalid ordinary trainer service"},
      {"schedule without calendar", [&](Json& p) { guide(p)["services"] = Json::array({"rest"}); },
       "Schedule requires calendar interaction"},
      {"day listed twice",
       [&](Json& p) {
         guide(p)["schedule"]["weekdays"] = Json::array({1, 1});
       },
       "Duplicate schedule day"},
      {"eight days",
       [&](Json& p) {
         // With seven valid days an eighth has to repeat one, so 0 comes twice. The length is
         // still what gets reported, not the duplicate.
         guide(p)["schedule"]["weekdays"] = Json::array({0, 1, 2, 3, 4, 5, 6, 0});
       },
       "Invalid package array"},
      {"no day", [&](Json& p) { guide(p)["schedule"]["weekdays"] = Json::array(); }, "Empty schedule"},
      {"day 7", [&](Json& p) { guide(p)["schedule"]["weekdays"] = Json::array({7}); },
       "Package unsigned integer outside bounds"},
      {"calendar entry as number", [&](Json& p) { guide(p)["schedule"]["calendar_entry"] = 1; }, "json:"},
      {"observation of a non-trainer",
       [](Json& p) { declarationsOf(p[0])["trainer_observations"] = Json::array({"guide"}); },
       "Invalid trainer observation"},
      {"observation listed twice",
       [](Json& p) {
         declarationsOf(p[0])["trainer_observations"] = Json::array({"captain", "captain"});
       },
       "Invalid trainer observation"},
      {"observation of another package's trainer",
       [](Json& p) {
         Json other = minimalPackage("ferry");
         Json rival = actorEntry("rival", "trainer", "square", false);
         // With its team the rival is a proper trainer, which leaves its owner, "ferry", as the
         // one thing wrong with the observation.
         rival["actor"]["team"] = "25:5";
         declarationsOf(other)["actors"] = Json::array({rival});
         declarationsOf(p[0])["trainer_observations"] = Json::array({"rival"});
         p.push_back(other);
       },
       "Invalid trainer observation"},
      {"17 observations",
       [](Json& p) { declarationsOf(p[0])["trainer_observations"] = Json(std::vector<Json>(17, "captain")); },
       "Invalid package array"},
  };
  runSetCases(Json::array({actorPackage()}), cases, testContract());
}

}  // namespace
}  // namespace yorl::scriptPackages
