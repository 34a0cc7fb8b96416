// The OneDrive menus: how a cloud menu is opened, re-spoken and chosen from, the top menu in its three forms, and
// the captions of cloud and local slots.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "saves/slot_listing.h"

namespace yorl {

namespace {

LocalizedText stateText(bool known, int state) {
  if (!known) return localizedText("cloud.preview.unchecked", "not checked yet", {});
  switch (state) {
    case 0:
      return localizedText("cloud.state.empty", "empty", {});
    case 1:
      return localizedText("cloud.state.equal", "up to date", {});
    case 2:
      return localizedText("cloud.state.upload", "local save ready to upload", {});
    case 3:
      return localizedText("cloud.state.download", "cloud save available", {});
    case 4:
      return localizedText("cloud.state.conflict", "different versions; choose a save", {});
    default:
      return LocalizedText(std::string());
  }
}

}  // namespace

LocalizedText cloudSlotCaption(const Database* database, int slot, std::string name,
                               std::optional<SaveProgress> preview, bool previewFailed, bool stateKnown, int state,
                               std::string changed) {
  return LocalizedText([=](const Localization& localization) {
    std::string detail = name;
    if (preview && database != nullptr) {
      if (!detail.empty()) detail += ", ";
      detail += saveProgressSummary(*database, localization, *preview);
    }
    if (previewFailed) {
      detail = localizedText("cloud.preview.unavailable", "Progress is currently unavailable", {}).render(localization);
    }
    if (!changed.empty()) {
      if (!detail.empty()) detail += ", ";
      detail +=
          localizedText("cloud.preview.modified", "Cloud change: {time}", {{"time", changed}}).render(localization);
    }
    return localizedText("cloud.slot.caption", "OneDrive save slot {slot}{detail}, {state}",
                         {{"slot", std::to_string(slot + 1)},
                          {"detail", detail.empty() ? std::string() : ": " + detail},
                          {"state", stateText(stateKnown, state)}})
        .render(localization);
  });
}

void WindowsCloudUi::Impl::openMenu(std::vector<Row> rows, LocalizedText title, int focus, std::function<void()> back,
                                    int kind) {
  menuKind = kind;
  refreshAfterOperation = false;
  menuLabels.clear();
  menuActions.clear();
  for (Row& row : rows) {
    menuLabels.push_back(std::move(row.label));
    menuActions.push_back(std::move(row.action));
  }
  menuBack = back ? std::move(back) : callbacks.leaveMenu;
  menuTitle = std::move(title);
  menuFocus = focus;
  presentMenu();
}

void WindowsCloudUi::Impl::presentMenu() {
  std::vector<std::string> rows;
  rows.reserve(menuLabels.size());
  for (const LocalizedText& label : menuLabels) rows.push_back(label.render(*localization));
  menuLanguage = localization->language();
  callbacks.showMenu(std::move(rows), menuTitle.render(*localization), menuFocus);
}

void WindowsCloudUi::Impl::select(int row) {
  requireAccess();
  if (row < 0 || static_cast<std::size_t>(row) >= menuActions.size()) {
    throw LocalizedError<std::out_of_range>(
        localizedText("cloud.selection.invalid", "Invalid OneDrive menu selection.", {}));
  }
  menuFocus = row;
  auto action = menuActions[static_cast<std::size_t>(row)];
  menuGeneration.fetch_add(1);
  action();
}

void WindowsCloudUi::Impl::show(int focus) {
  requireAccess();
  const LocalizedText title = localizedText("cloud.menu.title", "OneDrive saves", {});
  std::vector<Row> rows;
  if (worker.clientId().empty()) {
    rows.push_back({localizedText("cloud.setup.missing", "Connection not configured yet", {}), [this] {
                      announce(localizedText("cloud.setup.explanation",
                                             "OneDrive is not available in this version of the game. Your saves stay "
                                             "on this device.",
                                             {}));
                    }});
    openMenu(std::move(rows), title, 0, {}, 0);
    return;
  }
  if (worker.busy()) {
    rows.push_back({localizedText("cloud.operation.cancel", "Cancel current OneDrive operation", {}), [this] {
                      // A saved working copy still waits for its upload: the cancelled operation must not lose it.
                      worker.cancel();
                      announce(
                          localizedText("cloud.operation.cancel_requested", "OneDrive cancellation requested.", {}));
                    }});
    if (signInPrompt) {
      const onedrive::DevicePrompt prompt = *signInPrompt;
      rows.push_back(
          {localizedText("cloud.login.code", "Sign-in code: {code}", {{"code", prompt.userCode}}), [this, prompt] {
             announce(localizedText("cloud.login.instructions", "Microsoft sign-in code: {code}. Open {url}.",
                                    {{"code", prompt.userCode}, {"url", prompt.verificationUri}}));
           }});
      if (callbacks.copyText) {
        rows.push_back({localizedText("cloud.login.copy", "Copy sign-in code", {}),
                        [this, code = prompt.userCode] { callbacks.copyText(code); }});
      }
    }
    openMenu(std::move(rows), localizedText("cloud.operation.title", "OneDrive is working", {}), 0, {}, 0);
    refreshAfterOperation = true;
    return;
  }
  if (!signedIn) {
    rows.push_back({localizedText("cloud.login.sign_in", "Sign in to Microsoft", {}), [this] { login(); }});
  } else {
    for (int slot = 0; slot < static_cast<int>(kSaveSlotCount); ++slot) {
      rows.push_back({cloudCaption(slot), [this, slot] { playSlot(slot); }});
    }
    rows.push_back({localizedText("cloud.menu.management", "Manage saves", {}), [this] { management(); }});
  }
  rows.push_back({localizedText("cloud.offline.available", "Cloud saves available on this device", {}),
                  [this] { offlineMenu(); }});
  openMenu(std::move(rows), title, focus, {}, signedIn ? 1 : 0);
  afterRename = [this](int row, const std::optional<NameChange>&) { show(row); };
}

LocalizedText WindowsCloudUi::Impl::cloudCaption(int slot) const {
  const SlotPreview& shown = slotPreviews.at(static_cast<std::size_t>(slot));
  bool known = false;
  int state = 0;
  std::string changed;
  if (overview) {
    const CloudSlotStatus& status = (*overview)[static_cast<std::size_t>(slot)];
    known = true;
    state = static_cast<int>(status.state);
    changed = status.modified;
  }
  return cloudSlotCaption(database, slot, shown.name, shown.preview, shown.previewFailed, known, state, changed);
}

std::vector<LocalizedText> WindowsCloudUi::Impl::slotCaptions(const SaveSlots& slots) const {
  std::vector<LocalizedText> captions;
  for (const SaveSlotEntry& entry : listSaveSlots(slots, database)) {
    captions.emplace_back([entry, database = database](const Localization& localization) {
      return slotCaption(entry, localization, database, false);
    });
  }
  return captions;
}

}  // namespace yorl
