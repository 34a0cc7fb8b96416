// The save-slot work of the window: the shared OneDrive menu and its Escape without connecting; importing an older
// text save over an occupied slot (migrated, the overwritten save kept as a backup, the running game left alone);
// exporting a slot through the file chooser and importing it back unchanged; a cancelled chooser; loading a Format9
// slot, which migrates it durably and keeps the Format9 text as a backup; and restoring
// that backup, which adds a recovery snapshot and leaves the slot's main file as it was.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <wx/event.h>
#include <nlohmann/json.hpp>

#include "app/native_services.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/smoke/chat_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_captures.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/smoke_servers.h"
#include "app/smoke/whole_game.h"
#include "app/window_face.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "online/multiplayer_session.h"
#include "saves/backup_files.h"
#include "saves/legacy_conversion.h"
#include "saves/save10_document.h"
#include "saves/save_validation.h"
#include "saves/slot_transaction.h"
#include "shell/shell_services.h"

namespace yorl::smoke {

namespace {

constexpr int kTransferSlot = 4;
constexpr int kMigrationSlot = 3;
constexpr int kTransferExportItem = 1034;

// 107 bytes of the oldest text save the game still reads.
constexpr const char* kFormat9Text =
    "YORL_SAVE   9\n\"home\" 3 2 1 81 0 0\n1 1 1 80 1 70 0\n12345 0\n1\n\"metadata:save-name:Native9\"\n"
    "0\n0\n0\n0\n0\n0\n0\n256\n";

// A game without the current save services: its files are older text saves.
class OlderSaveWriter {
 public:
  explicit OlderSaveWriter(const Database& database) : scratch_(database, GameServices{}) {}

  void write(const std::filesystem::path& file, std::int32_t money) {
    State state;
    state.money = money;
    scratch_.parts().restoreState(state);
    scratch_.parts().takeOutputs();
    std::filesystem::create_directories(file.parent_path());
    saveToFile(file, scratch_.parts());
  }

 private:
  ScratchGame scratch_;
};

bool generationIsTen(const std::string& bytes) {
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  return document.is_object() && document.value("generation", nlohmann::json()) == 10;
}

// The money of an older text save as a scratch game of that format reads it; nothing when it cannot be read.
std::optional<std::int32_t> moneyIn(WindowFace& frame, const std::filesystem::path& file) {
  ScratchGame scratch(frame.database(), GameServices{});
  try {
    scratch.parts().readSaveFile(file);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return scratch.parts().state.money;
}

// "Join multiplayer" on the start screen first asks for a save to load (`load` answers that question) and then
// opens the multiplayer screen again to connect. The ticket names a room fixture that stays silent, so the connection
// never joins a room, and Back while it is made closes the screen. The sign-in the join needs and the rooms the
// tickets name are put back afterwards.
void joinAfterLoad(DebugRun& run, const std::function<void()>& load) {
  WindowFace& frame = run.frame;
  MultiplayerSession& session = multiplayerSession(frame);
  const std::string signIn = frame.onlineAccount()->credentialsJson();
  RoomFixture room([&frame] { pollRooms(frame); });
  run.servers.gameServer().setRoomEndpoint(room.url());
  frame.onlineAccount()->restoreSignIn(SmokeServers::smokeSignIn());

  session.openRoot();
  session.choose(0);
  frame.refresh();
  load();
  // The ticket is settled once its connection reaches the fixture; none is left waiting on the game API after this.
  room.take([](const std::vector<std::string>& sent) {
    for (const std::string& text : sent)
      if (roomMessageType(text) == "authenticate") return true;
    return false;
  });
  session.action(Action::Back);
  // The driver closes the room connection that Back gave up, before the fixture goes.
  pollRooms(frame);
  frame.refresh();

  run.servers.gameServer().setRoomEndpoint(run.servers.rooms().url());
  frame.onlineAccount()->restoreSignIn(signIn);
}

}  // namespace

void slotTransferChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const Database& database = frame.database();

  const State copy = game.state;
  const int activeSlot = frame.screens().slots().active().slot;
  frame.fire(Action::OneDriveMenu, WindowFace::InputSource::Keyboard);
  report.check(game.menus().current() == "cloud", "native shared OneDrive menu is reachable");
  pressKey(frame, keys::kEscape);
  report.check(game.menus().current() != "cloud" && game.screen().atStartScreen &&
                   frame.screens().slots().active().slot == activeSlot && game.state.money == copy.money &&
                   game.state.flags == copy.flags && settleCloud(frame),
               "native OneDrive Escape preserves session without connecting");

  // ---- transfers through the file chooser ----
  const std::filesystem::path beside = run.reportPath.parent_path();
  const std::filesystem::path input = beside / "native-transfer-input.yorl";
  const std::filesystem::path output = beside / "native-transfer-output.orvane";
  const std::filesystem::path transferSlot = frame.screens().slots().slotPath(kTransferSlot);
  const std::string live = writeSave10Document(database, game.state, "orvane", 31);
  const auto liveUnchanged = [&] {
    return writeSave10Document(database, game.state, "orvane", 31) == live && game.screen().atStartScreen &&
           frame.screens().slots().active().slot == activeSlot;
  };
  {
    OlderSaveWriter older(database);
    older.write(input, 642);
    older.write(transferSlot, 37);
  }
  Capture capture;
  std::string imported;
  {
    HookSwap chooser(frame.transferFileChooser_, countingChooser(capture, report));
    capture.importPath = input;
    capture.exportPath = output;
    frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
    chooseSaveSlot(frame, kTransferSlot + 1);

    imported = readValidatedSave(transferSlot, database);
    const std::string inputBytes = readValidatedSave(input, database);
    const State confirmed = confirmMigratedSave(database, inputBytes, imported, &frame.tradePayloads());
    report.check(confirmed.money == 642 && generationIsTen(imported) && liveUnchanged(),
                 "native import stores migrated selected slot without loading live game");
    const std::vector<BackupEntry> backups = listBackups(transferSlot);
    report.check(!backups.empty() && moneyIn(frame, backups.front().file) == 37,
                 "native import backs up overwritten slot");

    sendMenuCommand(frame, kTransferExportItem);
    yieldToolkit();
    const std::string exportText =
        game.localize("windows.dialog.export", "Export saved slot (without unsaved progress)");
    report.check(wxWindow::FindFocus() == frame.panel() && frame.lastSpokenText().find(exportText) != std::string::npos,
                 "native menu export announces slot selection immediately with game focus");
    chooseSaveSlot(frame, kTransferSlot + 1);
    report.check(capture.count == 2 && readValidatedSave(output, database) == imported && liveUnchanged(),
                 "native export copies selected stored slot through file chooser");
  }
  {
    HookSwap chooser(frame.transferFileChooser_, roundTripChooser(output, report));
    frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
    chooseSaveSlot(frame, kTransferSlot + 1);
    report.check(readValidatedSave(transferSlot, database) == imported && liveUnchanged(),
                 "native Orvane export imports after legacy Yorl import");
  }
  {
    const SaveFileVersion before = readSaveFileIfPresent(transferSlot);
    const std::size_t backups = listBackups(transferSlot).size();
    HookSwap chooser(frame.transferFileChooser_, cancellingChooser());
    frame.fire(Action::ImportSlot, WindowFace::InputSource::Keyboard);
    chooseSaveSlot(frame, kTransferSlot + 1);
    report.check(
        listBackups(transferSlot).size() == backups && readSaveFileIfPresent(transferSlot) == before && liveUnchanged(),
        "native cancelled file chooser leaves slot and backups untouched");
  }

  // ---- a Format9 slot loaded from the multiplayer screen ----
  game.startScreen().startMenu();
  frame.refresh();
  const std::filesystem::path migrationSlot = frame.screens().slots().slotPath(kMigrationSlot);
  std::filesystem::create_directories(migrationSlot.parent_path());
  {
    std::ofstream out(migrationSlot, std::ios::binary | std::ios::trunc);
    out << kFormat9Text;
  }
  game.startScreen().startMenu();
  frame.refresh();
  joinAfterLoad(run, [&] {
    chooseSaveSlot(frame, kMigrationSlot + 1);
    report.check(multiplayerSession(frame).isOpen(),
                 "native multiplayer load returns to multiplayer after durable install");
  });
  const SaveFileVersion migrated = readSaveFileIfPresent(migrationSlot);
  report.check(
      game.state.money == 81 && game.state.saveName == "Native9" && migrated.present && generationIsTen(migrated.bytes),
      "native local load durably migrates Format9 before activation");

  const std::vector<BackupEntry> kept = listBackups(migrationSlot);
  const bool format9Kept = !kept.empty() && readSaveFileIfPresent(kept.front().file).bytes == kFormat9Text;
  report.check(format9Kept, "native migration retains original Format9 backup");

  game.startScreen().startMenu();
  frame.refresh();
  frame.fire(Action::Backups, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, kMigrationSlot + 1);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  std::optional<BackupEntry> recovery;
  for (const BackupEntry& entry : listBackups(migrationSlot)) {
    if (entry.file.filename().string().starts_with("recovery-")) recovery = entry;
  }
  report.check(recovery && generationIsTen(readSaveFileIfPresent(recovery->file).bytes) && game.state.money == 81 &&
                   readSaveFileIfPresent(migrationSlot) == migrated && !kept.empty() &&
                   readSaveFileIfPresent(kept.front().file).bytes == kFormat9Text,
               "native backup restore persists recovery10 while retaining main and source");
  game.startScreen().startMenu();
  frame.refresh();
}

}  // namespace yorl::smoke
