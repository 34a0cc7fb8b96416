// The online session's one request: held, taken by the window, ended by its reply or failure.
#include "online/online_request_slot.h"

#include <utility>

namespace yorl {

void OnlineRequestSlot::hold(std::string text, std::string action) {
  text_ = std::move(text);
  action_ = std::move(action);
}

std::string OnlineRequestSlot::take(const std::string& token) {
  std::string text = std::exchange(text_, std::string());
  if (!text.empty()) {
    token_ = token;
    sent_ = true;
  }
  return text;
}

std::string OnlineRequestSlot::finish() {
  sent_ = false;
  token_.clear();
  text_.clear();
  return std::exchange(action_, std::string());
}

bool OnlineRequestSlot::refusesSignIn(std::uint32_t status, const std::string& token) const {
  return status == 401 && sent_ && !token_.empty() && token_ == token;
}

}  // namespace yorl
