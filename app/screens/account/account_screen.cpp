// The online account's command, rows and poll, and the sign-in restored at start.
#include "app/screens/account/account_screen.h"

#include <array>
#include <string>
#include <utility>

#include "app/build_info.h"
#include "app/release_document.h"
#include "app/screens/screen_host.h"

namespace yorl {

namespace {

// Puts an online account behind the window's menu command, menu rows and tick. The account must be
// installed before a sign-in store is used, because restoring goes straight to it. Actions and
// form commands reach the account at once, while a chosen row waits as a flag until the next
// refresh.
constexpr std::array<std::string_view, 1> kAccountMenus{"online"};

}  // namespace

AccountScreen::AccountScreen(ScreenHost& host) : host_(host), forms_(host) {}

std::span<const std::string_view> AccountScreen::menuIds() const { return kAccountMenus; }

std::optional<LocalizedMessage> AccountScreen::install(std::unique_ptr<shell::OnlineAccount> account,
                                                       const std::filesystem::path& releaseDocument) {
  account_ = std::move(account);
  std::optional<LocalizedMessage> refusal;
  const std::string text = readReleaseDocument(releaseDocument, &refusal);
  // A text of exactly the limit still goes through; one byte more and the account is told nothing.
  if (text.size() <= kReleaseTextLimit) account_->setReleaseText(text);
  return refusal;
}

void AccountScreen::useSignInStore(std::unique_ptr<shell::SignInStore> store) {
  signInStore_ = std::move(store);
  try {
    // With nothing stored, nothing is restored or said; a throw from the load or from the restore
    // ends in the one notice below.
    if (const std::optional<std::string> stored = signInStore_->load()) account_->restoreSignIn(*stored);
  } catch (const std::exception&) {
    // The reason stays private: it may come from the decryption of a secret.
    host_.announce(host_.text("windows.online.login_failed",
                              "Your saved online sign-in could not be loaded. Please sign in again."));
  }
}

bool AccountScreen::takeAction(Action action) {
  if (!account_ || (action != Action::AccountMenu && !account_->isOpen())) return false;
  if (action != Action::AccountMenu)
    account_->action(action);
  else if (account_->isOpen())
    account_->action(Action::MainMenu);
  else
    account_->open(0);
  host_.refresh();
  return true;
}

void AccountScreen::rowChosen(std::string_view, int) { rowPending_ = true; }

void AccountScreen::refresh() {
  // The exchange comes first so the choice is used up even when the account has closed, and a
  // refresh that re-enters here finds nothing pending.
  if (!std::exchange(rowPending_, false) || !isOpen()) return;
  account_->action(Action::AccountChoice);
  host_.refresh();
}

void AccountScreen::tick(bool) {
  if (account_) account_->poll();
}

bool AccountScreen::openFeedbackForm() {
  if (!account_ || !account_->formCommand("report")) return false;
  host_.refresh();
  account_->poll();
  return true;
}

}  // namespace yorl
