// The command line, the folders of normal and smoke runs, and the start-up error text in the user's language.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app_test_support.h"

namespace yorl {
namespace {

TEST(StartupOptions, CommandLineTable) {
  struct Case {
    std::vector<std::string> arguments;
    bool debug, noMetrics;
    std::optional<std::string> report, fixture;
  };
  const Case cases[] = {
      {{"orvane"}, false, false, std::nullopt, std::nullopt},
      {{"orvane", "--debug"}, true, false, std::nullopt, std::nullopt},
      {{"orvane", "--no-start-metrics"}, false, true, std::nullopt, std::nullopt},
      // Other spellings are ignored like any other argument; index 0 is never an option.
      {{"--debug", "--DEBUG", "-debug", "--Debug", "extra"}, false, false, std::nullopt, std::nullopt},
      {{"orvane", "--smoke-test", "/a/report.txt", "--smoke-test", "/b/report.txt"},
       false,
       false,
       "/b/report.txt",
       std::nullopt},
      {{"orvane", "--smoke-multiplayer", "/f.json", "--smoke-test", "/r/report.txt", "--debug"},
       true,
       false,
       "/r/report.txt",
       "/f.json"},
  };
  for (const auto& c : cases) {
    const StartupOptions options = parseStartupOptions(c.arguments);
    EXPECT_EQ(options.debug, c.debug);
    EXPECT_EQ(options.noStartMetrics, c.noMetrics);
    EXPECT_EQ(options.smokeReport.has_value(), c.report.has_value());
    if (c.report && options.smokeReport) {
      EXPECT_EQ(*options.smokeReport, *c.report);
    }
    EXPECT_EQ(options.multiplayerFixture.has_value(), c.fixture.has_value());
    if (c.fixture && options.multiplayerFixture) {
      EXPECT_EQ(*options.multiplayerFixture, *c.fixture);
    }
  }
}

TEST(StartupOptions, RefusedCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{"orvane", "--smoke-test"}, "Missing smoke report path"},
      {{"orvane", "--smoke-test", "--debug"}, "Missing smoke report path"},
      {{"orvane", "--smoke-multiplayer"}, "Missing multiplayer fixture path"},
      {{"orvane", "--smoke-multiplayer", "--smoke-test", "/r"}, "Missing multiplayer fixture path"},
      {{"orvane", "--smoke-multiplayer", "/f.json"}, "Multiplayer smoke requires an isolated report path"},
  };
  for (const auto& c : cases) {
    try {
      parseStartupOptions(c.arguments);
      ADD_FAILURE() << "accepted: " << c.error;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

TEST(StartupOptions, FoldersOfNormalAndSmokeRuns) {
  const StartupFolders normal = startupFolders(StartupOptions{}, "/home/p/.local/share/Orvane");
  EXPECT_EQ(normal.diagnostics, "/home/p/.local/share/Orvane/diagnostics");
  EXPECT_TRUE(normal.storage.empty());
  const StartupFolders smoke =
      startupFolders(parseStartupOptions({"orvane", "--smoke-test", "/a/x.txt", "--smoke-test", "/b/report.txt"}),
                     "/home/p/.local/share/Orvane");
  EXPECT_EQ(smoke.diagnostics, "/b/diagnostics");
  EXPECT_EQ(smoke.storage, "/b/smoke-saves");
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(PreferredLanguages, TheSystemsListOrEnglishWhenItNamesNone) {
  ScopedEnvironment environment;
  environment.set("LANGUAGE", nullptr);
  environment.set("LC_MESSAGES", nullptr);
  environment.set("LANG", nullptr);
  environment.set("LC_ALL", "C");
  EXPECT_EQ(preferredUiLanguages(), std::vector<std::string>{"en"});
  environment.set("LANGUAGE", "de_AT:fr");
  EXPECT_EQ(preferredUiLanguages(), (std::vector<std::string>{"de_AT", "fr"}));
}

std::string catalog(const std::string& language, const std::string& title, const std::string& failed) {
  return R"({"schema":1,"pluralRule":"one-other","domain":"windows","language":")" + language +
         R"(","messages":{"windows.start.title":{"source":"Startup error","forms":[")" + title +
         R"("]},"windows.start.failed":{"source":"The game could not start: {error}","forms":[")" + failed + R"("]}}})";
}

TEST(StartupErrorBox, TextFollowsTheCatalogsBesideTheProgram) {
  test::TempFolder temp;
  const auto program = temp.path() / "program";
  // Without catalogs the box is English.
  auto english = startupErrorText("Missing smoke report path", program, {"de-DE"});
  EXPECT_EQ(english.title, "Startup error");
  EXPECT_EQ(english.message, "The game could not start: Missing smoke report path");

  temp.write("program/data/locales/de/windows.json",
             catalog("de", "Startfehler", "Das Spiel konnte nicht starten: {error}"));
  temp.write("program/data/locales/en/windows.json",
             catalog("en", "Startup error", "The game could not start: {error}"));
  auto german = startupErrorText("Datenordner fehlt", program, {"de-DE", "en"});
  EXPECT_EQ(german.title, "Startfehler");
  EXPECT_EQ(german.message, "Das Spiel konnte nicht starten: Datenordner fehlt");
  EXPECT_EQ(startupErrorText("x", program, {"fr", "en-GB"}).title, "Startup error");

  // A broken catalog is ignored: English again.
  temp.write("program/data/locales/de/zz-broken.json", "{ not json");
  auto broken = startupErrorText("x", program, {"de"});
  EXPECT_EQ(broken.title, "Startup error");
  EXPECT_EQ(broken.message, "The game could not start: x");
}

}  // namespace
}  // namespace yorl
