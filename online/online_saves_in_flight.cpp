// The online saves' request or local work order in flight.
#include "online/online_saves_in_flight.h"

#include <utility>

namespace yorl {

// Keeps the text of a request or local order until the driver takes it, and a busy mark that
// outlasts the taking. Taking empties the text, so a second take yields an empty string;
// answered() ends a request and reports whether it had gone out.
void OnlineSavesInFlight::send(std::string action, std::string text, std::string token) {
  action_ = std::move(action);
  token_ = std::move(token);
  sent_ = false;
  request_ = std::move(text);
  busy_ = true;
}

std::string OnlineSavesInFlight::takeRequest() {
  std::string text = std::exchange(request_, {});
  // An empty take leaves sent_ alone, so asking again does not unmark a request already out.
  if (!text.empty()) sent_ = true;
  return text;
}

OnlineSavesInFlight::Answer OnlineSavesInFlight::answered() {
  Answer answer{std::exchange(sent_, false), std::exchange(token_, {})};
  busy_ = false;
  request_.clear();
  return answer;
}

void OnlineSavesInFlight::queue(std::string step, std::string order) {
  step_ = std::move(step);
  order_ = std::move(order);
  busy_ = true;
}

std::string OnlineSavesInFlight::takeLocalWork() { return std::exchange(order_, {}); }

// Held apart from the order's text, so the step is still known after the driver has taken the
// order.
std::string OnlineSavesInFlight::takeLocalStep() { return std::exchange(step_, {}); }

void OnlineSavesInFlight::clear() {
  busy_ = false;
  action_.clear();
  request_.clear();
  step_.clear();
  order_.clear();
}

}  // namespace yorl
