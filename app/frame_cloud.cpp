// The main window's side of the OneDrive front: the callbacks it hands over, and the sign-in code with its dialog.
#include <stdexcept>

#include "app/game_frame.h"
#include "app/onedrive_login_dialog.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "cloud/cloud_front.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "io/speech/speech_text.h"
#include "net/http_transport.h"
#include "platform/tick_count.h"
#include "saves/recovery_backups.h"
#include "saves/save10_document.h"
#include "saves/save_validation.h"

namespace yorl {

namespace {

// Five minutes between the automatic backups of a cloud working copy, as for a local slot.

}  // namespace

// makeCloudSaves picks the service endpoints and the registration file, and makeCloudFront builds
// the front with callbacks leading back into the menus, the slots and the cloud screen. Those
// callbacks capture this frame, so the front must be closed while the frame's members still exist,
// as the destructor does. Sign-in runs through showSignInCode, which announces the code, shows it
// in a modal dialog and may open the browser.
std::unique_ptr<shell::CloudSaves> GameFrame::makeCloudSaves() {
  // The shipped data holds no app registration: an isolated run registers its own in its storage folder and may
  // name stand-ins of the services, which a normal run never reads.
  const bool isolated = apiUrl_ == net::isolatedEndpoints().localTestApi;
  net::TransportEndpoints endpoints = net::productionEndpoints();
  // Each root is replaced on its own, and only in an isolated run that names one; an empty setting
  // keeps the production address.
  if (isolated && !environment_.oneDriveIdentityRoot.empty())
    endpoints.identityRoot = environment_.oneDriveIdentityRoot;
  if (isolated && !environment_.oneDriveGraphRoot.empty()) endpoints.graphRoot = environment_.oneDriveGraphRoot;
  const std::filesystem::path clientIdFile =
      isolated ? *saveRoot_ / "onedrive-client.txt" : environment_.programFolder / "data" / "onedrive-client.txt";
  return makeCloudFront(clientIdFile, *saveRoot_ / "onedrive", endpoints);
}

std::unique_ptr<WindowsCloudUi> GameFrame::makeCloudFront(const std::filesystem::path& clientIdFile,
                                                          const std::filesystem::path& cloudFolder,
                                                          const net::TransportEndpoints& endpoints) {
  WindowsCloudUi::Callbacks callbacks;
  callbacks.showMenu = [this](std::vector<std::string> rows, std::string title, int focus) {
    parts_->startScreen().openCloudMenu(std::move(rows), focus, title);
    refresh();
  };
  callbacks.announce = [this](std::string line) { announce(line); };
  // An open online saves or account screen blocks cloud work whatever the game is doing. Otherwise
  // it is allowed at the start screen, or in a running game only where isSafePoint agrees.
  callbacks.cloudAllowed = [this] {
    if (screens_->onlineSaves().isOpen() || screens_->account().isOpen()) return false;
    return parts_->screen().atStartScreen || parts_->isSafePoint();
  };
  callbacks.cloudMenuOpen = [this] { return parts_->startScreen().isCloudMenuShown(); };
  callbacks.leaveMenu = [this] {
    parts_->action(Action::Back);
    refresh();
  };
  // This matters only when the replaced slot is the one being played: with slot 2 active, a change
  // to slot 3 is ignored. For the active slot the loaded version is forgotten and the outside
  // change marked, because the file no longer holds what the game was loaded from.
  callbacks.localSlotReplaced = [this](int slot) {
    if (!screens_->slots().playsLocalSlot() || slot != activeSave().slot) return;
    activeSave().loaded.reset();
    activeSave().changedOutside = true;
  };
  callbacks.showSignInCode = [this](onedrive::DevicePrompt prompt) { return showSignInCode(prompt); };
  callbacks.copyText = [this](std::string code) { copySignInCode(code); };
  callbacks.playSave = [this](std::filesystem::path file, int slot, SaveFileVersion version, bool newGame) {
    screens_->cloud().playCloudSave(file, slot, version, newGame);
  };
  callbacks.syncStateChanged = [this](std::filesystem::path file, bool synced) {
    screens_->cloud().syncStateChanged(file, synced);
  };
  callbacks.focusedRow = [this] { return parts_->menus().selection(); };
  callbacks.askName = [this](SaveNameField field, std::string current, std::string caption) {
    return screens_->slots().promptName(field == SaveNameField::playerName, current, caption);
  };
  // A rename rewrites the file, so the versions the running game remembers must follow it. Each
  // moves only if it equals the version before the rename. If known matches but loaded is older,
  // known advances while loaded and the name in the game stay as they were.
  callbacks.nameChanged = [this](std::filesystem::path file, SaveFileVersion before, SaveFileVersion after,
                                 SaveNameField field, std::string name) {
    if (!activeSave().cloudCopy || file != activeSave().file) return;
    if (activeSave().known == before) activeSave().known = after;
    if (!activeSave().loaded || !(*activeSave().loaded == before)) return;
    // At the start screen the name in the game is left alone, but the loaded version below still
    // advances.
    if (!parts_->screen().atStartScreen) {
      if (field == SaveNameField::playerName) {
        parts_->setPlayerName(name);
      } else {
        parts_->setSaveName(name);
      }
    }
    activeSave().loaded = after;
  };
  // The front gets a pointer to the frame's own trade payloads, not a set of its own, so they must
  // outlive it.
  callbacks.tradePayloads = &tradePayloads();
  return std::make_unique<WindowsCloudUi>(*database_, parts_->localization, SaveSlots{*saveRoot_}, clientIdFile,
                                          cloudFolder, std::move(callbacks), nullptr, WindowsCloudUi::Clock{},
                                          endpoints);
}

void GameFrame::copySignInCode(const std::string& code) {
  if (clipboardWriter_(toWideText(code))) {
    announce(text("windows.login.copied", "Sign-in code copied to clipboard."));
  } else {
    announce(text("windows.login.copy_failed", "The sign-in code could not be copied. Please try again."));
  }
}

bool GameFrame::showSignInCode(const onedrive::DevicePrompt& prompt) {
  // Whole minutes are announced, rounded down: 900 seconds reads as 15 and 899 as 14, so the time
  // is never overstated.
  const std::string instructions =
      text("windows.login.instructions",
           "Microsoft sign-in. Code: {code}. Open {url} and enter this code. Valid for {minutes} minutes.",
           {{"code", prompt.userCode},
            {"url", prompt.verificationUri},
            {"minutes", std::to_string(prompt.expiresInSeconds / 60)}});
  announce(instructions);
  int result = wxID_CANCEL;
  {
    // The inner block destroys the dialog before the browser is opened. busy_ is restored on both
    // ways out, since a flag left set by an exception would make the window report an open dialog
    // from then on.
    const bool wasBusy = busy_;
    busy_ = true;
    OneDriveLoginDialog dialog(*parts_, this, instructions, prompt.userCode,
                               [this, code = prompt.userCode] { copySignInCode(code); });
    try {
      // A runner, when set, stands in for the modal loop and must return the same kind of button
      // id.
      result = signInDialogRunner_ ? signInDialogRunner_(dialog) : dialog.ShowModal();
    } catch (...) {
      busy_ = wasBusy;
      throw;
    }
    busy_ = wasBusy;
  }
  if (result == wxID_YES) {
    // The address came over the network: only the identity platform's own page goes to the browser.
    const bool opened = isSignInPageAddress(prompt.verificationUri, net::productionEndpoints().identityRoot) &&
                        helpBrowserLauncher_(wxString::FromUTF8(prompt.verificationUri));
    // The launcher is not called for an address that fails the check. A refused address and a
    // failed launch get the same announcement, which names the address.
    if (!opened) {
      announce(text("windows.login.browser_failed", "The browser could not be opened. Please open {url} yourself.",
                    {{"url", prompt.verificationUri}}));
    }
  }
  // Only a cancel ends the sign-in. A browser that did not open still returns true, because the
  // player can enter the code on a page opened by hand.
  return result != wxID_CANCEL;
}

}  // namespace yorl
