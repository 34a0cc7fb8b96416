// Renaming a cloud save: the coordinator prepares the edit on the worker, the player is asked on this thread, the
// coordinator writes the renamed save as a new revision on the worker, and the result reopens the menu. Neither the
// network nor the modal prompt blocks the other; a player who moved on meanwhile abandons the request silently.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "saves/save_names.h"

namespace yorl {

namespace {

// What one rename carries from step to step.
struct RenameRequest {
  int row = 0;
  SaveNameField field = SaveNameField::saveName;
  std::uint64_t generation = 0;
  WindowsCloudUi::Impl::RenameContinuation continuation;
  CloudPreparedNameEdit prepared;
  std::filesystem::path file;
  std::string name;
};

bool stillWanted(const WindowsCloudUi::Impl& impl, const RenameRequest& request) {
  return impl.menuGeneration.load() == request.generation && impl.callbacks.cloudMenuOpen() &&
         impl.callbacks.cloudAllowed();
}

void reopen(const RenameRequest& request, const std::optional<WindowsCloudUi::Impl::NameChange>& change) {
  if (request.continuation) request.continuation(request.prepared.slot, change);
}

// Step 4 on this thread: the main window learns of the new name, the sync of what waits, the menu comes back.
void renameResult(WindowsCloudUi::Impl& impl, const RenameRequest& request, bool ok, bool pending,
                  const std::optional<CloudOverview>& statuses, const CloudWorkingCopy& written) {
  const SaveFileVersion before{request.prepared.workingExists, request.prepared.working};
  const SaveFileVersion after{written.present, written.bytes};
  bool exact = false;
  try {
    exact = written.present && written.bytes == writeSaveNameField(request.prepared.bytes, request.field, request.name);
  } catch (const std::exception&) {
    exact = false;
  }
  if (exact && impl.callbacks.nameChanged) {
    impl.callbacks.nameChanged(request.file, before, after, request.field, request.name);
  }
  if (pending) {
    impl.unsyncedSaves.insert(request.file);
    impl.localChanged = true;
    impl.syncDue = false;
    impl.nextSyncAt = impl.now() + kSyncSpacing;
  }
  if (ok) impl.unsyncedSaves.erase(request.file);
  if ((ok || pending) && impl.callbacks.syncStateChanged) impl.callbacks.syncStateChanged(request.file, ok);
  impl.overview = statuses;
  if (ok) {
    WindowsCloudUi::Impl::SlotPreview& shown = impl.slotPreviews.at(static_cast<std::size_t>(request.prepared.slot));
    shown.name = readSaveName(written.bytes).value_or(std::string());
    try {
      shown.preview = saveProgressPreview(*impl.database, written.bytes);
      shown.previewFailed = false;
    } catch (const std::exception&) {
      shown.preview.reset();
      shown.previewFailed = true;
    }
  }
  if (!stillWanted(impl, request)) return;
  std::optional<WindowsCloudUi::Impl::NameChange> change;
  if (exact) change = WindowsCloudUi::Impl::NameChange{request.prepared.slot, before, after};
  reopen(request, change);
}

// Step 3 on the worker: the renamed save becomes the working copy and a revision of the slot.
void renameOnWorker(WindowsCloudUi::Impl& impl, const RenameRequest& request) {
  impl.coordinator([&](CloudCoordinator& cloud) {
    std::optional<CloudOverview> statuses;
    bool ok = false;
    // Whatever the renaming did to the working copy is reported, also when it failed halfway.
    auto finish = [&] {
      const CloudWorkingCopy written = impl.worker.account()->local.read(request.prepared.slot);
      const CloudMetadataRow row = impl.worker.account()->metadata.load(cloud.account());
      const bool pending = !row.outbox.empty() || !row.installs.empty();
      impl.post([&impl, request, ok, pending, statuses,
                 written] { renameResult(impl, request, ok, pending, statuses, written); },
                true);
    };
    try {
      statuses = cloud.rename(request.prepared, request.field, request.name);
      ok = true;
    } catch (...) {
      finish();
      throw;
    }
    finish();
  });
}

// Step 2 on this thread: the modal prompt with the current name and the slot's caption.
void askForName(WindowsCloudUi::Impl& impl, RenameRequest request) {
  if (!stillWanted(impl, request)) return;
  impl.refreshAfterOperation = false;
  const std::string current = readSaveNameField(request.prepared.bytes, request.field).value_or(std::string());
  const std::string caption = impl.cloudCaption(request.prepared.slot).render(*impl.localization);
  const std::optional<std::string> answer = impl.callbacks.askName(request.field, current, caption);
  if (!stillWanted(impl, request)) return;
  if (!answer) {
    reopen(request, std::nullopt);
    return;
  }
  try {
    (void)writeSaveNameField(request.prepared.bytes, request.field, *answer);
  } catch (...) {
    // The menu comes back first, then the refusal is spoken.
    reopen(request, std::nullopt);
    throw;
  }
  request.name = *answer;
  impl.begin([&impl, request] { renameOnWorker(impl, request); }, true);
}

}  // namespace

bool WindowsCloudUi::Impl::rename(SaveNameField field) {
  requireAccess();
  if (worker.busy() || menuKind != 1 || !callbacks.askName) return false;
  const int row = callbacks.focusedRow ? callbacks.focusedRow() : menuFocus;
  if (static_cast<unsigned>(row) >= kSaveSlotCount) return false;
  RenameRequest request;
  request.row = row;
  request.field = field;
  request.generation = menuGeneration.fetch_add(1) + 1;
  request.continuation = afterRename;
  begin(
      [this, request]() mutable {
        coordinator([&](CloudCoordinator& cloud) {
          request.prepared = cloud.prepareNameEdit(request.row);
          request.file = saveSlotPath(SaveSlots{worker.account()->workingCopies}, static_cast<unsigned>(request.row));
          post([this, request] { askForName(*this, request); }, true);
        });
      },
      true);
  return true;
}

bool WindowsCloudUi::rename(bool playerName) {
  return impl_->rename(playerName ? SaveNameField::playerName : SaveNameField::saveName);
}

}  // namespace yorl
