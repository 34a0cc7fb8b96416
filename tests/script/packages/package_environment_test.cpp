// World listeners and environment actors: what a package declares for the shared environment, read
// through the whole package set reader so that linking checks the result too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_section_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// The array under "forms" holds alternative wordings of one text. Each form is checked for
// placeholders on its own, so a second form without the placeholder is enough to have a set
// refused.
Json message(std::initializer_list<std::string> forms) {
  return Json::object({{"forms", Json(std::vector<std::string>(forms))}});
}

// Both languages get the same keys and the same wording, so their placeholders agree until a case
// changes one of them. harbor.crier has no placeholder because it serves as a speaker, and a
// speaker with parameters is refused. Both forms of harbor.welcome carry {player}, which is the
// one parameter the listener declares for it.
Json harborCatalog(std::string_view language) {
  Json messages = Json::object({{"harbor.crier", message({"The harbor crier"})},
                                {"harbor.welcome", message({"Welcome, {player}!", "Welcome back, {player}!"})},
                                {"harbor.wave", message({"{name} waves."})},
                                {"harbor.sing", message({"A sea song."})}});
  return Json::object({{"domain", "script-harbor"}, {"language", language}, {"messages", messages}});
}

// No sample is set here. A turn without one is valid and compiles to an empty sample, and a caller
// that wants a sound adds the member afterwards.
Json turn(std::string_view speaker, std::string_view observation, int delay) {
  return Json::object({{"speaker", speaker}, {"observation", observation}, {"delay_ms", delay}});
}

// A sailor who roams square and market, a fisher in the square, a keeper with scenes in the harbor, and
// a crier that greets every player who joins.
Json environmentPackage() {
  Json package = minimalPackage("harbor");
  runtimeOf(package)["catalogs"] = Json::object({{"de", harborCatalog("de")}, {"en", harborCatalog("en")}});
  Json& declarations = declarationsOf(package);
  // A package with world events must have this capability. Without it the greeter below is refused
  // before anything else about it matters.
  declarations["capabilities"] = Json::array({"general_chat"});
  // A turn's sample must be named here. The sailor's wave uses "bell", while a sample such as
  // "chime" is refused as undeclared.
  declarations["audio"] = Json::array({"bell"});
  declarations["actors"] =
      Json::array({actorEntry("sailor", "npc", "square", true), actorEntry("fisher", "trainer", "square", true),
                   actorEntry("keeper", "npc", "harbor", true)});
  // The same two observations serve the sailor and the keeper. A scene turn names an observation
  // by its id, and compiling replaces that with the text key: "wave" ends up as "harbor.wave" in
  // the compiled turn.
  const Json observations = Json::array(
      {Json::object({{"id", "wave"}, {"key", "harbor.wave"}}), Json::object({{"id", "sing"}, {"key", "harbor.sing"}})});
  // The fisher has no record here although it speaks in the sailor's scene. Its turn is resolved
  // through the observations of the scene's owner, so "sing" has to be declared by the sailor.
  declarations["npc_presence"] =
      Json::object({{"sailor", Json::object({{"identity", "sailor"}, {"observations", observations}})},
                    {"keeper", Json::object({{"identity", "keeper"}, {"observations", observations}})}});
  // Each key under "messages" names a catalog text and its array lists the parameters that the
  // text takes. The list must match the placeholders of every form in every language: ["player"]
  // fits "Welcome, {player}!" but not "Welcome, {player} of {town}!".
  declarations["world_events"] =
      Json::array({Json::object({{"id", "harbor_greeter"},
                                 {"event", "player_joined"},
                                 {"speaker", "harbor.crier"},
                                 {"messages", Json::object({{"harbor.welcome", Json::array({"player"})}})}})});
  Json sailor = Json::object();
  sailor["actor"] = "sailor";
  sailor["module"] = "harbor";
  sailor["area"] = Json::array({"square", "market"});
  // The spawn must lie inside the area, and linking also requires it to be the room where the
  // actor entry places the sailor. Moving one without the other gets the package refused.
  sailor["spawn"] = "square";
  sailor["behavior"] = "roaming";
  // Remarks may use the host's texts as well as the package's own. harbor.wave takes the parameter
  // "name", and host.elder.about takes none, hence its empty array.
  sailor["remarks"] = Json::object({{"harbor.wave", Json::array({"name"})}, {"host.elder.about", Json::array()}});
  // 1000 is the shortest delay accepted, and the fisher's 2000 below is the longest. The refusal
  // cases step just outside with 999 and 2001.
  Json wave = turn("sailor", "wave", 1000);
  wave["sample"] = "bell";
  // A scene is a positional array: room, owning actor, scene id, speakers, turns. The refusal
  // cases edit it by these positions, so index 4 must stay the turns.
  sailor["scenes"] = Json::array({Json::array({"square", "sailor", "chat", Json::array({"sailor", "fisher"}),
                                               Json::array({wave, turn("fisher", "sing", 2000)})})});
  // An encounter is accepted only together with participant arrivals and on a roaming actor.
  // Removing this line would make the encounter below invalid.
  sailor["participant_arrivals"] = true;
  sailor["encounter"] = Json::object({{"species", 25}, {"min_level", 3}, {"max_level", 5}});
  sailor["remark_domain"] = Json::array({"anything"});
  Json keeper = Json::object();
  keeper["actor"] = "keeper";
  keeper["module"] = "harbor";
  keeper["area"] = Json::array({"harbor"});
  keeper["spawn"] = "harbor";
  // A stationary actor needs an area of exactly one room, and that room must be stable. The harbor
  // is such a room, and for the same reason the sailor may not roam into it.
  keeper["behavior"] = "stationary_scenes";
  keeper["remarks"] = Json::object();
  keeper["scenes"] = Json::array({Json::array(
      {"harbor", "keeper", "dusk", Json::array({"keeper"}), Json::array({turn("keeper", "sing", 1500)})})});
  // The refusal cases reach the sailor as entry 0 and the keeper as entry 1, so this order must
  // hold.
  runtimeOf(package)["environment"] = Json::array({sailor, keeper});
  return package;
}

// Follows the fixture's values from the JSON into the compiled records. The ASSERT lines guard the
// pointers and sizes that later lines dereference or index, so a missing record ends the test
// instead of crashing it.
TEST(PackageEnvironment, CompilesListenersAndActors) {
  const auto registry = readSet(packageSet(Json::array({environmentPackage()})), testContract());
  const WorldListenerDeclaration* greeter = registry->findWorldListener("harbor_greeter");
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(greeter->package, "harbor");
  EXPECT_EQ(greeter->event, "player_joined");
  EXPECT_EQ(greeter->speaker, "harbor.crier");
  ASSERT_EQ(greeter->messages.size(), 1u);
  EXPECT_EQ(greeter->messages[0].key, "harbor.welcome");
  ASSERT_EQ(greeter->messages[0].parameters.size(), 1u);
  EXPECT_EQ(greeter->messages[0].parameters[0], "player");
  // The lookup answers for listener ids as well as for environment actors. The fisher is an actor
  // of the package but has no environment entry, so its answer is the empty string.
  EXPECT_EQ(registry->speakerPackage("harbor_greeter"), "harbor");
  EXPECT_EQ(registry->speakerPackage("sailor"), "harbor");
  EXPECT_EQ(registry->speakerPackage("fisher"), "");

  const EnvironmentActorDeclaration* sailor = registry->findEnvironmentActor("sailor");
  ASSERT_NE(sailor, nullptr);
  EXPECT_EQ(sailor->package, "harbor");
  EXPECT_EQ(sailor->spawn, "square");
  // The declaration named the module "harbor", and the compiled record holds that module's source
  // text instead of its name. The projection at the end of this test has the source removed and
  // gets an empty text here.
  EXPECT_EQ(sailor->moduleSource, "return {}");
  // The compiled area keeps the declared order. It is copied into a vector of views so that it can
  // be compared as a whole.
  EXPECT_EQ(std::vector<std::string_view>(sailor->area.begin(), sailor->area.end()),
            (std::vector<std::string_view>{"square", "market"}));
  EXPECT_EQ(sailor->stationary, 0);
  EXPECT_TRUE(sailor->generalChat);
  EXPECT_TRUE(sailor->participantArrivals);
  EXPECT_EQ(sailor->encounterSpecies, 25);
  EXPECT_EQ(sailor->encounterMinLevel, 3);
  EXPECT_EQ(sailor->encounterMaxLevel, 5);
  ASSERT_EQ(sailor->remarks.size(), 2u);
  EXPECT_EQ(sailor->remarks[0].key, "harbor.wave");
  EXPECT_EQ(sailor->remarks[0].parameters[0], "name");

  const EnvironmentSceneDeclaration* chat = registry->findEnvironmentScene("sailor", "chat");
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->room, "square");
  EXPECT_EQ(chat->actor, "sailor");
  ASSERT_EQ(chat->turns.size(), 2u);
  EXPECT_EQ(chat->turns[0].speaker, "sailor");
  EXPECT_EQ(chat->turns[0].text, "harbor.wave");  // the observation's text key
  EXPECT_EQ(chat->turns[0].delayMs, 1000);
  EXPECT_EQ(chat->turns[0].sample, "bell");
  EXPECT_EQ(chat->turns[1].sample, "");
  // A scene is found by actor and id together. "chat" belongs to the sailor and the keeper's scene
  // is "dusk", so this pair finds nothing.
  EXPECT_EQ(registry->findEnvironmentScene("keeper", "chat"), nullptr);

  const EnvironmentActorDeclaration* keeper = registry->findEnvironmentActor("keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->stationary, 1);
  // Species 0 stands for an actor without an encounter, as the keeper declares none.
  EXPECT_EQ(keeper->encounterSpecies, 0);
  // Linking gave every character standing in an environment actor's area its environment identity.
  EXPECT_EQ(registry->environmentIdentities().size(), 3u);
  // The fisher is no environment actor itself. It counts because it stands in the square, which is
  // in the sailor's area, and its identity records that room. The sailor and the keeper make up
  // the other two of the three.
  ASSERT_NE(registry->findEnvironmentIdentity("fisher"), nullptr);
  EXPECT_EQ(registry->findEnvironmentIdentity("fisher")->room, "square");
  // In a client projection the module source is not there.
  Json projected = environmentPackage();
  // The source is erased together with the switch to the client representation in the call below.
  // The rest of the declarations stay, so the sailor can still be found.
  runtimeOf(projected).erase("source");
  const auto projection =
      readSet(packageSet(Json::array({projected})), testContract(), PackageRepresentation::clientProjection);
  EXPECT_EQ(projection->findEnvironmentActor("sailor")->moduleSource, "");
}

// Each case names one change to the fixture and the refusal it must cause, and an empty refusal
// means that the set is accepted. The first case changes nothing, which shows that the other
// refusals come from their own change.
TEST(PackageEnvironment, Refusals) {
  // These helpers take the package array and return a reference into it. The explicit return type
  // matters: with a plain deduced type each would return a copy, and a case would change that copy
  // and leave the set untouched.
  auto declarations = [](Json& p) -> Json& { return declarationsOf(p[0]); };
  auto listener = [&](Json& p) -> Json& { return declarations(p)["world_events"][0]; };
  auto sailor = [](Json& p) -> Json& { return runtimeOf(p[0])["environment"][0]; };
  auto keeper = [](Json& p) -> Json& { return runtimeOf(p[0])["environment"][1]; };
  auto chatTurns = [&](Json& p) -> Json& { return sailor(p)["scenes"][0][4]; };
  auto catalogs = [](Json& p) -> Json& { return runtimeOf(p[0])["catalogs"]; };
  // Builds a further package with the given number of listeners. For "ferry" and 2 their ids are
  // ferry0 and ferry1, both spoken by ferry.crier from its own catalog. With 0 the package
  // contributes its catalog text and an empty event list.
  auto listenerPackage = [](std::string_view id, int listeners) {
    Json package = minimalPackage(id);
    declarationsOf(package)["capabilities"] = Json::array({"general_chat"});
    declarationsOf(package)["text_dependencies"] = Json::array({"harbor.crier"});
    runtimeOf(package)["catalogs"] = Json::object(
        {{"en", Json::object({{"domain", "script-" + std::string(id)},
                              {"language", "en"},
                              {"messages", Json::object({{std::string(id) + ".crier", message({"Crier"})}})}})}});
    Json events = Json::array();
    for (int i = 0; i < listeners; ++i) {
      events.push_back(Json::object({{"id", std::string(id) + std::to_string(i)},
                                     {"event", "player_joined"},
                                     {"speaker", std::string(id) + ".crier"},
                                     {"messages", Json::object()}}));
    }
    declarationsOf(package)["world_events"] = events;
    return package;
  };
  const std::vector<SetCase> cases = {
      {"fixture", [](Json&) {}, ""},
      // World listeners.
      {"world events without general_chat", [&](Json& p) { declarations(p).erase("capabilities"); },
       "World events require general_chat"},
      {"another event", [&](Json& p) { listener(p)["event"] = "player_left"; }, "Invalid world event or speaker"},
      {"speaker only the host knows", [&](Json& p) { listener(p)["speaker"] = "host.elder.name"; },
       "Invalid world event or speaker"},
      {"listener named like an actor", [&](Json& p) { listener(p)["id"] = "fisher"; },
       "Duplicate world event identity"},
      {"listener named like a host base actor", [&](Json& p) { listener(p)["id"] = "elder"; },
       "Duplicate world event identity"},
      {"listener id twice", [&](Json& p) { declarations(p)["world_events"].push_back(listener(p)); },
       "Duplicate world event identity"},
      {"unknown message", [&](Json& p) { listener(p)["messages"]["harbor.gone"] = Json::array(); },
       "Unknown world event message"},
      {"17 messages",
       [&](Json& p) {
         // These sixteen join harbor.welcome to make seventeen. The keys m0 to m15 are in no
         // catalog, yet the expected refusal is about the size of the object, so the size is
         // checked before the keys are looked up.
         for (int i = 0; i < 16; ++i) listener(p)["messages"]["m" + std::to_string(i)] = Json::array();
       },
       "Invalid package object"},
      {"speaker from another package's catalog",
       [&](Json& p) {
         // The ferry joins the set so that ferry.crier is a known text. What is refused is then
         // its owner and not a missing key.
         p.push_back(listenerPackage("ferry", 0));
         listener(p)["speaker"] = "ferry.crier";
       },
       "World speaker must belong to its package"},
      {"speaker with a placeholder",
       [&](Json& p) { catalogs(p)["en"]["messages"]["harbor.crier"] = message({"Crier {name}"}); },
       "World speaker cannot have parameters"},
      {"message from another package's catalog",
       [&](Json& p) {
         p.push_back(listenerPackage("ferry", 0));
         listener(p)["messages"]["ferry.crier"] = Json::array();
       },
       "World message must belong to its package"},
      {"one form without the placeholder",
       [&](Json& p) {
         // Only the German catalog changes, and only its second form lacks {player}. The refusal
         // shows that neither a correct first form nor a correct English text makes up for it.
         catalogs(p)["de"]["messages"]["harbor.welcome"] = message({"Willkommen, {player}!", "Hallo!"});
       },
       "World message parameters differ"},
      {"a second placeholder",
       [&](Json& p) { catalogs(p)["en"]["messages"]["harbor.welcome"] = message({"Welcome, {player} of {town}!"}); },
       "World message parameters differ"},
      {"sixteen listeners over three packages",
       [&](Json& p) {
         // The greeter of the harbor counts too: 1 + 8 + 7 = 16, the most that a set may hold. The
         // eight in the ferry are also the most for one package, as nine are refused.
         p.push_back(listenerPackage("ferry", 8));
         p.push_back(listenerPackage("pier", 7));
       },
       ""},
      {"a seventeenth listener",
       [&](Json& p) {
         // One more package with a single listener gives 1 + 8 + 7 + 1 = 17. No package is over
         // its own limit, so the refusal comes from the count over the whole set.
         p.push_back(listenerPackage("ferry", 8));
         p.push_back(listenerPackage("pier", 7));
         p.push_back(listenerPackage("dock", 1));
       },
       "World listener limit exceeded"},
      {"nine world events in one package",
       [&](Json& p) { declarations(p)["world_events"] = Json(std::vector<Json>(9, Json::object())); },
       "Invalid package array"},
      // Environment actors.
      {"actor of no package", [&](Json& p) { sailor(p)["actor"] = "ghost"; }, "Invalid environment owner"},
      {"module of another package", [&](Json& p) { sailor(p)["module"] = "ferry"; }, "Invalid environment owner"},
      {"actor placed twice", [&](Json& p) { runtimeOf(p[0])["environment"].push_back(sailor(p)); },
       "Invalid environment owner"},
      {"spawn outside the area", [&](Json& p) { sailor(p)["spawn"] = "harbor"; }, "Invalid environment spawn"},
      {"unknown area room", [&](Json& p) { sailor(p)["area"].push_back("moon"); }, "Unknown environment room"},
      {"roaming into a stable room", [&](Json& p) { sailor(p)["area"].push_back("harbor"); },
       "Roaming room is not ordinary ground"},
      {"stationary actor over two rooms",
       [&](Json& p) {
         // The spawn stays in the harbor, which is still in the area, so the spawn check passes
         // and the number of rooms is what fails.
         keeper(p)["area"] = Json::array({"harbor", "market"});
       },
       "Unstable stationary room"},
      {"stationary in ordinary ground",
       [&](Json& p) {
         // Area and spawn move together. With the area alone changed, the harbor spawn would lie
         // outside it, and the spawn would be refused in place of the room.
         keeper(p)["area"] = Json::array({"market"});
         keeper(p)["spawn"] = "market";
       },
       "Unstable stationary room"},
      {"unknown behavior over two rooms reports the room",
       [&](Json& p) {
         // Two things are wrong on purpose, to fix the order of the checks: the room is reported
         // before the behavior's name. In the next case the area is still valid, so there the
         // unknown behavior itself is reported.
         keeper(p)["area"] = Json::array({"harbor", "market"});
         keeper(p)["behavior"] = "wandering";
       },
       "Unstable stationary room"},
      {"unknown behavior", [&](Json& p) { keeper(p)["behavior"] = "Roaming"; }, "Unknown environment behavior"},
      {"unknown remark", [&](Json& p) { sailor(p)["remarks"]["harbor.nothing"] = Json::array(); },
       "Unknown environment remark"},
      {"remarks not an object", [&](Json& p) { sailor(p)["remarks"] = Json::array(); }, "Invalid package object"},
      {"scene of another actor", [&](Json& p) { sailor(p)["scenes"][0][1] = "keeper"; }, "Invalid scene binding"},
      {"scene outside the area", [&](Json& p) { sailor(p)["scenes"][0][0] = "harbor"; }, "Invalid scene binding"},
      {"scene of four members", [&](Json& p) { sailor(p)["scenes"][0].erase(4); }, "Invalid scene binding"},
      {"scene of six members", [&](Json& p) { sailor(p)["scenes"][0].push_back(1); }, "Invalid package array"},
      {"scene id twice", [&](Json& p) { sailor(p)["scenes"].push_back(sailor(p)["scenes"][0]); },
       "Duplicate environment scene identity"},
      {"turn by an unlisted speaker", [&](Json& p) { chatTurns(p)[1]["speaker"] = "keeper"; }, "Unknown scene speaker"},
      {"owner without presence", [&](Json& p) { declarations(p)["npc_presence"].erase("sailor"); },
       "Scene owner lacks presence record"},
      {"observation the owner lacks", [&](Json& p) { chatTurns(p)[1]["observation"] = "dance"; },
       "Scene observation not declared by owner"},
      {"undeclared sample", [&](Json& p) { chatTurns(p)[0]["sample"] = "chime"; }, "Undeclared scene audio"},
      {"delay 999", [&](Json& p) { chatTurns(p)[0]["delay_ms"] = 999; }, "Package integer outside bounds"},
      {"delay 2001", [&](Json& p) { chatTurns(p)[0]["delay_ms"] = 2001; }, "Package unsigned integer outside bounds"},
      {"33 turns", [&](Json& p) { chatTurns(p) = Json(std::vector<Json>(33, chatTurns(p)[0])); },
       "Invalid package array"},
      {"turn with another member", [&](Json& p) { chatTurns(p)[0]["mood"] = "glad"; }, "Unsupported package field"},
      {"encounter on a stationary actor", [&](Json& p) { keeper(p)["encounter"] = sailor(p)["encounter"]; },
       "Invalid encounter declaration"},
      {"encounter without participant arrivals", [&](Json& p) { sailor(p).erase("participant_arrivals"); },
       "Invalid encounter declaration"},
      {"encounter missing a member", [&](Json& p) { sailor(p)["encounter"].erase("max_level"); },
       "Invalid encounter declaration"},
      {"encounter maximum below minimum", [&](Json& p) { sailor(p)["encounter"]["max_level"] = 2; },
       "Package integer outside bounds"},
      {"encounter species the host lacks", [&](Json& p) { sailor(p)["encounter"]["species"] = 600; },
       "Unknown encounter species"},
      {"missing environment", [](Json& p) { runtimeOf(p[0]).erase("environment"); }, "json:"},
      // What linking adds.
      {"roaming object", [&](Json& p) { declarations(p)["actors"][0]["actor"]["kind"] = "object"; },
       "Roaming actor is not an NPC or trainer"},
      {"scene speaker standing elsewhere", [&](Json& p) { declarations(p)["actors"][1]["room"] = "market"; },
       "Scene speaker cannot occupy scene room"},
  };
  runSetCases(Json::array({environmentPackage()}), cases, testContract());
}

// Reaching the rooms depends on the direction of the exits and on the spawn, not merely on whether
// the rooms touch. The same area is tried from both ends of a one-way chain.
TEST(PackageEnvironment, RoamingAreaMustBeConnectedFromTheSpawn) {
  // Three more rooms of ordinary ground; exits lead from dock to pier and from pier to quay only.
  PackageHostContract contract = testContract();
  // A room must be known and also count as ordinary ground, or roaming would be refused for that
  // reason before the exits could matter.
  for (const char* room : {"dock", "pier", "quay"}) {
    contract.rooms.insert(room);
    contract.ordinaryRooms.insert(room);
    contract.roomBounds[room] = RoomBounds{4, 4};
  }
  contract.ordinaryExits.insert({"dock", "pier"});
  contract.ordinaryExits.insert({"pier", "quay"});
  // The spawn is used for the actor's own room too, so the two agree and linking cannot object to
  // a difference. The area lists quay first and dock last, so an accepted result cannot depend on
  // the area being listed in walking order.
  auto roamer = [](std::string_view spawn) {
    Json package = minimalPackage("harbor");
    declarationsOf(package)["actors"] = Json::array({actorEntry("sailor", "npc", spawn, true)});
    runtimeOf(package)["environment"] = Json::array({Json::object({{"actor", "sailor"},
                                                                   {"module", "harbor"},
                                                                   {"area", Json::array({"quay", "pier", "dock"})},
                                                                   {"spawn", spawn},
                                                                   {"behavior", "roaming"},
                                                                   {"remarks", Json::object()},
                                                                   {"scenes", Json::array()}})});
    return Json::array({package});
  };
  // From dock the exits lead to pier and on to quay, so all three rooms are reached. From quay no
  // added exit leads on, so pier and dock stay out of reach and the area is refused.
  EXPECT_EQ(setRefusal(roamer("dock"), contract), "");
  EXPECT_EQ(setRefusal(roamer("quay"), contract), "Disconnected roaming area");
}

}  // namespace
}  // namespace yorl::scriptPackages
