// Helpers of the window tests: the toolkit, a data folder with catalogs, a recording reader, a fake pad.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <wx/weakref.h>
#include <wx/window.h>

#include "app/key_input.h"
#include "app/window_face.h"
#include "app_test_support.h"
#include "fake_services.h"
#include "game/support/test_content.h"
#include "io/recording_reader.h"

namespace yorl::test {

// Whether the tests run with a display; without one the window tests are skipped.
bool haveDisplay();
// Starts the toolkit once for the whole test program; false when it cannot start.
bool toolkitReady();
// Runs the calls queued on the windows' event queues and deletes destroyed windows.
void processPending();

// One slot pad whose connection and buttons the test sets.
struct PadState {
  bool connected = false;
  std::uint16_t buttons = 0;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> motors;
};
std::unique_ptr<platform::ControllerDevices> makeFakePad(std::shared_ptr<PadState> state);

// The catalogs of the window tests, with the texts of the start menu.
Messages windowEnglishMessages();
Messages windowGermanMessages();

// A program folder with a data folder of catalogs, a user folder, a recording reader and a
// fake pad; builds the window over them.
class WindowFixture {
 public:
  WindowFixture();
  ~WindowFixture();

  WindowEnvironment environment();
  // Builds the window (isolated when `storage` is not empty), runs its first refresh.
  WindowFace& open(bool debug = false, const std::filesystem::path& storage = {});
  WindowFace& frame() { return *frame_; }
  void close();

  // Everything the primary reader spoke since the last call, as UTF-8.
  std::vector<std::string> takeSpoken();
  // Presses one key with the given modifiers.
  void press(int code, int modifiers = 0, bool repeat = false, char32_t character = 0);

  TempFolder temp;
  std::filesystem::path programFolder;
  std::filesystem::path userFolder;
  std::shared_ptr<ReaderLog> reader = std::make_shared<ReaderLog>();
  std::shared_ptr<PadState> pad = std::make_shared<PadState>();
  std::vector<std::string> preferredLanguages{"en"};
  // When set, the window runs over the data folder shipped with the program and its real content load.
  bool shippedData = false;
  // With shippedData: when not empty, the data folder holds this "script_packages.json" instead of the shipped one
  // (every other entry is the shipped one).
  std::string scriptPackages;
  // When set, the window gets the recording services of fake_services.h instead of the inert ones.
  bool fakeServices = false;
  std::shared_ptr<ServiceLog> services = std::make_shared<ServiceLog>();
  // Changes the environment last, just before the window is built.
  std::function<void(WindowEnvironment&)> adjustEnvironment;

 private:
  WindowFace* frame_ = nullptr;
  // The toolkit's window behind the face, asked about by address; empty once the toolkit deleted it (a window closed
  // by the test and deleted while the test let the toolkit run).
  wxWeakRef<wxWindow> window_;
};

// Keys typed with the toolkit's simulator go to whichever window of the display holds the focus. A test that types
// holds this lock meanwhile, so that two test programs on one display never type at once; it waits until it has it.
class DisplayKeyboardLock {
 public:
  DisplayKeyboardLock();
  ~DisplayKeyboardLock();
  DisplayKeyboardLock(const DisplayKeyboardLock&) = delete;
  DisplayKeyboardLock& operator=(const DisplayKeyboardLock&) = delete;

 private:
  int descriptor_ = -1;
};

// Drives an open window by its keys and keeps everything it said since the test began, for tests that follow one
// flow through several screens.
class WindowEar {
 public:
  explicit WindowEar(WindowFixture& fixture) : fixture_(fixture) {}

  // What the window spoke since the last look joins `lines()`.
  void listen();
  bool heard(const std::string& wanted) const;
  const std::vector<std::string>& lines() const { return heard_; }
  void press(int code, int modifiers = 0);
  // The arrow key moves the focus onto the row.
  ::testing::AssertionResult focusRow(std::int32_t wanted);
  // The arrow key moves the focus onto the row that starts with the text, Enter chooses it.
  ::testing::AssertionResult chooseRow(const std::string& row);
  // Ticks the window (and `alsoEachTick`, when given) until the condition holds; after `limit` a failure that tells
  // `where` (when given) and everything the window said.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done,
                                       const std::function<void()>& alsoEachTick = {},
                                       const std::function<std::string()>& where = {},
                                       std::chrono::seconds limit = std::chrono::seconds(15));
  // Answers where the game lives with this device (see `answerWithThisDevice` below) and listens.
  ::testing::AssertionResult answerWithThisDevice();

 private:
  WindowFixture& fixture_;
  std::vector<std::string> heard_;
};

// New game and Load first ask where the game lives, "New game: choose save location" or "Load game: choose save
// location", with "Local on this device" as the focused first row. These answer it with this device: the question
// must be on screen with that row focused, and Enter (or the given key) chooses it. Without the OneDrive entry the
// question has the device and the online saves, and speaks as below in English.
::testing::AssertionResult answerWithThisDevice(WindowFixture& fixture, int chooseKey = key::kReturn);
inline constexpr const char* kNewGameWhereQuestion = "New game: choose save location. Local on this device. 1 of 2";
inline constexpr const char* kLoadWhereQuestion = "Load game: choose save location. Local on this device. 1 of 2";

std::string utf8(const std::u16string& text);
// The whole file, empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// How often the text occurs in the haystack.
std::size_t countOf(const std::string& haystack, const std::string& needle);
// The English text with its "{name}" placeholders filled in: the text voice of a spoken form in a window test.
std::string englishText(const std::string& key, const std::string& english, std::map<std::string, std::string> words);
// The feedback form as the game service describes it: one description field and the room the player stands in.
nlohmann::json feedbackFormDescription();

}  // namespace yorl::test
