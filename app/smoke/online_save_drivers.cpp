// Reading back goes through the same readers the game uses, so a backup or working copy counts only when the game
// itself would accept it.
#include "app/smoke/online_save_drivers.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/action.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/online_saves_poll.h"
#include "saves/backup_files.h"
#include "saves/save_validation.h"

namespace yorl::smoke {

// Finds the online saves session behind a window, puts the running game on a known slot and reads
// saves back for comparison. The lookups build on one another: the working copy's path comes from
// the driver and the driver from the session, and a missing link throws instead of handing back
// null. The read-back helpers compare exact bytes or single JSON members and leave the files as
// they are.
const std::string& version9Save() {
  static const std::string text =
      "YORL_SAVE 9\n\"home\" 3 2 1 81 0 0\n1 1 1 80 1 70 0\n67890 0\n1\n\"metadata:save-name:Database9\"\n"
      "0\n0\n0\n0\n0\n0\n0\n256\n";
  return text;
}

DatabaseSaves& databaseSaves(WindowFace& frame) {
  auto* saves = dynamic_cast<DatabaseSaves*>(frame.screens().onlineSaves().saves());
  if (saves == nullptr) throw std::runtime_error("The window has no online saves session");
  return *saves;
}

OnlineSavesPoll& databaseDriver(WindowFace& frame) {
  OnlineSavesPoll* driver = databaseSaves(frame).driver();
  if (driver == nullptr || driver->workingCopies() == nullptr) {
    throw std::runtime_error("The window's online saves have no working copies");
  }
  return *driver;
}

std::filesystem::path onlineWorkingCopy(WindowFace& frame, int slot) {
  return databaseDriver(frame).workingCopies()->slotFile(kOnlineSaveAccount, slot);
}

// The load is skipped only when four things hold together: the slot's file, no cloud copy on the
// slot, none in the driver, and no bound online slot (-1). Otherwise the slot is chosen by the
// number 1, which is index 0 for slotPath.
void playLocalSlotZero(WindowFace& frame) {
  if (frame.screens().slots().active().file == frame.screens().slots().slotPath(0) &&
      !frame.screens().slots().active().cloudCopy && !databaseDriver(frame).activeSave().playsCloudCopy() &&
      databaseSaves(frame).boundSlot() == -1)
    return;
  frame.fire(Action::Load, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
}

bool settleDatabase(WindowFace& frame, SmokeReport& report) {
  // The busy state is read after the polling, so work that is still going on then fails the check.
  const bool settled = settleOnlineSaves(frame) && !databaseSaves(frame).isBusy();
  report.check(settled, "native database request settles");
  return settled;
}

std::string runningSaveText(WindowFace& frame) {
  std::ostringstream out;
  frame.parts().writeSave(out);
  return std::move(out).str();
}

bool holdsGeneration10(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty text here, which the parser rejects with an
  // exception, so it does not pass as another generation.
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return nlohmann::json::parse(text).at("generation") == 10;
}

bool backupHolds(const std::filesystem::path& saveFile, const Database& database, const std::string& bytes) {
  for (const BackupEntry& entry : listBackups(saveFile)) {
    try {
      // The try block sits inside the loop so that one damaged backup does not hide a good one
      // after it.
      if (readValidatedSave(entry.file, database) == bytes) return true;
    } catch (const std::exception&) {
      // A backup the game could not read back is no copy of anything.
    }
  }
  return false;
}

std::string smokeSlotMember(const std::string& slotsJson, int slot, const char* member) {
  // A string comes back without its JSON quotes, other values as JSON text: "abc" gives abc, 10
  // gives 10 and null gives null. A missing slot or member throws.
  const nlohmann::json value = nlohmann::json::parse(slotsJson).at(static_cast<std::size_t>(slot)).at(member);
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace yorl::smoke
