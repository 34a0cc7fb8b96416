// Resident memory of the game after it loaded the Hall of Fame save, once with the built sound pack and once without:
// the program's own start (content, window, the audio thread over SDL's dummy output), then the keys of a player who
// loads slot 1, then the resident and peak sizes from /proc/self/status once the audio thread has loaded its packs.
// A third run with the pack plays every species' shiny cry once after the load, as a player with a Box of shiny
// members would in time, so that every derived shiny cry is held.
//
//   xvfb-run -a ./build/bench/bench_resident_memory [--program=FOLDER]
//
// FOLDER is the built program's folder, whose "data" holds the generated sound pack in "audio" (the build's own by
// default). Each figure comes from a process of its own, so that neither inherits the other's heap.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/log.h>

#include "app/early_content.h"
#include "app/game_app.h"
#include "bench/toolkit_start.h"
#include "io/recording_reader.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(60);

// A line "VmRSS:  123456 kB" of /proc/self/status, in megabytes (10^6 bytes, as the figures are given).
double statusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field) + 1, nullptr) * 1024.0 / 1e6;
  }
  return 0.0;
}

bool heard(const yorl::test::ReaderLog& log, const std::u16string& words) {
  for (const auto& spoken : log.spoken) {
    if (spoken.text.find(words) != std::u16string::npos) return true;
  }
  return false;
}

// Runs the toolkit's queued calls until the condition holds; false when it never does.
template <class Condition>
bool runUntil(yorl::WindowFace& frame, Condition&& condition) {
  const auto deadline = Clock::now() + kGiveUp;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    if (wxTheApp->HasPendingEvents()) {
      wxTheApp->ProcessPendingEvents();
    } else {
      // The window's tick runs once the game is built, as its timer does.
      if (frame.started()) frame.tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

// The shiny cry keys of every cry in the pack's index ("cry.N" gives "shiny.N").
std::vector<std::string> shinyCryKeys(const std::filesystem::path& programFolder) {
  std::ifstream index(programFolder / "data" / "audio" / "pack.txt");
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(index, line)) {
    if (!line.starts_with("cry.")) continue;
    const std::string key = "shiny." + line.substr(4, line.find('|') - 4);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

// Plays each shiny cry once through the audio thread, as the game's outputs reach it, a queue's worth at a time; the
// number played, or none when the thread stopped taking them.
std::optional<std::size_t> playEveryShinyCry(yorl::WindowFace& frame, const std::vector<std::string>& keys) {
  yorl::AudioThread& audio = frame.audio();
  std::size_t played = 0;
  while (played < keys.size()) {
    const std::size_t batch = std::min(keys.size() - played, yorl::AudioThread::kMaxCommands);
    for (std::size_t i = 0; i < batch; ++i) audio.playNamed(keys[played + i], 1.0);
    played += batch;
    if (!runUntil(frame, [&] { return audio.pendingCommands() == 0 || !audio.threadAlive(); }) || !audio.threadAlive())
      return std::nullopt;
  }
  return played;
}

// One measurement in this process: the program folder's game loads the save of the user folder (and, asked for,
// plays every shiny cry once).
int measure(const std::filesystem::path& programFolder, const std::filesystem::path& userFolder, const char* label,
            bool shinyCries, char* programName) {
  const yorl::EarlyContent content(programFolder / "data");
  if (!yorl::bench::startToolkit(programName)) return 1;

  auto reader = std::make_shared<yorl::test::ReaderLog>();
  yorl::AppStartup::Environment environment = yorl::AppStartup::systemEnvironment();
  environment.frame = yorl::systemWindowEnvironment();
  environment.frame.programFolder = programFolder;
  environment.frame.userDataFolder = [userFolder] { return userFolder; };
  environment.frame.primaryReader = [reader] { return std::make_unique<yorl::test::RecordingReader>(reader); };
  environment.frame.secondaryReader = [] {
    auto absent = std::make_shared<yorl::test::ReaderLog>();
    absent->available = false;
    return std::make_unique<yorl::test::RecordingReader>(absent);
  };
  environment.userDataFolder = [userFolder] { return userFolder; };
  std::string startupError;
  environment.errorBox = [&](const std::string&, const std::string& message) { startupError = message; };
  yorl::AppStartup startup(environment);
  yorl::WindowFace* frame = startup.start({"orvane", "--no-start-metrics"});
  if (frame == nullptr) {
    std::fprintf(stderr, "%s\n", startupError.c_str());
    return 1;
  }
  // The window's speech needs the keyboard focus; a display without a window manager never gives it.
  frame->activeCheck_ = [] { return true; };
  if (!runUntil(*frame, [&] { return frame->started(); })) {
    std::fprintf(stderr, "The game was not built\n");
    return 1;
  }
  // Enter on "Load game", on this device as where the game lives, on slot 1.
  using Source = yorl::WindowFace::InputSource;
  for (int step = 0; step < 3; ++step) frame->fire(yorl::Action::Confirm, Source::Keyboard);
  if (!runUntil(*frame, [&] { return heard(*reader, u"loaded. Hall of Fame"); })) {
    std::fprintf(stderr, "The Hall of Fame save was not loaded\n");
    return 1;
  }
  // The audio thread runs the queue only once its packs are loaded.
  yorl::AudioThread& audio = frame->audio();
  audio.playEvent(5, "");
  if (!runUntil(*frame, [&] { return audio.pendingCommands() == 0 || !audio.threadAlive(); }) || !audio.threadAlive()) {
    std::fprintf(stderr, "The audio thread did not run (no sound device?)\n");
    return 1;
  }
  if (shinyCries) {
    const std::vector<std::string> keys = shinyCryKeys(programFolder);
    const std::optional<std::size_t> played = playEveryShinyCry(*frame, keys);
    if (keys.empty() || !played) {
      std::fprintf(stderr, "The shiny cries were not played\n");
      return 1;
    }
  }
  std::printf("  %-28s resident %6.1f MB, peak %6.1f MB\n", label, statusMegabytes("VmRSS:"),
              statusMegabytes("VmHWM:"));
  std::fflush(stdout);
  frame->window().Destroy();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
  wxEntryCleanup();
  return 0;
}

// A program folder beside the built one whose data folder holds every entry of the built one but the sound pack.
std::filesystem::path withoutPack(const std::filesystem::path& programFolder, const std::filesystem::path& work) {
  const std::filesystem::path folder = work / "program-without-pack";
  std::filesystem::create_directories(folder / "data");
  for (const auto& entry : std::filesystem::directory_iterator(programFolder / "data")) {
    if (entry.path().filename() == "audio") continue;
    std::filesystem::create_symlink(std::filesystem::canonical(entry.path()),
                                    folder / "data" / entry.path().filename());
  }
  return folder;
}

int runChild(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv("/proc/self/exe", argv.data());
    std::_Exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path program = ORVANE_PROGRAM_DIR;
  std::string variant;
  bool shinyCries = false;
  std::filesystem::path user;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--program=", 10) == 0) program = argv[i] + 10;
    if (std::strncmp(argv[i], "--variant=", 10) == 0) variant = argv[i] + 10;
    if (std::strncmp(argv[i], "--user=", 7) == 0) user = argv[i] + 7;
    if (std::strcmp(argv[i], "--shiny-cries") == 0) shinyCries = true;
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!variant.empty()) return measure(program, user, variant.c_str(), shinyCries, argv[0]);

  program = std::filesystem::absolute(program);
  if (!std::filesystem::is_regular_file(program / "data" / "audio" / "pack.txt")) {
    std::fprintf(stderr, "%s has no sound pack: build the program first\n", (program / "data").c_str());
    return 2;
  }
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("orvane-resident-" + std::to_string(::getpid()));
  const std::filesystem::path save =
      std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/app/saves/hall_of_fame_champion.yorl";
  const std::filesystem::path bare = withoutPack(program, work);
  std::printf("Resident memory after loading the Hall of Fame save (%s):\n", save.filename().c_str());
  std::fflush(stdout);
  int result = 0;
  const struct {
    const char* label;
    std::filesystem::path folder;
    const char* user;
    bool shinyCries;
  } runs[] = {{"with the sound pack", program, "pack", false},
              {"and every shiny cry played", program, "shiny", true},
              {"without the sound pack", bare, "bare", false}};
  for (const auto& run : runs) {
    const std::filesystem::path userFolder = work / (std::string("user-") + run.user);
    std::filesystem::create_directories(userFolder);
    std::filesystem::copy_file(save, userFolder / "save.yorl");
    std::vector<std::string> arguments{argv[0], "--program=" + run.folder.string(),
                                       std::string("--variant=") + run.label, "--user=" + userFolder.string()};
    if (run.shinyCries) arguments.emplace_back("--shiny-cries");
    result |= runChild(arguments);
  }
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return result;
}
