// Start-up of the process without the toolkit: the command line, the folders it selects, and the error box text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/localized_text.h"

namespace yorl {

// The application name; the user data folder is named after it.
inline constexpr const char* kApplicationName = "Orvane";

struct StartupOptions {
  bool debug = false;
  bool noStartMetrics = false;
  std::optional<std::filesystem::path> smokeReport;
  std::optional<std::filesystem::path> multiplayerFixture;

  bool smokeMode() const { return smokeReport.has_value(); }
};

// Reads the arguments after the program (index 0 is never looked at). Options are compared
// exactly; anything else is ignored. Throws std::invalid_argument "Missing smoke report path",
// "Missing multiplayer fixture path" or "Multiplayer smoke requires an isolated report path".
StartupOptions parseStartupOptions(const std::vector<std::string>& arguments);

struct StartupFolders {
  // Where the session log goes.
  std::filesystem::path diagnostics;
  // Handed to the main window: empty in a normal run, the isolated smoke storage otherwise.
  std::filesystem::path storage;
};

StartupFolders startupFolders(const StartupOptions& options, const std::filesystem::path& userDataFolder);

struct StartupErrorText {
  std::string title;
  std::string message;
  // "en" or "de": the language the texts are in, for the voice that speaks them.
  std::string language = "en";
};

// The start-up error box in the user's language: catalogs from programFolder/"data"/"locales"
// (any failure to load them leaves the English texts), "windows.start.failed" with {error}.
// The user's preferred interface languages in the system's order; "en" when the system names none.
std::vector<std::string> preferredUiLanguages();

// Why the folder cannot hold the player's files, in English, or empty when it can: it is created
// when missing and a probe file is written into it and removed again.
std::string userFolderProblem(const std::filesystem::path& folder);

StartupErrorText startupErrorText(const std::string& error, const std::filesystem::path& programFolder,
                                  const std::vector<std::string>& preferredLanguages);
// The same with an error of the game's catalogs ({error} rendered in the box's language), such as a damaged file.
StartupErrorText localizedStartupErrorText(const LocalizedText& error, const std::filesystem::path& programFolder,
                                           const std::vector<std::string>& preferredLanguages);

}  // namespace yorl
