// Start-up of the application: the failure table shown in the error box, normal and smoke runs.
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <wx/app.h>

#include "app/session_log.h"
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
    return environment;
  }

  // Starts with the arguments; deletes a window that came up at the end of the test.
  GameFrame* start(AppStartup& startup, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "orvane");
    GameFrame* frame = startup.start(arguments);
    if (frame != nullptr) {
      frame->activeCheck_ = [] { return true; };
      frames_.push_back(frame);
    }
    return frame;
  }

  void TearDown() override {
    for (GameFrame* frame : frames_) {
      if (!wxTheApp->IsScheduledForDestruction(frame)) delete frame;
    }
    test::processPending();
  }

  test::WindowFixture fixture_;
  std::vector<std::string> boxes_;
  std::shared_ptr<ReportLog> reports_ = std::make_shared<ReportLog>();
  std::vector<GameFrame*> frames_;
};

TEST_F(AppStartupTest, FailuresEndInOneErrorBox) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(AppStartup::Environment&)> prepare;
    std::string message;
  };
  const Case cases[] = {
      {"report path missing", {"--smoke-test"}, {}, "The game could not start: Missing smoke report path"},
      {"report path is an option", {"--smoke-test", "--debug"}, {}, "The game could not start: Missing smoke report path"},
      {"fixture without report", {"--smoke-multiplayer", "/tmp/f.json"}, {},
       "The game could not start: Multiplayer smoke requires an isolated report path"},
      {"data folder missing",
       {},
       [](AppStartup::Environment& environment) {
         environment.frame.programFolder = environment.frame.programFolder / "missing";
         environment.frame.loadDatabase = [](const std::filesystem::path& folder) { return Database::load(folder); };
       },
       "The game could not start: Cannot open script_packages.json"},
  };
  for (const auto& c : cases) {
    boxes_.clear();
    auto env = environment();
    if (c.prepare) c.prepare(env);
    AppStartup startup(env);
    EXPECT_EQ(start(startup, c.arguments), nullptr) << c.name;
    EXPECT_EQ(boxes_, std::vector<std::string>{"Startup error|" + c.message}) << c.name;
    EXPECT_TRUE(reports_->started.empty()) << c.name;
  }
}

TEST_F(AppStartupTest, ABrokenCatalogFailsInEnglish) {
  fixture_.temp.write("program/data/locales/de/zz-broken.json", "{ not a catalog");
  auto env = environment();
  env.preferredLanguages = [] { return std::vector<std::string>{"de"}; };
  AppStartup startup(env);
  EXPECT_EQ(start(startup, {}), nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_TRUE(boxes_[0].starts_with("Startup error|The game could not start: ")) << boxes_[0];
}

TEST_F(AppStartupTest, NormalRunOpensTheLogAndTheWindowAndStartsTheReport) {
  AppStartup startup(environment());
  GameFrame* frame = start(startup, {"--DEBUG", "-debug"});
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsShown());
  EXPECT_FALSE(frame->game().debugMode);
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
    GameFrame* frame = start(startup, {option});
    ASSERT_NE(frame, nullptr) << option;
    EXPECT_EQ(frame->game().debugMode, std::string(option) == "--debug");
    EXPECT_EQ(reports_->started, std::vector<bool>{true}) << option;
  }
}

TEST_F(AppStartupTest, SmokeRunUsesTheReportFolderAndFailsWithoutItsSelfTest) {
  const auto first = fixture_.temp.path() / "first" / "report.txt";
  const auto second = fixture_.temp.path() / "second" / "report.txt";
  std::filesystem::create_directories(second.parent_path());
  AppStartup startup(environment());
  GameFrame* frame = start(startup, {"--smoke-test", first.string(), "--smoke-test", second.string()});
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->userFolder(), second.parent_path() / "smoke-saves");
  EXPECT_TRUE(std::filesystem::exists(second.parent_path() / "diagnostics" / SessionLog::fileName()));
  EXPECT_FALSE(std::filesystem::exists(first.parent_path()));
  EXPECT_EQ(reports_->started, std::vector<bool>{true});
  test::processPending();
  EXPECT_EQ(readAll(second),
            "FAIL unhandled smoke exception: The built-in smoke test is not part of this build.\nSMOKE FAIL\n");
  EXPECT_EQ(startup.exitCode(), 1);
  frames_.clear();
}

}  // namespace
}  // namespace yorl
