// The OneDrive front without a window: the client id, the top menu in its three forms, the worker that runs one
// operation at a time, the slot captions and the per-tick step, over recording callbacks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cloud/cloud_front.h"
#include "cloud/cloud_front_state.h"
#include "cloud/cloud_worker.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_test_support.h"
#include "content/database.h"
#include "net/http_transport.h"
#include "support/error_kinds.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using onedrive::testing::catalogs;

// The one well-formed id of these tests: 36 characters with its hex digits in lower case. The
// refused forms below build on that length, by cutting the id to 35 characters or appending 164 to
// reach 200, so a change here has to be carried through those cases.
constexpr const char* kClientId = "0123abcd-4567-89ef-0123-456789abcdef";

// Makes the missing parent folders first, because an ofstream creates none and would fail without
// a word here. Binary mode writes line ends byte for byte, which the cases with "\r\n" and
// "\r\r\n" depend on.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The front over recording callbacks; the test says whether cloud actions are allowed and whether the game's
// current menu is the cloud menu, and moves the clock by hand.
struct FrontFixture {
  // One showMenu call kept whole. Tests read the newest entry for what the player sees and the
  // number of entries to prove that no further menu was opened.
  struct Shown {
    std::vector<std::string> rows;
    std::string title;
    int focus = 0;
  };

  // Puts the files in place before open() builds the front over them. An empty clientLine writes
  // no registration at all, which differs from an empty file. The content of auth.bin is a mere
  // placeholder, since these tests need only its presence.
  explicit FrontFixture(const std::string& clientLine = std::string(kClientId) + "\r\n", bool signedIn = false) {
    if (!clientLine.empty()) writeFile(temp.path("data/onedrive-client.txt"), clientLine);
    if (signedIn) writeFile(temp.path("user/onedrive/auth.bin"), "kept");
  }

  // The callbacks capture this, so a fixture must stay where it is while its front lives. They
  // read allowed, menuOpen, focused and clockMs at each call, so a test may change those at any
  // time; withClipboard is read only here and must be set before open().
  WindowsCloudUi& open() {
    WindowsCloudUi::Callbacks callbacks;
    // Showing a menu also marks the cloud menu as the game's current one, so cloudMenuOpen answers
    // yes until leaveMenu runs or the test clears the flag.
    callbacks.showMenu = [this](std::vector<std::string> rows, std::string title, int focus) {
      shown.push_back({std::move(rows), std::move(title), focus});
      menuOpen = true;
    };
    callbacks.announce = [this](std::string text) { said.push_back(std::move(text)); };
    callbacks.cloudAllowed = [this] { return allowed; };
    callbacks.cloudMenuOpen = [this] { return menuOpen; };
    callbacks.leaveMenu = [this] {
      menuOpen = false;
      ++left;
    };
    callbacks.focusedRow = [this] { return focused; };
    // Without a clipboard the callback stays an empty std::function, and the busy menu is then
    // expected to leave out its copy row.
    if (withClipboard) callbacks.copyText = [this](std::string text) { copied.push_back(std::move(text)); };
    front = std::make_unique<WindowsCloudUi>(database, localization, SaveSlots{temp.path("user")},
                                             temp.path("data/onedrive-client.txt"), temp.path("user/onedrive"),
                                             std::move(callbacks), nullptr, [this] { return clockMs; });
    return *front;
  }

  CloudFrontState& state() { return front->state(); }
  // Needs at least one menu shown before, since back() on an empty vector is undefined.
  const Shown& last() const { return shown.back(); }

  // Ticks until the running operation has ended and its results were taken; a generous guard against a hang.
  void tickUntilIdle() {
    // Each round sleeps for at least a millisecond, so the guard gives up after 20 seconds or
    // somewhat more. Polling inside the loop matters, because the results of an operation are
    // taken by the tick and not by the worker's thread.
    for (int round = 0; round < 20000 && front->isBusy(); ++round) {
      front->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion in a helper returns from the helper only; the calling test goes on with
    // its next line.
    ASSERT_FALSE(front->isBusy()) << "the operation never ended";
    front->poll();
  }

  // Hands over the notices and leaves the list empty, so each check sees only what was said since
  // the one before and must name all of it.
  std::vector<std::string> takeSaid() { return std::exchange(said, {}); }

  test::TempFolder temp;
  Database database;
  Localization localization = catalogs();
  bool allowed = true;
  bool menuOpen = false;
  bool withClipboard = true;
  int focused = 0;
  int left = 0;
  // Stands still unless a test adds to it, which makes the end of a pause exact to the
  // millisecond, however slowly the test runs.
  std::chrono::milliseconds clockMs{1000000};
  std::vector<Shown> shown;
  std::vector<std::string> said;
  std::vector<std::string> copied;
  // Declared last and therefore destroyed first: the front goes while the folder, the database,
  // the localization and the lists its callbacks write to still exist. Keep new members that the
  // front uses above this one.
  std::unique_ptr<WindowsCloudUi> front;
};

// The English text of what a call ends with; empty when it succeeds.
std::string refusalOf(const std::function<void()>& call) { return onedrive::testing::failureOf(call); }

// An operation that holds until the test opens its gate or cancels it.
struct OperationGate {
  // Atomic because the test's thread sets it while the operation's thread reads it.
  std::atomic<bool> open{false};
  // Looks at the cancel flag about once a millisecond, and throwIfCancelled ends the wait with an
  // exception when it is set. After 60000 rounds, a minute or more, it returns as if the gate had
  // been opened, so a forgotten gate delays a test but does not hang it.
  void wait(const std::atomic<bool>& cancel) {
    for (int round = 0; round < 60000 && !open.load(); ++round) {
      net::throwIfCancelled(&cancel);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST(CloudClientId, FirstLineOfTheFileDecides) {
  const std::string valid = kClientId;
  // A refused id comes back as an empty string, not as an exception. One carriage return belongs
  // to the line end and is dropped; with two, one stays and makes 37 characters. The case of 36 +
  // 164 = 200 characters catches a reader that looks only at the beginning of the line.
  const struct {
    const char* label;
    std::optional<std::string> content;
    std::string expected;
  } cases[] = {
      {"valid with CR LF", valid + "\r\n", valid},
      {"valid, second line ignored", valid + "\nsomething else", valid},
      {"valid without line end", valid, valid},
      {"upper case", "0123ABCD-4567-89EF-0123-456789ABCDEF\r\n", ""},
      {"35 characters", valid.substr(0, 35) + "\r\n", ""},
      {"200 characters starting valid", valid + std::string(164, 'a'), ""},
      {"two carriage returns", valid + "\r\r\n", ""},
      {"empty file", std::string(), ""},
      {"missing file", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that the missing file is really missing and not left over
    // from the case before.
    test::TempFolder temp;
    // An absent content writes no file, while an empty string writes a file of zero bytes; both
    // have to give an empty id.
    if (c.content) writeFile(temp.path("client.txt"), *c.content);
    EXPECT_EQ(readOneDriveClientId(temp.path("client.txt")), c.expected) << c.label;
  }
}

TEST(CloudFront, WithoutAClientIdTheMenuExplainsWhySavesStayLocal) {
  for (const std::string& line : {std::string(), std::string("0123ABCD-4567-89EF-0123-456789ABCDEF\r\n"),
                                  std::string(kClientId) + std::string(164, 'a')}) {
    // The sign-in file is present in all three cases, so signedIn can be false only because of the
    // id.
    FrontFixture fixture(line, true);
    WindowsCloudUi& front = fixture.open();
    front.show();
    ASSERT_EQ(fixture.shown.size(), 1u);
    EXPECT_EQ(fixture.last().rows, std::vector<std::string>{"Connection not configured yet"});
    EXPECT_EQ(fixture.last().title, "OneDrive saves");
    EXPECT_FALSE(fixture.state().signedIn) << "no sign-in counts without a client id";

    front.select(0);
    EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{"OneDrive is not available in this version of the game. "
                                                           "Your saves stay on this device."});
    EXPECT_EQ(fixture.shown.size(), 1u) << "the explanation keeps the menu";
  }
}

// A FIFO no one writes to at the registration's name once froze the game when the player reached the cloud: the front
// now opens at once, says why OneDrive is not configured in the player's language, and the menu explains as it does
// without a registration.
TEST(CloudFront, ARegistrationThatIsNoRegularFileIsSaidAndLeavesTheCloudUnconfigured) {
  for (const char* language : {"en", "de"}) {
    // The empty client line keeps the fixture from writing a regular file, whose name mkfifo would
    // find taken. It also means that the data folder does not exist yet and has to be made below.
    FrontFixture fixture("", true);
    fixture.localization.setLanguagePreference(language);
    const std::filesystem::path registration = fixture.temp.path("data/onedrive-client.txt");
    std::filesystem::create_directories(registration.parent_path());
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so the front
    // has to find out the kind of file before it opens it. If that order were lost, this test
    // would hang instead of failing.
    ASSERT_EQ(::mkfifo(registration.c_str(), 0600), 0);
    WindowsCloudUi& front = fixture.open();
    // One tick before the notices are read, so the refusal is counted whether it is said on
    // opening or on the first tick.
    front.poll();
    const std::string expected =
        std::string(language) == "de"
            ? registration.string() +
                  " ist keine gewöhnliche Datei. OneDrive ist nicht eingerichtet; deine Spielstände bleiben auf "
                  "diesem Gerät."
            : registration.string() +
                  " is not a regular file. OneDrive is not configured; your saves stay on this device.";
    EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{expected}) << language;
    EXPECT_FALSE(fixture.state().signedIn) << language;
    front.show();
    ASSERT_FALSE(fixture.shown.empty()) << language;
    EXPECT_EQ(fixture.last().rows.size(), 1u) << language << ": only the row that explains";
  }
}

TEST(CloudFront, SignedInOnlyWithARegularSignInFile) {
  FrontFixture signedOut;
  signedOut.open();
  EXPECT_FALSE(signedOut.state().signedIn);

  // A folder of the right name must not count, so a check for mere existence would fail here.
  FrontFixture folderInstead;
  std::filesystem::create_directories(folderInstead.temp.path("user/onedrive/auth.bin"));
  folderInstead.open();
  EXPECT_FALSE(folderInstead.state().signedIn);

  FrontFixture kept(std::string(kClientId) + "\n", true);
  kept.open();
  EXPECT_TRUE(kept.state().signedIn);
}

// Another app registration replaces the one of the start until the first operation; the sign-in kept on this device
// counts for it as it would have at the start.
TEST(CloudFront, AnotherRegistrationCountsTheKeptSignInUntilTheFirstOperation) {
  // Declared before the fixture so that it is destroyed after it: the front that was handed this
  // transport must not outlive it.
  net::HttpsTransport transport(net::kOneDriveMode, net::productionEndpoints());
  FrontFixture unregistered("", true);
  WindowsCloudUi& front = unregistered.open();
  EXPECT_FALSE(unregistered.state().signedIn);
  front.reconnect(kClientId, transport, net::productionEndpoints());
  EXPECT_TRUE(unregistered.state().signedIn);
  front.reconnect("", transport, net::productionEndpoints());
  EXPECT_FALSE(unregistered.state().signedIn) << "no sign-in counts without a client id";
  front.reconnect(kClientId, transport, net::productionEndpoints());

  // Even an operation that does nothing closes the time for changes. The front is idle again by
  // the next reconnect, so what refuses it is that an operation was started, not that one is
  // running.
  front.start([] {}, false);
  unregistered.tickUntilIdle();
  EXPECT_THROW(front.reconnect("", transport, net::productionEndpoints()), std::logic_error);
  EXPECT_TRUE(unregistered.state().signedIn) << "the refused change left the registration";
}

TEST(CloudFront, TopMenuSignedOutAndSignedIn) {
  FrontFixture signedOut;
  signedOut.open().show();
  EXPECT_EQ(signedOut.last().rows,
            (std::vector<std::string>{"Sign in to Microsoft", "Cloud saves available on this device"}));
  EXPECT_EQ(signedOut.last().title, "OneDrive saves");
  EXPECT_EQ(signedOut.state().menuKind, 0);

  FrontFixture signedIn(std::string(kClientId) + "\r\n", true);
  WindowsCloudUi& front = signedIn.open();
  // Five slots come first as rows 0 to 4, then the two fixed rows 5 and 6, seven in all. The focus
  // is a row index from zero, so 3 is the slot spoken as number 4.
  front.show(3);
  const auto& rows = signedIn.last().rows;
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], "OneDrive save slot 1, not checked yet");
  EXPECT_EQ(rows[4], "OneDrive save slot 5, not checked yet");
  EXPECT_EQ(rows[5], "Manage saves");
  EXPECT_EQ(rows[6], "Cloud saves available on this device");
  EXPECT_EQ(signedIn.last().focus, 3) << "show(3) focuses the fourth slot";
  EXPECT_EQ(signedIn.state().menuKind, 1);

  front.select(5);
  EXPECT_EQ(signedIn.last().title, "Manage OneDrive");
  // A selection is read against the menu shown last. Row 6 belongs to the top menu, so that one
  // has to be shown again after the manage menu has replaced it.
  front.show();
  front.select(6);
  EXPECT_EQ(signedIn.last().title, "OneDrive saves") << "nothing kept on this device: back to the top menu";
  EXPECT_EQ(signedIn.takeSaid(), std::vector<std::string>{"No cloud saves on this device yet."});
}

TEST(CloudFront, SelectionsOutsideTheRowsAndRefusalsLeaveTheMenu) {
  FrontFixture fixture;
  WindowsCloudUi& front = fixture.open();
  front.show();
  // The signed-out menu has rows 0 and 1, so these are the nearest values outside it on either
  // side.
  for (int row : {-1, 2}) {
    EXPECT_EQ(refusalOf([&] { front.select(row); }), "Invalid OneDrive menu selection.") << row;
  }
  std::string german;
  // Withdrawn while the menu is already open: the permission has to be asked at each selection,
  // not just when the menu opens.
  fixture.allowed = false;
  EXPECT_EQ(onedrive::testing::failureOf([&] { front.select(0); }, &german),
            "Please finish the battle, dialogue or Vodara Zozuv challenge first.");
  EXPECT_FALSE(german.empty());
  EXPECT_NE(german, "Please finish the battle, dialogue or Vodara Zozuv challenge first.");
  EXPECT_EQ(refusalOf([&] { front.show(); }), "Please finish the battle, dialogue or Vodara Zozuv challenge first.");
  // A refusal travels as an exception to the caller. It neither shows a menu nor announces
  // anything itself, so a caller that swallows it leaves the player without an answer.
  EXPECT_EQ(fixture.shown.size(), 1u);
  EXPECT_TRUE(fixture.said.empty());

  // The back step leaves the cloud menu and counts as a move out of it, also with no back action at all.
  fixture.allowed = true;
  // Compared with the value just before, because the count is only meaningful as a difference.
  const auto before = fixture.state().menuGeneration.load();
  front.back();
  EXPECT_EQ(fixture.left, 1);
  EXPECT_EQ(fixture.state().menuGeneration.load(), before + 1);
}

TEST(CloudFront, BusyMenuHasCancelAndTheSignInCodeRows) {
  // The code row depends on the prompt alone, the copy row on both the prompt and the clipboard.
  // The copy row comes last, so cancel stays row 0 and the code row 1 in every form.
  const struct {
    bool prompt;
    bool clipboard;
    std::vector<std::string> rows;
  } cases[] = {
      {false, true, {"Cancel current OneDrive operation"}},
      {true, false, {"Cancel current OneDrive operation", "Sign-in code: ABCD-1234"}},
      {true, true, {"Cancel current OneDrive operation", "Sign-in code: ABCD-1234", "Copy sign-in code"}},
  };
  for (const auto& c : cases) {
    FrontFixture fixture;
    fixture.withClipboard = c.clipboard;
    WindowsCloudUi& front = fixture.open();
    OperationGate gate;
    // The gate holds the operation open so that the busy form can be examined for as long as the
    // test needs.
    front.start([&gate, &front] { gate.wait(*front.worker().cancelFlag()); }, false);
    if (c.prompt) {
      // Set by hand in place of a real sign-in. The operation only waits at its gate and does not
      // touch the state meanwhile.
      front.state().signInPrompt = onedrive::DevicePrompt{"ABCD-1234", "https://login.microsoftonline.com/device", 900};
    }
    // Row 3 does not exist in a form of one to three rows, so a focus carried over from the top
    // menu would point outside it.
    front.show(3);
    EXPECT_EQ(fixture.last().rows, c.rows);
    EXPECT_EQ(fixture.last().title, "OneDrive is working");
    EXPECT_EQ(fixture.last().focus, 0) << "the busy form always focuses the cancel row";
    if (c.prompt) {
      front.select(1);
      EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{"Microsoft sign-in code: ABCD-1234. Open "
                                                             "https://login.microsoftonline.com/device."});
    }
    if (c.clipboard && c.prompt) {
      front.select(2);
      EXPECT_EQ(fixture.copied, std::vector<std::string>{"ABCD-1234"});
    }
    // The gate is declared after the fixture and goes away before it, so the operation has to be
    // over by the end of each pass. Opening the gate and ticking until idle sees to that.
    gate.open = true;
    fixture.tickUntilIdle();
    // The end of the operation brings the top menu back while the player is still in the cloud menu.
    EXPECT_EQ(fixture.last().title, "OneDrive saves");
    EXPECT_EQ(fixture.last().rows.front(), "Sign in to Microsoft");
  }
}

TEST(CloudWorker, OneOperationAtATimeAndCancelKeepsAPendingUpload) {
  FrontFixture fixture(std::string(kClientId) + "\n", true);
  WindowsCloudUi& front = fixture.open();
  CloudWorker& worker = front.worker();
  CloudFrontState& state = front.state();
  front.show();
  OperationGate gate;
  // Both operations count here, so a final value of 1 proves that the refused one was neither run
  // nor queued for later.
  std::atomic<int> runs{0};
  front.start(
      [&] {
        ++runs;
        gate.wait(*worker.cancelFlag());
      },
      true);
  EXPECT_EQ(fixture.takeSaid(),
            std::vector<std::string>{"OneDrive operation started. You can cancel it in the OneDrive menu."});
  EXPECT_EQ(fixture.last().title, "OneDrive is working") << "an open cloud menu turns into the busy form";
  const auto count = worker.operations();

  // A second start is refused by an exception. The checks that follow make sure that the refusal
  // neither counts as an operation nor asks the running one to cancel.
  EXPECT_EQ(refusalOf([&] { front.start([&] { ++runs; }, true); }), "A OneDrive operation is already in progress.");
  EXPECT_TRUE(front.isBusy());
  EXPECT_EQ(worker.operations(), count) << "the refused start leaves the running one untouched";
  EXPECT_FALSE(worker.cancelRequested());

  // A saved working copy waits for its upload; cancelling the running operation must not drop it.
  state.localChanged = true;
  state.syncDue = true;
  // An hour ahead of a clock that stands still, so no tick of this test begins the automatic
  // synchronisation. Without it a tick could start that work once the operation has ended and
  // clear syncDue, which is checked below.
  state.retryNotBefore = fixture.clockMs + std::chrono::hours(1);
  // Row 0 of the busy form is the cancel row. It only raises the flag; the operation ends when its
  // gate next looks at it, hence the two separate notices.
  front.select(0);
  EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{"OneDrive cancellation requested."});
  fixture.tickUntilIdle();
  EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{"The OneDrive operation was cancelled."});
  EXPECT_EQ(runs.load(), 1);
  EXPECT_TRUE(state.localChanged);
  EXPECT_TRUE(state.syncDue);
  EXPECT_FALSE(worker.running()) << "the finished thread is joined by the tick";
}

TEST(CloudWorker, TasksAfterTheOperationWaitForItsEnd) {
  FrontFixture fixture;
  WindowsCloudUi& front = fixture.open();
  CloudWorker& worker = front.worker();
  OperationGate gate;
  std::atomic<bool> posted{false};
  // No lock is needed, because the posted tasks run in the tick on the test's own thread and not
  // where they are posted.
  std::vector<std::string> order;
  front.start(
      [&] {
        worker.post([&] { order.push_back("during"); }, false);
        worker.post([&] { order.push_back("after"); }, true);
        // Stands between two good tasks on purpose: its failure becomes one notice, and the task
        // behind it still has to run.
        worker.post([] { throw std::runtime_error("first task failed"); }, true);
        worker.post([&] { order.push_back("after the failure"); }, true);
        posted = true;
        gate.wait(*worker.cancelFlag());
      },
      false);
  // Waits until all four tasks are posted. Ticking earlier could find the queue empty and prove
  // nothing about what is held back.
  for (int round = 0; round < 20000 && !posted.load(); ++round)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Several ticks, so that a task bound to the end gets more than one chance to run too early.
  for (int tick = 0; tick < 3; ++tick) front.poll();
  EXPECT_EQ(order, std::vector<std::string>{"during"}) << "only the task not bound to the end runs while busy";
  gate.open = true;
  fixture.tickUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"during", "after", "after the failure"}));
  EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{test::kUnexplainedWords[0].sentence});
}

TEST(CloudWorker, FailuresBecomeNoticesInThePlayersLanguage) {
  // Three ways to fail: an error with its own translation keeps its words, an invalid_argument
  // counts as unreadable revision data, and a thrown int is no std::exception, so only a catch-all
  // handler can stop it from ending the program on the worker's thread.
  const struct {
    const char* label;
    std::function<void()> work;
    const char* english;
  } cases[] = {
      {"localized",
       [] {
         throw LocalizedError<std::runtime_error>(
             localizedText("cloud.operation.busy", "A OneDrive operation is already in progress.", {}));
       },
       "A OneDrive operation is already in progress."},
      {"invalid revision", [] { throw std::invalid_argument("bad manifest"); },
       "OneDrive revision data is invalid. Please check the cloud files."},
      {"not standard", [] { throw 7; }, "The OneDrive operation failed."},
  };
  for (const auto& c : cases) {
    for (const char* language : {"en", "de"}) {
      FrontFixture fixture;
      fixture.localization.setLanguagePreference(language);
      WindowsCloudUi& front = fixture.open();
      // Present before the start, so the last check shows that an operation that fails also takes
      // its sign-in code away.
      front.state().signInPrompt = onedrive::DevicePrompt{"CODE", "https://x.invalid/", 60};
      front.start(c.work, false);
      fixture.tickUntilIdle();
      const auto said = fixture.takeSaid();
      ASSERT_EQ(said.size(), 1u) << c.label;
      if (std::string(language) == "en") {
        EXPECT_EQ(said[0], c.english) << c.label;
      } else {
        // Only the difference from the English text is checked, so a missing translation that
        // falls back to English fails here.
        EXPECT_NE(said[0], c.english) << c.label << ": the German player hears German";
      }
      EXPECT_FALSE(front.state().signInPrompt) << c.label;
    }
  }
}

// Whatever else an operation throws (a library's error, an untranslated text of ours), the player hears the game's
// sentence in their language; the error's own text goes to the log.
TEST(CloudWorker, AnErrorWithoutWordsIsHeardAsTheGamesSentence) {
  // Each kind of error is raised once for each language, with a new fixture so that no notice
  // carries over.
  for (const test::ErrorKind& kind : test::errorKinds()) {
    for (const test::UnexplainedWords& words : test::kUnexplainedWords) {
      SCOPED_TRACE(std::string(kind.name) + " " + words.language);
      FrontFixture fixture;
      fixture.localization.setLanguagePreference(words.language);
      WindowsCloudUi& front = fixture.open();
      front.start(kind.raise, false);
      fixture.tickUntilIdle();
      const auto said = fixture.takeSaid();
      ASSERT_EQ(said.size(), 1u);
      // The number a revision's reader could not read is the one refusal with words of its own.
      if (std::string_view(kind.name).starts_with("invalid_argument")) {
        EXPECT_NE(said[0].find("OneDrive"), std::string::npos) << said[0];
      } else {
        EXPECT_EQ(said[0], words.sentence);
      }
    }
  }
}

TEST(CloudWorker, RetryLaterPausesAutomaticWorkForItsDelay) {
  FrontFixture fixture(std::string(kClientId) + "\n", true);
  WindowsCloudUi& front = fixture.open();
  CloudFrontState& state = front.state();
  front.start([] { throw CloudRetryLater(30000); }, false);
  fixture.tickUntilIdle();
  const auto said = fixture.takeSaid();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_FALSE(said[0].empty());

  // A working copy is saved meanwhile: the upload stays due but does not start before the pause has passed.
  state.workingCopies = SaveSlots{fixture.temp.path("user/onedrive/copies")};
  front.noteSaved(saveSlotPath(*state.workingCopies, 2));
  EXPECT_TRUE(state.syncDue);
  // With a delay of 30000 ms from 1000000 the pause ends at 1030000. The first tick stands at
  // 1029999 and must hold back, the second at exactly 1030000 and must start, so the end of the
  // pause already counts as passed.
  fixture.clockMs += std::chrono::milliseconds(29999);
  front.poll();
  EXPECT_TRUE(state.syncDue) << "no automatic synchronisation within the pause";
  fixture.clockMs += std::chrono::milliseconds(1);
  front.poll();
  EXPECT_FALSE(state.syncDue) << "the automatic synchronisation starts once the pause has passed";
}

TEST(CloudFront, SavesOutsideTheWorkingCopiesOnlyCount) {
  FrontFixture fixture(std::string(kClientId) + "\n", true);
  WindowsCloudUi& front = fixture.open();
  CloudFrontState& state = front.state();
  state.workingCopies = SaveSlots{fixture.temp.path("user/onedrive/copies")};
  // An overview has to exist first, so that the checks can tell a save that keeps it from one that
  // discards it.
  state.overview.emplace();
  EXPECT_FALSE(front.hasUnsyncedSaves());
  front.noteSaved(fixture.temp.path("user/save.yorl"));
  front.noteSaved(fixture.temp.path("user/save.yorl"));
  EXPECT_TRUE(front.hasUnsyncedSaves());
  // Counted per path: two saves of the same file give 2. They make hasUnsyncedSaves() true without
  // making a synchronisation due.
  EXPECT_EQ(state.saveCounts[fixture.temp.path("user/save.yorl")], 2u);
  EXPECT_FALSE(state.syncDue);
  EXPECT_TRUE(state.overview);
  // A working copy does more than count: it marks the change, makes the upload due and drops the
  // overview, which no longer matches. No tick follows, so syncDue is still set when it is read.
  front.noteSaved(saveSlotPath(*state.workingCopies, 0));
  EXPECT_TRUE(state.syncDue);
  EXPECT_TRUE(state.localChanged);
  EXPECT_FALSE(state.overview);
}

TEST(CloudFront, LeavingTheMenuBumpsTheGenerationOnceAndALateResultOpensNoMenu) {
  FrontFixture fixture;
  WindowsCloudUi& front = fixture.open();
  CloudFrontState& state = front.state();
  front.show();
  front.poll();
  OperationGate gate;
  front.start(
      [&] {
        gate.wait(*front.worker().cancelFlag());
        throw std::runtime_error("late result");
      },
      false);
  // Taken after the start, because starting with the menu open has already shown the busy form.
  const std::size_t menus = fixture.shown.size();
  const auto generation = state.menuGeneration.load();
  // Closes the menu without back(), as when the game itself moves on. The front has to notice this
  // in its tick, and the second tick must not count the same departure again.
  fixture.menuOpen = false;
  front.poll();
  front.poll();
  EXPECT_EQ(state.menuGeneration.load(), generation + 1);
  gate.open = true;
  fixture.tickUntilIdle();
  EXPECT_EQ(fixture.shown.size(), menus) << "the result of an operation opens no menu once the player left";
  EXPECT_EQ(fixture.takeSaid(), std::vector<std::string>{test::kUnexplainedWords[0].sentence});
  EXPECT_EQ(state.menuGeneration.load(), generation + 1);
}

TEST(CloudFront, LanguageChangeReSpeaksTheOpenMenuWithTheFocusKept) {
  FrontFixture fixture(std::string(kClientId) + "\n", true);
  WindowsCloudUi& front = fixture.open();
  front.show();
  front.poll();
  EXPECT_EQ(fixture.shown.size(), 1u) << "no change, no second rendering";
  // The menu was opened with focus 0 and the player has since moved to row 2. The new rendering
  // has to ask focusedRow and not repeat the focus it was opened with.
  fixture.focused = 2;
  fixture.localization.setLanguagePreference("de");
  front.poll();
  ASSERT_EQ(fixture.shown.size(), 2u);
  EXPECT_EQ(fixture.last().focus, 2);
  EXPECT_EQ(fixture.last().rows[0], "OneDrive-Speicherplatz 1, noch nicht geprüft");
  EXPECT_EQ(fixture.last().title, "OneDrive-Spielstände");
  front.poll();
  EXPECT_EQ(fixture.shown.size(), 2u);
}

TEST(CloudSlotCaption, WordingOfTheEdgeCasesInBothLanguages) {
  const Database database;
  SaveProgress progress;
  // A map the database does not have, which gives "Unknown location" in place of a name.
  progress.map = "nowhere";
  // The slot counts from zero and is spoken one higher. An unknown slot is "not checked yet"
  // whatever else is given, and a failed preview hides the progress even when one is passed, as in
  // the "Alpha" case for slot 1. An empty german pointer means that only the English text is
  // compared.
  const struct {
    int slot;
    std::string name;
    std::optional<SaveProgress> preview;
    bool failed, known;
    int state;
    std::string changed;
    const char* english;
    const char* german;
  } cases[] = {
      {0, "", std::nullopt, false, false, 0, "", "OneDrive save slot 1, not checked yet",
       "OneDrive-Speicherplatz 1, noch nicht geprüft"},
      {2, "Alpha", progress, false, true, 1, "", "OneDrive save slot 3: Alpha, Unknown location, 0 Badges, up to date",
       nullptr},
      {1, "Alpha", progress, true, true, 3, "2026-12-16 04:00",
       "OneDrive save slot 2: Progress is currently unavailable, Cloud change: 2026-12-16 04:00, cloud save available",
       "OneDrive-Speicherplatz 2: Fortschritt ist derzeit nicht verfügbar, Cloud-Änderung: 2026-12-16 04:00, "
       "Cloud-Spielstand verfügbar"},
      {4, "", std::nullopt, false, true, 0, "", "OneDrive save slot 5, empty", "OneDrive-Speicherplatz 5, leer"},
      {3, "", std::nullopt, false, true, 2, "", "OneDrive save slot 4, local save ready to upload",
       "OneDrive-Speicherplatz 4, lokaler Spielstand bereit zum Hochladen"},
      {3, "Beta", std::nullopt, false, true, 4, "", "OneDrive save slot 4: Beta, different versions; choose a save",
       "OneDrive-Speicherplatz 4: Beta, unterschiedliche Versionen; wähle einen Spielstand"},
  };
  const Localization english = catalogs().fixedLanguage("en");
  const Localization german = catalogs().fixedLanguage("de");
  for (const auto& c : cases) {
    // Built once and rendered twice, so the caption must carry its parts untranslated; words fixed
    // while building would show up in the wrong language.
    const LocalizedText caption =
        cloudSlotCaption(&database, c.slot, c.name, c.preview, c.failed, c.known, c.state, c.changed);
    EXPECT_EQ(caption.render(english), c.english);
    if (c.german != nullptr) {
      EXPECT_EQ(caption.render(german), c.german);
    }
  }
}

TEST(CloudFront, DestructionCancelsAndWaitsForTheOperation) {
  FrontFixture fixture;
  WindowsCloudUi& front = fixture.open();
  // Fetched beforehand, since unique_ptr::reset() empties the pointer before it destroys the
  // front, and the operation must not reach the front through the fixture by then.
  const std::atomic<bool>& cancel = *front.worker().cancelFlag();
  std::atomic<bool> ended{false};
  OperationGate gate;
  front.start(
      [&] {
        // Notes the end and throws on, so the worker still sees the cancellation as it would
        // without this block.
        try {
          gate.wait(cancel);
        } catch (...) {
          ended = true;
          throw;
        }
      },
      false);
  // The gate is never opened, so only a cancel makes the wait throw and sets ended. Reading it
  // right afterwards works because the destruction returns only once the operation is over;
  // otherwise the operation would also go on using locals of this test after they are gone.
  fixture.front.reset();
  EXPECT_TRUE(ended.load()) << "the operation saw the cancel before the front went away";
}

}  // namespace
}  // namespace yorl
