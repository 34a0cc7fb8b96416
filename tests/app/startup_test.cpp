// The command line, the folders of normal and smoke runs, and the start-up error text in the user's language.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app_test_support.h"
#include "core/data_file_error.h"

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
  auto english = localizedStartupErrorText(LocalizedText("Missing smoke report path"), program, {"de-DE"});
  EXPECT_EQ(english.title, "Startup error");
  EXPECT_EQ(english.message, "The game could not start: Missing smoke report path");
  EXPECT_EQ(english.language, "en");

  temp.write("program/data/locales/de/app.json",
             catalog("de", "Startfehler", "Das Spiel konnte nicht starten: {error}"));
  temp.write("program/data/locales/en/app.json", catalog("en", "Startup error", "The game could not start: {error}"));
  auto german = localizedStartupErrorText(LocalizedText("Datenordner fehlt"), program, {"de-DE", "en"});
  EXPECT_EQ(german.title, "Startfehler");
  EXPECT_EQ(german.message, "Das Spiel konnte nicht starten: Datenordner fehlt");
  EXPECT_EQ(german.language, "de");
  EXPECT_EQ(localizedStartupErrorText(LocalizedText("x"), program, {"fr", "en-GB"}).title, "Startup error");

  // Another broken catalog leaves the box's own: still German.
  temp.write("program/data/locales/de/zz-broken.json", "{ not json");
  auto besideBroken = localizedStartupErrorText(LocalizedText("x"), program, {"de"});
  EXPECT_EQ(besideBroken.message, "Das Spiel konnte nicht starten: x");
  EXPECT_EQ(besideBroken.language, "de");
  // The box's own German catalog broken: English, and said as English.
  temp.write("program/data/locales/de/app.json", "{ not json");
  auto broken = localizedStartupErrorText(LocalizedText("x"), program, {"de"});
  EXPECT_EQ(broken.title, "Startup error");
  EXPECT_EQ(broken.message, "The game could not start: x");
  EXPECT_EQ(broken.language, "en");
}

// A program folder whose catalogs are links to the shipped files of the start-up box's words and the item texts,
// with one of them replaced by these bytes when given.
std::filesystem::path shippedProgram(const test::TempFolder& temp, const std::string& replaced = {},
                                     const std::string& bytes = {}) {
  const std::filesystem::path program = temp.path() / "program";
  const std::filesystem::path locales = std::filesystem::path(ORVANE_DATA_DIR) / "locales";
  for (const char* file : {"en/app.json", "de/app.json", "en/items.json", "de/items.json"}) {
    const std::filesystem::path copy = program / "data" / "locales" / file;
    std::filesystem::create_directories(copy.parent_path());
    if (file == replaced) {
      temp.write(copy, bytes);
    } else {
      std::filesystem::create_symlink(locales / file, copy);
    }
  }
  return program;
}

std::string shippedCatalogText(const std::string& relative) {
  std::ifstream in(std::filesystem::path(ORVANE_DATA_DIR) / "locales" / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One damaged catalog beside the program: the box is said in the player's language when the file of its own words
// is whole, and otherwise in English, which the voice then speaks as English.
TEST(StartupErrorBox, ADamagedCatalogLeavesTheBoxInTheLanguageOfItsOwnWords) {
  const LocalizedText damaged =
      localizedText("windows.start.damaged", "The game's file {file} is damaged. Reinstall the game.",
                    {{"file", LocalizedText("data/x.txt")}});
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    std::string language;
    std::string message;
  };
  const std::string cut = shippedCatalogText("en/app.json").substr(0, 5000);
  const std::string wrongType =
      R"({"schema":1,"pluralRule":"one-other","domain":"game","language":"de","messages":[]})";
  const std::string german =
      "Das Spiel konnte nicht starten: Die Spieldatei data/x.txt ist beschädigt. Installiere das "
      "Spiel neu.";
  const std::string english = "The game could not start: The game's file data/x.txt is damaged. Reinstall the game.";
  const Case cases[] = {
      {"the English catalog of the box cut short, German player", "en/app.json", cut, "de", german},
      {"a German catalog of the wrong type, German player", "de/items.json", wrongType, "de", german},
      {"the German catalog of the box cut short", "de/app.json", shippedCatalogText("de/app.json").substr(0, 5000),
       "en", english},
      {"the English catalog of the box cut short, English player", "en/app.json", cut, "en", english},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder temp;
    const StartupErrorText box =
        localizedStartupErrorText(damaged, shippedProgram(temp, c.file, c.bytes), {c.language == "de" ? "de" : "en"});
    EXPECT_EQ(box.message, c.message);
    EXPECT_EQ(box.title, c.language == "de" ? "Startfehler" : "Startup error");
    EXPECT_EQ(box.language, c.language);
  }
  // A German player whose box catalog is broken hears English.
  test::TempFolder temp;
  EXPECT_EQ(localizedStartupErrorText(damaged, shippedProgram(temp, "de/app.json", "[]"), {"de"}).language, "en");
}

// An error without words of its own never reaches the box (nor the voice or the terminal, which say the box): the
// start's own sentence is said, and the gate hands the error's text to the session log (the window test reads it).
// An error of the game says its words.
TEST(StartupErrorBox, AnErrorWithoutWordsOfItsOwnIsSaidAsTheStartsSentence) {
  test::TempFolder temp;
  const std::filesystem::path program = shippedProgram(temp);
  const auto commandLine = [](std::vector<std::string> arguments) -> std::exception_ptr {
    try {
      parseStartupOptions(arguments);
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  };
  struct Case {
    const char* name;
    std::exception_ptr error;
    const char* language;
    std::string message;
  };
  const std::string unexplained = "The game could not start. The session log names the cause.";
  const Case cases[] = {
      {"a library's text, German player", std::make_exception_ptr(std::out_of_range("map::at")), "de",
       "Das Spiel konnte nicht starten. Das Sitzungsprotokoll nennt die Ursache."},
      {"a library's text", std::make_exception_ptr(std::runtime_error("basic_string::_M_create")), "en", unexplained},
      {"a report path missing", commandLine({"orvane", "--smoke-test"}), "de",
       "Das Spiel konnte nicht starten: Dem Selbsttest fehlt der Pfad seines Berichts."},
      {"a fixture without report", commandLine({"orvane", "--smoke-multiplayer", "/f.json"}), "en",
       "The game could not start: Multiplayer smoke requires an isolated report path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      const StartupErrorText box = startupErrorText(error, program, {c.language});
      EXPECT_EQ(box.message, c.message);
      EXPECT_EQ(box.language, c.language);
    }
  }
}

// A start short of memory says so in the player's language, also where the memory ran out while a data file was read
// (that file is whole: the box never calls it damaged), and from the box's own catalog files alone: another damaged
// catalog leaves the sentence in the player's language, a damaged box catalog leaves it English.
TEST(StartupErrorBox, AStartShortOfMemoryIsToldAsSuch) {
  const std::string english = "There is not enough memory to start the game.";
  const std::string german = "Es ist nicht genug Arbeitsspeicher frei, um das Spiel zu starten.";
  struct Case {
    const char* name;
    std::exception_ptr error;
    const char* language;
    // A catalog file replaced by a broken one, or none.
    std::string broken;
    std::string message;
    std::string boxLanguage;
  };
  const auto inDataFile = std::make_exception_ptr(
      InDataFile<std::bad_alloc>(std::bad_alloc(), std::filesystem::path("data") / "script_packages.json"));
  const Case cases[] = {
      {"English", std::make_exception_ptr(std::bad_alloc()), "en", "", english, "en"},
      {"German", std::make_exception_ptr(std::bad_alloc()), "de", "", german, "de"},
      {"in a data file", inDataFile, "en", "", english, "en"},
      {"in a data file, German", inDataFile, "de", "", german, "de"},
      {"another catalog damaged", std::make_exception_ptr(std::bad_alloc()), "de", "de/items.json", german, "de"},
      {"the box's catalog damaged", std::make_exception_ptr(std::bad_alloc()), "de", "de/app.json", english, "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder temp;
    const std::filesystem::path program = shippedProgram(temp, c.broken, "{ not a catalog");
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      const StartupErrorText box = startupErrorText(error, program, {c.language});
      EXPECT_EQ(box.message, c.message);
      EXPECT_EQ(box.language, c.boxLanguage);
      EXPECT_EQ(box.title, c.boxLanguage == "de" ? "Startfehler" : "Startup error");
    }
  }
  // When not even the catalogs find memory, the words need none of them.
  const StartupErrorText bare = outOfMemoryStartupText();
  EXPECT_EQ(bare.title + "|" + bare.message + "|" + bare.language, "Startup error|" + english + "|en");
}

}  // namespace
}  // namespace yorl
