// The versions of one cloud slot and the choice of the shared one when two devices saved different games: every head
// is downloaded for its name and progress, and the choice is compared with OneDrive again when confirmed.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "cloud/digests.h"
#include "saves/save_names.h"

namespace yorl {

namespace {

// Lets the player settle a slot on one version and carries out the choice. showSlot collects the
// slot's status and the bytes of its heads through the coordinator, then posts openVersions, which
// turns them into rows. A row for using a version leads to confirmResolve, a row for copying one
// to copyTargets. The status that was shown travels by value to the confirmation, so
// resolveConflict receives the heads and working copy the player chose from.
struct VersionBytes {
  std::string id;
  std::string bytes;
};

// "Version 0123abcd: Route, {summary}", the summary rendered in the language of each showing.
LocalizedText versionCaption(const Database* database, const std::string& id, const std::string& name,
                             const SaveProgress& preview) {
  // The text may be rendered after this call returns, so the values are captured by copy; the
  // database is held by pointer and must outlive the text. A save without a name drops the colon
  // as well, giving "Version 0123abcd, " and the summary.
  return LocalizedText([database, id = id.substr(0, 8), name, preview](const Localization& localization) {
    return localizedText("cloud.version.caption", "Version {id}{name}, {summary}",
                         {{"id", LocalizedText(id)},
                          {"name", LocalizedText(name.empty() ? std::string() : ": " + name)},
                          {"summary", LocalizedText(saveProgressSummary(*database, localization, preview))}})
        .render(localization);
  });
}

void openVersions(WindowsCloudUi::Impl& impl, const CloudSlotStatus& status, const std::vector<VersionBytes>& versions,
                  std::uint64_t generation) {
  // The menu may have changed or closed while the heads were fetched; a late result must then open
  // nothing over what the player is doing now.
  if (impl.menuGeneration.load() != generation || !impl.callbacks.cloudMenuOpen()) return;
  std::vector<WindowsCloudUi::Impl::Row> rows;
  if (status.working.present) {
    // An empty revision stands for the working copy in confirmResolve; a head passes its id
    // instead.
    rows.push_back({localizedText("cloud.version.working", "Use working copy", {}),
                    [&impl, status] { impl.confirmResolve(status, std::nullopt); }});
    rows.push_back({localizedText("cloud.version.working_copy", "Copy working copy to another cloud slot", {}),
                    [&impl, bytes = status.working.bytes] { impl.copyTargets(bytes, {}); }});
  }
  for (const VersionBytes& version : versions) {
    // A head whose name cannot be read is still offered, just without a name in its caption.
    const std::string name = readSaveName(version.bytes).value_or(std::string());
    const LocalizedText caption =
        versionCaption(impl.database, version.id, name, saveProgressPreview(*impl.database, version.bytes));
    rows.push_back({localizedText("cloud.version.use", "Use {version}", {{"version", caption}}),
                    [&impl, status, id = version.id] { impl.confirmResolve(status, id); }});
    rows.push_back({localizedText("cloud.version.copy", "Copy {version} to another cloud slot", {{"version", caption}}),
                    [&impl, bytes = version.bytes] { impl.copyTargets(bytes, {}); }});
  }
  // With neither a working copy nor a head there is nothing to choose, so the player returns to
  // management with a message instead of getting an empty menu.
  if (rows.empty()) {
    impl.management();
    impl.announce(localizedText("cloud.version.empty", "No versions remain for this slot.", {}));
    return;
  }
  impl.openMenu(
      std::move(rows),
      localizedText("cloud.version.title", "OneDrive save slot {slot}: choose a version",
                    {{"slot", LocalizedText(std::to_string(status.slot + 1))}}),
      0, [&impl] { impl.management(); }, 0);
}

}  // namespace

void WindowsCloudUi::Impl::showSlot(int slot) {
  requireAccess();
  if (!overview) {
    show(0);
    return;
  }
  // Taken before the work starts, so that any later change of the menu shows up as a different
  // number in openVersions.
  const std::uint64_t generation = menuGeneration.load();
  begin(
      [this, slot, generation] {
        coordinator([&](CloudCoordinator& cloud) {
          const CloudSlotStatus status = cloud.slotOverview().at(static_cast<std::size_t>(slot));
          std::vector<VersionBytes> versions;
          // Every head is fetched before anything is posted, so an exception from one of them
          // leaves no half-filled menu.
          for (const CloudRevision& head : status.heads) {
            versions.push_back({head.id, cloud.checkPreview(slot, head.id)});
          }
          // Status and versions are locals of the coordinator call, so the posted step takes its
          // own copies.
          post([this, status, versions, generation] { openVersions(*this, status, versions, generation); }, true);
        });
      },
      true);
}

// Asks before the choice takes effect. Cancel comes first and has an empty action; only the second
// row starts the resolution.
void WindowsCloudUi::Impl::confirmResolve(const CloudSlotStatus& status, const std::optional<std::string>& revision) {
  requireAccess();
  std::vector<Row> rows;
  rows.push_back({localizedText("cloud.cancel", "Cancel", {}), {}});
  LocalizedText label =
      revision ? localizedText("cloud.version.confirm_cloud", "Confirm this cloud save as the shared version", {})
               : localizedText("cloud.version.confirm_local", "Confirm this working copy as the shared version", {});
  rows.push_back({std::move(label), [this, status, revision] {
                    // Access is checked again because it may have ended while the question stood
                    // open.
                    requireAccess();
                    const std::uint64_t generation = menuGeneration.load();
                    begin(
                        [this, status, revision, generation] {
                          coordinator([&](CloudCoordinator& cloud) {
                            std::vector<std::string> heads;
                            // The ids are those of the status shown, not a new reading, so a head
                            // added since then is missing from the list and can be told apart.
                            for (const CloudRevision& head : status.heads) heads.push_back(head.id);
                            const CloudOverview statuses =
                                cloud.resolveConflict(status.slot, revision, heads, status.working);
                            // Loaded only after the conflict is resolved, so the bytes handed to
                            // the game are the slot's content after the choice.
                            const CloudWorkingCopy loaded = cloud.load(status.slot);
                            const std::filesystem::path file = saveSlotPath(SaveSlots{worker.account()->workingCopies},
                                                                            static_cast<unsigned>(status.slot));
                            const CloudMetadataRow row = worker.account()->metadata.load(cloud.account());
                            const auto& baseline = row.baselines.at(static_cast<std::size_t>(status.slot));
                            // The copy counts as differing when the slot has no baseline at all,
                            // or when the baseline is not the SHA-256 of the loaded bytes.
                            const bool differs = !(baseline && *baseline == onedrive::sha256(loaded.bytes));
                            const SaveFileVersion played{loaded.present, loaded.bytes};
                            post(
                                [this, statuses, played, file, slot = status.slot, generation, differs] {
                                  // Stored before the menu is checked: the resolution has already
                                  // happened, so the new statuses must be kept even when the
                                  // player has left and the save is not played.
                                  overview = statuses;
                                  if (menuGeneration.load() != generation || !callbacks.cloudMenuOpen() ||
                                      !callbacks.cloudAllowed()) {
                                    return;
                                  }
                                  if (callbacks.playSave) callbacks.playSave(file, slot, played, false);
                                  if (differs) {
                                    // The file is recorded as unsynced before the callback reports
                                    // it, so a listener that looks at the set already finds it
                                    // there.
                                    unsyncedSaves.insert(file);
                                    if (callbacks.syncStateChanged) callbacks.syncStateChanged(file, false);
                                  }
                                },
                                true);
                          });
                        },
                        true);
                  }});
  confirm(std::move(rows), localizedText("cloud.version.resolve", "Resolve different versions", {}), {});
}

}  // namespace yorl
