// The refusals of the inert services, in the player's language when they are spoken.
#include "app/inert_services.h"

#include <stdexcept>

#include "app/build_info.h"
#include "core/localized_text.h"

namespace yorl::shell {

namespace {

// Throws the player's requests to the unavailable online services back as localized errors. The
// small functions below each pair one text key with its English words, and the services' request
// methods call them; this function looks the text up when the request is made and throws it as a
// LocalizedError over std::runtime_error. Only the release text of the account is kept as state,
// and clientMetadata reads it back.
[[noreturn]] void refuse(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

[[noreturn]] void refuseAccount() {
  refuse("windows.unavailable.account", "Online accounts are not available in this version.");
}
[[noreturn]] void refuseTrade() { refuse("windows.unavailable.trade", "Trading is not available in this version."); }
[[noreturn]] void refuseMultiplayer() {
  refuse("windows.unavailable.multiplayer", "Multiplayer is not available in this version.");
}
[[noreturn]] void refuseOnlineSaves() {
  refuse("windows.unavailable.database", "Online saves are not available in this version.");
}
[[noreturn]] void refuseOneDrive() {
  refuse("windows.unavailable.onedrive", "OneDrive saves are not available in this version.");
}

}  // namespace

void InertOnlineAccount::open(int) { refuseAccount(); }
void InertOnlineAccount::action(Action) { refuseAccount(); }
void InertOnlineAccount::restoreSignIn(const std::string&) { refuseAccount(); }

void InertOnlineAccount::setReleaseText(const std::string& text) {
  // The optional, not the text, tells whether a first call came: an oversized first text leaves an
  // empty string that still counts as set, so a later valid one is ignored.
  if (releaseText_) return;
  // A text of exactly kReleaseTextLimit bytes is kept; a longer one is dropped whole, not cut.
  releaseText_ = text.size() > kReleaseTextLimit ? std::string() : text;
}

std::string InertOnlineAccount::clientMetadata(const std::string& language) const {
  // Before any release text is set, the metadata is built with an empty one.
  return clientMetadataJson(kClientPlatform, releaseText_.value_or(std::string()), language);
}

void InertTradeScreens::open() { refuseTrade(); }
void InertTradeScreens::action(Action) { refuseTrade(); }

void InertMultiplayerRooms::action(Action) { refuseMultiplayer(); }
void InertMultiplayerRooms::runDeferredOpen() { refuseMultiplayer(); }

void InertOnlineSaves::open(const std::string&) { refuseOnlineSaves(); }
bool InertOnlineSaves::requestSelectedSlot(bool) {
  refuseOnlineSaves();
  return true;
}
void InertOnlineSaves::choose(int) { refuseOnlineSaves(); }
void InertOnlineSaves::saveToBoundSlot(bool) { refuseOnlineSaves(); }

void InertCloudSaves::show() { refuseOneDrive(); }
void InertCloudSaves::select(int) { refuseOneDrive(); }
bool InertCloudSaves::rename(bool) { refuseOneDrive(); }

}  // namespace yorl::shell
