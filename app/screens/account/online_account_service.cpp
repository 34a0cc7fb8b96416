// The window's online account over the online session.
#include "app/screens/account/online_account_service.h"

#include <utility>

#include "app/build_info.h"
#include "online/sign_in_file.h"

namespace yorl::shell {

// Forwards the shell's account calls to an online session and drives it through a poll object that
// shares that session, so the session must be built first and outlive the poll. A poll that
// reports true redraws the window. The sign-in store keeps only a path and opens the file anew for
// each call.
SessionOnlineAccount::SessionOnlineAccount(Game& game, std::string endpoint, OnlinePollHooks hooks,
                                           std::function<void()> refresh)
    : session_(game), poll_(game, session_, std::move(endpoint), std::move(hooks)), refresh_(std::move(refresh)) {
  session_.setMetadataBuilder([](const std::string& platform, const std::string& release, const std::string& language) {
    return clientMetadataJson(platform, release, language);
  });
}

void SessionOnlineAccount::poll() {
  if (poll_.poll() && refresh_) refresh_();
}

void SessionOnlineAccount::restoreSignIn(const std::string& credentials) {
  session_.restoreSignIn(credentials);
  poll_.noteStoredSignIn();
}

void SessionOnlineAccount::setReleaseText(const std::string& text) {
  session_.setReleaseText(text);
  // The first text settles what clientMetadata reports; later ones reach the session only. An
  // oversized first text is kept as an empty string, which still counts as set.
  if (release_) return;
  release_ = text.size() > kReleaseTextLimit ? std::string() : text;
}

std::string SessionOnlineAccount::clientMetadata(const std::string& language) const {
  return clientMetadataJson(kClientPlatform, release_.value_or(std::string()), language);
}

FileSignInStore::FileSignInStore(const std::filesystem::path& file) : file_(file) {}
std::optional<std::string> FileSignInStore::load() { return SignInFile(file_).load(); }
void FileSignInStore::save(const std::string& credentials) { SignInFile(file_).save(credentials); }
void FileSignInStore::remove() { SignInFile(file_).remove(); }

}  // namespace yorl::shell
