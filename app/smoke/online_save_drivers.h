// What the two online saves groups share: the window's online saves session and its driver, the working copies of the
// smoke account, the older text save the game API serves, and the checks that read saves back.
#pragma once

#include <filesystem>
#include <string>

namespace yorl {
class Database;
class DatabaseSaves;
class WindowFace;
class OnlineSavesPoll;
}  // namespace yorl

namespace yorl::smoke {

class SmokeReport;

// The account the game API's smoke documents belong to.
inline constexpr const char* kOnlineSaveAccount = "SmokeAlice";

// A version-9 text save with the money 81 and the save name "Database9" (107 bytes).
const std::string& version9Save();

// The window's online saves session and the driver of its requests and local work; the run ends when the window has
// none, as no online saves check could say anything then.
DatabaseSaves& databaseSaves(WindowFace& frame);
OnlineSavesPoll& databaseDriver(WindowFace& frame);
// The working copy of the smoke account's online slot (0 to 4).
std::filesystem::path onlineWorkingCopy(WindowFace& frame, int slot);

// Plays local slot index 0, which holds a save, with no cloud copy and no online save bound; a run that reaches a
// group elsewhere loads that slot first, as the player would.
void playLocalSlotZero(WindowFace& frame);

// The session's requests and local work polled until idle; then "native database request settles".
bool settleDatabase(WindowFace& frame, SmokeReport& report);

// The running game's save text.
std::string runningSaveText(WindowFace& frame);
// Whether the file is a JSON save document of generation 10; a text that is not JSON, or a document without
// "generation", ends the run with the JSON library's error.
bool holdsGeneration10(const std::filesystem::path& file);
// Whether one of the backups beside the save file, read back and validated, holds exactly these bytes.
bool backupHolds(const std::filesystem::path& saveFile, const Database& database, const std::string& bytes);
// The member of the game API's smoke slot entry (its JSON text).
std::string smokeSlotMember(const std::string& slotsJson, int slot, const char* member);

}  // namespace yorl::smoke
