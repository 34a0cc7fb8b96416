// The spoken menus of the online saves: root, slot list, confirmation, transfer and pending-transfer menus.
#include <algorithm>

#include "game/base/feature_groups.h"
#include "game/game_parts.h"
#include "online/database_saves_impl.h"
#include "online/online_session.h"
#include "online/system_menu_return.h"

namespace yorl {

namespace {

using Json = nlohmann::json;

LocalizedText savesCancelText() { return savesText("database.cancel", "Cancel"); }

}  // namespace

// An empty back action becomes a return to the root page. The row is copied when the menu is
// built, so later changes of view.rootRow don't move the focus this back action restores.
void DatabaseSaves::Impl::menu(LocalizedText menuTitle, std::vector<Row> rows, int selected, Action back) {
  if (!back) back = [this, row = view.rootRow] { root(row); };
  view.show(std::move(menuTitle), std::move(rows), selected, std::move(back));
}

// Puts the session back to neutral before it builds the page. A name edit left behind would make
// applyGet() treat the next fetched save as a rename, because it tests nameEdit before the
// purpose.
void DatabaseSaves::Impl::root(int selected) {
  nameEdit.reset();
  purpose = "manage";
  std::vector<Row> rows;
  rows.push_back({savesText("database.root.load", "Load save"), [this] { list("load"); }});
  rows.push_back({savesText("database.root.new", "Start new game online"), [this] { list("new"); }});
  // The optional rows shift those after them, so a row number holds only for one state. With a
  // bound slot, "Manage saves" is row 3; without one it is row 2.
  if (binding.slot >= 0) rows.push_back({savesText("database.root.save", "Save"), [this] { list("save"); }});
  rows.push_back({savesText("database.root.manage", "Manage saves"), [this] { management(); }});
  // A null envelope means that no transfer is pending. The row stays as long as the envelope does,
  // so a transfer that failed in the background can be taken up here.
  if (!envelope.is_null()) {
    rows.push_back({savesText("database.root.pending", "Pending transfer"), [this] { pendingMenu(); }});
  }
  const std::string name = signedInName();
  const LocalizedText account =
      name.empty() ? savesText("database.account.signed_out", "Not signed in")
                   : savesText("database.account.signed_in", "Signed in as {name}", {{"name", LocalizedText(name)}});
  menu(savesText("database.root.title", "Online saves. {account}", {{"account", account}}), std::move(rows), selected,
       [this] { close(); });
  view.rootShown = true;
}

void DatabaseSaves::Impl::management() {
  std::vector<Row> rows;
  rows.push_back(
      {savesText("database.manage.copy", "Copy local save slot online"), [this] { localCopies.copyOnline(); }});
  rows.push_back({savesText("database.manage.delete", "Delete online save"), [this] { list("delete"); }});
  // Closing with a follow-up action hands the player to the account menu and skips the way back to
  // the menu the online saves were opened from.
  rows.push_back({savesText("database.manage.account", "Sign in or manage account"),
                  [this] { close(yorl::Action::AccountMenu); }});
  rows.push_back(
      {savesText("database.manage.copy_local", "Copy online save to a local slot"), [this] { list("copy-local"); }});
  menu(savesText("database.manage.title", "Manage online saves"), std::move(rows), 0,
       [this, row = view.rootRow] { root(row); });
}

// Every refusal before the purpose is set leaves by exception, so the purpose of the page the
// player is on stays unchanged. The page itself is built later, when applyList() has the reply and
// calls slots().
void DatabaseSaves::Impl::list(const std::string& listPurpose) {
  requireSignedIn();
  // There is room for one envelope, and beginTransfer() overwrites it. A pending transfer
  // therefore has to be settled before another save or copy may start; starting a new game online
  // waits for it too.
  if ((listPurpose == "new" || listPurpose == "save" || listPurpose == "copy") && !envelope.is_null()) {
    pendingMenu();
    return;
  }
  // Saving needs a running game and the account that owns its binding. Otherwise the game would be
  // stored among another account's slots.
  if (listPurpose == "save" && (game.screen().atStartScreen || signedInName() != binding.owner)) {
    refuseWith(savesText("database.save.owner", "Please sign back in to the original online account before saving."));
  }
  purpose = listPurpose;
  request("saves.list", Json::object());
  // Spoken only when the request went out, since request() throws while other work runs or nobody
  // is signed in.
  view.announce(savesText("database.list.loading", "Fetching online saves."));
}

// Needs a slotList that passed checkListedSlots(). A negative selection means the bound slot,
// provided the signed-in account owns it: slot 3 focuses row 3, while an unbound -1 is raised to
// row 0 by std::max.
void DatabaseSaves::Impl::slots(int selected) {
  std::vector<Row> rows;
  // Row number and slot number are the same here. The initial focus and the way back from a
  // confirmation, slots(slot), both depend on it.
  for (int i = 0; i < 5; ++i) {
    rows.push_back({view.label(slotList.at(static_cast<std::size_t>(i))), [this, i] { chooseSlot(i); }});
  }
  LocalizedText listTitle = purpose == "new"      ? savesText("database.list.new", "New game online")
                            : purpose == "load"   ? savesText("database.list.load", "Load online save")
                            : purpose == "delete" ? savesText("database.manage.delete", "Delete online save")
                            : purpose == "copy-local"
                                ? savesText("database.manage.copy_local", "Copy online save to a local slot")
                                : savesText("database.list.save", "Save online");
  if (selected < 0) selected = signedInName() == binding.owner ? std::max(binding.slot, 0) : 0;
  // These purposes start on the management page, so back leads there; the others return to the
  // root page.
  const bool fromManagement = purpose == "copy" || purpose == "copy-local" || purpose == "delete";
  menu(std::move(listTitle), std::move(rows), selected,
       fromManagement ? Action([this] { management(); }) : Action([this, row = view.rootRow] { root(row); }));
  view.listShown = true;
}

void DatabaseSaves::Impl::chooseSlot(int slot) {
  // A copy, which the confirm row keeps as well. The action then works with the revision the
  // player was shown, even if slotList is replaced in the meantime.
  const Json entry = slotList.at(static_cast<std::size_t>(slot));
  const bool exists = entry.at("exists").get<bool>();
  if (purpose == "delete" && !exists) {
    view.announce(savesText("database.slot.empty", "This slot is already empty."));
    return;
  }
  if (purpose == "load") {
    request("saves.get", Json{{"slot", slot}});
    return;
  }
  if (purpose == "copy-local") {
    if (exists)
      request("saves.get", Json{{"slot", slot}});
    else
      view.announce(savesText("database.slot.empty_source", "This online slot is empty."));
    return;
  }
  // A free slot holds nothing that could be lost, so no question is asked. Deleting an empty slot
  // has already been answered above.
  if (!exists) {
    runSlotAction(slot, entry);
    return;
  }
  const LocalizedText question =
      purpose == "delete" ? savesText("database.confirm.delete", "Really delete this save?")
      : purpose == "new"
          ? savesText("database.confirm.new", "Use for a new game? The previous save is retained until saving.")
          : savesText("database.confirm.overwrite", "Overwrite this save?");
  const LocalizedText confirm = purpose == "delete" ? savesText("database.confirm.delete_action", "Delete")
                                                    : savesText("database.confirm.action", "Confirm");
  std::vector<Row> rows;
  // Cancel comes first and has the focus, so pressing confirm twice in a row does not overwrite or
  // delete a save. Cancel and back both return to the slot in question.
  rows.push_back({savesCancelText(), [this, slot] { slots(slot); }});
  rows.push_back({confirm, [this, slot, entry] { runSlotAction(slot, entry); }});
  menu(savesText("database.confirm.title", "{slot}: {question}", {{"slot", view.label(entry)}, {"question", question}}),
       std::move(rows), 0, [this, slot] { slots(slot); });
}

// Carries out the choice after any confirmation. A new game becomes a local install order, a
// deletion one request, and "save" or "copy" a transfer. Each passes on the listed revision, which
// tells what state of the slot the player decided about.
void DatabaseSaves::Impl::runSlotAction(int slot, const Json& entry) {
  if (purpose == "new") {
    Json order{{"owner", signedInName()}, {"slot", slot}, {"revision", entry.at("revision")}, {"newGame", true}};
    // The order is kept only once the work is queued: a refused queue leaves the last order as it was.
    queueLocalWork("install", order);
    installOrder = std::move(order);
    return;
  }
  if (purpose == "delete") {
    request("saves.delete", Json{{"slot", slot}, {"revision", entry.at("revision")}});
    return;
  }
  const std::uint64_t revision = entry.at("revision").get<std::uint64_t>();
  // Guards only the slot the game is bound to. If the game was loaded at revision 7 and the list
  // now shows 8, something else stored there since, and saving would bury that progress. For any
  // other occupied slot the player has already confirmed the overwrite.
  if (purpose == "save" && slot == binding.slot && signedInName() == binding.owner && revision != binding.revision) {
    refuseWith(savesText("database.save.changed",
                         "This save was changed on another device. Choose another slot or load the other save."));
  }
  beginTransfer(slot, revision, purpose == "save", std::nullopt, std::nullopt);
  // Set after beginTransfer(), which throws when the payload is refused or other work runs. A
  // refused transfer thus leaves no move noted in the binding.
  if (purpose == "save" && slot != binding.slot) binding.movingTo = slot;
}

// Called after each request or work order is handed over. It stays silent when the screens are
// closed, during a trade's checkpoint, and when the "database" menu is already current, so it
// never opens a page over the running game. Its single row does nothing, and the null back action
// becomes the root page in menu().
void DatabaseSaves::Impl::transferMenu() {
  if (!view.open || checkpoint.running() || game.menus().current() == "database") return;
  std::vector<Row> rows;
  rows.push_back({savesText("database.transfer.wait", "Please wait for the current transfer."), [] {}});
  menu(savesText("database.transfer.running", "Transfer in progress."), std::move(rows), 0, nullptr);
}

// Needs an envelope: value() throws on a null one, which is why root(), list() and failed() test
// for null first. A damaged envelope is offered only for discarding, because its other members
// cannot be relied on.
void DatabaseSaves::Impl::pendingMenu() {
  std::vector<Row> rows;
  if (envelope.value("invalidEnvelope", false)) {
    const auto confirmDamaged = [this] {
      std::vector<Row> confirmRows;
      confirmRows.push_back({savesCancelText(), [this] { pendingMenu(); }});
      confirmRows.push_back({savesText("database.pending.discard", "Discard transfer"),
                             [this] { queueLocalWork("discard-journal", envelope); }});
      menu(savesText("database.pending.confirm_damaged", "Back up and discard damaged transfer?"),
           std::move(confirmRows), 0, [this] { pendingMenu(); });
    };
    rows.push_back({savesText("database.pending.discard_damaged", "Discard damaged transfer"), confirmDamaged});
    menu(savesText("database.pending.damaged",
                   "The stored transfer is damaged. Its contents can be backed up locally before discarding"),
         std::move(rows), 0, [this] { root(); });
    return;
  }
  // This lambda and the next capture only the session, since they are copied into rows that
  // outlive this call. They read the envelope when the row is chosen.
  const auto confirmDiscard = [this] {
    std::vector<Row> confirmRows;
    confirmRows.push_back({savesCancelText(), [this] { pendingMenu(); }});
    confirmRows.push_back(
        {savesText("database.pending.discard", "Discard transfer"), [this] { queueLocalWork("discard", envelope); }});
    menu(savesText("database.pending.confirm", "Discard only the pending transfer? The local backup is retained"),
         std::move(confirmRows), 0, [this] { pendingMenu(); });
  };
  const auto resume = [this] {
    // The bytes are checked before they become the install order, so an unreadable backup is
    // refused here and the last order stays. The added "resume" member sets this order apart from
    // a fetched save or a new game.
    checkPayload(envelope.at("bytes").get<std::string>());
    installOrder = envelope;
    installOrder["resume"] = true;
    queueLocalWork("install", installOrder);
  };
  rows.push_back({savesText("database.pending.retry", "Retry transfer"), [this] { retryTransfer(); }});
  rows.push_back({savesText("database.pending.resume", "Continue playing backed-up save"), resume});
  rows.push_back({savesText("database.pending.discard", "Discard transfer"), confirmDiscard});
  menu(savesText("database.pending.title", "A backed-up save has not been fully transferred yet"), std::move(rows), 0,
       [this] { root(); });
}

// Works in two passes. While the envelope is not staged, the call only queues the "stage" work; a
// call that finds staged set sends the upload. beginTransfer() clears the flag for every new
// envelope.
void DatabaseSaves::Impl::retryTransfer() {
  if (envelope.is_null()) return;
  // Must come before the members are read, since a damaged envelope may lack "bytes" or "owner".
  if (envelope.value("invalidEnvelope", false)) {
    refuseWith(savesText("database.pending.cannot_retry", "The damaged transfer can be backed up and discarded."));
  }
  checkPayload(envelope.at("bytes").get<std::string>());
  requireSignedIn();
  const std::string owner = envelope.at("owner").get<std::string>();
  // A slot number means something only within its account. Sent under another sign-in, slot 2
  // would be that other player's slot 2.
  if (owner != signedInName()) {
    refuseWith(savesText("database.retry.owner", "Please sign in as {account} to transfer this save.",
                         {{"account", LocalizedText(owner)}}));
  }
  if (!staged) {
    queueLocalWork("stage", envelope);
    return;
  }
  // Must run before request(): it marks the view closed, so the transferMenu() call inside
  // request() returns at once instead of opening a menu over the game.
  continueInBackground();
  request("saves.put",
          Json{{"slot", envelope.at("slot")}, {"revision", envelope.at("revision")}, {"bytes", envelope.at("bytes")}});
  // A checkpoint reports through its own outcome, and continueInBackground() has already shown
  // this message, so neither case speaks it again.
  if (!checkpoint.running() && stayClosed != 1) {
    game.outputQueue().present(
        savesText("database.transfer.running", "Transfer in progress.").render(game.localization),
        AudioEvent::MenuConfirm, true);
  }
}

// Lets the player go on while an ordinary save of the running game uploads. Copies, checkpoints
// and transfers that don't bind keep their screens as they are.
void DatabaseSaves::Impl::continueInBackground() {
  if (checkpoint.running() || !view.open || purpose != "save" || !envelope.value("bind", false)) return;
  // Tells failed() that the player is back in the game: an error is then announced without opening
  // a menu.
  stayClosed = 1;
  view.open = false;
  game.screen().onlineScreenActive = false;
  view.rowActions.clear();
  view.backAction = nullptr;
  game.startScreen().showMessage(
      savesText("database.transfer.running", "Transfer in progress.").render(game.localization));
}

void DatabaseSaves::Impl::close(std::optional<yorl::Action> followUp) {
  view.open = false;
  game.screen().onlineScreenActive = false;
  view.rowActions.clear();
  view.backAction = nullptr;
  if (followUp) {
    game.requests().receive(*followUp);
    return;
  }
  // A script that was waiting for the save takes over here, so no menu may be opened after it.
  if (game.feature<ScriptOperations>().continueScriptAfterSave()) return;
  // Back where the online saves were opened, on the row that opened them: the start or more menu.
  const auto navigating = game.menus().backNavigationWhile(true);
  if (game.screen().atStartScreen)
    game.startScreen().startMenu();
  else if (game.menus().returnTargetOf("database").empty())
    game.feature<SystemMenuOperations>().openMainMenu();
  else
    game.featureContext().coreMenus.goToReturnTarget("database", false);
  // std::exchange clears the flag as it is read, so it counts for one closing only. Away from the
  // start screen, a known return target serves as the sign that a menu row opened the saves.
  const bool openedByRow = game.screen().atStartScreen ? std::exchange(view.openedByStartRow, false)
                                                       : !game.menus().returnTargetOf("database").empty();
  if (openedByRow) focusSystemMenuEntry(game, "database");
}

}  // namespace yorl
