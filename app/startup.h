// Start-up of the process without the toolkit: the command line, the folders it selects, and the error box text.
#pragma once

#include <exception>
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
// "Missing multiplayer fixture path" or "Multiplayer smoke requires an isolated report path", each carrying its
// words for the player.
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

// The user's preferred interface languages in the system's order; "en" when the system names none.
std::vector<std::string> preferredUiLanguages();

// Why the folder cannot hold the player's files, in English, or empty when it can: it is created
// when missing and a probe file is written into it and removed again.
std::string userFolderProblem(const std::filesystem::path& folder);

// The start-up error box of a failed start in the user's language, from the catalogs in programFolder/"data"/
// "locales"; when one of them does not load, from the catalog files that hold the box's own words ("app.json" of
// each language), each that loads whole, and in English when the user's language has not the box's sentence. The
// error's words come through the failure words' gate: an error of the game's catalogs (a damaged file) is said within
// "windows.start.failed" ("The game could not start: {error}"); any other is "windows.start.unexplained" ("The game
// could not start. The session log names the cause."), and its own text goes to the session log only. Memory that ran
// out is "windows.start.memory" ("There is not enough memory to start the game."), whatever else the error carries,
// said from the box's own catalog files alone.
StartupErrorText startupErrorText(const std::exception& error, const std::filesystem::path& programFolder,
                                  const std::vector<std::string>& preferredLanguages);
// The box of a start short of memory in English, for when even the catalogs find no memory; empty texts when not even
// those do.
StartupErrorText outOfMemoryStartupText() noexcept;
// The start's failure on standard error in English words that need no memory ("Startup error: There is not enough
// memory to start the game." or that the start failed and the session log names the cause): for a failure that left
// no memory for the box, or came before the toolkit.
void printBareStartFailure(const std::exception& error) noexcept;
// The box with an error in the game's words, as above.
StartupErrorText localizedStartupErrorText(const LocalizedText& error, const std::filesystem::path& programFolder,
                                           const std::vector<std::string>& preferredLanguages);

}  // namespace yorl
