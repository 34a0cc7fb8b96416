// Which sightings note a research observation, what is announced, the progress text and the hints that say where
// and when to look.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/journal/journal_bench.h"
#include "game/journal/research_feature.h"
#include "game/links/party_links.h"

namespace yorl {
namespace {

// The dex link takes a whole Zevuduz, while recordResearchObservation takes just the species
// number. The tests vary the species alone, so the level is fixed.
Zevuduz wild(std::int32_t species) {
  Zevuduz zevuduz;
  zevuduz.species = species;
  zevuduz.level = 3;
  return zevuduz;
}

class ResearchObservations : public test::JournalTownBench {
 protected:
  // Reads the observation at the moment of the call, so changes a case has made to the content
  // show up in the text.
  std::string hint(const std::string& station) {
    return researchHintText(game->state, database, game->localization, station,
                            database.researchObservations.at(station));
  }
  // Part of every expected hint below; only the Repel sentence comes after it.
  static constexpr const char* kLook =
      "Simply examining the spot is not enough; catching the Dizirud is not necessary.";
  // Expected once the researcher has been met, in place of the request to speak to them first. The
  // space at its end joins it to kLook.
  static constexpr const char* kAccepted =
      "For this task, encounters count from your first conversation with the researcher. ";
};

// Each case offers one sighting and names the station it should note. The researcher must be met
// and not yet evaluated, and species, room, method and period must all fit the observation.
TEST_F(ResearchObservations, ASightingNotesOnlyTheObservationItFulfils) {
  struct Case {
    std::string name;
    std::function<void(Database&, State&)> setup;
    std::int32_t species;
    std::string room;
    std::string method;
    std::int32_t period;
    std::string noted;  // the station noted, or empty
  };
  const auto met = [](Database&, State& state) { state.flags.insert("journal:scholar"); };
  const auto ordinary = [](Database& content, State& state) {
    state.flags.insert("journal:scholar");
    content.researchObservations.at("walk_post").method = "ordinary";
  };
  // walk_post has the periods "01", so 0 and 1 count and 2 does not. fish_post has "012" and the
  // rooms shore and cave, so a catch in the cave at period 2 counts although the post stands at
  // the shore. An ordinary observation accepts walking, surfing and fishing, but neither contest
  // nor special.
  const std::vector<Case> cases = {
      {"before the researcher was met", [](Database&, State&) {}, 16, "route1", "walking", 0, ""},
      {"morning walk", met, 16, "route1", "walking", 0, "walk_post"},
      {"day walk", met, 16, "route1", "walking", 1, "walk_post"},
      {"night walk", met, 16, "route1", "walking", 2, ""},
      {"a period the sightings never give", met, 16, "route1", "walking", 12, ""},
      {"another room", met, 16, "meadow", "walking", 0, ""},
      {"another method", met, 16, "route1", "surfing", 0, ""},
      {"another species", met, 25, "route1", "walking", 0, ""},
      {"a habitat beside the station", met, 129, "cave", "fishing", 2, "fish_post"},
      {"surfing for a fishing post", met, 129, "shore", "surfing", 2, ""},
      {"after the evaluation",
       [](Database&, State& state) {
         state.flags.insert({"journal:scholar", "research:done:scholar"});
       },
       16, "route1", "walking", 0, ""},
      {"ordinary counts surfing", ordinary, 16, "route1", "surfing", 1, "walk_post"},
      {"ordinary counts fishing", ordinary, 16, "route1", "fishing", 1, "walk_post"},
      {"ordinary never a contest", ordinary, 16, "route1", "contest", 1, ""},
      {"ordinary never a special encounter", ordinary, 16, "route1", "special", 1, ""},
  };
  for (const Case& c : cases) {
    game->state.flags.clear();
    // The ordinary setup changes this method in the shared database, so it is restored before
    // every case.
    database.researchObservations.at("walk_post").method = "walking";
    c.setup(database, game->state);
    research().recordResearchObservation(c.species, c.room, c.method, c.period);
    // Both stations are checked, so a sighting that notes the wrong one fails as well. An empty
    // name matches neither station, which requires both notes to be absent.
    for (const char* station : {"walk_post", "fish_post"}) {
      EXPECT_EQ(game->state.flags.contains(std::string("research:note:") + station), c.noted == station) << c.name;
    }
  }
}

// Goes through the dex link instead of calling the research feature, which shows that recorded
// sightings are passed on to it.
TEST_F(ResearchObservations, EveryWildSightingIsOfferedAndTheLastOneSaysWhereToReturn) {
  // A sighting before the first conversation stays uncounted, even once the researcher is met.
  const Zevuduz sparrit = wild(16);
  game->featureContext().links.get<ZevuduzTexts>().recordDexPlace(sparrit, "route1", "walking", 0);
  EXPECT_FALSE(game->state.flags.contains("research:note:walk_post"));
  game->state.flags.insert("journal:scholar");
  // Meeting the researcher does not look back at earlier sightings; the note needs a new one.
  EXPECT_FALSE(game->state.flags.contains("research:note:walk_post"));
  game->takeOutputs();

  // The same sighting again, now counted.
  game->featureContext().links.get<ZevuduzTexts>().recordDexPlace(sparrit, "route1", "walking", 0);
  EXPECT_TRUE(game->state.flags.contains("research:note:walk_post"));
  EXPECT_EQ(texts(), std::vector<std::string>{"Research task: Sparrit observed."});
  game->featureContext().links.get<ZevuduzTexts>().recordDexPlace(wild(129), "shore", "fishing", 2);
  // Takes whole outputs because the missing sound is checked as well. This sighting fills the last
  // open observation, so the announcement adds the way back to Timo.
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Research task: Flopfish observed. All observations are recorded. Return to Timo.");
  EXPECT_TRUE(outputs[0].cues.empty());
  EXPECT_TRUE(research().researchObservationsComplete("scholar"));
}

// The text joins label and state of each station in the order listed for the researcher, and each
// part ends with a space, including the last.
TEST_F(ResearchObservations, TheProgressTextShowsHintsThenObservedThenTheCompletion) {
  game->state.flags.insert("journal:scholar");
  EXPECT_EQ(research().researchProgressText("scholar"),
            "Sparrits at the gate: " + hint("walk_post") + " Flopfish at the shore: " + hint("fish_post") + " ");
  game->state.flags.insert("research:note:walk_post");
  EXPECT_EQ(research().researchProgressText("scholar"),
            "Sparrits at the gate: observed. Flopfish at the shore: " + hint("fish_post") + " ");
  // fish_post has no note of its own here; the done flag alone makes it read as observed, behind
  // the sentence that the research is complete.
  game->state.flags.insert("research:done:scholar");
  EXPECT_EQ(research().researchProgressText("scholar"),
            "This research is complete. Sparrits at the gate: observed. Flopfish at the shore: observed. ");
}

// Each expected text is put together from the description, what the stored sightings show, the
// advice about the researcher and the closing sentence, in that order.
TEST_F(ResearchObservations, TheHintComparesTheObservationWithTheStoredSightings) {
  struct Case {
    std::string name;
    std::function<void(Database&, State&)> setup;
    std::string text;
  };
  const std::string head = "Watch a Sparrit on the route. ";
  const std::string walk = "You have not yet observed Sparrit here while walking for this task. ";
  const std::vector<Case> cases = {
      {"nothing seen, researcher not met", [](Database&, State&) {},
       head + walk + "Speak to Timo first and ask about the research. Then you can begin your observations. " + kLook},
      {"a researcher who is no character",
       [](Database& content, State&) { content.researchObservations.at("walk_post").researcher = "ghost"; },
       head + walk +
           "Speak to the researcher first and ask about the research. Then you can begin your observations. " + kLook},
      {"seen here before the conversation, at the right time",
       [](Database&, State& state) {
         // Period 0 fits the "01" of the observation, yet the hint still says not observed,
         // because a stored sighting from before the conversation is no note.
         state.flags.insert({"journal:scholar", "dexplace:16:walking:0:route1"});
       },
       head + walk + kAccepted + kLook},
      {"seen here at other times",
       [](Database& content, State& state) {
         // Only period 2 is wanted, so the sightings here at 0 and 1 are at the wrong time. They
         // are named in period order although 1 is inserted first, and the one in town is not
         // mentioned.
         content.researchObservations.at("walk_post").periods = "2";
         state.flags.insert({"journal:scholar", "dexplace:16:walking:1:route1", "dexplace:16:walking:0:route1",
                             "dexplace:16:walking:0:town"});
       },
       head +
           "You have already seen Sparrit here at another time of day: in the morning. during the day. The "
           "observation at the stated time is still missing. " +
           kAccepted + kLook},
      {"seen elsewhere, the first room by id, an unknown room ignored",
       [](Database&, State& state) {
         // By id, atlantis would come first but is no known room, so forest is named before town.
         // Its period 2 is outside the wanted "01", which does not matter for this sentence.
         state.flags.insert({"journal:scholar", "dexplace:16:walking:0:town", "dexplace:16:walking:2:forest",
                             "dexplace:16:walking:0:atlantis"});
       },
       head + walk +
           "You have seen Sparrit elsewhere, for example at forest name. The researcher can mark a suitable "
           "observation area on your map. " +
           kAccepted + kLook},
      {"seen here only in a contest",
       [](Database&, State& state) {
         state.flags.insert({"journal:scholar", "dexplace:16:contest:0:route1"});
       },
       head + walk + "Look for free-living Dizirud while travelling here; encounters during a contest do not count. " +
           kAccepted + kLook},
      {"a Repel at work",
       [](Database&, State& state) {
         state.flags.insert("journal:scholar");
         // With the Repel still active, its advice is added behind the closing sentence and the
         // rest of the hint is unchanged.
         state.repel = 20;
       },
       head + walk + kAccepted + kLook +
           " Your Repel keeps weaker wild Dizirud away. Wait for it to wear off while walking."},
      {"ordinary uses the encounter sentence",
       [](Database& content, State& state) {
         content.researchObservations.at("walk_post").method = "ordinary";
         state.flags.insert("journal:scholar");
       },
       head + "You have not yet observed Sparrit here for this task. " + kAccepted + kLook},
  };
  for (const Case& c : cases) {
    game->state.flags.clear();
    game->state.repel = 0;
    // Replaces the whole observation because the setups change its researcher, periods or method;
    // restoring a single field would let the others leak into the next case.
    database.researchObservations.at("walk_post") =
        ResearchObservation{"scholar", "route1", 16, "walking", "01", "", "", "", "", {}};
    c.setup(database, game->state);
    EXPECT_EQ(hint("walk_post"), c.text) << c.name;
  }
}

}  // namespace
}  // namespace yorl
