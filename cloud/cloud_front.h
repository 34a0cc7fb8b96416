// The spoken OneDrive front of the main window: the OneDrive menus, one cloud operation at a time on a worker
// thread, and the main window's side reached through callbacks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cloud/onedrive_sign_in.h"
#include "core/localized_message.h"
#include "core/localized_text.h"
#include "net/http_transport.h"
#include "saves/save_names.h"
#include "saves/slot_files.h"
#include "saves/slot_transaction.h"
#include "shell/shell_services.h"

namespace yorl {

class CloudWorker;
class Database;
class Localization;
class TradePayloads;
struct CloudFrontState;

class WindowsCloudUi final : public shell::CloudSaves {
 public:
  // How the front reaches the main window; every one is called on the user-interface thread only.
  struct Callbacks {
    // Opens the game's cloud menu with these rows and title, focused on the row (from 0).
    std::function<void(std::vector<std::string> rows, std::string title, int focus)> showMenu;
    // Speaks the text now as a notice.
    std::function<void(std::string text)> announce;
    // Keeps a failure's own text (a library's or a check's, never said to the player) in the session log; may be
    // left empty.
    std::function<void(const std::string& text)> log;
    // Whether cloud actions are allowed now (not in a battle, a dialogue or the online screens).
    std::function<bool()> cloudAllowed;
    // Whether the game's current menu is the cloud menu.
    std::function<bool()> cloudMenuOpen;
    // Leaves the cloud menu (the game's own back step).
    std::function<void()> leaveMenu;
    // A local slot (0 to 4) was overwritten by a copy from OneDrive.
    std::function<void(int slot)> localSlotReplaced;
    // Shows the device-code prompt; false means the player declined.
    std::function<bool(onedrive::DevicePrompt)> showSignInCode;
    // Puts the text on the clipboard; when empty the menu offers no copy row.
    std::function<void(std::string)> copyText;
    // Plays a cloud working copy: loads it, or starts a new game saved there.
    std::function<void(std::filesystem::path file, int slot, SaveFileVersion version, bool newGame)> playSave;
    // The save file is in step with OneDrive (true) or holds changes that are not (false).
    std::function<void(std::filesystem::path file, bool synced)> syncStateChanged;
    // The focused row of the game's current menu; when empty the front keeps its own record.
    std::function<int()> focusedRow;
    // Asks for a new name; nothing when cancelled.
    std::function<std::optional<std::string>(SaveNameField field, std::string current, std::string caption)> askName;
    // A save's name was changed on disk.
    std::function<void(std::filesystem::path file, SaveFileVersion before, SaveFileVersion after, SaveNameField field,
                       std::string name)>
        nameChanged;
    // The game's trade payload formats (no callback): every load of a working copy converts an older save with them,
    // on the operation thread, where they only read. Without them an older save holding a stored link trade is
    // refused.
    const TradePayloads* tradePayloads = nullptr;
  };

  // Where a chosen save goes: the target slot file, its cloud slot and the version the save must still find there.
  using SaveTarget = std::function<void(std::filesystem::path file, int slot, SaveFileVersion version)>;

  // A monotonic clock in milliseconds; the steady clock when none is given.
  using Clock = std::function<std::chrono::milliseconds()>;
  // Waits that long on the operation thread; throws the cancellation error once the flag is set.
  using Sleep = std::function<void(std::chrono::milliseconds time, const std::atomic<bool>* cancel)>;

  // Reads the client id and whether a sign-in is kept; a missing or bad file only leaves the connection
  // unconfigured or signed out. Without a transport the front makes its own. The sign-in and Graph requests go to
  // the identity and Graph roots of `endpoints`, and only the Graph root receives the access token.
  WindowsCloudUi(const Database& database, const Localization& localization, SaveSlots localSlots,
                 const std::filesystem::path& clientIdFile, std::filesystem::path cloudFolder, Callbacks callbacks,
                 net::HttpTransport* transport = nullptr, Clock clock = {},
                 const net::TransportEndpoints& endpoints = net::productionEndpoints());
  // Cancels the running operation and waits for its thread.
  ~WindowsCloudUi() override;
  // Another app registration, reached through that transport at those endpoints, in place of the ones the front was
  // made with; the sign-in kept on this device counts for it as at the start. Refused (std::logic_error) once an
  // operation has run: the account's tokens and working copies belong to the registration they were made with.
  void reconnect(const std::string& clientId, net::HttpTransport& transport, const net::TransportEndpoints& endpoints);
  // The waits between requests (the sign-in's polls, the pauses a busy service asks for) for a front given a clock of
  // its own: they must pass on that clock. The system's sleep until set; set before the first operation.
  void setSleep(Sleep sleep);
  WindowsCloudUi(const WindowsCloudUi&) = delete;
  WindowsCloudUi& operator=(const WindowsCloudUi&) = delete;

  // Opens the top OneDrive menu on its first row.
  void show() override;
  // The top OneDrive menu focused on a row.
  void show(int focus);
  void select(int row) override;
  void back() override;
  bool rename(bool playerName) override;
  void chooseSource(bool newGame, const std::function<void()>& local, const std::function<void()>& online,
                    bool offerOneDrive) override;
  // Asks into which cloud slot the running game, saved in `saveFile` of `slot` as `version`, is saved.
  void chooseSave(const std::filesystem::path& saveFile, int slot, const SaveFileVersion& version,
                  const SaveTarget& done);
  // The per-tick step: results, notices, re-rendering and automatic work.
  void poll() override;
  // The running game's save was written; a cloud working copy makes an upload due.
  void noteSaved(const std::filesystem::path& file) override;
  bool hasUnsyncedSaves() const override;
  bool isInstalling() const override;
  bool isBusy() const;
  // A trade checkpoint written into the working copy `file` (SHA-256 `digest`): uploads it and confirms that OneDrive
  // holds exactly it. Refuses at once while busy, signed out, paused or for a file of no slot of this account.
  void checkpoint(const std::filesystem::path& file, const std::string& digest);
  // The checkpoint's outcome once: empty text when confirmed, else the reason; nothing while none is ready.
  std::optional<LocalizedText> takeCheckpoint();

  // Runs the work as one of the front's operations: refused while another runs, announced when asked, an open cloud
  // menu turned into its busy form, and what the work throws heard as a notice once it has ended.
  void start(std::function<void()> work, bool announceStart);
  // The synchronisation of the five cloud slots, as the top menu starts it when nothing is known yet.
  void synchronise();
  // The management menu: copies, retry, another account, disconnect and one row per slot in conflict.
  void manage();
  // The device-code sign-in with another account; the one kept now stays until the new one is approved.
  void signInAgain();
  // Forgets the sign-in; the saves on this device stay.
  void disconnect();
  // The working copies of every account kept on this device, playable without a network.
  void showDeviceCopies();
  // The versions of a cloud slot (0 to 4): its working copy and every head in OneDrive.
  void showVersions(int slot);

  // The worker that runs the front's operations.
  CloudWorker& worker();
  // What the front knows now; a caller may set up a situation through it on the user-interface thread.
  CloudFrontState& state();
  const CloudFrontState& state() const;

  // The front's own state and steps, shared by its source files.
  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The client id of a OneDrive app registration from the first line of the file; empty when the file is missing,
// unreadable, its first line is longer than 128 characters, or the line is no lower-case 36-character identifier.
// A file the bounded reader refuses (not a regular file, larger than its bound) reads as no client id as well, and
// `refusal`, when given, receives the player's notice that names the file and its fault.
std::string readOneDriveClientId(const std::filesystem::path& file, std::optional<LocalizedMessage>* refusal = nullptr);

}  // namespace yorl
