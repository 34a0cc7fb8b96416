// The online account: its menu command and screens, the rows chosen in its menu, its step of the tick, and the
// sign-in this device keeps between runs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "app/screens/account/account_forms.h"
#include "app/screens/screen.h"
#include "core/localized_message.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;

class AccountScreen : public Screen {
 public:
  explicit AccountScreen(ScreenHost& host);

  std::span<const std::string_view> menuIds() const override;
  // The account menu's command opens or leaves the account; while it is open it takes every action.
  bool takeAction(Action action) override;
  void rowChosen(std::string_view menu, int row) override;
  void refresh() override;
  void tick(bool) override;

  // The online account the window made for this screen, told the release document beside the program (a document
  // over the size limit counts as none). The player's notice when the reader refused the document, for the window to
  // say with its first screen.
  std::optional<LocalizedMessage> install(std::unique_ptr<shell::OnlineAccount> account,
                                          const std::filesystem::path& releaseDocument);
  // The sign-in file of this device: the sign-in stored there is restored now (one that cannot be read is only
  // said), and the account keeps and forgets its sign-in there from now on.
  void useSignInStore(std::unique_ptr<shell::SignInStore> store);
  shell::SignInStore& signInStore() { return *signInStore_; }
  // The account behind the online screens (the other sessions are made over it).
  shell::OnlineAccount* account() { return account_.get(); }
  bool isOpen() const { return account_ && account_->isOpen(); }
  // Opens the account's feedback form; false when it cannot be opened now.
  bool openFeedbackForm();
  // The forms and the room prompt the online sessions ask through the window.
  AccountForms& forms() { return forms_; }

 private:
  ScreenHost& host_;
  std::unique_ptr<shell::OnlineAccount> account_;
  std::unique_ptr<shell::SignInStore> signInStore_;
  AccountForms forms_;
  // A row of the account's menu was chosen; answered when the window refreshes.
  bool rowPending_ = false;
};

}  // namespace yorl
