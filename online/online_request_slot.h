// The one game-server request the online session may hold: its text until the window takes it, the action it asks
// for, and the sign-in it went out under, so that a refusal of that sign-in is told from one of a sign-in that has
// replaced it since.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

class OnlineRequestSlot {
 public:
  // Holds the request's text and action until the window takes it.
  void hold(std::string text, std::string action);
  // The request's text for the window, once; the sign-in it goes out under is kept. Empty when none waits.
  std::string take(const std::string& token);
  // The request ended, answered or failed: the slot is free again. Returns the action it asked for.
  std::string finish();
  // The action of the request held or sent; empty when none.
  const std::string& action() const { return action_; }
  // A 401 that answers the request sent under the sign-in still kept, not one replaced since.
  bool refusesSignIn(std::uint32_t status, const std::string& token) const;

 private:
  std::string text_;
  std::string action_;
  std::string token_;
  bool sent_ = false;
};

}  // namespace yorl
