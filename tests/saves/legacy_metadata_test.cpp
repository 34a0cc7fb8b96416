// The metadata flags of the text save: Zevuduz facts by list and position, learning queues, and their refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "legacy_fixture.h"
#include "saves/legacy_metadata.h"

namespace yorl {
namespace {

using test::errorOf;

// Clears the ball, the met date and the trainer, which would otherwise produce origin and trainer
// entries of their own. A case can then expect exactly one entry.
State partyOfThree() {
  State state;
  state.party = {test::sampleZevuduz(1), test::sampleZevuduz(2), test::sampleZevuduz(3)};
  for (Zevuduz& zevuduz : state.party) {
    zevuduz.caughtBall.clear();
    zevuduz.metDate.clear();
    zevuduz.originalTrainer.clear();
  }
  return state;
}

TEST(LegacyZevuduzMetadata, EntriesAsWritten) {
  struct Case {
    const char* name;
    std::function<void(Zevuduz&)> change;
    std::string entry;
  };
  // The first two numbers of an entry are the list (0 for the party) and the position in it, so a
  // change to party[2] gives "0 2". A trainer name of three letters goes unquoted; one of two
  // letters or with a blank is quoted.
  const Case cases[] = {
      {"feeding",
       [](Zevuduz& z) {
         z.feedingDay = FeedingDay{"20240601", 2, std::nullopt};
       },
       "metadata:feeding:0 2 1 20240601 2"},
      {"three-letter trainer", [](Zevuduz& z) { z.originalTrainer = "Ada"; }, "metadata:original-trainer:0 2 Ada"},
      {"trainer with a blank", [](Zevuduz& z) { z.originalTrainer = "Ada Lee"; },
       "metadata:original-trainer:0 2 \"Ada Lee\""},
      {"two-letter trainer", [](Zevuduz& z) { z.originalTrainer = "Al"; }, "metadata:original-trainer:0 2 \"Al\""},
      {"origin", [](Zevuduz& z) { z.caughtBall = "ball"; }, "metadata:origin:0 2 \"ball\" \"\""},
      {"preferred move", [](Zevuduz& z) { z.preferredMove = "tackle"; }, "metadata:preferred-move:0 2 \"tackle\""},
  };
  for (const Case& c : cases) {
    State state = partyOfThree();
    c.change(state.party[2]);
    std::set<std::string> flags;
    writeLegacyZevuduzMetadata(state, flags);
    EXPECT_EQ(flags, std::set<std::string>{c.entry}) << c.name;
    // The entries are read into a fresh party, so the changed fact can come from the flags alone.
    // The reader must also take out the entries it used, or they would stay behind as ordinary
    // flags.
    State read = partyOfThree();
    read.flags = flags;
    readLegacyZevuduzMetadata(read);
    EXPECT_TRUE(read.flags.empty()) << c.name;
    EXPECT_EQ(read.party[2], state.party[2]) << c.name;
  }
  State state = partyOfThree();
  // A metadata entry already among the flags could not be told from a written one, so the writer
  // refuses it, even for a party with no facts to write.
  std::set<std::string> flags = {"metadata:origin:0 0 \"ball\" \"\""};
  EXPECT_EQ(errorOf([&] { writeLegacyZevuduzMetadata(state, flags); }), "Ungültige Originaltrainer-Metadaten.");
}

TEST(LegacyZevuduzMetadata, ReaderRefusals) {
  struct Case {
    const char* name;
    std::set<std::string> flags;
    const char* error;
  };
  // The party has positions 0 to 2, so position 3 is refused. The two feeding entries differ in
  // their date, so the set keeps both, yet they name the same Zevuduz. Four portions fail with
  // another message than a malformed entry, because the entry itself can be read and its value is
  // what is wrong.
  const Case cases[] = {
      {"feeding twice",
       {"metadata:feeding:0 1 1 20240601 2", "metadata:feeding:0 1 1 20240602 2"},
       "Invalid feeding metadata"},
      {"index past the party", {"metadata:feeding:0 3 1 20240601 2"}, "Invalid feeding metadata"},
      {"feeding version 2", {"metadata:feeding:0 1 2 20240601 2"}, "Invalid feeding metadata"},
      {"four portions", {"metadata:feeding:0 1 1 20240601 4"}, "Invalid feeding record"},
      {"trailing text", {"metadata:feeding:0 1 1 20240601 2 x"}, "Invalid feeding metadata"},
      {"egg origin marker 0 with a date",
       {"metadata:egg-origin:0 1 1 1 \"20240601\" 0 \"20240602\""},
       "Invalid egg origin metadata"},
      {"trade date on a hatched Zevuduz",
       {"metadata:egg-origin:0 1 1 1 \"20240601\" 1 \"20240602\""},
       "Invalid egg origin metadata"},
      {"empty origin", {"metadata:origin:0 1 \"\" \"\""}, "Invalid Dizirud origin metadata"},
      {"unknown ball", {"metadata:origin:0 1 \"rock\" \"\""}, "Invalid Dizirud origin metadata"},
      {"unquoted two-letter trainer", {"metadata:original-trainer:0 1 Al"}, "Ungültige Originaltrainer-Metadaten."},
      {"learning queue without pending move", {"metadata:growth-queue:0 1 0 1 \"tackle\""}, "Ungültige Lernmetadaten."},
  };
  for (const Case& c : cases) {
    State state = partyOfThree();
    state.flags = c.flags;
    // Both readers run inside one check because the learning queue belongs to the second one; the
    // other cases fail in the first.
    EXPECT_EQ(errorOf([&] {
                readLegacyZevuduzMetadata(state);
                readLearningMetadata(state, test::saveDatabase());
              }),
              c.error)
        << c.name;
  }
}

TEST(LearningMetadata, QueueTagRoundTrip) {
  State state = partyOfThree();
  state.party[0].pendingMove = "growl";
  state.party[0].pendingMoves = {"tackle"};
  state.party[0].pendingEvolution = true;
  std::set<std::string> flags;
  writeLearningMetadata(state, test::saveDatabase(), flags);
  // The tag names list 0 and position 0; the two ones stand for the pending evolution and for one
  // queued move, which follows by name.
  EXPECT_EQ(flags, std::set<std::string>{"metadata:growth-queue:0 0 1 1 \"tackle\""});
  State read = partyOfThree();
  // The pending move is not part of the tag, so it has to be set before reading. A queue without a
  // pending move is refused.
  read.party[0].pendingMove = "growl";
  read.flags = flags;
  readLearningMetadata(read, test::saveDatabase());
  EXPECT_EQ(read.party[0], state.party[0]);
  // The calculated-training tag is refused outright instead of being kept as an ordinary flag.
  read.flags = {"metadata:calculated-training:0"};
  EXPECT_EQ(errorOf([&] { readLearningMetadata(read, test::saveDatabase()); }),
            "Nicht unterstützte Trainingsmetadaten.");
}

}  // namespace
}  // namespace yorl
