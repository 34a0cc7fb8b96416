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

#include "online/multiplayer_part.h"
#include "online/multiplayer_session.h"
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
  // Forgets every entry, as a new connection starts afresh.
  void forgetAll() { times_.clear(); }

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

// The session's personal views while the room answers for them: one request at a time under the rate, the room's
// answers taken while they still belong to their request, and the descriptions the game asked of the room. The
// session owns one.
class MultiplayerPersonalViews : private MultiplayerPart {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit MultiplayerPersonalViews(MultiplayerSession::Impl& owner) : MultiplayerPart(owner) {}

  // The step after each room message and on each tick: drops what no longer belongs to the room, takes the room's
  // answers, says a held arrival and settles it once every view is current, and asks for the next view.
  void updatePersonalViews();
  // Every view of the game's packages (during a package change only those the room offers) is current.
  bool personalViewsCurrent() const;
  // The room is joined for this game and serves its package set: it answers for the personal views.
  bool roomAnswersPersonalViews() const;
  bool offersModule(const std::string& module) const;
  bool personalViewCurrentFor(const std::string& module) const;
  // False when the views failed and the step must stop.
  bool applyPersonalViewResult(const scriptProtocol::PersonalViewResult& result);
  bool requestPersonalViews();
  // Gives the connection up; with the message the room stays closed until the player connects again.
  void personalViewsFail(bool withMessage);
  // Descriptions the game asked of the room: the package that describes the target (none when undeclared), whether
  // the character stands here or the item is in the Bag, the request made of the asked description, and the room's
  // answer spoken through the game's help of the focused row.
  std::optional<std::string> descriptionModule(const scriptProtocol::DescriptionTarget& target) const;
  bool descriptionTargetPresent(const scriptProtocol::DescriptionTarget& target) const;
  bool requestDescription();
  void answerDescription(const PendingPersonalRequest& request, const scriptProtocol::PersonalViewResult& result);

  std::uint64_t personalConnection = 0;
  std::optional<PendingPersonalRequest> personalRequest;
  PersonalRequestRate personalRate;
  std::uint64_t personalSequence = 0;
  // Grows with every view the room gave.
  std::uint64_t personalViewCounter = 0;
};

}  // namespace yorl
