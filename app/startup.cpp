// The command line of the game, the folders of a normal and of a smoke run, and the start-up error text.
#include "app/startup.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "core/localization.h"
#include "platform/preferred_languages.h"

namespace yorl {

StartupOptions parseStartupOptions(const std::vector<std::string>& arguments) {
  StartupOptions options;
  // The value of an option that takes one: the next argument, unless it is missing or an option.
  const auto valueAfter = [&](std::size_t& index, const char* error) {
    if (index + 1 >= arguments.size() || arguments[index + 1].starts_with("--")) throw std::invalid_argument(error);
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
      options.multiplayerFixture = valueAfter(index, "Missing multiplayer fixture path");
    } else if (argument == "--smoke-test") {
      options.smokeReport = valueAfter(index, "Missing smoke report path");
    }
  }
  if (options.multiplayerFixture && !options.smokeReport) {
    throw std::invalid_argument("Multiplayer smoke requires an isolated report path");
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

StartupErrorText startupErrorText(const std::string& error, const std::filesystem::path& programFolder,
                                  const std::vector<std::string>& preferredLanguages) {
  return localizedStartupErrorText(LocalizedText(error), programFolder, preferredLanguages);
}

StartupErrorText localizedStartupErrorText(const LocalizedText& error, const std::filesystem::path& programFolder,
                                           const std::vector<std::string>& preferredLanguages) {
  Localization localization;
  try {
    localization.setPreferredLanguages(preferredLanguages);
  } catch (...) {
    // Too many languages: the box is still shown, in English.
  }
  try {
    localization.loadCatalogs(programFolder / "data" / "locales");
  } catch (...) {
    // Missing or broken catalogs leave the English texts.
  }
  return {localization.text("windows.start.title", "Startup error"),
          localization.text("windows.start.failed", "The game could not start: {error}",
                            {{"error", error.render(localization)}}),
          localization.language()};
}

}  // namespace yorl
