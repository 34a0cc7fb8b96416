// Linking a compiled set: dependencies, self presences, identities across packages, environment
// identities, environment actors and their scenes. Each case changes a small world described in plain
// data, which is planted into a registry under construction and then linked.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "package_test_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// The texts map a field such as "name" or "short_description" to a text key. An empty requiredItem
// means that the actor needs none.
struct ActorSpec {
  std::string package;
  std::string room;
  std::string kind;
  std::string requiredItem;
  std::map<std::string, std::string> texts;
};

// The identity is the character that the actor appears as. It equals the actor's own id for a self
// presence.
struct PresenceSpec {
  std::string identity;
  std::vector<std::pair<std::string, std::string>> observations;
};

// The text is already a text key here and not an observation id, because linking works on compiled
// turns and compares their keys with the observations of the scene's owner.
struct TurnSpec {
  std::string speaker;
  std::string text;
};

// Speakers and turns are kept apart so that a case can make them disagree. The owner is not
// stored, since planting takes it from the enclosing environment entry.
struct SceneSpec {
  std::string room;
  std::string id;
  std::vector<std::string> speakers;
  std::vector<TurnSpec> turns;
};

struct EnvironmentSpec {
  std::string actor;
  std::string spawn;
  std::vector<std::string> area;
  bool stationary = false;
  std::vector<SceneSpec> scenes;
};

// The world: packages town (the town crier and the well), harbor (depends on town: a sailor who
// roams square and market, a fisher in the square and a deckhand in the harbor, where no environment
// actor goes), and the host's elder in the square.
struct World {
  std::vector<std::string> packages{"town", "harbor"};
  // Each pair is the depending package followed by the one it needs. The direction counts: harbor
  // may use identities of town, but not the reverse.
  std::vector<std::pair<std::string, std::string>> dependencies{{"harbor", "town"}};
  // The map is walked in order of id: crier, deckhand, fisher, sailor, well. The order of the self
  // presences that the first test expects follows from this.
  std::map<std::string, ActorSpec> actors{
      {"crier", {"town", "market", "npc", "", {{"name", "t.crier"}, {"dialogue", "t.crier.talk"}}}},
      {"well", {"town", "square", "object", "", {}}},
      {"sailor", {"harbor", "square", "npc", "", {{"name", "t.sailor"}, {"short_description", "t.sailor.about"}}}},
      {"fisher", {"harbor", "square", "trainer", "", {{"name", "t.fisher"}, {"short_description", "t.fisher.about"}}}},
      {"deckhand", {"harbor", "harbor", "npc", "", {}}},
  };
  // Only the sailor is declared, because it needs observations for its scene. Linking gives the
  // other characters a self presence, but not the well, which is an object.
  std::vector<std::pair<std::string, PresenceSpec>> presences{
      {"sailor", {"sailor", {{"wave", "t.sailor.wave"}, {"sing", "t.sailor.sing"}}}}};
  std::vector<std::string> contacts;
  std::vector<EnvironmentSpec> environment{
      {"sailor",
       "square",
       {"square", "market"},
       false,
       {{"square", "chat", {"sailor", "fisher"}, {{"sailor", "t.sailor.wave"}, {"fisher", "t.sailor.sing"}}}}}};
};

// Writes the plain data straight into a registry and skips the JSON reader, so a case can plant a
// state that the reader would refuse. Every string passes through building.text, as the tests
// still read the registry's views after the World they came from is gone.
std::unique_ptr<PackageRegistry> plant(const World& world) {
  RegistryUnderConstruction building;
  PackageRegistryWriter& write = building.write;
  for (const auto& id : world.packages) building.addPackage(id);
  for (const auto& [package, dependency] : world.dependencies) {
    write.add(PackageDependencyDeclaration{building.text(package), building.text(dependency)});
  }
  for (const auto& [id, declared] : world.actors) {
    LegacyActorRecord record;
    record.id = building.text(id);
    record.room = building.text(declared.room);
    record.kind = building.text(declared.kind);
    record.requiredItem = building.text(declared.requiredItem);
    write.add(record);
    // The record itself is given no package here. The id and its owner are registered separately,
    // which lets linking tell a package's own characters from those of another package.
    write.declareActorId(id);
    write.setIdentityOwner(id, declared.package);
    for (const auto& [field, key] : declared.texts) {
      write.add(ActorTextDeclaration{record.id, building.text(field), building.text(key)});
    }
  }
  for (const auto& [actor, declared] : world.presences) {
    std::vector<PresenceObservation> observations;
    for (const auto& [id, key] : declared.observations) observations.push_back({building.text(id), building.text(key)});
    write.add(PresenceDeclaration{building.text(actor), building.text(declared.identity),
                                  write.list(std::move(observations))});
  }
  for (const auto& actor : world.contacts) {
    ContactDeclaration contact;
    contact.actor = building.text(actor);
    write.add(contact);
  }
  for (const auto& declared : world.environment) {
    EnvironmentActorDeclaration declaration;
    declaration.actor = building.text(declared.actor);
    declaration.spawn = building.text(declared.spawn);
    std::vector<std::string_view> area;
    for (const auto& room : declared.area) area.push_back(building.text(room));
    declaration.area = write.list(std::move(area));
    declaration.stationary = declared.stationary ? 1 : 0;
    std::vector<EnvironmentSceneDeclaration> scenes;
    for (const auto& scene : declared.scenes) {
      std::vector<std::string_view> speakers;
      for (const auto& speaker : scene.speakers) speakers.push_back(building.text(speaker));
      std::vector<SceneTurnDeclaration> turns;
      // All turns get the same delay and an empty sample. The cases here vary speakers and texts,
      // while delays and samples are checked when a package is read.
      for (const auto& turn : scene.turns)
        turns.push_back({building.text(turn.speaker), building.text(turn.text), 1000, {}});
      // The owner comes from the enclosing declaration. A case that changes the environment actor
      // therefore hands its scenes to the new actor as well.
      scenes.push_back({declaration.actor, building.text(scene.room), building.text(scene.id),
                        write.list(std::move(speakers)), write.list(std::move(turns))});
    }
    declaration.scenes = write.list(std::move(scenes));
    write.add(declaration);
  }
  return std::move(building.registry);
}

// Returns the refusal's text, or an empty string when linking succeeds. Planting happens outside
// refusalOf, so a failure there is not taken for a refusal by linking. The registry is handed out
// after a refusal too, so callers check the text before they read it.
std::string linkRefusal(const World& world, std::unique_ptr<PackageRegistry>* linked = nullptr) {
  auto registry = plant(world);
  const std::string refusal = refusalOf([&] { registry->link(testContract()); });
  if (linked != nullptr) *linked = std::move(registry);
  return refusal;
}

TEST(PackageLinking, CompletesPresencesAndEnvironmentIdentities) {
  std::unique_ptr<PackageRegistry> registry;
  ASSERT_EQ(linkRefusal(World{}, &registry), "");
  // Self presences for the ordinary characters without one, in world actor order; the well has none.
  std::vector<std::string> presences;
  for (const auto& presence : registry->presences()) {
    presences.push_back(std::string(presence.actor) + ">" + std::string(presence.identity));
  }
  EXPECT_EQ(presences,
            (std::vector<std::string>{"sailor>sailor", "crier>crier", "deckhand>deckhand", "fisher>fisher"}));
  // Square and market lie in the sailor's area: all three characters can be met there.
  ASSERT_EQ(registry->environmentIdentities().size(), 3u);
  // The crier belongs to town, while the area that covers the market belongs to the harbor's
  // sailor. An identity depends on where the character stands, not on its package.
  const EnvironmentIdentity* crier = registry->findEnvironmentIdentity("crier");
  ASSERT_NE(crier, nullptr);
  EXPECT_EQ(crier->room, "market");
  EXPECT_EQ(crier->name, "t.crier");
  EXPECT_EQ(crier->description, "t.crier.talk");  // the dialogue stands in for a short description
  EXPECT_EQ(registry->findEnvironmentIdentity("sailor")->description, "t.sailor.about");
}

// Each case makes one change to a fresh world and names the exact refusal. Several cases change
// more than one field, so that the world passes the earlier checks and reaches the rule that is
// meant.
TEST(PackageLinking, Rules) {
  struct Case {
    const char* name;
    std::function<void(World&)> change;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      // Dependencies.
      {"missing dependency",
       [](World& w) {
         w.dependencies.push_back({"town", "lighthouse"});
       },
       "Required package is missing"},
      {"two-package cycle",
       [](World& w) {
         // Harbor already depends on town, so this one pair closes the circle.
         w.dependencies.push_back({"town", "harbor"});
       },
       "Cyclic package dependency"},
      {"three-package cycle",
       [](World& w) {
         // The circle runs town, ferry, harbor and back to town through the dependency that the
         // world already has.
         w.packages.push_back("ferry");
         w.dependencies.push_back({"town", "ferry"});
         w.dependencies.push_back({"ferry", "harbor"});
       },
       "Cyclic package dependency"},
      {"chain without a way back",
       [](World& w) {
         // Ferry leads to harbor and harbor to town, where the chain ends. A longer chain alone is
         // no cycle.
         w.packages.push_back("ferry");
         w.dependencies.push_back({"ferry", "harbor"});
       },
       ""},
      // Identities across packages.
      {"presence of another package's character with a dependency",
       [](World& w) {
         w.presences.push_back({"deckhand", {"crier", {}}});
       },
       ""},
      {"presence of another package's character without a dependency",
       [](World& w) {
         // The dependency is turned round, not just removed. Town now depends on harbor, which
         // does not allow harbor's deckhand to appear as town's crier.
         w.dependencies.clear();
         w.dependencies.push_back({"town", "harbor"});
         w.presences.push_back({"deckhand", {"crier", {}}});
       },
       "Cross-package identity requires explicit dependency"},
      {"presence of a host base actor",
       [](World& w) {
         w.presences.push_back({"deckhand", {"elder", {}}});
       },
       ""},
      {"identity that shows another identity",
       [](World& w) {
         // The deckhand shows the crier, but the crier shows the well and so does not stand for
         // itself. An identity must be one that shows itself, so presences cannot be chained.
         w.presences.push_back({"deckhand", {"crier", {}}});
         w.presences.push_back({"crier", {"well", {}}});
       },
       "Presence identity must be canonical"},
      // Environment identities.
      {"name only, no base actor",
       [](World& w) {
         // Without the dialogue nothing can stand in for the missing short description. The crier
         // is in the market, inside the sailor's area, so it needs both a name and a description.
         w.actors["crier"].texts = {{"name", "t.crier"}};
       },
       "Environment identity lacks presentation"},
      {"identity with a name only, shown by an actor with its own short description",
       [](World& w) {
         // The name comes from the crier's identity and the description from the deckhand that
         // shows it. The deckhand moves to the square because in the harbor it would need no
         // presentation at all.
         w.actors["crier"].texts = {{"name", "t.crier"}};
         w.actors["crier"].room = "harbor";  // the crier itself is never met
         w.actors["deckhand"].room = "square";
         w.actors["deckhand"].texts = {{"short_description", "t.deckhand.about"}};
         w.presences.push_back({"deckhand", {"crier", {}}});
       },
       ""},
      {"required item: no environment identity, no presentation needed",
       [](World& w) {
         // The crier still stands in the market and has no texts, which would be refused. The
         // required item takes it out of the environment identities, so nothing is missing.
         w.actors["crier"].texts = {};
         w.actors["crier"].requiredItem = "potion";
       },
       ""},
      {"phone contact: no environment identity, no presentation needed",
       [](World& w) {
         w.actors["crier"].texts = {};
         w.contacts.push_back("crier");
       },
       ""},
      {"outside every area: no presentation needed",
       [](World& w) {
         // The sailor's area is square and market. An actor in the harbor is not met there, so its
         // missing texts do not matter.
         w.actors["crier"].texts = {};
         w.actors["crier"].room = "harbor";
       },
       ""},
      {"host elder shown: its name, and the actor's own short description",
       [](World& w) {
         w.presences.push_back({"crier", {"elder", {}}});
         w.actors["crier"].texts["short_description"] = "t.crier.about";
       },
       ""},
      {"host elder shown: its empty description is no description",
       [](World& w) {
         // The crier still has its dialogue, but that does not help: when an actor shows another
         // identity, only its own short description can fill the gap.
         w.presences.push_back({"crier", {"elder", {}}});
       },
       "Environment identity lacks presentation"},
      {"host elder shown without the actor's short description",
       [](World& w) {
         // The fisher also speaks in the scene, where showing another identity is refused too. The
         // expected text shows that presentation is checked before scene participants.
         w.presences.push_back({"fisher", {"elder", {}}});
         w.actors["fisher"].texts.erase("short_description");
       },
       "Environment identity lacks presentation"},
      // Environment actors.
      {"spawn room differs", [](World& w) { w.environment[0].spawn = "market"; },
       "Environment spawn differs from physical actor"},
      {"environment actor without world record", [](World& w) { w.environment[0].actor = "ghost"; },
       "Environment spawn differs from physical actor"},
      {"roaming object",
       [](World& w) {
         // The well stands in the square, so the spawn still agrees. The scenes are cleared
         // because the well has no presence, which leaves the roaming rule as the reason for the
         // refusal.
         w.environment[0].actor = "well";
         w.environment[0].scenes.clear();
       },
       "Roaming actor is not an NPC or trainer"},
      {"stationary object",
       [](World& w) {
         // An object may be an environment actor as long as it does not roam. The area still has
         // two rooms and passes, since the limit to one room is applied when a package is read and
         // not by linking.
         w.environment[0].actor = "well";
         w.environment[0].stationary = true;
         w.environment[0].scenes.clear();
       },
       ""},
      // Scenes.
      {"scene owner without presence",
       [](World& w) {
         w.environment[0].actor = "well";
         w.environment[0].stationary = true;
       },
       "Scene owner lacks presence record"},
      {"turn text the owner never declared",
       [](World& w) { w.environment[0].scenes[0].turns[1].text = "t.fisher.about"; },
       "Scene text not declared by owner"},
      {"three speakers listed, two speak", [](World& w) { w.environment[0].scenes[0].speakers.push_back("crier"); },
       "Scene speaker list does not match turns"},
      {"speakers listed for a scene without turns", [](World& w) { w.environment[0].scenes[0].turns.clear(); },
       "Scene speaker list does not match turns"},
      {"scene without turns or speakers",
       [](World& w) {
         // With both lists empty they agree again, and a scene without content is accepted.
         // Clearing only the turns is refused in the case before.
         w.environment[0].scenes[0].turns.clear();
         w.environment[0].scenes[0].speakers.clear();
       },
       ""},
      {"speaker that is no actor",
       [](World& w) {
         // List and turn change together. If only one changed, the list would no longer match the
         // turns and that would be reported instead.
         w.environment[0].scenes[0].speakers[1] = "ghost";
         w.environment[0].scenes[0].turns[1].speaker = "ghost";
       },
       "Invalid scene participant"},
      {"speaker without presence",
       [](World& w) {
         // The well stands in the scene's room, but as an object it gets no self presence, and a
         // participant must have one.
         w.environment[0].scenes[0].speakers[1] = "well";
         w.environment[0].scenes[0].turns[1].speaker = "well";
       },
       "Invalid scene participant"},
      {"speaker showing another identity",
       [](World& w) {
         // Harbor depends on town, so the presence itself is allowed. In a scene, however, a
         // speaker must appear as itself.
         w.presences.push_back({"fisher", {"crier", {}}});
       },
       "Invalid scene participant"},
      {"speaker with a required item", [](World& w) { w.actors["fisher"].requiredItem = "potion"; },
       "Invalid scene participant"},
      {"speaker standing in another room",
       [](World& w) {
         // The crier is a valid participant but stands in the market, while the scene is in the
         // square. It has no environment entry that could bring it there.
         w.environment[0].scenes[0].speakers[1] = "crier";
         w.environment[0].scenes[0].turns[1].speaker = "crier";
       },
       "Scene speaker cannot occupy scene room"},
      {"speaker roaming into the scene's room",
       [](World& w) {
         w.environment[0].scenes[0].speakers[1] = "crier";
         w.environment[0].scenes[0].turns[1].speaker = "crier";
         // The crier now roams an area that includes the square, so it can be in the scene's room
         // although it spawns in the market. This entry is all that differs from the refused case
         // before.
         w.environment.push_back({"crier", "market", {"market", "square"}, false, {}});
       },
       ""},
  };
  // The world is built anew for each case, so no change carries over to the next. The name in the
  // message tells which case failed.
  for (const auto& test : cases) {
    World world;
    test.change(world);
    EXPECT_EQ(linkRefusal(world), test.refusal) << test.name;
  }
}

// Checks which source each text came from, where the cases above only show that the world is
// accepted.
TEST(PackageLinking, EnvironmentIdentityPresentationFallbacks) {
  World world;
  world.presences.push_back({"crier", {"elder", {}}});
  // This replaces all of the crier's texts, so it has no name of its own. The name must then come
  // from the elder and the description from this one entry.
  world.actors["crier"].texts = {{"short_description", "t.crier.about"}};
  std::unique_ptr<PackageRegistry> registry;
  ASSERT_EQ(linkRefusal(world, &registry), "");
  const EnvironmentIdentity* crier = registry->findEnvironmentIdentity("crier");
  ASSERT_NE(crier, nullptr);
  EXPECT_EQ(crier->identity, "elder");
  EXPECT_EQ(crier->name, "host.elder.name");       // the host actor's name
  EXPECT_EQ(crier->description, "t.crier.about");  // its description is empty: the actor's own
}

}  // namespace
}  // namespace yorl::scriptPackages
