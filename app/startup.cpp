// The command line of the game, the folders of a normal and of a smoke run, and the start-up error text.
#include "app/startup.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "core/localization.h"
#include "platform/preferred_languages.h"

namespace yorl {

StartupOptions parseStartupOptions(const std::vector<std::string>& arguments) {
  StartupOptions options;
  // A refused command line is said in the game's words: the start-up box shows it.
  const auto refused = [](const char* key, const char* english) {
    return LocalizedError<std::invalid_argument>(localizedText(key, english, {}));
  };
  // The value of an option that takes one: the next argument, unless it is missing or an option.
  const auto valueAfter = [&](std::size_t& index, const char* key, const char* english) {
    if (index + 1 >= arguments.size() || arguments[index + 1].starts_with("--")) throw refused(key, english);
    ++index;
    return std::filesystem::path(arguments[index]);
  };
  for (std::size_t index = 1; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--debug") {
      options.debug = true;
    } else if (argument == "--no-start-metrics") {
      options.noStartMetrics = true;
    } else if (argument == "--smoke-multiplayer") {
      options.multiplayerFixture =
          valueAfter(index, "windows.start.no_fixture_path", "Missing multiplayer fixture path");
    } else if (argument == "--smoke-test") {
      options.smokeReport = valueAfter(index, "windows.start.no_report_path", "Missing smoke report path");
    }
  }
  if (options.multiplayerFixture && !options.smokeReport) {
    throw refused("windows.start.no_isolated_report", "Multiplayer smoke requires an isolated report path");
  }
  return options;
}

StartupFolders startupFolders(const StartupOptions& options, const std::filesystem::path& userDataFolder) {
  if (!options.smokeReport) return {userDataFolder / "diagnostics", {}};
  const std::filesystem::path reportFolder = options.smokeReport->parent_path();
  return {reportFolder / "diagnostics", reportFolder / "smoke-saves"};
}

std::vector<std::string> preferredUiLanguages() {
  std::vector<std::string> languages = platform::systemPreferredLanguages();
  if (languages.empty()) languages.push_back("en");
  return languages;
}

std::string userFolderProblem(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
    return "a file is in the way where the folder should be";
  }
  std::filesystem::create_directories(folder, error);
  if (error) return "it cannot be created (" + error.message() + ")";
  const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(::getpid()));
  {
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) return std::string("nothing can be written there (") + std::strerror(errno) + ")";
    out << "probe";
    out.close();
    if (!out) return "writing there failed";
  }
  std::filesystem::remove(probe, error);
  return {};
}

namespace {

// The catalog files that hold the start-up box's own words, in each language folder (their names without the ending).
constexpr std::string_view kStartupBoxCatalog = "app";

// The catalogs beside the program for the start-up box: all of them, or, when one of them does not load, the file of
// the box's own words in each language that loads whole. A damaged file elsewhere (a German item catalog, the English
// one of the box itself) then leaves the box in the words its own file holds. Any failure here leaves English.
Localization startupCatalogs(const std::filesystem::path& programFolder,
                             const std::vector<std::string>& preferredLanguages) {
  Localization localization;
  try {
    localization.setPreferredLanguages(preferredLanguages);
  } catch (...) {
    // Too many languages: the box is still shown, in English.
  }
  const std::filesystem::path folder = programFolder / "data" / "locales";
  try {
    localization.loadCatalogs(folder);
    return localization;
  } catch (...) {
    // A failed load leaves the catalogs as they were: none.
  }
  std::error_code error;
  for (std::filesystem::directory_iterator language(folder, error), end; !error && language != end;
       language.increment(error)) {
    try {
      localization.loadCatalogFile(language->path() / (std::string(kStartupBoxCatalog) + ".json"));
    } catch (...) {
      // That language's own file is missing or damaged: the box is not said in it.
    }
  }
  return localization;
}

// A sentence of the box: its key and its English words.
struct BoxText {
  const char* key;
  const char* english;
};
constexpr BoxText kTitle{"windows.start.title", "Startup error"};
constexpr BoxText kFailed{"windows.start.failed", "The game could not start: {error}"};
constexpr BoxText kUnexplained{"windows.start.unexplained",
                               "The game could not start. The session log names the cause."};

// Whether the active language has the sentence's own words, made from its English (else English is shown).
bool writtenInLanguage(const Localization& localization, const BoxText& text) {
  if (localization.language() == "en") return true;
  const Localization::Entry* entry = localization.catalogs()->find(localization.language(), text.key);
  return entry != nullptr && entry->source == text.english && entry->sourcePlural.empty();
}

// The box with its message, whose own sentence is `sentence`: the words are shown and spoken in the language that
// sentence is written in.
StartupErrorText startupBox(const std::filesystem::path& programFolder,
                            const std::vector<std::string>& preferredLanguages, const BoxText& sentence,
                            const LocalizedText& message) {
  Localization localization = startupCatalogs(programFolder, preferredLanguages);
  if (!writtenInLanguage(localization, kTitle) || !writtenInLanguage(localization, sentence)) {
    localization.setLanguagePreference("en");
  }
  return {localization.text(kTitle.key, kTitle.english), message.render(localization), localization.language()};
}

}  // namespace

StartupErrorText startupErrorText(const std::exception& error, const std::filesystem::path& programFolder,
                                  const std::vector<std::string>& preferredLanguages) {
  if (carriesPlayerText(error))
    return localizedStartupErrorText(exceptionText(error), programFolder, preferredLanguages);
  // Any other error: the gate hands its own text to the session log and gives the start's sentence.
  return startupBox(programFolder, preferredLanguages, kUnexplained,
                    exceptionText(error, localizedText(kUnexplained.key, kUnexplained.english, {})));
}

StartupErrorText localizedStartupErrorText(const LocalizedText& error, const std::filesystem::path& programFolder,
                                           const std::vector<std::string>& preferredLanguages) {
  return startupBox(programFolder, preferredLanguages, kFailed,
                    localizedText(kFailed.key, kFailed.english, {{"error", error}}));
}

}  // namespace yorl
