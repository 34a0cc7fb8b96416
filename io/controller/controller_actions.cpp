// Controller action mapping and the single-or-double press detector.
#include "io/controller/controller_actions.h"

#include <array>
#include <utility>

namespace yorl {
namespace {

namespace button = controller_button;

// Input action values produced by the controller.
constexpr std::int32_t kConfirm = 4;
constexpr std::int32_t kBack = 5;
constexpr std::int32_t kMainMenu = 7;
constexpr std::int32_t kParty = 8;
constexpr std::int32_t kBag = 9;
constexpr std::int32_t kSave = 12;
constexpr std::int32_t kLoad = 13;
constexpr std::int32_t kKeyUp = 15;
constexpr std::int32_t kKeyDown = 16;
constexpr std::int32_t kKeyLeft = 17;
constexpr std::int32_t kKeyRight = 18;
constexpr std::int32_t kExplain = 19;
constexpr std::int32_t kStatus = 20;
constexpr std::int32_t kGuidance = 29;
constexpr std::int32_t kQuickAction = 37;
constexpr std::int32_t kQuickSave = 41;
constexpr std::int32_t kChatHistory = 65;
constexpr std::int32_t kChatPlayers = 66;

// Press timing, in the units of the `now` the caller passes: a second press counts as a double up
// to and including 600 after the first, and must come at least 30 after the release and 80 after
// the first press.
constexpr std::uint64_t kDoublePressWindow = 600;
constexpr std::uint64_t kMinimumReleaseGap = 30;
constexpr std::uint64_t kMinimumPressGap = 80;
constexpr std::uint32_t kTriggerThreshold = 150;
// A stick at rest has to pass 18000 to count as pushed; once a direction is held, 12000 keeps it,
// so a stick hovering near the limit doesn't flicker between pushed and released.
constexpr std::int32_t kStickThreshold = 18000;
constexpr std::int32_t kHeldStickThreshold = 12000;
constexpr std::uint64_t kFirstRepeat = 450;
constexpr std::uint64_t kNextRepeat = 220;

// The values index `kKeys` in `mapControllerButtons` and are kept in `lastDirection`, so their
// order must stay in step with that table.
enum Direction : std::int32_t { kNone = 0, kUp = 1, kDown = 2, kLeft = 3, kRight = 4 };

// The D-pad goes before the stick and vertical before horizontal: LX 30000 with LY 20000 reads as
// up. While either stick is clicked the result is `kNone`, even with the D-pad held.
Direction direction(const ControllerState& controller, std::int32_t lastDirection) {
  const std::uint32_t b = controller.buttons;
  if (b & (button::kLeftThumb | button::kRightThumb)) return kNone;
  if (b & button::kDpadUp) return kUp;
  if (b & button::kDpadDown) return kDown;
  if (b & button::kDpadLeft) return kLeft;
  if (b & button::kDpadRight) return kRight;
  const std::int32_t threshold = lastDirection != kNone ? kHeldStickThreshold : kStickThreshold;
  if (controller.thumbLY > threshold) return kUp;
  if (controller.thumbLY < -threshold) return kDown;
  if (controller.thumbLX < -threshold) return kLeft;
  if (controller.thumbLX > threshold) return kRight;
  return kNone;
}

// A detector whose button conflicts with something this poll is reset instead of updated.
void feedDetector(DoublePressDetector& detector, bool pressed, bool conflict, std::uint64_t now,
                  std::vector<std::int32_t>& actions) {
  if (conflict) {
    detector.reset(pressed);
  } else if (auto action = detector.update(pressed, now)) {
    actions.push_back(*action);
  }
}

}  // namespace

void DoublePressDetector::reset(bool pressedNow) {
  waiting = false;
  released = false;
  lastPressed = pressedNow;
  blocked = pressedNow;
}

// Has to be called on each poll, also while the button is up, because the end of the window is
// noticed only here. In mode 0, a press at 1000, a release at 1050 and a press at 1150 give
// `doubleAction` at 1150; without the second press, the first call at 1600 or later gives
// `singleAction`, even if the button is still down.
std::optional<std::int32_t> DoublePressDetector::update(bool pressed, std::uint64_t now) {
  if (blocked) {
    lastPressed = pressed;
    if (!pressed) blocked = false;
    return std::nullopt;
  }
  bool expired = false;
  if (waiting) {
    if (now < pressTime) {
      // The clock went back: nothing about this window can be trusted.
      waiting = false;
      released = false;
      lastPressed = pressed;
      blocked = pressed;
      return std::nullopt;
    }
    // At exactly 600 the window stays open here, so a second press arriving in this very poll
    // still makes a double; the check near the end closes the window if none came.
    if (now - pressTime > kDoublePressWindow) {
      waiting = false;
      released = false;
      expired = true;
    }
  }
  std::optional<std::int32_t> result;
  // A second press that fails the gap checks reports nothing but leaves the window open, so a
  // later press can still complete the double.
  if (pressed && !lastPressed) {
    if (!waiting) {
      pressTime = now;
      waiting = true;
      if (mode == 1) {
        lastPressed = true;
        result = singleAction;
      }
    } else if (released && now >= releaseTime && now - releaseTime >= kMinimumReleaseGap &&
               now - pressTime >= kMinimumPressGap) {
      waiting = false;
      released = false;
      lastPressed = true;
      result = doubleAction;
    }
  } else if (!pressed && lastPressed) {
    releaseTime = now;
    released = true;
  }
  lastPressed = pressed;
  // When the window ran out before a fresh press, the old single is reported in the same poll in
  // which that press opens the next window.
  if (mode == 0 && expired) result = singleAction;
  if (waiting && now - pressTime >= kDoublePressWindow) {
    waiting = false;
    released = false;
    if (mode == 0) result = singleAction;
  }
  return result;
}

// In mode 0 a double press of the right stick gives only QuickSave, at the price of Save waiting
// for the window to end. In mode 1 a double shoulder press gives both actions, the single one
// first and the other at the second press.
ControllerButtonState defaultControllerButtonState() {
  ControllerButtonState state;
  state.rightStickPress.singleAction = kSave;
  state.rightStickPress.doubleAction = kQuickSave;
  state.rightStickPress.mode = 0;
  state.leftShoulder.singleAction = kParty;
  state.leftShoulder.doubleAction = kChatPlayers;
  state.leftShoulder.mode = 1;
  state.rightShoulder.singleAction = kBag;
  state.rightShoulder.doubleAction = kChatHistory;
  state.rightShoulder.mode = 1;
  return state;
}

std::vector<std::int32_t> mapControllerButtons(ControllerButtonState& state, const ControllerState& controller,
                                               std::uint64_t now, bool leftRightSingle) {
  std::vector<std::int32_t> actions;
  const std::uint32_t buttons = controller.buttons;
  // Only bits that were up in the last poll remain: with 0x1000 before and 0x3000 now, the result
  // is 0x2000, so a held button fires once.
  const std::uint32_t pressedNow = buttons & ~state.previousButtons;
  static constexpr std::array<std::pair<std::uint32_t, std::int32_t>, 7> kEdgeButtons{{
      {button::kA, kConfirm},
      {button::kB, kBack},
      {button::kX, kExplain},
      {button::kY, kStatus},
      {button::kStart, kMainMenu},
      {button::kBack, kQuickAction},
      {button::kLeftThumb, kLoad},
  }};
  for (const auto& [bit, action] : kEdgeButtons) {
    if (pressedNow & bit) actions.push_back(action);
  }

  const bool leftTrigger = controller.leftTrigger > kTriggerThreshold;
  const bool rightTrigger = controller.rightTrigger > kTriggerThreshold;
  if (leftTrigger && !state.leftTriggerHeld) actions.push_back(kGuidance);
  if (rightTrigger && !state.rightTriggerHeld) actions.push_back(kMainMenu);
  state.leftTriggerHeld = leftTrigger;
  state.rightTriggerHeld = rightTrigger;

  const Direction d = direction(controller, state.lastDirection);
  if (d != kNone) {
    const bool changed = d != state.lastDirection;
    const bool repeats = !leftRightSingle || d == kUp || d == kDown;
    // A new direction fires at once and then repeats: pushed at 1000, it fires again at the first
    // poll from 1450 on, and then after 220 more each time. A change of direction starts over with
    // the long delay.
    if (changed || (now >= state.nextRepeat && repeats)) {
      static constexpr std::array<std::int32_t, 5> kKeys{0, kKeyUp, kKeyDown, kKeyLeft, kKeyRight};
      actions.push_back(kKeys[static_cast<std::size_t>(d)]);
      state.nextRepeat = now + (changed ? kFirstRepeat : kNextRepeat);
    }
  }

  // The detectors run last because anything already in `actions` counts as a conflict, including a
  // repeat of a held direction or the action of an earlier detector. A conflict drops the pending
  // press, and a button still held then has to be released before it counts again.
  feedDetector(state.leftShoulder, (buttons & button::kLeftShoulder) != 0,
               !actions.empty() || (buttons & (button::kRightShoulder | button::kRightThumb)) != 0, now, actions);
  feedDetector(state.rightShoulder, (buttons & button::kRightShoulder) != 0,
               !actions.empty() || (buttons & (button::kLeftShoulder | button::kRightThumb)) != 0, now, actions);
  feedDetector(state.rightStickPress, (buttons & button::kRightThumb) != 0,
               !actions.empty() || (buttons & (button::kLeftShoulder | button::kRightShoulder)) != 0, now, actions);

  // Stored only now, since the edge, threshold and repeat checks above compare against the
  // previous poll.
  state.lastDirection = d;
  state.previousButtons = buttons;
  return actions;
}

}  // namespace yorl
