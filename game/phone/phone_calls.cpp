// The calls of contacts whose numbers the player saved: paced by active play, by wall-clock time, by three calls a
// day and by a week's wait per contact, and placed only after direction input while nothing else goes on.
#include <limits>
#include <optional>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "core/sound_keys.h"
#include "core/term_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/battle_links.h"
#include "game/links/script_links.h"
#include "game/phone/phone_feature.h"

namespace yorl {

namespace {

constexpr std::int64_t kQuietNeeded = 1200;
constexpr std::int64_t kPlayBeforeFirstCall = 300;
constexpr std::int64_t kLongestActiveGap = 10;
constexpr std::int64_t kCallsPerDay = 3;
constexpr std::int64_t kInvitation = 86400;
constexpr std::int64_t kCallWait = 604800;

// Today as the number YYYYMMDD; none when the calendar cannot tell.
std::optional<std::int64_t> todayNumber(const GameClock& clock) {
  const std::string today = clock.todayCompactDate();
  if (today.size() != 8) return std::nullopt;
  std::int64_t number = 0;
  for (char digit : today) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  return number;
}

}  // namespace

void PhoneFeature::phoneTick() {
  State& state = tools_.state;
  const std::int64_t now = tools_.clock.unixTime();
  const std::int64_t elapsed = now - core_.lastActionTime();
  core_.setLastActionTime(now);
  const auto& contacts = links_.get<ScriptPackages>().packageContacts();

  // Invitations run out even while a menu is open; one whose contact is being battled lasts until the battle ends.
  for (const auto& [id, contact] : contacts) {
    if (!state.flags.contains("phone_pending:" + id)) continue;
    const std::int64_t expires = phoneValue(state, "expires:" + id);
    if (now < expires || links_.get<RunningBattleFacts>().runningBattleTrainer() == id) continue;
    state.flags.erase("phone_pending:" + id);
    setPhoneValue(state, "due:" + id, expires + kCallWait);
  }

  const OutputQueue& queue = tools_.outputs;
  if (core_.atStartScreen() || activityRunning(true) || queue.waiting() || !queue.deferredSteps().empty() ||
      !tools_.menus.current().empty() || core_.requestHandedOver()) {
    return;
  }
  bool anySaved = false;
  for (const auto& [id, contact] : contacts) anySaved = anySaved || state.flags.contains("phone_number:" + id);
  if (!anySaved) return;

  if (elapsed >= 1 && elapsed <= kLongestActiveGap) {
    activePlaySeconds_ += elapsed;
    setPhoneValue(state, "quiet", std::min(phoneValue(state, "quiet") + elapsed, kQuietNeeded));
  }
  if (activePlaySeconds_ < kPlayBeforeFirstCall) return;
  const std::int64_t lastCall = phoneValue(state, "global");
  if (lastCall > 0 && phoneValue(state, "quiet") < kQuietNeeded) return;
  if (now < lastCall + kQuietNeeded) return;
  const std::optional<std::int64_t> today = todayNumber(tools_.clock);
  if (!today) return;
  const std::int64_t callDay = phoneValue(state, "day");
  // A day later than today means the clock was set back: no calls until that day comes.
  if (callDay > *today) return;
  if (callDay == *today && phoneValue(state, "count") >= kCallsPerDay) return;

  const std::string* caller = nullptr;
  const PhoneContact* callerContact = nullptr;
  std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
  for (const auto& [id, contact] : contacts) {
    if (!state.flags.contains("phone_number:" + id) || !state.defeated.contains(id) ||
        state.flags.contains("phone_pending:" + id) || contact.room == state.map) {
      continue;
    }
    const std::int64_t due = phoneValue(state, "due:" + id);
    if (due <= 0 || due > now || due >= earliest) continue;
    earliest = due;
    caller = &id;
    callerContact = &contact;
  }
  if (caller == nullptr) return;
  const Actor& actor = contactActor(*caller);

  setPhoneValue(state, "count", callDay == *today ? phoneValue(state, "count") + 1 : 1);
  setPhoneValue(state, "day", *today);
  setPhoneValue(state, "global", now);
  setPhoneValue(state, "quiet", 0);
  setPhoneValue(state, "due:" + *caller, now + kCallWait);
  state.flags.insert("phone_pending:" + *caller);
  setPhoneValue(state, "expires:" + *caller, now + kInvitation);

  const Localization& localization = tools_.localization;
  tools_.present(
      tools_.localize("phone.call",
                      "Call from {name}. {message} Fancy another round? I will wait in {room} for the next 24 hours. "
                      "The invitation expires after that; I will call again no sooner than seven days later.",
                      {{"name", actorName(actor)},
                       {"message", localizeKey(checkWorldTextContext(callerContact->call), localization)},
                       {"room", localizedRoomName(localization, callerContact->room)}},
                      {{"room", roomTerm(callerContact->room)}}),
      AudioEvent::MenuConfirm, true);
  // The ring is heard with the call instead of the confirmation cue.
  GameOutput& call = tools_.outputs.last();
  call.cues.clear();
  call.sounds = {std::string(sound_keys::kPhoneRing)};
  // While this waits in the queue no further call comes.
  tools_.queueStep([] {});
}

}  // namespace yorl
