// The command line of the game, the folders of a normal and of a smoke run, and the start-up error text.
#include "app/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "core/localization.h"
#include "platform/folder_walk.h"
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

// The file of the box's own words in each language that loads whole.
void loadStartupBoxCatalogs(Localization& localization, const std::filesystem::path& folder) {
  // Listed by the system's own calls: short of memory, the standard library's walk would end the program.
  const std::optional<std::vector<platform::FolderEntry>> languages = platform::folderEntries(folder);
  if (!languages) return;
  for (const platform::FolderEntry& language : *languages) {
    try {
      localization.loadCatalogFile(language.path / (std::string(kStartupBoxCatalog) + ".json"));
    } catch (...) {
      // That language's own file is missing or damaged: the box is not said in it.
    }
  }
}

// The catalogs beside the program for the start-up box: all of them, or, when one of them does not load, the file of
// the box's own words in each language that loads whole. A damaged file elsewhere (a German item catalog, the English
// one of the box itself) then leaves the box in the words its own file holds. A start short of memory reads the box's
// own files alone, the least the box needs. Any failure here leaves English.
Localization startupCatalogs(const std::filesystem::path& programFolder,
                             const std::vector<std::string>& preferredLanguages, bool boxFilesOnly) {
  Localization localization;
  try {
    localization.setPreferredLanguages(preferredLanguages);
  } catch (...) {
    // Too many languages: the box is still shown, in English.
  }
  const std::filesystem::path folder = programFolder / "data" / "locales";
  if (!boxFilesOnly) {
    try {
      localization.loadCatalogs(folder);
      return localization;
    } catch (...) {
      // A failed load leaves the catalogs as they were: none.
    }
  }
  try {
    loadStartupBoxCatalogs(localization, folder);
  } catch (...) {
    // No memory even to list the folder: English.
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
constexpr BoxText kOutOfMemory{"windows.start.memory", "There is not enough memory to start the game."};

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
                            const LocalizedText& message, bool boxFilesOnly = false) {
  Localization localization = startupCatalogs(programFolder, preferredLanguages, boxFilesOnly);
  if (!writtenInLanguage(localization, kTitle) || !writtenInLanguage(localization, sentence)) {
    localization.setLanguagePreference("en");
  }
  return {localization.text(kTitle.key, kTitle.english), message.render(localization), localization.language()};
}

}  // namespace

StartupErrorText startupErrorText(const std::exception& error, const std::filesystem::path& programFolder,
                                  const std::vector<std::string>& preferredLanguages) {
  // Memory that ran out is said as such before anything else the error carries: the data file it was read from (if
  // any) is whole, and reinstalling would not help.
  if (isAllocationFailure(error)) {
    return startupBox(programFolder, preferredLanguages, kOutOfMemory,
                      exceptionText(error, localizedText(kUnexplained.key, kUnexplained.english, {}),
                                    localizedText(kOutOfMemory.key, kOutOfMemory.english, {})),
                      true);
  }
  if (carriesPlayerText(error))
    return localizedStartupErrorText(exceptionText(error), programFolder, preferredLanguages);
  // Any other error: the gate hands its own text to the session log and gives the start's sentence.
  return startupBox(programFolder, preferredLanguages, kUnexplained,
                    exceptionText(error, localizedText(kUnexplained.key, kUnexplained.english, {})));
}

StartupErrorText outOfMemoryStartupText() noexcept {
  try {
    return {kTitle.english, kOutOfMemory.english, "en"};
  } catch (...) {
    // Not even the English words fit: an empty box still ends the start as told on standard error.
    return {};
  }
}

void printBareStartFailure(const std::exception& error) noexcept {
  std::fputs(isAllocationFailure(error) ? "Startup error: There is not enough memory to start the game.\n"
                                        : "Startup error: The game could not start. The session log names the cause.\n",
             stderr);
}

StartupErrorText localizedStartupErrorText(const LocalizedText& error, const std::filesystem::path& programFolder,
                                           const std::vector<std::string>& preferredLanguages) {
  return startupBox(programFolder, preferredLanguages, kFailed,
                    localizedText(kFailed.key, kFailed.english, {{"error", error}}));
}

}  // namespace yorl
