// The management menu of the OneDrive front: retrying the transfer, another Microsoft account, disconnecting, the
// slots in conflict, setting a stuck transfer aside, and copying saves between the local slots and the cloud slots. A
// copy never overwrites what the player was not asked about: every write expects the content seen when the question was
// asked.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "cloud/sign_in_store.h"
#include "saves/backup_files.h"

namespace yorl {

namespace {

// Builds the management menu and the question-and-answer chains behind its rows. A row's action
// passes slow work to begin, and that work passes its outcome back through post, where the menus
// and the front's state are updated. Content read while a menu is built or a question is prepared
// travels by value through the nested callbacks to the final write, which receives it as the
// expected content. Work that ends in a new question also carries the menu generation, so a late
// result does not open over a menu the player has since moved to.
LocalizedText cancelRow() { return localizedText("cloud.cancel", "Cancel", {}); }

// The local destinations of a cloud save loaded for a local copy, each with the content it held when listed.
void openLocalTargets(WindowsCloudUi::Impl& impl, const std::string& bytes);

// Asks before the cloud save goes into local slot `slot`, which held `seen` when the destinations were listed.
void confirmLocalCopy(WindowsCloudUi::Impl& impl, int slot, const SaveFileVersion& seen, const LocalizedText& caption,
                      const std::string& bytes) {
  const std::filesystem::path file = saveSlotPath(impl.localSlots, static_cast<unsigned>(slot));
  // A slot counts as fresh only when it has neither a save nor backups. With no save but one
  // backup left, the player still gets the "replace" wording, because there is something to keep.
  const bool fresh = !seen.present && listBackups(file).empty();
  LocalizedText action = fresh ? localizedText("cloud.copy.use", "use this slot?", {})
                               : localizedText("cloud.copy.replace", "replace; keep previous save and backups?", {});
  std::vector<WindowsCloudUi::Impl::Row> rows;
  rows.push_back({cancelRow(), {}});
  // Everything the action needs is captured by value except `impl`, which must outlive the
  // question and the work started from it. `seen` is not read again here, so the write is checked
  // against what the player was shown.
  rows.push_back({localizedText("cloud.copy.local", "Save copy locally", {}), [&impl, slot, seen, bytes] {
                    impl.requireAccess();
                    // Raised before the work is queued, so the flag already covers the time until
                    // the write starts.
                    impl.installingCloudSave = true;
                    try {
                      impl.begin(
                          [&impl, slot, seen, bytes] {
                            NativeLocal local(*impl.database, impl.localSlots, impl.cloudFolder / "work");
                            try {
                              local.write(slot, CloudWorkingCopy{seen.present, seen.bytes}, bytes);
                            } catch (...) {
                              // The flag is lowered through post, like the other state changes
                              // made from within the work, and the exception is then rethrown so
                              // that begin's own error handling still receives it.
                              impl.post([&impl] { impl.installingCloudSave = false; }, true);
                              throw;
                            }
                            impl.post(
                                [&impl, slot] {
                                  // The replaced slot is reported while installingCloudSave is
                                  // still set; the flag drops only afterwards, so the callback
                                  // runs as part of the install.
                                  if (impl.callbacks.localSlotReplaced) impl.callbacks.localSlotReplaced(slot);
                                  impl.installingCloudSave = false;
                                  impl.announce(localizedText(
                                      "cloud.copy.local_done",
                                      "Local copy saved. The running game's save destination is unchanged.", {}));
                                  if (impl.callbacks.cloudMenuOpen()) impl.management();
                                },
                                true);
                          },
                          true);
                    } catch (...) {
                      // Covers begin itself throwing: the work was then not accepted, and neither
                      // of the posted resets inside it would come.
                      impl.installingCloudSave = false;
                      throw;
                    }
                  }});
  impl.confirm(std::move(rows),
               localizedText("cloud.copy.confirm", "{slot}: {action}", {{"slot", caption}, {"action", action}}), {});
}

// Each row takes its own copy of `bytes` and of the version seen in its slot, because the rows are
// used after this function has returned. A slot that cannot be read keeps its row, with a message
// as its action, so one bad file does not hide the other destinations.
void openLocalTargets(WindowsCloudUi::Impl& impl, const std::string& bytes) {
  const std::vector<LocalizedText> captions = impl.slotCaptions(impl.localSlots);
  std::vector<WindowsCloudUi::Impl::Row> rows;
  for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot) {
    const LocalizedText& caption = captions.at(static_cast<std::size_t>(slot));
    try {
      const SaveFileVersion seen = readSaveFileIfPresent(saveSlotPath(impl.localSlots, static_cast<unsigned>(slot)));
      rows.push_back(
          {caption, [&impl, slot, seen, caption, bytes] { confirmLocalCopy(impl, slot, seen, caption, bytes); }});
    } catch (const std::exception&) {
      rows.push_back({caption, [&impl] {
                        impl.announce(localizedText(
                            "cloud.copy.target_unavailable",
                            "This local destination cannot be checked right now. Other slots remain available.", {}));
                      }});
    }
  }
  impl.openMenu(
      std::move(rows), localizedText("cloud.copy.local_target", "Choose a local destination for the copy", {}), 0,
      [&impl] { impl.cloudToLocalMenu(); }, 0);
}

}  // namespace

// The five fixed rows come first, followed by one row per slot in conflict and one per stuck slot.
// With slot 1 in conflict and slot 0 stuck, the sixth row names save slot 2 and the seventh save
// slot 1, as slots count from 0 inside and from 1 on screen.
void WindowsCloudUi::Impl::management() {
  requireAccess();
  std::vector<Row> rows;
  rows.push_back({localizedText("cloud.manage.upload", "Copy local save to OneDrive", {}), [this] { copyMenu(); }});
  rows.push_back(
      {localizedText("cloud.manage.download", "Copy OneDrive save locally", {}), [this] { cloudToLocalMenu(); }});
  rows.push_back({localizedText("cloud.manage.retry", "Retry transfer", {}), [this] { sync(false); }});
  rows.push_back(
      {localizedText("cloud.manage.switch", "Sign in with another Microsoft account", {}), [this] { login(); }});
  rows.push_back({localizedText("cloud.manage.disconnect", "Disconnect", {}), [this] { disconnect(); }});
  // `overview` is empty when no slot states are known, for instance after disconnect has reset it;
  // conflict rows are then left out.
  if (overview) {
    for (const CloudSlotStatus& status : *overview) {
      if (status.state != CloudSlotState::conflict) continue;
      // Copied out of the status so the row holds a plain number and no reference into `overview`,
      // which may be replaced or reset while the menu is open.
      const int slot = status.slot;
      rows.push_back({localizedText("cloud.conflict.slot", "Version conflict in save slot {slot}",
                                    {{"slot", LocalizedText(std::to_string(slot + 1))}}),
                      [this, slot] { showSlot(slot); }});
    }
  }
  for (const int slot : stuckSlots) {
    rows.push_back({localizedText("cloud.stuck.slot", "Set aside the stuck transfer of save slot {slot}",
                                  {{"slot", LocalizedText(std::to_string(slot + 1))}}),
                    [this, slot] { confirmSetAside(slot); }});
  }
  openMenu(
      std::move(rows), localizedText("cloud.manage.title", "Manage OneDrive", {}), 0, [this] { show(0); }, 0);
}

// Cancelling or going back changes nothing; the transfer is set aside only by the second row. That
// row reports one of two outcomes, depending on whether the slot still had a stuck transfer when
// the work ran.
void WindowsCloudUi::Impl::confirmSetAside(int slot) {
  requireAccess();
  const LocalizedText number(std::to_string(slot + 1));
  std::vector<Row> rows;
  rows.push_back({cancelRow(), {}});
  rows.push_back(
      {localizedText("cloud.stuck.set_aside", "Set aside and keep a backup", {}), [this, slot, number] {
         requireAccess();
         begin(
             [this, slot, number] {
               coordinator([&](CloudCoordinator& cloud) {
                 // The bytes reach their backup file before the record goes.
                 const std::optional<std::filesystem::path> backup = cloud.setAsideStuck(slot, setAsideFolder());
                 // Captures by value, unlike the enclosing coordinator callback, because it may
                 // run after that callback's locals are gone. Only the fact that a backup exists
                 // is carried over, not its path.
                 post(
                     [this, slot, number, found = backup.has_value()] {
                       // Removed in both outcomes: without a backup there was no stuck transfer
                       // left, so the row in the management menu was out of date anyway.
                       stuckSlots.erase(slot);
                       if (found) {
                         announce(localizedText(
                             "cloud.stuck.done",
                             "The stuck transfer of save slot {slot} was set aside. Its save is kept as a "
                             "backup in {folder}.",
                             {{"slot", number}, {"folder", LocalizedText(setAsideFolder().string())}}));
                         // The account syncs again; what differs is then offered as a conflict.
                         syncDue = true;
                       } else {
                         announce(localizedText("cloud.stuck.none", "Save slot {slot} has no stuck transfer any more.",
                                                {{"slot", number}}));
                       }
                       if (callbacks.cloudMenuOpen()) management();
                     },
                     true);
               });
             },
             true);
       }});
  confirm(std::move(rows),
          localizedText("cloud.stuck.confirm",
                        "Save slot {slot}: the transfer that cannot finish is kept as a backup file and taken out of "
                        "the queue; the save on this device stays. Set it aside?",
                        {{"slot", number}}),
          [this] { management(); });
}

// prepareAccountChange runs before any work is queued, so if it throws the sign-in stays as it
// was. The stored sign-in is forgotten first and the front's state cleared afterwards; if
// forgetting fails, the posted part is not reached and the front still counts as signed in.
void WindowsCloudUi::Impl::disconnect() {
  prepareAccountChange();
  begin(
      [this] {
        worker.forgetSignIn();
        post(
            [this] {
              signedIn = false;
              // Drops a sync that was still due, since it belonged to the account just
              // disconnected.
              syncDue = false;
              overview.reset();
              announce(localizedText("cloud.login.disconnected",
                                     "Disconnected from OneDrive. Local saves are retained.", {}));
              if (callbacks.cloudMenuOpen()) show(0);
            },
            true);
      },
      true);
}

// Slots without a save are left out, but unreadable ones get a row with a message. The "No local
// saves yet" notice therefore appears only when each slot was read and found absent.
void WindowsCloudUi::Impl::copyMenu() {
  requireAccess();
  const std::vector<LocalizedText> captions = slotCaptions(localSlots);
  std::vector<Row> rows;
  for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
    const LocalizedText& caption = captions.at(slot);
    try {
      const SaveFileVersion found = readSaveFileIfPresent(saveSlotPath(localSlots, slot));
      if (!found.present) continue;
      // The bytes read now are what is copied, whatever the slot holds later.
      rows.push_back({caption, [this, bytes = found.bytes] { copyTargets(bytes, {}); }});
    } catch (const std::exception&) {
      rows.push_back(
          {caption, [this] {
             announce(localizedText("cloud.copy.source_unreadable",
                                    "This local save cannot be read right now. Other slots remain available.", {}));
           }});
    }
  }
  if (rows.empty()) {
    // The management menu is opened before the announcement, so the message is given with that
    // menu already in place.
    management();
    announce(localizedText("cloud.copy.empty", "No local saves yet.", {}));
    return;
  }
  openMenu(
      std::move(rows), localizedText("cloud.copy.source", "Copy stored local save", {}), 0, [this] { management(); },
      0);
}

// `bytes` is copied into each row, so the source slot is not read again once a destination is
// chosen. The destinations are cloud slots, and choosing one does not write yet: prepareCopy first
// asks.
void WindowsCloudUi::Impl::copyTargets(const std::string& bytes, std::function<void()> back) {
  std::vector<Row> rows;
  for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot) {
    rows.push_back({localizedText("cloud.copy.target", "Copy to {slot}", {{"slot", cloudCaption(slot)}}),
                    [this, slot, bytes] { prepareCopy(slot, bytes); }});
  }
  // An empty `back`, as copyMenu passes, is replaced by the front's own way back before the new
  // menu opens.
  if (!back) back = menuReturn();
  openMenu(std::move(rows), localizedText("cloud.copy.choose", "Choose destination for the copy", {}), 0,
           std::move(back), 0);
}

// Works in two rounds. The first finds out what the cloud slot holds and under which account, then
// puts the question; the second, started by the player's answer, writes to the working copy with
// that content as the expectation. Nothing is uploaded here: the write only leaves a sync due.
void WindowsCloudUi::Impl::prepareCopy(int slot, const std::string& bytes) {
  requireAccess();
  // Both the generation and the way back are taken now, while the menu the player chose from is
  // still current; read inside the work, they could already describe another menu.
  const std::uint64_t generation = menuGeneration.load();
  std::function<void()> back = menuReturn();
  begin(
      [this, slot, bytes, generation, back] {
        coordinator([&](CloudCoordinator& cloud) {
          const CloudOverview statuses = cloud.slotOverview();
          const CloudSlotStatus& status = statuses.at(static_cast<std::size_t>(slot));
          // An empty slot has no save to load, so its working state from the overview serves as
          // the expectation; any other state goes through load to get the actual content.
          const CloudWorkingCopy expected = status.state == CloudSlotState::empty ? status.working : cloud.load(slot);
          const std::string account = cloud.account();
          post(
              [this, slot, bytes, generation, back, expected, account] {
                // The question is dropped silently if the menu was closed or changed during the
                // load. If the generation was 7 at the choice and is 8 now, the result is no
                // longer wanted.
                if (menuGeneration.load() != generation || !callbacks.cloudMenuOpen()) return;
                LocalizedText action = expected.present
                                           ? localizedText("cloud.copy.replace_short", "replace this save?", {})
                                           : localizedText("cloud.copy.use", "use this slot?", {});
                std::vector<Row> rows;
                rows.push_back({cancelRow(), {}});
                rows.push_back({localizedText("cloud.copy.upload", "Save copy to OneDrive", {}),
                                [this, slot, bytes, expected, account] {
                                  requireAccess();
                                  begin(
                                      [this, slot, bytes, expected, account] {
                                        // A second coordinator call, made after the answer, so the
                                        // account is looked up again and not assumed to be the one
                                        // from the first round.
                                        coordinator([&](CloudCoordinator& writing) {
                                          // Between the question and now the player may have changed account.
                                          if (writing.account() != account) {
                                            throw LocalizedError<std::runtime_error>(localizedText(
                                                "cloud.account.changed", "The OneDrive account has changed.", {}));
                                          }
                                          // Passes the content the question was about, so a
                                          // working copy that changed while the question was open
                                          // no longer matches the expectation.
                                          worker.account()->local.write(slot, expected, bytes);
                                          const std::filesystem::path file = saveSlotPath(
                                              SaveSlots{worker.account()->workingCopies}, static_cast<unsigned>(slot));
                                          // Queued only after the write has returned. If the write
                                          // throws, the slot is not marked unsynced and no sync
                                          // becomes due on its behalf.
                                          post(
                                              [this, file] {
                                                unsyncedSaves.insert(file);
                                                localChanged = true;
                                                syncDue = true;
                                                announce(localizedText("cloud.copy.pending",
                                                                       "Copy stored on this device. Upload to OneDrive "
                                                                       "is pending. The local save is retained.",
                                                                       {}));
                                                if (callbacks.cloudMenuOpen()) management();
                                              },
                                              true);
                                        });
                                      },
                                      true);
                                }});
                confirm(std::move(rows),
                        localizedText("cloud.copy.cloud_confirm", "OneDrive save slot {slot}: {action}",
                                      {{"slot", LocalizedText(std::to_string(slot + 1))}, {"action", action}}),
                        back);
              },
              true);
        });
      },
      true);
}

// Loads the chosen cloud save first and asks for the local destination afterwards, so a load that
// fails ends the copy before any destination is offered. No local slot is touched until
// confirmLocalCopy has been answered.
void WindowsCloudUi::Impl::cloudToLocalMenu() {
  requireAccess();
  std::vector<Row> rows;
  for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot) {
    rows.push_back({cloudCaption(slot), [this, slot] {
                      // Taken when the row is chosen, not when the menu is built, so it marks the
                      // menu state at the moment the load starts.
                      const std::uint64_t generation = menuGeneration.load();
                      begin(
                          [this, slot, generation] {
                            coordinator([&](CloudCoordinator& cloud) {
                              const CloudWorkingCopy loaded = cloud.load(slot);
                              post(
                                  [this, generation, bytes = loaded.bytes] {
                                    // The same guard as in prepareCopy: a load that finishes after
                                    // the player has moved on must not open the destination menu.
                                    if (menuGeneration.load() != generation || !callbacks.cloudMenuOpen()) return;
                                    openLocalTargets(*this, bytes);
                                  },
                                  true);
                            });
                          },
                          true);
                    }});
  }
  openMenu(
      std::move(rows), localizedText("cloud.copy.cloud_source", "Choose cloud save for local copy", {}), 0,
      [this] { management(); }, 0);
}

}  // namespace yorl
