// The finder: untaken hidden and lying items of the current room and its neighbours, in a fixed order, and the
// silence when nothing is left.
#include <gtest/gtest.h>

#include "game/party/party_bench.h"

namespace yorl {
namespace {

using test::PartyBench;

// Every object holds a Potion, whatever its kind, so the kind alone must decide whether the finder
// reports it.
WorldObject finderObject(const std::string& id, const std::string& kind, const std::string& name) {
  WorldObject object;
  object.id = id;
  object.kind = kind;
  object.name = LocalizedText(name);
  object.item = "potion";
  return object;
}

// "fork" with "foxwood_edge" to its south; an exit to the west names a room the content does not hold.
struct FinderGame {
  PartyBench harness;
  PartyBench& bench = harness;

  explicit FinderGame(const std::string& language = "en") : harness(language) {
    Map& fork = harness.database.maps["fork"];
    fork.id = "fork";
    // Exits are stored by direction: index 1 is south and index 2 is west, and an empty string
    // means no exit. The finder has to pass over "nowhere", which has no map.
    fork.exits = {"", "foxwood_edge", "nowhere", ""};
    fork.terrain = "route";
    Map& edge = harness.database.maps["foxwood_edge"];
    edge.id = "foxwood_edge";
    // The way back to the fork must not make the fork's items appear a second time.
    edge.exits = {"fork", "", "", ""};
    bench.state.map = "fork";
    bench.state.inventory = {{"itemfinder", 1}};
  }

  // Returns whole outputs, not just texts, so that a test can check the sound as well.
  std::vector<GameOutput> useFinder() {
    bench.takeOutputs();
    harness.items().useItem("itemfinder", 0);
    return bench.takeOutputs();
  }
};

TEST(ItemFinder, NothingNearbyIsSaidWithTheConfirmSound) {
  for (const auto& [language, said] : std::vector<std::pair<std::string, std::string>>{
           {"en", "No signal nearby."}, {"de", "Kein Signal in der Nähe."}}) {
    FinderGame finder(language);
    // A tree holds an item but is not a kind the finder reports, so the room counts as empty.
    finder.harness.database.maps["fork"].objects = {finderObject("fork_tree", "tree", "Berry tree")};
    const std::vector<GameOutput> outputs = finder.useFinder();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].text, said);
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
    // Using the finder does not use it up.
    EXPECT_EQ(finder.bench.state.inventory.at("itemfinder"), 1);
  }
}

TEST(ItemFinder, ListsUntakenItemsHereThenInTheNeighbours) {
  FinderGame finder;
  // The sign stands between two finds to show that it is skipped while the others keep their
  // order.
  finder.harness.database.maps["fork"].objects = {finderObject("fork_hidden", "hidden", "Glint in the grass"),
                                                  finderObject("fork_sign", "sign", "Signpost"),
                                                  finderObject("fork_item", "item", "Potion")};
  finder.harness.database.maps["foxwood_edge"].objects = {finderObject("edge_hidden", "hidden", "Hollow stump")};
  std::vector<GameOutput> outputs = finder.useFinder();
  ASSERT_EQ(outputs.size(), 1u);
  // The fork's objects come first, then the neighbour's. Each entry ends with a full stop and a
  // space, the last one too.
  EXPECT_EQ(outputs[0].text, "Path Fork: Glint in the grass. Path Fork: Potion. Foxwood Edge: Hollow stump. ");

  // A taken object is gone from the report.
  finder.bench.state.flags.insert("object:fork_hidden");
  finder.bench.state.flags.insert("object:edge_hidden");
  outputs = finder.useFinder();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Path Fork: Potion. ");
  // With the last find taken, the report is empty and the sentence about no signal takes its
  // place.
  finder.bench.state.flags.insert("object:fork_item");
  outputs = finder.useFinder();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "No signal nearby.");
}

TEST(ItemFinder, OneRoomsSignalsInGerman) {
  FinderGame finder("de");
  finder.harness.database.maps["foxwood_edge"].objects = {finderObject("edge_hidden", "hidden", "Baumstumpf")};
  std::string collected = "Vorher. ";
  // Adds one room's entries to the end of the given string and keeps what is already there, which
  // is how several rooms can share one report.
  finder.harness.items().listFinderSignals(collected, "foxwood_edge");
  EXPECT_EQ(collected, "Vorher. Fuchsholz-Rand: Baumstumpf. ");
}

}  // namespace
}  // namespace yorl
