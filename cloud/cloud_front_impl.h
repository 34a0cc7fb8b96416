// The OneDrive front's private side: the menu on screen, the notices to speak and the worker it owns beside the state
// it shares, and the steps every OneDrive menu and operation is built from.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cloud/cloud_adapters.h"
#include "cloud/cloud_coordinator.h"
#include "cloud/cloud_front.h"
#include "cloud/cloud_front_state.h"
#include "cloud/cloud_metadata.h"
#include "cloud/cloud_worker.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_reply.h"
#include "cloud/working_copies.h"
#include "core/localized_text.h"
#include "net/http_transport.h"
#include "saves/slot_labels.h"

namespace yorl {

// Automatic syncs start at most once a minute.
inline constexpr std::chrono::seconds kSyncSpacing{60};

class WindowsCloudUi::Impl : public CloudFrontState {
 public:
  // One row of a cloud menu: its label, kept unrendered, and what choosing it does.
  struct Row {
    LocalizedText label;
    std::function<void()> action;
  };
  using SlotPreview = CloudSlotPreview;

  Impl(const Database& database, const Localization& localization, SaveSlots localSlots,
       const std::filesystem::path& clientIdFile, std::filesystem::path cloudFolder, Callbacks callbacks,
       net::HttpTransport* transport, Clock clock, net::TransportEndpoints endpoints);
  ~Impl();

  // Refuses with "cloud.access.finish" while cloud actions are not allowed.
  void requireAccess() const;
  void announce(const LocalizedText& text) const;
  // Starts the work on the worker; refused while another operation runs. Announced when asked, and an open cloud
  // menu turns into its busy form.
  void begin(std::function<void()> work, bool announceStart);
  // Queues a step for the user-interface thread; any thread may post.
  void post(std::function<void()> run, bool afterOperation) { worker.post(std::move(run), afterOperation); }
  // Operation thread: queues what the failure of an operation tells the player.
  void failed(std::exception_ptr failure);
  // Before a sign-in, an account switch or a disconnect: refused while busy; forgets the account's copies.
  void prepareAccountChange();
  void poll();

  // Makes this the open cloud menu and shows it; an empty back leaves the cloud menu.
  void openMenu(std::vector<Row> rows, LocalizedText title, int focus, std::function<void()> back, int kind);
  // Renders the open menu in the current language and hands it to the main window.
  void presentMenu();
  void select(int row);
  // The top OneDrive menu in its form of the moment.
  void show(int focus);
  LocalizedText cloudCaption(int slot) const;
  // The five captions of a slot set laid out like the local slots, as listed now.
  std::vector<LocalizedText> slotCaptions(const SaveSlots& slots) const;

  // The synchronisation of the five cloud slots; automatic when the tick starts it.
  void sync(bool automatic);
  // The device-code sign-in on the worker; the account changes only once the new one is approved.
  void login();
  // Operation thread: a token, the account's app folder and its context, then the operation on its coordinator.
  template <class Operation>
  void coordinator(Operation operation) {
    openContext();
    operation(worker.account()->cloudCoordinator);
  }
  void openContext();
  // Plays a cloud slot: loads its working copy, or starts a new game there.
  void playSlot(int slot);
  // Where a new or loaded game lives: this device, the online saves (when offered) or OneDrive.
  void chooseSource(bool startNew, const std::function<void()>& local, const std::function<void()>& online,
                    bool offerOneDrive);
  // Into which cloud slot a save of the running game goes; `done` gets the target once the player chose it.
  void chooseSave(const std::filesystem::path& saveFile, int slot, const SaveFileVersion& version,
                  const SaveTarget& done, int selection);
  // The row `n` of that menu chosen: the target's version, from OneDrive for another cloud slot, then the question.
  void chooseSaveSlot(const std::filesystem::path& saveFile, const SaveFileVersion& version, const SaveTarget& done,
                      const SaveSlots& slots, int n);
  // A function that opens again the cloud menu on screen now.
  std::function<void()> menuReturn();
  // A confirmation menu whose first row does what back does.
  void confirm(std::vector<Row> rows, LocalizedText title, std::function<void()> back);
  std::chrono::milliseconds now() const { return clock(); }

  const Database* database;
  const Localization* localization;
  SaveSlots localSlots;
  std::filesystem::path cloudFolder;
  Callbacks callbacks;
  Clock clock;
  // The player's notice when the client registration's file was refused (made before the worker reads it).
  std::optional<LocalizedMessage> clientRefusal;
  CloudWorker worker;
  bool refreshAfterOperation = false;
  bool menuWasOpen = false;
  std::vector<LocalizedText> menuLabels;
  LocalizedText menuTitle{std::string()};
  int menuFocus = 0;
  std::vector<std::function<void()>> menuActions;
  std::function<void()> menuBack;
  std::string menuLanguage;
  std::vector<LocalizedText> notices;

  // Managing saves: account actions, copies between local and cloud slots, versions, the working copies kept on
  // this device and the names of cloud saves.
  // What a rename changed in a slot's working copy: its version before and after.
  struct NameChange {
    int slot = 0;
    SaveFileVersion before;
    SaveFileVersion after;
  };
  // What renaming reopens: the menu on screen, focused on the row, told of the change when there is one.
  using RenameContinuation = std::function<void(int row, const std::optional<NameChange>& change)>;
  // The management menu: copies, retry, another account, disconnect and one row per slot in conflict.
  void management();
  // Forgets the sign-in; the saves on this device stay.
  void disconnect();
  // Asks before the stuck transfer of the slot is kept as a backup file and taken out of the queue, then does it.
  void confirmSetAside(int slot);
  // Where set-aside transfers are kept.
  std::filesystem::path setAsideFolder() const { return cloudFolder / "set-aside"; }
  // The local slots holding a save, as sources of a copy into a cloud slot.
  void copyMenu();
  // The five cloud slots as destinations of these save bytes; an empty back returns to the menu on screen.
  void copyTargets(const std::string& bytes, std::function<void()> back);
  // Asks before the bytes replace the working copy of the cloud slot, then writes it for the next upload.
  void prepareCopy(int slot, const std::string& bytes);
  // A cloud save copied into a local slot, keeping what it replaces as a backup.
  void cloudToLocalMenu();
  // The versions of a cloud slot: its working copy and every head in OneDrive.
  void showSlot(int slot);
  // Asks before a version becomes the slot's shared one; no revision means the working copy.
  void confirmResolve(const CloudSlotStatus& status, const std::optional<std::string>& revision);
  // The working copies of every account kept on this device, playable without a network.
  void offlineMenu();
  void playOffline(const std::filesystem::path& accountFolder, const std::filesystem::path& slotFile, int slot,
                   const SaveFileVersion& listed);
  // Changes the save name or the player name of the focused cloud slot's save.
  bool rename(SaveNameField field);
  RenameContinuation afterRename;
};

}  // namespace yorl
