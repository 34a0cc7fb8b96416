// The player's personal views in a shared room: the room server computes them from the player's own script state,
// the session asks for them one request at a time, at a bounded rate, and keeps an answer only while it still belongs
// to the request it answers.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "script/protocol/description_target.h"
#include "script/script_types.h"

namespace yorl {

namespace scriptProtocol {
struct PersonalViewResult;
}  // namespace scriptProtocol

// At most this many personal requests leave in any one second.
inline constexpr std::size_t kPersonalRequestsPerSecond = 16;
inline constexpr auto kPersonalRequestWindow = std::chrono::seconds(1);
// How long a personal request waits for its answer.
inline constexpr auto kPersonalRequestWait = std::chrono::seconds(15);

// The times of the latest personal requests; a request's entry takes the time its answer arrived.
class PersonalRequestRate {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Forgets entries older than the window; true when fewer than the limit remain.
  bool allows(TimePoint now);
  void sent(TimePoint now);
  // The answer of the latest request arrived now.
  void answered(TimePoint now);
  void clear() { times_.clear(); }
  std::size_t size() const { return times_.size(); }

 private:
  std::deque<TimePoint> times_;
};

// The one personal request waiting for the room's answer, with the room and game it was made under.
struct PendingPersonalRequest {
  std::uint64_t connection = 0;
  std::uint64_t sequence = 0;
  // The game generation plus one.
  std::uint64_t saveGeneration = 0;
  std::string module;
  std::string room;
  std::uint64_t packageRevision = 0;
  std::uint64_t membership = 0;
  std::int64_t stateRevision = 0;
  ScriptContext context;
  std::optional<scriptProtocol::DescriptionTarget> target;
  // For a description: the menu and its focused row it was asked for.
  std::string menu;
  std::int32_t focusedRow = 0;
  std::chrono::steady_clock::time_point deadline{};
};

// Whether the result answers the request: same sequence, module, save generation, state revision, room and target.
bool answersPersonalRequest(const PendingPersonalRequest& request, const scriptProtocol::PersonalViewResult& result);

}  // namespace yorl
