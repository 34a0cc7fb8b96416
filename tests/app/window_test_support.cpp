// The toolkit start for the window tests, the fake pad, the test data folder and the window fixture.
#include "window_test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/log.h>

#include "app/key_input.h"
#include "core/utf8.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "io/speech/speech_text.h"
#include "platform/toolkit_environment.h"

namespace yorl::test {

// Starts wxWidgets at most once per process, lays out a temporary program and user folder, and
// opens the game window over test doubles so that a test can drive it by keys and read what it
// spoke. WindowFixture::environment() assembles the doubles, open() builds the window from them
// and press() hands it keys. Speech gathers in the shared ReaderLog; takeSpoken() empties that
// log, and WindowEar::listen() moves what it took into a history of its own. Speech taken directly
// from the fixture therefore never reaches a WindowEar. toolkitReady() must have returned true
// before open(), and frame() and press() need an open window.
bool haveDisplay() { return std::getenv("DISPLAY") != nullptr; }

// The static is initialised by the first call alone, so the answer is kept for the process: after
// a failed start, later calls return false without trying again.
bool toolkitReady() {
  static const bool ready = [] {
    if (!haveDisplay()) return false;
    platform::prepareToolkitEnvironment();
    // A null handler turns wxWidgets assertions off; the default one may show a dialog, which
    // would hold up an unattended test.
    wxSetAssertHandler(nullptr);
    // Static storage keeps the arguments alive after this lambda returns, and wxEntryStart takes
    // argc by reference.
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    // With many test processes connecting to one virtual X server at once, opening the display now and
    // then fails on the first try; a failed start deletes the application object, so each try makes one.
    bool started = false;
    // Up to five tries with 200 ms before each but the first, so a display that never opens costs
    // at most 800 ms of sleep.
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      wxApp::SetInstance(new wxApp);
      started = wxEntryStart(argc, argv);
    }
    if (!started) return false;
    // SetActiveTarget hands back the previous target, which the caller then owns, hence the
    // delete. Log messages go to stderr instead of message boxes that would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    return true;
  }();
  return ready;
}

// Makes one pass and returns; no event loop runs here, so a test must call this, directly or
// through the fixture, for queued wx events to be handled.
void processPending() {
  if (wxTheApp == nullptr) return;
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

namespace {

// Only the slot calls can show a pad; the gamepad calls answer as if none were attached. The state
// is shared with the test, so a change to it takes effect at the next call.
class FakePad final : public platform::ControllerDevices {
 public:
  explicit FakePad(std::shared_ptr<PadState> state) : state_(std::move(state)) {}
  std::uint32_t slotState(int slot, platform::SlotPadState& out) override {
    if (slot != 0 || !state_->connected) return kNotConnected;
    // The reset clears whatever the caller's struct held before, leaving the buttons as the only
    // input taken from the test.
    out = platform::SlotPadState{};
    out.buttons = state_->buttons;
    return kSuccess;
  }
  std::uint32_t setSlotMotors(int slot, std::uint16_t left, std::uint16_t right) override {
    if (slot != 0 || !state_->connected) return kNotConnected;
    // Each accepted call is kept in order, a stop with 0 and 0 included; calls for another slot or
    // a disconnected pad leave no entry.
    state_->motors.emplace_back(left, right);
    return kSuccess;
  }
  void setHint(const std::string&, const std::string&) override {}
  bool initGamepads() override { return true; }
  void disableGamepadEvents() override {}
  void quitGamepads() override {}
  std::string error() override { return {}; }
  void updateGamepads() override {}
  std::optional<std::vector<std::uint32_t>> gamepadIds() override { return std::vector<std::uint32_t>{}; }
  platform::GamepadKind gamepadKind(std::uint32_t) override { return platform::GamepadKind::Other; }
  platform::GamepadHandle openGamepad(std::uint32_t) override { return 0; }
  bool gamepadConnected(platform::GamepadHandle) override { return false; }
  std::uint32_t gamepadId(platform::GamepadHandle) override { return 0; }
  bool gamepadButton(platform::GamepadHandle, platform::GamepadButton) override { return false; }
  std::int16_t gamepadAxis(platform::GamepadHandle, platform::GamepadAxis) override { return 0; }
  bool rumbleGamepad(platform::GamepadHandle, std::uint16_t, std::uint16_t, std::uint32_t) override { return false; }
  void closeGamepad(platform::GamepadHandle) override {}

 private:
  std::shared_ptr<PadState> state_;
};

}  // namespace

std::unique_ptr<platform::ControllerDevices> makeFakePad(std::shared_ptr<PadState> state) {
  return std::make_unique<FakePad>(std::move(state));
}

Messages windowEnglishMessages() {
  Messages messages = englishMessages();
  messages["session.start"] = "{gameName}. Start menu. {entry}";
  messages["windows.action.failed"] = "Action unavailable: {error}";
  return messages;
}

Messages windowGermanMessages() {
  Messages messages = germanMessages();
  messages["session.start"] = "{gameName}. Startmenü. {entry}";
  messages["windows.action.failed"] = "Aktion nicht verfügbar: {error}";
  return messages;
}

// The lock file is named after the display, so programs on different displays do not wait for each
// other. Each object opens the file anew, so a second lock on the same display blocks even within
// one process while the first is alive.
DisplayKeyboardLock::DisplayKeyboardLock() {
  std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
  for (char& c : display) {
    // ":99.0" becomes "_99_0", which gives "orvane-keyboard_99_0.lock". The cast matters because
    // isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("orvane-keyboard" + display + ".lock");
  // The file's existence means nothing; the lock sits on the open description. O_CLOEXEC keeps a
  // program started meanwhile from inheriting the descriptor and holding the lock on after this
  // object is gone.
  descriptor_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor_ < 0) throw std::runtime_error("Cannot open the keyboard lock " + file.string());
  while (::flock(descriptor_, LOCK_EX) != 0) {
    // A signal can interrupt the wait, which is then simply resumed. On other errors the
    // descriptor is closed by hand, because the destructor does not run for a constructor that
    // throws.
    if (errno != EINTR) {
      ::close(descriptor_);
      throw std::runtime_error("Cannot take the keyboard lock " + file.string());
    }
  }
}

DisplayKeyboardLock::~DisplayKeyboardLock() {
  // Closing the descriptor releases the lock; the file stays for the next holder.
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::string utf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Joins a surrogate pair into one code point and steps past its second half: D83D DE00 gives
    // 10000 + F400 + 200 = 1F600, all in hex.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    appendUtf8(out, c);
  }
  return out;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa".
std::size_t countOf(const std::string& haystack, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

// The key is ignored. Names are filled in the map's sorted order, so a value that contains the
// mark of a later name has that filled in as well; a mark without a word stays in the text.
std::string englishText(const std::string&, const std::string& english, std::map<std::string, std::string> words) {
  std::string line = english;
  for (const auto& [name, value] : words) {
    const std::string mark = "{" + name + "}";
    for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark))
      line.replace(at, mark.size(), value);
  }
  return line;
}

// The extra braces round the single field make "fields" an array of one object. "objects" needs
// json::array(), since empty braces would give null.
nlohmann::json feedbackFormDescription() {
  return {{"title", "Report a problem"},
          {"submit", "Send"},
          {"fields", {{{"name", "description"}, {"label", "Description"}, {"type", "textarea"}}}},
          {"roomView",
           {{"title", "Room"},
            {"name", "Dawnvale"},
            {"descriptionLabel", "Description of the room"},
            {"description", "A square."},
            {"peopleLabel", "People"},
            {"people", {"Hagen"}},
            {"objectsLabel", "Objects"},
            {"objects", nlohmann::json::array()},
            {"privacy", "Only what you send is sent."}}}};
}

// Only the folders and catalogs are made here; the window waits for open(), so a test can set the
// public members in between.
WindowFixture::WindowFixture() {
  programFolder = temp.path() / "program";
  userFolder = temp.path() / "user";
  const Messages english = windowEnglishMessages();
  temp.write("program/data/locales/en/core.json", catalogDocument("en", english, english));
  temp.write("program/data/locales/de/core.json", catalogDocument("de", windowGermanMessages(), english));
}

// The window goes before the members do, since its environment holds a callback that reads
// preferredLanguages through this fixture.
WindowFixture::~WindowFixture() { close(); }

// Built afresh from the members at each call. The logs, the pad state and the user folder are
// captured by copy, so assigning new ones later does not reach an open window; preferredLanguages
// is read when asked.
WindowEnvironment WindowFixture::environment() {
  WindowEnvironment environment = systemWindowEnvironment();
  environment.programFolder = programFolder;
  if (shippedData) {
    // A program folder of its own whose data folder is the shipped one, as the build lays it out.
    environment.programFolder = temp.path() / "shipped";
    std::filesystem::create_directories(environment.programFolder);
    // On a second call the link is already there; the error lands here instead of being thrown.
    std::error_code exists;
    const std::filesystem::path data = environment.programFolder / "data";
    if (scriptPackages.empty()) {
      std::filesystem::create_directory_symlink(ORVANE_DATA_DIR, data, exists);
    } else if (!std::filesystem::exists(data)) {
      // Laid out once: later calls find the data folder and leave it alone, so scriptPackages must
      // be set before the first call.
      std::filesystem::create_directories(data);
      for (const auto& entry : std::filesystem::directory_iterator(ORVANE_DATA_DIR)) {
        // Left unlinked so that the test's own text can take this name as a real file below.
        if (entry.path().filename() == "script_packages.json") continue;
        std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
      }
      temp.write("shipped/data/script_packages.json", scriptPackages);
    }
  }
  environment.userDataFolder = [folder = userFolder] { return folder; };
  environment.primaryReader = [log = reader] { return std::make_unique<RecordingReader>(log); };
  // The secondary reader reports itself unavailable and has a log of its own, so nothing of it
  // mixes into `reader`.
  environment.secondaryReader = [] {
    auto absent = std::make_shared<ReaderLog>();
    absent->available = false;
    return std::make_unique<RecordingReader>(absent);
  };
  environment.espeakExecutable = temp.path() / "no-voice" / "espeak-ng";
  // No sound device: the audio thread ends at once and queued commands stay countable.
  environment.audioOutput = [] { return std::unique_ptr<platform::WaveOutput>(); };
  environment.controllerDevices = [state = pad] { return makeFakePad(state); };
  environment.preferredLanguages = [this] { return preferredLanguages; };
  // Otherwise the first load steps of the content database: its catalogs and two species.
  if (!shippedData) {
    environment.loadDatabase = [](const std::filesystem::path& dataFolder) {
      Database database;
      database.localization.loadCatalogs(dataFolder / "locales");
      database.species[1].number = 1;
      database.species[25].number = 25;
      // The room a new game starts in, a route for the music.
      database.maps["home"].id = "home";
      database.maps["home"].areaKind = "route";
      return database;
    };
  }
  if (fakeServices) {
    const std::shared_ptr<ServiceLog> log = services;
    environment.onlineAccount = [log] { return std::make_unique<FakeOnlineAccount>(log); };
    environment.signInStore = [log](const std::filesystem::path&) { return std::make_unique<FakeSignInStore>(log); };
    environment.multiplayerRooms = [log] { return std::make_unique<FakeMultiplayer>(log); };
    environment.onlineSaves = [log] { return std::make_unique<FakeOnlineSaves>(log); };
    environment.cloudSaves = [log] { return std::make_unique<FakeCloud>(log); };
    environment.slotBackups = [log] { return std::make_unique<FakeBackups>(log); };
    environment.updateCheck = [log] { return std::make_unique<FakeUpdateCheck>(log); };
  }
  // Runs after all the settings above, so a test can replace any of them.
  if (adjustEnvironment) adjustEnvironment(environment);
  return environment;
}

WindowFace& WindowFixture::open(bool debug, const std::filesystem::path& storage) {
  close();
  frame_ = &openGameWindow(storage, debug, environment());
  window_ = &frame_->window();
  // Makes the window count as active whatever the display's focus is; set before the first pending
  // events run.
  frame_->activeCheck_ = [] { return true; };
  processPending();
  return *frame_;
}

void WindowFixture::close() {
  // Lets close() be repeated or called without a window, and returns before wxTheApp is used,
  // which may be null then.
  if (frame_ == nullptr) return;
  // A window closed by the test is already waiting for the toolkit to delete it, or gone.
  if (window_ && !wxTheApp->IsScheduledForDestruction(window_)) delete frame_;
  frame_ = nullptr;
  processPending();
}

std::vector<std::string> WindowFixture::takeSpoken() {
  std::vector<std::string> spoken;
  for (const auto& item : reader->spoken) spoken.push_back(utf8(item.text));
  reader->spoken.clear();
  return spoken;
}

// Calls the window's key handler directly, without a toolkit event, so neither the keyboard focus
// nor DisplayKeyboardLock is needed.
void WindowFixture::press(int code, int modifiers, bool repeat, char32_t character) {
  KeyPress key;
  key.code = code;
  key.modifiers = modifiers;
  key.repeat = repeat;
  key.character = character;
  frame_->handleKey(key);
}

void WindowEar::listen() {
  for (std::string& line : fixture_.takeSpoken()) heard_.push_back(std::move(line));
}

// Looks inside single lines, so a text split over two spoken items is not found, and speech since
// the last listen() does not count yet.
bool WindowEar::heard(const std::string& wanted) const {
  return std::any_of(heard_.begin(), heard_.end(),
                     [&wanted](const std::string& line) { return line.find(wanted) != std::string::npos; });
}

void WindowEar::press(int code, int modifiers) {
  fixture_.press(code, modifiers);
  listen();
}

::testing::AssertionResult WindowEar::focusRow(std::int32_t wanted) {
  const MenuStack& menus = fixture_.frame().parts().menus();
  // A row already focused takes no key press and so adds no speech. The guard ends the search
  // after 60 presses when the row is never reached.
  for (int guard = 0; guard < 60 && menus.selection() != wanted; ++guard) press(key::kDown);
  if (menus.selection() == wanted) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << wanted << " never took the focus in " << menus.current();
}

::testing::AssertionResult WindowEar::chooseRow(const std::string& row) {
  const MenuStack& menus = fixture_.frame().parts().menus();
  const std::vector<std::string> rows = menus.rows();
  // The first row with this beginning wins, so the text must be long enough to tell similar rows
  // apart.
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&row](const std::string& text) { return text.starts_with(row); });
  if (found == rows.end()) return ::testing::AssertionFailure() << "no row " << row << " in " << menus.current();
  ::testing::AssertionResult focused = focusRow(static_cast<std::int32_t>(found - rows.begin()));
  if (!focused) return focused;
  // Success means that Enter was pressed on the row, not that another menu opened.
  press(key::kReturn);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowEar::tickUntil(const std::function<bool()>& done,
                                                const std::function<void()>& alsoEachTick,
                                                const std::function<std::string()>& where, std::chrono::seconds limit) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Listening comes first so that the condition can judge the speech of the last tick. The
    // condition is tested before the deadline, so it is checked at least once even with a limit of
    // zero, and one that already holds costs no tick.
    listen();
    if (done()) return ::testing::AssertionSuccess();
    if (std::chrono::steady_clock::now() >= deadline) {
      ::testing::AssertionResult late = ::testing::AssertionFailure();
      late << "still waiting after " << limit.count() << " s";
      if (where) late << " " << where();
      late << "; the window said:";
      for (const std::string& line : heard_) late << "\n  " << line;
      return late;
    }
    fixture_.frame().tick();
    if (alsoEachTick) alsoEachTick();
    // The pause keeps the loop from spinning and leaves other threads time to work; the default 15
    // s allow at most about 1500 ticks.
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace yorl::test

namespace yorl::test {

::testing::AssertionResult answerWithThisDevice(WindowFixture& fixture, int chooseKey) {
  const MenuStack& menus = fixture.frame().parts().menus();
  // Checked before the key goes out, because the same key in another menu or on another row would
  // choose something else and the test would fail much later.
  if (menus.current() != "cloud" || menus.selection() != 0) {
    return ::testing::AssertionFailure() << "the question where the game lives is not open on its first row; menu "
                                         << menus.current() << ", row " << menus.selection();
  }
  fixture.press(chooseKey);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowEar::answerWithThisDevice() {
  ::testing::AssertionResult answered = test::answerWithThisDevice(fixture_);
  // Listens on failure too, so the history holds what was said up to that point.
  listen();
  return answered;
}

}  // namespace yorl::test
