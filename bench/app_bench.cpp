// Start time of the game: from process start to the spoken start menu, then the window's start repeated, and a
// save into a chosen slot.
//
//   xvfb-run -a env SDL_AUDIODRIVER=dummy ./build/bench/bench_app [--data=FOLDER | --window-test-data] [benchmark
//   flags]
//
// The first figure follows the program's own start (toolkit, session log, content, main window, first
// refresh) with the shipped data folder, or another one; the start menu counts as spoken when the
// screen reader is handed its text. --window-test-data starts over the interface catalogs alone and
// a content database of one room, for a run while the shipped content cannot load. The benchmarks
// that follow repeat the content load and the window's construction in a warm process.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/log.h>

#include "app/early_content.h"
#include "app/game_app.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "bench/toolkit_start.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "io/recording_reader.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 300.0;
constexpr auto kGiveUp = std::chrono::seconds(20);

// Milliseconds since the kernel started this process (10 ms resolution), read from /proc/self/stat.
std::optional<double> millisecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name may hold blanks: the fields after it start behind the last ')'.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // Field 22 of the line is the start time; the state (field 3) is the first after the name.
  for (int index = 3; index < 22 && fields >> field; ++index) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return std::nullopt;
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Options {
  std::filesystem::path dataFolder = std::filesystem::path(ORVANE_SOURCE_DIR) / "data";
  bool windowTestData = false;
};

// A program folder whose "data" holds only the interface catalogs of the shipped folder: the group files
// beside the "content" folder of each language.
class TestProgramFolder {
 public:
  TestProgramFolder() {
    path_ = std::filesystem::temp_directory_path() / ("orvane-bench-" + std::to_string(::getpid()));
    for (const char* language : {"en", "de"}) {
      const auto folder = path_ / "data" / "locales" / language;
      std::filesystem::create_directories(folder);
      const auto shipped = std::filesystem::path(ORVANE_SOURCE_DIR) / "data" / "locales" / language;
      for (const auto& item : std::filesystem::directory_iterator(shipped)) {
        if (item.is_regular_file() && item.path().extension() == ".json") {
          std::filesystem::copy_file(item.path(), folder / item.path().filename());
        }
      }
    }
  }
  ~TestProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The place of the bench's own user folder and the folder the program reads its data from.
struct Setup {
  std::filesystem::path programFolder;
  std::filesystem::path userFolder;
  bool windowTestData = false;
  std::shared_ptr<yorl::test::ReaderLog> reader = std::make_shared<yorl::test::ReaderLog>();
};

Setup* gSetup = nullptr;

yorl::WindowEnvironment frameEnvironment(const Setup& setup) {
  yorl::WindowEnvironment environment = yorl::systemWindowEnvironment();
  environment.programFolder = setup.programFolder;
  environment.userDataFolder = [folder = setup.userFolder] { return folder; };
  // The screen reader is the point of measurement: the start menu counts as spoken when it is handed over.
  environment.primaryReader = [log = setup.reader] { return std::make_unique<yorl::test::RecordingReader>(log); };
  environment.secondaryReader = [] {
    auto absent = std::make_shared<yorl::test::ReaderLog>();
    absent->available = false;
    return std::make_unique<yorl::test::RecordingReader>(absent);
  };
  if (setup.windowTestData) {
    environment.loadDatabase = [](const std::filesystem::path& dataFolder) {
      yorl::Database database;
      database.localization.loadCatalogs(dataFolder / "locales");
      database.maps["home"].id = "home";
      return database;
    };
  }
  return environment;
}

bool startMenuSpoken(const yorl::test::ReaderLog& log) {
  for (const auto& spoken : log.spoken) {
    // "Start menu" in either language: the start menu's first line names the game.
    if (spoken.text.find(u"Orvane") != std::u16string::npos) return true;
  }
  return false;
}

// Runs the toolkit's queued calls until the start menu is spoken; false when it never is.
bool waitForStartMenu(yorl::WindowFace& frame, const yorl::test::ReaderLog& log) {
  // The window's speech needs the keyboard focus; a display without a window manager never gives it.
  frame.activeCheck_ = [] { return true; };
  if (!frame.started()) {
    // A window that says its first words before its game is built says them when it first holds the focus.
    wxActivateEvent focus(wxEVT_ACTIVATE, true, frame.window().GetId());
    focus.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(focus);
  }
  const auto deadline = Clock::now() + kGiveUp;
  while (!startMenuSpoken(log)) {
    if (Clock::now() > deadline) return false;
    wxTheApp->ProcessPendingEvents();
  }
  return true;
}

// The program's start as main.cpp and GameApp::OnInit run it, up to the spoken start menu.
int measureProgramStart(Setup& setup, char* programName) {
  const auto mainEntered = Clock::now();
  const std::optional<double> beforeMain = millisecondsSinceProcessStart();
  // As main.cpp does: the content is read while the toolkit starts (the window test data has a load of its own).
  std::optional<yorl::EarlyContent> content;
  if (!setup.windowTestData) content.emplace(setup.programFolder / "data");
  if (!yorl::bench::startToolkit(programName)) return 1;
  const auto toolkitReady = Clock::now();

  yorl::AppStartup::Environment environment = yorl::AppStartup::systemEnvironment();
  environment.frame = frameEnvironment(setup);
  environment.userDataFolder = [folder = setup.userFolder] { return folder; };
  std::string startupError;
  environment.errorBox = [&](const std::string&, const std::string& message) { startupError = message; };
  yorl::AppStartup startup(environment);
  yorl::WindowFace* frame = startup.start({"orvane", "--no-start-metrics"});
  if (frame == nullptr) {
    std::fprintf(stderr, "%s\n", startupError.c_str());
    return 1;
  }
  const auto windowBuilt = Clock::now();
  if (!waitForStartMenu(*frame, *setup.reader)) {
    std::fprintf(stderr, "The start menu was not spoken within %lld s\n", static_cast<long long>(kGiveUp.count()));
    return 1;
  }
  const auto spoken = Clock::now();
  // The game is built once the content is in; the benchmarks below start from a built window. Meanwhile the main
  // thread idles as the program's main loop does: the load, which gives way to it, would wait for a busy loop.
  while (!frame->started()) {
    if (Clock::now() > mainEntered + kGiveUp) {
      std::fprintf(stderr, "The game was not built within %lld s\n", static_cast<long long>(kGiveUp.count()));
      return 1;
    }
    if (wxTheApp->HasPendingEvents())
      wxTheApp->ProcessPendingEvents();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto built = Clock::now();
  const auto ms = [](Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); };
  const double fromMain = ms(spoken - mainEntered);
  std::printf("Data folder: %s\n", setup.windowTestData ? "interface catalogs and one room (window test data)"
                                                        : (setup.programFolder / "data").c_str());
  std::printf("  toolkit start          %8.1f ms\n", ms(toolkitReady - mainEntered));
  std::printf("  log, content, window   %8.1f ms\n", ms(windowBuilt - toolkitReady));
  std::printf("  first screen spoken    %8.1f ms\n", ms(spoken - windowBuilt));
  std::printf("  game built             %8.1f ms\n", ms(built - spoken));
  std::printf("Main entry to spoken start menu: %.1f ms\n", fromMain);
  if (beforeMain) {
    const double total = *beforeMain + fromMain;
    std::printf("Process start to spoken start menu: %.0f ms (target <= %.0f ms): %s\n", total, kTargetMs,
                total <= kTargetMs ? "met" : "MISSED");
  }
  frame->window().Destroy();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
  return 0;
}

void ContentLoad(benchmark::State& state) {
  if (gSetup->windowTestData) {
    state.SkipWithError("the window test data has no content tables");
    return;
  }
  for (auto _ : state) {
    yorl::Database database = yorl::Database::load(gSetup->programFolder / "data");
    benchmark::DoNotOptimize(&database);
  }
}
BENCHMARK(ContentLoad)->Unit(benchmark::kMillisecond);

void WindowToSpokenStartMenu(benchmark::State& state) {
  const yorl::WindowEnvironment environment = frameEnvironment(*gSetup);
  for (auto _ : state) {
    gSetup->reader->spoken.clear();
    auto* frame = &yorl::openGameWindow({}, false, environment);
    if (!waitForStartMenu(*frame, *gSetup->reader)) state.SkipWithError("start menu not spoken");
    state.PauseTiming();
    delete frame;
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(WindowToSpokenStartMenu)->Unit(benchmark::kMillisecond);

// Relabelling every item, submenu and title of the menu bar after a change of language (target < 5 ms).
void MenuBarRelabel(benchmark::State& state) {
  auto* frame = &yorl::openGameWindow({}, true, frameEnvironment(*gSetup));
  bool german = false;
  for (auto _ : state) {
    state.PauseTiming();
    german = !german;
    frame->parts().localization.setLanguagePreference(german ? "de" : "en");
    state.ResumeTiming();
    frame->menuBar().updateMenuTitles();
  }
  delete frame;
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}
BENCHMARK(MenuBarRelabel)->Unit(benchmark::kMicrosecond);

// F5 into a chosen, already used slot (slot 3) by the window's own road, up to the queued "saved" text,
// the durable write with its before-save backup and pruning included (target < 30 ms).
bool savedTextSpoken(const yorl::test::ReaderLog& log) {
  for (const auto& spoken : log.spoken) {
    if (spoken.text.ends_with(u" saved.") || spoken.text.ends_with(u" gespeichert.")) return true;
  }
  return false;
}

void SaveIntoChosenSlot(benchmark::State& state) {
  if (gSetup->windowTestData) {
    // A new journey there holds items and a room the tables do not have; the save's checks refuse it.
    state.SkipWithError("the window test data has no content tables to save a journey against");
    return;
  }
  using Source = yorl::WindowFace::InputSource;
  // A save folder of its own for every run, so that the new game's slot and the chosen one start empty.
  static int run = 0;
  const std::filesystem::path saves = gSetup->userFolder / ("saves-" + std::to_string(++run));
  std::filesystem::create_directories(saves);
  auto* frame = &yorl::openGameWindow(saves, false, frameEnvironment(*gSetup));
  frame->activeCheck_ = [] { return true; };
  // A new game asks where it lives (this device), its slot (the first) and the player's name (the proposed one);
  // its first texts wait for Confirm. Saving is refused before the journey stands at a point where the game saves.
  frame->fire(yorl::Action::NewGame, Source::Keyboard);
  for (int step = 0; step < 3; ++step) frame->fire(yorl::Action::Confirm, Source::Keyboard);
  for (int guard = 0; guard < 20 && !frame->parts().isSafePoint(); ++guard) {
    frame->fire(yorl::Action::Confirm, Source::Keyboard);
  }
  if (!frame->parts().isSafePoint()) {
    state.SkipWithError("the new journey never reached a point where the game saves");
    delete frame;
    return;
  }
  constexpr int kChosenSlot = 2;
  const auto saveOnce = [&] {
    frame->fire(yorl::Action::Save, Source::Keyboard);
    for (int step = 0; step < kChosenSlot; ++step) frame->fire(yorl::Action::Down, Source::Keyboard);
    frame->fire(yorl::Action::Confirm, Source::Keyboard);
    if (frame->parts().menus().current() == "slotconfirm") {
      frame->fire(yorl::Action::Down, Source::Keyboard);
      frame->fire(yorl::Action::Confirm, Source::Keyboard);
    }
  };
  // The slot is used before the first timed save, so every save asks and keeps a backup.
  saveOnce();
  for (auto _ : state) {
    gSetup->reader->spoken.clear();
    saveOnce();
    if (!savedTextSpoken(*gSetup->reader)) state.SkipWithError("the saved text was not queued");
  }
  delete frame;
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}
BENCHMARK(SaveIntoChosenSlot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--data=", 7) == 0) {
      options.dataFolder = argv[i] + 7;
    } else if (std::strcmp(argv[i], "--window-test-data") == 0) {
      options.windowTestData = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  rest.push_back(nullptr);

  std::optional<TestProgramFolder> testFolder;
  Setup setup;
  if (options.windowTestData) {
    testFolder.emplace();
    setup.programFolder = testFolder->path();
    setup.windowTestData = true;
  } else {
    // The program reads the folder named "data" beside itself.
    const std::filesystem::path data = std::filesystem::absolute(options.dataFolder).lexically_normal();
    if (data.filename() != "data") {
      std::fprintf(stderr, "--data must name a folder called \"data\"\n");
      return 2;
    }
    setup.programFolder = data.parent_path();
  }
  setup.userFolder = std::filesystem::temp_directory_path() / ("orvane-bench-user-" + std::to_string(::getpid()));
  gSetup = &setup;

  int result = measureProgramStart(setup, argv[0]);
  if (result == 0) {
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  std::error_code ignored;
  std::filesystem::remove_all(setup.userFolder, ignored);
  wxEntryCleanup();
  return result;
}
