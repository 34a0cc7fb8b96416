// The smoke run's report and the drivers that decide alone: the check lines and the verdict, the walk to a row by
// its label, the confirmation of waiting texts, unique instance identifiers and the waits bounded by time.
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/transcript_scan.h"

namespace yorl::smoke {
namespace {

// Checks the smoke run's report and drivers without a window, by handing them callables that lead
// to small fakes. The fakes hold the state a real menu, clock or hook would have and count or list
// what the driver did, so a test compares the number or order of presses as well as the result.
// Those callables capture their fake by pointer or reference, so the fake must outlive the call.
// Most behaviour is laid out in case tables, whose name column is printed when a comparison fails.
TEST(SmokeReportTest, ChecksWriteTheirLinesAndTheVerdictNeverRecovers) {
  struct Check {
    bool ok;
    const char* name;
    // What the window said last when the check ran.
    std::string spoken;
  };
  struct Case {
    const char* name;
    std::vector<Check> checks;
    std::string report;
    bool passed;
  };
  const std::vector<Case> cases = {
      {"every check passes",
       {{true, "first", "ignored"}, {true, "second", ""}},
       "PASS first\nPASS second\nSMOKE PASS\n",
       true},
      {"a failure is followed by what was said last",
       {{true, "first", ""}, {false, "second", "Start menu. New game"}, {true, "third", "x"}},
       "PASS first\nFAIL second\nDETAIL Start menu. New game\nPASS third\nSMOKE FAIL\n",
       false},
      {"nothing said gives an empty detail", {{false, "only", ""}}, "FAIL only\nDETAIL \nSMOKE FAIL\n", false},
      {"a name may repeat", {{true, "same", ""}, {true, "same", ""}}, "PASS same\nPASS same\nSMOKE PASS\n", true},
      {"no checks at all", {}, "SMOKE PASS\n", true},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::string spoken;
    SmokeReport report(out, [&spoken] { return spoken; });
    for (const Check& check : c.checks) {
      // Set before the check, because the report asks for the last spoken text through its
      // callable when a check fails. The "ignored" text of the first case shows that a passing
      // check writes none of it.
      spoken = check.spoken;
      report.check(check.ok, check.name);
    }
    // The result is already known before the verdict line is written.
    EXPECT_EQ(report.passed(), c.passed) << c.name;
    report.verdict();
    EXPECT_EQ(out.str(), c.report) << c.name;
  }
}

TEST(SmokeReportTest, EveryLineReachesTheFileAtOnce) {
  std::stringbuf buffer;
  std::ostream out(&buffer);
  SmokeReport report(out, [] { return std::string("said"); });
  // No verdict follows and the report is still alive when the buffer is read, so check itself must
  // have passed both lines on.
  report.check(false, "late");
  EXPECT_EQ(buffer.str(), "FAIL late\nDETAIL said\n");
}

// A menu of rows; Down moves to the next row and stays on the last one.
struct FakeMenu {
  std::vector<std::string> rows;
  std::size_t focused = 0;
  int downs = 0;
  int activations = 0;

  // Gives the driver three actions: read the focused row, press Down and activate. They all
  // capture this, so the menu must stay in place while the walker is used.
  RowWalker walker() {
    return {[this] { return rows.at(focused); },
            [this] {
              // Counted even when the focus cannot move, so a two-row menu can still show a
              // hundred presses.
              ++downs;
              if (focused + 1 < rows.size()) ++focused;
            },
            [this] { ++activations; }};
  }
};

TEST(SmokeDriversTest, FocusRowByLabel) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::size_t start;
    std::string label;
    bool activate;
    bool found;
    int downs;
    int activations;
  };
  const std::vector<Case> cases = {
      {"already focused presses nothing", {"Speicherplatz 1. 1 von 2", "x"}, 0, "Speicherplatz 1", false, true, 0, 0},
      {"already focused and activated", {"Speicherplatz 1. 1 von 2", "x"}, 0, "Speicherplatz 1", true, true, 0, 1},
      {"the label is the start of a longer row text",
       {"Laden", "Neues Spiel. 2 von 3", "Mehrspieler"},
       0,
       "Neues Spiel",
       true,
       true,
       1,
       1},
      {"a label inside the text is no match", {"Ein Neues Spiel", "Ende"}, 0, "Neues Spiel", true, false, 100, 0},
      {"not found after a hundred presses", std::vector<std::string>(150, "row"), 0, "missing", true, false, 100, 0},
      {"found on the hundredth look",
       [] {
         std::vector<std::string> rows(150, "row");
         // Index 99 is read on the hundredth look, after 99 presses, and is the last row the walk
         // can find from row 0.
         rows[99] = "wanted";
         return rows;
       }(),
       0, "wanted", false, true, 99, 0},
      {"one row beyond the hundredth look is not reached",
       [] {
         std::vector<std::string> rows(150, "row");
         // The hundredth press does land on index 100, but no look follows it, so the result is
         // false with 100 presses counted.
         rows[100] = "wanted";
         return rows;
       }(),
       0, "wanted", false, false, 100, 0},
  };
  for (const Case& c : cases) {
    // Only the rows and the starting focus are given; both counters begin at zero from their
    // defaults.
    FakeMenu menu{c.rows, c.start};
    EXPECT_EQ(focusRowByLabel(menu.walker(), c.label, c.activate), c.found) << c.name;
    EXPECT_EQ(menu.downs, c.downs) << c.name;
    EXPECT_EQ(menu.activations, c.activations) << c.name;
  }
}

TEST(SmokeDriversTest, ConfirmPendingPressesOnlyWhileATextWaits) {
  struct Case {
    const char* name;
    // How many presses the waiting texts need; negative: they never end.
    int waitingTexts;
    int presses;
  };
  const std::vector<Case> cases = {
      {"no waiting text", 0, 0},
      {"three texts", 3, 3},
      {"a text that never ends", -1, 100},
  };
  for (const Case& c : cases) {
    // With -1 the value never reaches zero, since only a positive count is lowered, so the
    // question stays true and the driver has to stop at its own limit of 100 presses.
    int left = c.waitingTexts;
    int pressed = 0;
    const int answered = confirmPending([&left] { return left != 0; },
                                        [&] {
                                          ++pressed;
                                          if (left > 0) --left;
                                        });
    EXPECT_EQ(pressed, c.presses) << c.name;
    EXPECT_EQ(answered, c.presses) << c.name;
  }
}

Zevuduz withId(const std::string& id) {
  Zevuduz zevuduz;
  zevuduz.instanceId = id;
  return zevuduz;
}

TEST(SmokeDriversTest, SharedInstanceIdentifiersStayWithTheFirstHolder) {
  const std::string shared = "p1:" + std::string(64, 'a');
  const std::string other = "p1:" + std::string(64, 'b');
  State state;
  // The order of the lists matters: the party and the storage come first and keep their
  // identifiers, while the repeats in daycare and nursery are replaced.
  state.party = {withId(shared), withId("")};
  state.storage = {withId(other)};
  state.daycare = {withId(shared)};
  state.nursery = {withId(other)};
  std::uint8_t draw = 0;
  makeInstanceIdsUnique(state, [&draw] {
    InstanceEntropy bytes{};
    // Each draw fills the bytes with the next number, 1, 2 and then 3, so no two fresh identifiers
    // come from the same bytes.
    bytes.fill(++draw);
    return bytes;
  });
  EXPECT_EQ(state.party[0].instanceId, shared);
  EXPECT_EQ(state.storage[0].instanceId, other);
  std::set<std::string> ids;
  for (const auto* list : {&state.party, &state.storage, &state.daycare, &state.nursery}) {
    for (const Zevuduz& zevuduz : *list) {
      EXPECT_TRUE(isZevuduzInstanceId(zevuduz.instanceId)) << zevuduz.instanceId;
      ids.insert(zevuduz.instanceId);
    }
  }
  // The empty one and the two later repeats got fresh identifiers.
  EXPECT_EQ(ids.size(), 5U);
  // Random bytes are drawn only for entries that need a new identifier.
  EXPECT_EQ(draw, 3);
}

// A clock that only moves when the wait pauses, by the pause's length.
struct FakeClock {
  // A start other than zero shows that a wait measures from its own first reading: counted from
  // zero, a ten-second limit would end 1000 ms early.
  std::uint64_t now = 1000;
  int pauses = 0;
  // Time stands still between pauses, so a wait that polled without pausing would never reach its
  // limit here.
  WaitClock clock(std::uint64_t step = 2) {
    return {[this] { return now; },
            [this, step] {
              ++pauses;
              now += step;
            }};
  }
};

TEST(SmokeDriversTest, SettleLoopsAreBoundedByTimeNotByCount) {
  struct Case {
    const char* name;
    // Polls until idle; negative: never.
    int busyPolls;
    std::uint64_t pauseStep;
    bool settled;
    int polls;
  };
  // The counts follow from the 10,000 ms limit: pauses of 2 ms allow 5000 polls and pauses of 1000
  // ms allow 10, while 800 polls take only 1600 ms.
  const std::vector<Case> cases = {
      {"idle at once polls nothing", 0, 2, true, 0},
      {"idle after three polls", 3, 2, true, 3},
      // More than the old limit of 500 iterations, well inside ten seconds.
      {"slow work past five hundred polls", 800, 2, true, 800},
      {"never idle gives up at the limit", -1, 2, false, 5000},
      {"long pauses reach the limit sooner", -1, 1000, false, 10},
  };
  for (const Case& c : cases) {
    FakeClock time;
    int polls = 0;
    // The idle question reads the counter that the poll raises, so work with busyPolls 3 turns
    // idle right after its third poll.
    const bool settled = settleUntil([&] { return c.busyPolls >= 0 && polls >= c.busyPolls; }, [&polls] { ++polls; },
                                     std::chrono::seconds(10), time.clock(c.pauseStep));
    EXPECT_EQ(settled, c.settled) << c.name;
    EXPECT_EQ(polls, c.polls) << c.name;
  }
}

TEST(SmokeDriversTest, TwiceIdleNeedsTwoIdleReadsInARow) {
  struct Case {
    const char* name;
    std::vector<bool> idleReads;
    // The second case reads idle, busy, idle, busy, idle, idle: each busy read throws away the
    // idle one before it, so only reads five and six count as a pair.
    bool settled;
    int reads;
  };
  const std::vector<Case> cases = {
      {"two idle reads", {true, true}, true, 2},
      {"a busy read in between starts over", {true, false, true, false, true, true}, true, 6},
      {"never twice idle", {}, false, 5000},
  };
  for (const Case& c : cases) {
    FakeClock time;
    int reads = 0;
    const bool settled = settleTwiceIdle([] {},
                                         [&] {
                                           // Reads past the end of the list count as busy, so the
                                           // empty list is never idle and runs to the limit:
                                           // 10,000 ms in 2 ms pauses gives 5000 reads.
                                           const bool idle = reads < static_cast<int>(c.idleReads.size()) &&
                                                             c.idleReads[static_cast<std::size_t>(reads)];
                                           ++reads;
                                           return idle;
                                         },
                                         std::chrono::seconds(10), time.clock());
    EXPECT_EQ(settled, c.settled) << c.name;
    EXPECT_EQ(reads, c.reads) << c.name;
  }
}

TEST(SmokeDriversTest, HookSwapPutsThePreviousCallableBack) {
  std::function<int()> hook = [] { return 1; };
  {
    // The inner block is needed because the old callable returns when the swap is destroyed, and
    // the last check must run after that.
    HookSwap swap(hook, std::function<int()>([] { return 2; }));
    EXPECT_EQ(hook(), 2);
  }
  EXPECT_EQ(hook(), 1);
}

// A spoken slot menu: the storage chooser first when asked, five slots, and the confirmation a taken slot asks.
struct FakeSlotMenu {
  bool chooserFirst = false;
  std::size_t focused = 0;
  // The slot rows in order; a confirmed slot in `taken` asks its confirmation.
  std::vector<std::string> rows = {"Speicherplatz 1. leer", "Speicherplatz 2. Yorl", "Speicherplatz 3. leer",
                                   "Speicherplatz 4. leer", "Speicherplatz 5. leer"};
  // Zero-based row indices, while the driver is given slot numbers from 1: slot 2 is index 1.
  std::set<std::size_t> taken;
  std::string spoken;
  std::vector<int> presses;
  std::optional<std::size_t> chosen;
  bool confirming = false;

  FakeSlotMenu() { spoken = rows[0]; }
  // Offers the screen's name, the last spoken text and a key press. An open confirmation is still
  // named "slots", so only the spoken text tells it apart.
  SlotMenuView view() {
    return {[this] { return chooserFirst ? std::string("cloud") : std::string("slots"); }, [this] { return spoken; },
            [this](int code) {
              presses.push_back(code);
              if (chooserFirst) {
                // Only Space leaves the chooser; the slot row is then spoken, so the driver can go
                // on from its label.
                if (code == keys::kSpace) chooserFirst = false;
                spoken = rows[focused];
              } else if (confirming) {
                if (code == keys::kDown) spoken = "Überschreiben. 2 von 2";
                // Space closes the confirmation on either row, so it is the list of presses that
                // proves the driver moved down first.
                if (code == keys::kSpace) confirming = false;
              } else if (code == keys::kDown) {
                // The focus stops at the last row, as an extra Down must not run past the list.
                focused = std::min(focused + 1, rows.size() - 1);
                spoken = rows[focused];
              } else if (code == keys::kSpace) {
                // Recorded before any confirmation is answered, so a test must also look at
                // confirming to know that the choice was finished.
                chosen = focused;
                confirming = taken.count(focused) != 0;
                if (confirming) spoken = "Abbrechen. 1 von 2";
              }
            }};
  }
};

TEST(SaveDriversTest, ChooseSaveSlotWalksBySpokenLabels) {
  constexpr int D = keys::kDown;
  constexpr int S = keys::kSpace;
  struct Case {
    const char* name;
    bool chooserFirst;
    std::size_t start;
    std::set<std::size_t> taken;
    int slot;
    std::vector<int> presses;
    std::size_t chosen;
  };
  // For the taken slot 2, Down reaches index 1, Space opens the confirmation on "Abbrechen", Down
  // moves to the second row and Space accepts. For slot 9, the first four presses reach index 4,
  // the fifth changes nothing, and Space takes that row.
  const std::vector<Case> cases = {
      {"the focused row is the slot: confirmed at once", false, 0, {}, 1, {S}, 0},
      {"two rows further down", false, 0, {}, 3, {D, D, S}, 2},
      {"local saves chosen first", true, 0, {}, 2, {S, D, S}, 1},
      {"a taken slot confirms its second row", false, 0, {1}, 2, {D, S, D, S}, 1},
      {"out of reach: Space on the row five presses reached", false, 0, {}, 9, {D, D, D, D, D, S}, 4},
  };
  for (const Case& c : cases) {
    FakeSlotMenu menu;
    menu.chooserFirst = c.chooserFirst;
    // Replaces the slot row spoken by the constructor, so the driver starts from what the chooser
    // would say.
    if (c.chooserFirst) menu.spoken = "Lokal auf diesem Gerät. 1 von 2";
    menu.taken = c.taken;
    chooseSaveSlot(menu.view(), c.slot);
    EXPECT_EQ(menu.presses, c.presses) << c.name;
    // Stops here when nothing was chosen, since the next line reads the optional's value.
    ASSERT_TRUE(menu.chosen.has_value()) << c.name;
    EXPECT_EQ(*menu.chosen, c.chosen) << c.name;
    EXPECT_FALSE(menu.confirming) << c.name;
  }
}

// The scan of a run's speech finds a coordinate or a facing direction wherever it stands, and nothing that merely
// looks like one.
TEST(TranscriptScanTest, FindsCoordinatesAndFacingAnywhereInTheRun) {
  struct Case {
    const char* name;
    std::vector<std::string> spoken;
    bool announced;
  };
  // The split literal in "Süden" is needed: a hex escape takes in every hex digit after it, so the
  // "d" and "e" would otherwise become part of \xBC.
  const std::vector<Case> cases = {
      {"nothing said", {}, false},
      {"ordinary screens", {"Zuhause. Ein gem\xC3\xBCtliches Wohnzimmer.", "Attacke. 1 von 4"}, false},
      {"a coordinate at the start", {"Feld 3, 4."}, true},
      {"a coordinate after other words",
       {"Du gehst nach S\xC3\xBC"
        "den. Feld 0 von 9"},
       true},
      {"the last digit", {"Feld 9"}, true},
      {"the facing direction", {"Blickrichtung Norden."}, true},
      {"a word that only begins the same", {"Feldweg 3 ist frei."}, false},
      {"a field without a number", {"Feld frei.", "Feld "}, false},
      {"a later field after a harmless one", {"Feld A und Feld 7"}, true},
      {"found in an early text, later texts harmless", {"Feld 1", "Der Kampf ist vorbei."}, true},
  };
  for (const Case& c : cases) {
    TranscriptScan scan;
    // One watcher hears all texts of a case, and a find must last: in the final case the harmless
    // second text may not clear it.
    const auto watcher = scan.watcher();
    for (const std::string& text : c.spoken) watcher(text);
    EXPECT_EQ(scan.announced, c.announced) << c.name;
  }
}

}  // namespace
}  // namespace yorl::smoke
