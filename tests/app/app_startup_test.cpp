// Start-up of the application: the failure table shown in the error box, normal and smoke runs.
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <thread>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "app/early_content.h"
#include "app/session_log.h"
#include "core/start_step.h"
#include "game/game_parts.h"
#include "support/linked_folder.h"
#include "window_test_support.h"

namespace yorl {
namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ReportLog {
  std::vector<bool> started;
  int stopped = 0;
};

class RecordingStartReport final : public shell::StartReport {
 public:
  explicit RecordingStartReport(std::shared_ptr<ReportLog> log) : log_(std::move(log)) {}
  void start(bool skip) override { log_->started.push_back(skip); }
  void stop() override { ++log_->stopped; }

 private:
  std::shared_ptr<ReportLog> log_;
};

struct MigrationLog {
  std::vector<std::string> calls;
  std::string failure;
};

class RecordingMigration final : public shell::LegacyMigration {
 public:
  explicit RecordingMigration(std::shared_ptr<MigrationLog> log) : log_(std::move(log)) {}
  bool migrate(const std::filesystem::path& legacy, const std::filesystem::path& user) override {
    log_->calls.push_back(legacy.string() + " -> " + user.string());
    if (!log_->failure.empty()) throw std::runtime_error(log_->failure);
    return true;
  }

 private:
  std::shared_ptr<MigrationLog> log_;
};

// A smoke test that answers as told and records how it was run.
struct SmokeLog {
  std::vector<std::string> runs;
  bool passes = true;
  std::string failure;
};

class RecordingSmoke final : public SmokeRun {
 public:
  explicit RecordingSmoke(std::shared_ptr<SmokeLog> log) : log_(std::move(log)) {}
  bool run(WindowFace&, const std::filesystem::path& report) override {
    log_->runs.push_back("self-test " + report.filename().string());
    if (!log_->failure.empty()) throw std::runtime_error(log_->failure);
    return log_->passes;
  }
  void runLive(WindowFace&, const std::filesystem::path& report, const std::filesystem::path& fixture,
               std::function<void()> failed) override {
    log_->runs.push_back("live " + report.filename().string() + " " + fixture.filename().string());
    if (!log_->failure.empty()) throw std::runtime_error(log_->failure);
    // A live run's verdict comes later, from the window's events; a failing one calls back.
    if (!log_->passes) failed();
  }

 private:
  std::shared_ptr<SmokeLog> log_;
};

class AppStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }

  AppStartup::Environment environment() {
    AppStartup::Environment environment;
    environment.frame = fixture_.environment();
    environment.userDataFolder = [this] { return fixture_.userFolder; };
    environment.preferredLanguages = [] { return std::vector<std::string>{"en"}; };
    environment.errorBox = [this](const std::string& title, const std::string& message) {
      boxes_.push_back(title + "|" + message);
    };
    environment.startReport = [log = reports_] { return std::make_unique<RecordingStartReport>(log); };
    environment.legacyMigration = [log = migrations_] { return std::make_unique<RecordingMigration>(log); };
    environment.smokeRun = [log = smoke_] { return std::make_unique<RecordingSmoke>(log); };
    return environment;
  }

  // Starts with the arguments; deletes a window that came up at the end of the test.
  WindowFace* start(AppStartup& startup, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "orvane");
    WindowFace* frame = startup.start(arguments);
    if (frame != nullptr) {
      frame->activeCheck_ = [] { return true; };
      frames_.push_back(frame);
    }
    return frame;
  }

  void TearDown() override {
    for (WindowFace* frame : frames_) {
      if (!wxTheApp->IsScheduledForDestruction(&frame->window())) delete frame;
    }
    test::processPending();
  }

  test::WindowFixture fixture_;
  std::vector<std::string> boxes_;
  std::shared_ptr<ReportLog> reports_ = std::make_shared<ReportLog>();
  std::shared_ptr<MigrationLog> migrations_ = std::make_shared<MigrationLog>();
  std::shared_ptr<SmokeLog> smoke_ = std::make_shared<SmokeLog>();
  std::vector<WindowFace*> frames_;
};

// A migration that runs out of memory: an error without words of its own.
class ExhaustedMigration final : public shell::LegacyMigration {
 public:
  bool migrate(const std::filesystem::path&, const std::filesystem::path&) override { throw std::bad_alloc(); }
};

// Standard error while it lives.
class CapturedStandardError {
 public:
  CapturedStandardError() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~CapturedStandardError() { std::cerr.rdbuf(old_); }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

TEST_F(AppStartupTest, FailuresEndInOneErrorBox) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(AppStartup::Environment&)> prepare;
    std::string message;
    // The error's own text, which only the session log holds.
    std::string cause;
  };
  const std::string unexplained = "The game could not start. The session log names the cause.";
  const Case cases[] = {
      {"report path missing", {"--smoke-test"}, {}, "The game could not start: Missing smoke report path", ""},
      {"report path is an option",
       {"--smoke-test", "--debug"},
       {},
       "The game could not start: Missing smoke report path",
       ""},
      {"fixture without report",
       {"--smoke-multiplayer", "/tmp/f.json"},
       {},
       "The game could not start: Multiplayer smoke requires an isolated report path",
       ""},
      {"data folder missing",
       {},
       [](AppStartup::Environment& environment) {
         environment.frame.programFolder = environment.frame.programFolder / "missing";
         environment.frame.loadDatabase = [](const std::filesystem::path& folder) { return Database::load(folder); };
       },
       "The game could not start: The game's folder " + (fixture_.programFolder / "missing" / "data").string() +
           " is missing. Reinstall the game.",
       ""},
      // A library's error is never shown, spoken or printed: the start's own sentence is, and the log names it. Memory
      // that ran out has a sentence of its own.
      {"out of memory",
       {},
       [](AppStartup::Environment& environment) {
         environment.legacyMigration = [] { return std::make_unique<ExhaustedMigration>(); };
       },
       "There is not enough memory to start the game.",
       "OUT OF MEMORY: std::bad_alloc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    auto env = environment();
    if (c.prepare) c.prepare(env);
    AppStartup startup(env);
    fixture_.takeSpoken();
    fixture_.reader->languages.clear();
    {
      const CapturedStandardError standardError;
      EXPECT_EQ(start(startup, c.arguments), nullptr);
      EXPECT_EQ(standardError.text(), "Startup error: " + c.message + "\n");
    }
    EXPECT_EQ(boxes_, std::vector<std::string>{"Startup error|" + c.message});
    EXPECT_TRUE(reports_->started.empty());
    // The error is heard as well as shown, in the box's language, and the program ends with 1.
    EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Startup error. " + c.message});
    ASSERT_FALSE(fixture_.reader->languages.empty());
    EXPECT_EQ(fixture_.reader->languages.back(), "en");
    EXPECT_EQ(startup.exitCode(), 1);
    if (!c.cause.empty()) {
      const std::string log = readAll(fixture_.userFolder / "diagnostics" / SessionLog::fileName());
      EXPECT_NE(log.find(" START ERROR: " + c.message + "\r\n"), std::string::npos) << log;
      EXPECT_NE(log.find(c.cause), std::string::npos) << log;
    }
  }
}

// The step the hook fails as memory running out there would, or -1; and whether the start reached it.
std::atomic<int> exhaustedStep{-1};
std::atomic<bool> exhaustedStepReached{false};

void exhaustStep(StartStep step) {
  if (static_cast<int>(step) != exhaustedStep.load()) return;
  exhaustedStepReached = true;
  throw std::bad_alloc();
}

// Makes the step fail while it lives.
class ExhaustedStep {
 public:
  explicit ExhaustedStep(StartStep step) {
    exhaustedStepReached = false;
    exhaustedStep = static_cast<int>(step);
    setStartStepHook(exhaustStep);
  }
  ~ExhaustedStep() {
    setStartStepHook(nullptr);
    exhaustedStep = -1;
  }
  ExhaustedStep(const ExhaustedStep&) = delete;
  ExhaustedStep& operator=(const ExhaustedStep&) = delete;
};

// Memory that runs out at any step of the start, the content's load on its own threads included: the player hears and
// reads the game's sentence for it (never that a file is damaged), the log names the cause, and the program ends
// with its own exit code. Two steps the start goes on without: the start menu's early catalogs (the menu is said once
// the game is built) and the content's digest (the content is then not vouched for).
TEST_F(AppStartupTest, AStartShortOfMemoryAtAnyStepIsToldAsSuch) {
  const std::string memory = "There is not enough memory to start the game.";
  // The early start reads the shipped content on a thread of its own from the first moment, as the program does.
  const std::filesystem::path program = fixture_.temp.path() / "shipped";
  test::linkFiles(ORVANE_DATA_DIR, program / "data");
  for (const StartStep step : kStartSteps) {
    SCOPED_TRACE(startStepName(step));
    const bool early = step == StartStep::startMenuCatalogs || step == StartStep::packages ||
                       step == StartStep::contentTables || step == StartStep::contentIdentity;
    const bool goesOn = step == StartStep::startMenuCatalogs || step == StartStep::contentIdentity;
    test::WindowFixture fixture;
    // A player's folder from an earlier run: a failure before the log is opened leaves its cause there as well.
    std::filesystem::create_directories(fixture.userFolder);
    boxes_.clear();
    fixture_.takeSpoken();
    auto env = environment();
    env.userDataFolder = [&] { return fixture.userFolder; };
    if (early) {
      env.frame.programFolder = program;
      env.frame.loadDatabase = [](const std::filesystem::path& dataFolder) {
        if (std::unique_ptr<Database> taken = EarlyContent::take(dataFolder)) return std::move(*taken);
        return Database::load(dataFolder);
      };
      env.frame.earlyCatalogs = EarlyContent::takeCatalogs;
      env.frame.awaitContent = EarlyContent::whenLoaded;
    }
    const ExhaustedStep exhausted(step);
    std::optional<EarlyContent> content;
    if (early) content.emplace(program / "data");
    AppStartup startup(env);
    std::string standardError;
    {
      const CapturedStandardError captured;
      WindowFace* frame = startup.start({"orvane"});
      // An early start builds the game in a queued call once the content is read; a hang guard only.
      const wxWeakRef<wxWindow> alive(frame != nullptr ? &frame->window() : nullptr);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (boxes_.empty() && alive && !frame->started() && std::chrono::steady_clock::now() < deadline) {
        test::processPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (goesOn) {
        ASSERT_TRUE(alive && frame->started()) << "the start did not go on";
        EXPECT_TRUE(boxes_.empty());
        EXPECT_EQ(startup.exitCode(), 0);
      }
      standardError = captured.text();
      // Whatever window the start left goes; a window that failed its start has destroyed itself.
      for (wxWindow* window : wxTopLevelWindows) {
        if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
      }
      test::processPending();
    }
    EXPECT_TRUE(exhaustedStepReached) << "the start never came to the step";
    if (goesOn) continue;
    EXPECT_EQ(boxes_, std::vector<std::string>{"Startup error|" + memory});
    EXPECT_EQ(standardError, "Startup error: " + memory + "\n");
    const std::vector<std::string> spoken = fixture_.takeSpoken();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Startup error. " + memory), spoken.end());
    EXPECT_EQ(startup.exitCode(), 1);
    const std::string log = readAll(fixture.userFolder / "diagnostics" / SessionLog::fileName());
    EXPECT_NE(log.find(" START ERROR: " + memory + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" OUT OF MEMORY: std::bad_alloc\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("damaged"), std::string::npos) << log;
  }
}

// A damaged file of the game's data folder: the box (and so the speech, standard error and the log) names the file
// and the place in the game's words, in the player's language where the catalogs still load; the reader's own words
// are the log's line.
TEST_F(AppStartupTest, BrokenDataFoldersNameTheFileAndThePlace) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path& data)> breakIt;
    // The box's text in English and in German (a catalog that cannot load leaves English).
    std::string english;
    std::string german;
    // The reader's words in the log.
    std::string cause;
  };
  // The link to the shipped file is replaced by a changed copy; the shipped file stays as it is.
  const auto rewrite = [](const std::filesystem::path& file, const std::function<std::string(std::string)>& change) {
    const std::string text = change(readAll(file));
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  };
  const std::string failed = "The game could not start: ";
  const std::string failedGerman = "Das Spiel konnte nicht starten: ";
  const Case cases[] = {
      {"a stray word in the script packages",
       [&](const std::filesystem::path& data) {
         rewrite(data / "script_packages.json", [](std::string text) {
           return text.replace(text.find("\"brisalia_beach\","), 17, "\"brisalia_beach\" x,");
         });
       },
       failed + "The game's file data/script_packages.json is damaged at line 8, column ",
       failedGerman + "Die Spieldatei data/script_packages.json ist in Zeile 8, Spalte ",
       "[json.exception.parse_error.101] parse error at line 8, column "},
      {"bad number in a species row",
       [&](const std::filesystem::path& data) {
         rewrite(data / "zevuduz.txt", [](std::string text) {
           const std::size_t row = text.find("\n1|Seedlet|grass|poison|45|");
           return text.replace(row + 24, 2, "x5");
         });
       },
       failed + "The game's file data/zevuduz.txt is damaged at line 3. Reinstall the game.",
       failedGerman + "Die Spieldatei data/zevuduz.txt ist in Zeile 3 beschädigt. Installiere das Spiel neu.",
       "line 3: a field that must be a number is not one"},
      {"truncated move table",
       [&](const std::filesystem::path& data) {
         rewrite(data / "moves.txt", [](std::string text) { return text.substr(0, text.find("absorb|Absorb|") + 10); });
       },
       failed + "The game's file data/moves.txt is damaged", failedGerman + "Die Spieldatei data/moves.txt ist ", ""},
      // A damaged catalog leaves the box in the player's language while the box's own catalog is whole.
      {"half a catalog",
       [&](const std::filesystem::path& data) {
         rewrite(data / "locales" / "en" / "core.json",
                 [](std::string text) { return text.substr(0, text.size() / 2); });
       },
       failed + "The game's file data/locales/en/core.json is damaged at line ",
       failedGerman + "Die Spieldatei data/locales/en/core.json ist in Zeile ",
       "core.json: the text is not valid JSON"},
      // Without it, the box is English and the voice speaks English.
      {"half the German catalog of the box",
       [&](const std::filesystem::path& data) {
         rewrite(data / "locales" / "de" / "app.json",
                 [](std::string text) { return text.substr(0, text.size() / 2); });
       },
       failed + "The game's file data/locales/de/app.json is damaged at line ",
       failed + "The game's file data/locales/de/app.json is damaged at line ", "app.json: the text is not valid JSON"},
      // A bad exit is found where it is written, not in a table read later.
      {"an exit to no room",
       [&](const std::filesystem::path& data) {
         rewrite(data / "rooms.txt", [](std::string text) {
           const std::size_t row = text.find("\nhome||morgenau||");
           return text.replace(row + 7, 8, "nowhere");
         });
       },
       failed + "The game's file data/rooms.txt is damaged at line 3. Reinstall the game.",
       failedGerman + "Die Spieldatei data/rooms.txt ist in Zeile 3 beschädigt. Installiere das Spiel neu.",
       "line 3, field south: there is no room \"nowhere\""},
      {"a row for no room",
       [&](const std::filesystem::path& data) {
         rewrite(data / "rooms.txt", [](std::string text) { return text + "attic||||||town|none|0|||||\n"; });
       },
       failed + "The game's file data/rooms.txt is damaged at line ",
       failedGerman + "Die Spieldatei data/rooms.txt ist in Zeile ",
       "field room: there is no room \"attic\" in maps.txt"},
  };
  for (const Case& c : cases) {
    for (const char* language : {"en", "de"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + language);
      test::WindowFixture fixture;
      const std::filesystem::path program = fixture.temp.path() / "copy";
      test::linkFiles(ORVANE_DATA_DIR, program / "data");
      c.breakIt(program / "data");
      boxes_.clear();
      fixture_.reader->languages.clear();
      auto env = environment();
      env.frame.programFolder = program;
      env.frame.loadDatabase = [](const std::filesystem::path& folder) { return Database::load(folder); };
      env.userDataFolder = [&] { return fixture.userFolder; };
      env.preferredLanguages = [language] { return std::vector<std::string>{language}; };
      AppStartup startup(env);
      EXPECT_EQ(start(startup, {}), nullptr);
      ASSERT_EQ(boxes_.size(), 1u);
      const std::string message = boxes_[0].substr(boxes_[0].find('|') + 1);
      const std::string& expected = std::string(language) == "en" ? c.english : c.german;
      EXPECT_TRUE(message.starts_with(expected)) << message;
      // The voice of the box, the last one set, speaks the box's language.
      ASSERT_FALSE(fixture_.reader->languages.empty());
      EXPECT_EQ(fixture_.reader->languages.back(), expected.starts_with("Das") ? "de" : "en");
      for (const char* internal : {"stoi", "map::at", "basic_string", "vector::", "json.exception", "field"}) {
        EXPECT_EQ(message.find(internal), std::string::npos) << message;
      }
      const std::string log = readAll(fixture.userFolder / "diagnostics" / SessionLog::fileName());
      EXPECT_NE(log.find(" START ERROR: " + message + "\r\n"), std::string::npos) << log;
      EXPECT_NE(log.find(" START ERROR CAUSE: "), std::string::npos) << log;
      EXPECT_NE(log.find(c.cause), std::string::npos) << log;
    }
  }
}

// The window tests' catalogs hold no words of the box: a broken one beside them leaves the box English.
TEST_F(AppStartupTest, ABrokenCatalogFailsInEnglish) {
  fixture_.temp.write("program/data/locales/de/zz-broken.json", "{ not a catalog");
  auto env = environment();
  env.preferredLanguages = [] { return std::vector<std::string>{"de"}; };
  AppStartup startup(env);
  EXPECT_EQ(start(startup, {}), nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  // The window tests' own load reads the catalogs without the game's words for a damaged file: the start's sentence.
  EXPECT_EQ(boxes_[0], "Startup error|The game could not start. The session log names the cause.");
}

TEST_F(AppStartupTest, NormalRunOpensTheLogAndTheWindowAndStartsTheReport) {
  AppStartup startup(environment());
  WindowFace* frame = start(startup, {"--DEBUG", "-debug"});
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->window().IsShown());
  EXPECT_FALSE(frame->parts().debugMode);
  EXPECT_EQ(reports_->started, std::vector<bool>{false});
  const std::string log = readAll(fixture_.userFolder / "diagnostics" / SessionLog::fileName());
  EXPECT_NE(log.find(" BUILD "), std::string::npos);
  startup.stop();
  EXPECT_EQ(reports_->stopped, 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(AppStartupTest, DebugAndNoMetricsSkipTheStartReport) {
  for (const char* option : {"--debug", "--no-start-metrics"}) {
    reports_->started.clear();
    AppStartup startup(environment());
    WindowFace* frame = start(startup, {option});
    ASSERT_NE(frame, nullptr) << option;
    EXPECT_EQ(frame->parts().debugMode, std::string(option) == "--debug");
    EXPECT_EQ(reports_->started, std::vector<bool>{true}) << option;
  }
}

TEST_F(AppStartupTest, OnlyANormalRunMovesTheLegacyFolderAndItsRefusalEndsTheStart) {
  AppStartup normal(environment());
  ASSERT_NE(start(normal, {}), nullptr);
  EXPECT_EQ(migrations_->calls, std::vector<std::string>{(fixture_.userFolder.parent_path() / "Yorlbrook").string() +
                                                         " -> " + fixture_.userFolder.string()});

  migrations_->calls.clear();
  AppStartup smoke(environment());
  ASSERT_NE(start(smoke, {"--smoke-test", (fixture_.temp.path() / "run" / "report.txt").string()}), nullptr);
  EXPECT_TRUE(migrations_->calls.empty());

  // A refusal without words of its own: the start's sentence, the refusal's text in the log only.
  migrations_->failure = "Legacy data folder is in use";
  AppStartup refused(environment());
  EXPECT_EQ(start(refused, {}), nullptr);
  EXPECT_EQ(boxes_,
            std::vector<std::string>{"Startup error|The game could not start. The session log names the cause."});
}

TEST_F(AppStartupTest, SmokeRunUsesTheReportFolder) {
  const auto first = fixture_.temp.path() / "first" / "report.txt";
  const auto second = fixture_.temp.path() / "second" / "report.txt";
  std::filesystem::create_directories(second.parent_path());
  AppStartup startup(environment());
  WindowFace* frame = start(startup, {"--smoke-test", first.string(), "--smoke-test", second.string()});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->userFolder(), second.parent_path() / "smoke-saves");
  EXPECT_TRUE(std::filesystem::exists(second.parent_path() / "diagnostics" / SessionLog::fileName()));
  EXPECT_FALSE(std::filesystem::exists(first.parent_path()));
  EXPECT_EQ(reports_->started, std::vector<bool>{true});
  // The self-test runs once the main loop has started, not during the start-up itself.
  EXPECT_TRUE(smoke_->runs.empty());
  test::processPending();
  EXPECT_EQ(smoke_->runs, std::vector<std::string>{"self-test report.txt"});
  EXPECT_EQ(startup.exitCode(), 0);
}

TEST_F(AppStartupTest, SmokeOutcomesAndTheirExitCodes) {
  struct Case {
    const char* name;
    bool withFixture;
    bool passes;
    std::string failure;
    std::string run;
    int exitCode;
    std::string report;
    bool windowClosed;
  };
  const Case cases[] = {
      {"self-test passes", false, true, "", "self-test report.txt", 0, "", false},
      {"self-test fails", false, false, "", "self-test report.txt", 1, "", false},
      {"self-test throws", false, true, "pad missing", "self-test report.txt", 1,
       "FAIL unhandled smoke exception: pad missing\nSMOKE FAIL\n", true},
      {"live run passes", true, true, "", "live report.txt fixture.json", 0, "", false},
      {"live verdict fails", true, false, "", "live report.txt fixture.json", 1, "", false},
      {"live run throws", true, true, "room closed", "live report.txt fixture.json", 1,
       "FAIL unhandled smoke exception: room closed\nSMOKE FAIL\n", true},
  };
  for (const auto& c : cases) {
    smoke_->runs.clear();
    smoke_->passes = c.passes;
    smoke_->failure = c.failure;
    const auto report = fixture_.temp.path() / c.name / "report.txt";
    std::vector<std::string> arguments{"--smoke-test", report.string()};
    if (c.withFixture) {
      arguments.push_back("--smoke-multiplayer");
      arguments.push_back((fixture_.temp.path() / "fixture.json").string());
    }
    AppStartup startup(environment());
    WindowFace* frame = start(startup, arguments);
    ASSERT_NE(frame, nullptr) << c.name;
    test::processPending();
    EXPECT_EQ(smoke_->runs, std::vector<std::string>{c.run}) << c.name;
    EXPECT_EQ(startup.exitCode(), c.exitCode) << c.name;
    EXPECT_EQ(readAll(report), c.report) << c.name;
    if (c.windowClosed) frames_.pop_back();
  }
}

TEST_F(AppStartupTest, TheSmokeTestOfThisBuildFailsTheRun) {
  auto env = environment();
  env.smokeRun = {};
  const auto report = fixture_.temp.path() / "run" / "report.txt";
  AppStartup startup(env);
  ASSERT_NE(start(startup, {"--smoke-test", report.string()}), nullptr);
  test::processPending();
  frames_.clear();
  EXPECT_EQ(readAll(report),
            "FAIL unhandled smoke exception: The built-in smoke test is not part of this build.\nSMOKE FAIL\n");
  EXPECT_EQ(startup.exitCode(), 1);
}

}  // namespace
}  // namespace yorl
