// Controller actions from sequences of polls: press edges, repeats, triggers, conflicts and
// single or double presses.
#include <gtest/gtest.h>

#include "io/controller/controller_actions.h"

namespace yorl {
namespace {

namespace button = controller_button;

constexpr std::int32_t kConfirm = 4, kMainMenu = 7, kParty = 8, kBag = 9, kSave = 12, kLoad = 13, kKeyUp = 15,
                       kKeyDown = 16, kKeyRight = 18, kGuidance = 29, kQuickSave = 41, kChatPlayers = 66;

ControllerState pad(std::uint32_t buttons, std::int32_t lx = 0, std::int32_t ly = 0, std::uint32_t lt = 0,
                    std::uint32_t rt = 0) {
  ControllerState state;
  state.connected = true;
  state.deviceId = 1;
  state.buttons = buttons;
  state.thumbLX = lx;
  state.thumbLY = ly;
  state.leftTrigger = lt;
  state.rightTrigger = rt;
  return state;
}

// One poll at a time, with the time and the action produced.
struct Fired {
  std::uint64_t time;
  std::int32_t action;
  bool operator==(const Fired&) const = default;
};

// Polls every 20 ms from `from` (inclusive) to `to` (exclusive) with `state`.
std::vector<Fired> hold(ControllerButtonState& buttons, const ControllerState& state, std::uint64_t from,
                        std::uint64_t to, bool leftRightSingle = false) {
  std::vector<Fired> fired;
  for (std::uint64_t now = from; now < to; now += 20) {
    for (std::int32_t action : mapControllerButtons(buttons, state, now, leftRightSingle))
      fired.push_back({now, action});
  }
  return fired;
}

std::vector<std::int32_t> actionsOf(const std::vector<Fired>& fired) {
  std::vector<std::int32_t> actions;
  for (const Fired& f : fired) actions.push_back(f.action);
  return actions;
}

TEST(ControllerActions, FaceButtonsFireOncePerPressInOrder) {
  auto buttons = defaultControllerButtonState();
  const auto all = button::kA | button::kB | button::kX | button::kY | button::kStart | button::kBack;
  EXPECT_EQ(mapControllerButtons(buttons, pad(all), 0, false), (std::vector<std::int32_t>{4, 5, 19, 20, 7, 37}));
  EXPECT_TRUE(mapControllerButtons(buttons, pad(all), 20, false).empty());
  EXPECT_EQ(mapControllerButtons(buttons, pad(button::kA), 40, false), std::vector<std::int32_t>{});
  EXPECT_TRUE(mapControllerButtons(buttons, pad(0), 60, false).empty());
  EXPECT_EQ(mapControllerButtons(buttons, pad(button::kA), 80, false), (std::vector<std::int32_t>{kConfirm}));
}

TEST(ControllerActions, HeldDirectionRepeatsAfter450ThenEvery220) {
  auto buttons = defaultControllerButtonState();
  EXPECT_EQ(hold(buttons, pad(button::kDpadDown), 0, 1000),
            (std::vector<Fired>{{0, kKeyDown}, {460, kKeyDown}, {680, kKeyDown}, {900, kKeyDown}}));
}

TEST(ControllerActions, LeftAndRightFireOnceWhenTheMenuAsksForIt) {
  auto single = defaultControllerButtonState();
  EXPECT_EQ(actionsOf(hold(single, pad(button::kDpadRight), 0, 1000, true)), (std::vector<std::int32_t>{kKeyRight}));
  auto repeating = defaultControllerButtonState();
  EXPECT_EQ(hold(repeating, pad(button::kDpadRight), 0, 1000, false).size(), 4u);
}

TEST(ControllerActions, ChangingDirectionFiresAtOnce) {
  auto buttons = defaultControllerButtonState();
  hold(buttons, pad(button::kDpadDown), 0, 300);
  EXPECT_EQ(hold(buttons, pad(button::kDpadRight), 300, 800), (std::vector<Fired>{{300, kKeyRight}, {760, kKeyRight}}));
}

TEST(ControllerActions, StickNeedsMoreToStartThanToKeepADirection) {
  auto buttons = defaultControllerButtonState();
  EXPECT_TRUE(hold(buttons, pad(0, 0, 15000), 0, 100).empty());
  hold(buttons, pad(button::kDpadUp), 100, 120);
  EXPECT_TRUE(hold(buttons, pad(0, 0, 15000), 120, 500).empty()) << "still up: no new press, no repeat yet";
  EXPECT_EQ(hold(buttons, pad(0, 0, 15000), 500, 600), (std::vector<Fired>{{560, kKeyUp}}));
  auto fresh = defaultControllerButtonState();
  EXPECT_EQ(actionsOf(hold(fresh, pad(0, 0, -20000), 0, 20)), (std::vector<std::int32_t>{kKeyDown}));
}

TEST(ControllerActions, LeftStickPressLoadsAndSuppressesDirections) {
  auto buttons = defaultControllerButtonState();
  EXPECT_EQ(actionsOf(hold(buttons, pad(button::kLeftThumb, 0, 30000), 0, 500)), (std::vector<std::int32_t>{kLoad}));
  EXPECT_EQ(actionsOf(hold(buttons, pad(button::kDpadUp | button::kLeftThumb), 500, 600)), std::vector<std::int32_t>{});
}

TEST(ControllerActions, TriggersFireAboveTheThresholdOncePerPull) {
  auto buttons = defaultControllerButtonState();
  struct Step {
    std::uint32_t left;
    std::uint32_t right;
    std::vector<std::int32_t> expected;
  } steps[] = {
      {100, 0, {}}, {200, 0, {kGuidance}}, {255, 0, {}}, {151, 0, {}}, {150, 0, {}}, {151, 151, {kGuidance, kMainMenu}},
  };
  std::uint64_t now = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(mapControllerButtons(buttons, pad(0, 0, 0, step.left, step.right), now, false), step.expected)
        << step.left << "/" << step.right;
    now += 20;
  }
}

TEST(ControllerActions, RightStickTellsSaveFromQuickSave) {
  auto buttons = defaultControllerButtonState();
  std::vector<Fired> fired = hold(buttons, pad(button::kRightThumb), 0, 60);
  auto rest = hold(buttons, pad(0), 60, 1000);
  fired.insert(fired.end(), rest.begin(), rest.end());
  EXPECT_EQ(fired, (std::vector<Fired>{{600, kSave}})) << "a single press waits for the window";

  auto twice = defaultControllerButtonState();
  std::vector<Fired> all;
  for (auto [state, from, to] : {std::tuple{button::kRightThumb, 1000, 1060}, std::tuple{0u, 1060, 1100},
                                 std::tuple{button::kRightThumb, 1100, 1160}, std::tuple{0u, 1160, 2500}}) {
    auto part = hold(twice, pad(state), from, to);
    all.insert(all.end(), part.begin(), part.end());
  }
  EXPECT_EQ(all, (std::vector<Fired>{{1100, kQuickSave}})) << "a double press reports only QuickSave";
}

TEST(ControllerActions, TooQuickSecondPressIsNotADoublePress) {
  DoublePressDetector detector{12, 41, 0};
  EXPECT_FALSE(detector.update(true, 0));
  EXPECT_FALSE(detector.update(false, 50));
  EXPECT_FALSE(detector.update(true, 70)) << "only 20 ms after the release";
  EXPECT_FALSE(detector.update(false, 100));
  EXPECT_EQ(detector.update(false, 600), 12) << "the window passes with a single press";
}

TEST(ControllerActions, ShoulderReportsAtOnceAndAQuickSecondPressAddsItsDouble) {
  auto buttons = defaultControllerButtonState();
  std::vector<Fired> all;
  for (auto [state, from, to] : {std::tuple{button::kLeftShoulder, 0, 60}, std::tuple{0u, 60, 120},
                                 std::tuple{button::kLeftShoulder, 120, 160}, std::tuple{0u, 160, 1000}}) {
    auto part = hold(buttons, pad(state), from, to);
    all.insert(all.end(), part.begin(), part.end());
  }
  EXPECT_EQ(all, (std::vector<Fired>{{0, kParty}, {120, kChatPlayers}}));
}

TEST(ControllerActions, ShoulderPressedWithAButtonIsBlockedUntilReleased) {
  auto buttons = defaultControllerButtonState();
  EXPECT_EQ(mapControllerButtons(buttons, pad(button::kA | button::kLeftShoulder), 0, false),
            (std::vector<std::int32_t>{kConfirm}));
  EXPECT_TRUE(hold(buttons, pad(button::kLeftShoulder), 20, 400).empty());
  EXPECT_TRUE(hold(buttons, pad(0), 400, 420).empty());
  EXPECT_EQ(actionsOf(hold(buttons, pad(button::kLeftShoulder), 420, 440)), (std::vector<std::int32_t>{kParty}));
  auto both = defaultControllerButtonState();
  EXPECT_TRUE(hold(both, pad(button::kLeftShoulder | button::kRightShoulder), 0, 1000).empty())
      << "both shoulders together conflict with each other";
  EXPECT_EQ(actionsOf(hold(both, pad(button::kRightShoulder), 1000, 1020)), std::vector<std::int32_t>{});
  EXPECT_EQ(actionsOf(hold(both, pad(0), 1020, 1040)), std::vector<std::int32_t>{});
  EXPECT_EQ(actionsOf(hold(both, pad(button::kRightShoulder), 1040, 1060)), (std::vector<std::int32_t>{kBag}));
}

TEST(ControllerActions, ClockGoingBackBlocksTheOpenWindow) {
  DoublePressDetector detector{12, 41, 0};
  EXPECT_FALSE(detector.update(true, 1000));
  EXPECT_FALSE(detector.update(true, 500));
  EXPECT_TRUE(detector.blocked);
  EXPECT_FALSE(detector.update(false, 520));
  EXPECT_FALSE(detector.update(true, 540));
  EXPECT_FALSE(detector.update(false, 560));
  EXPECT_EQ(detector.update(false, 1140), 12);
}

TEST(ControllerActions, ResetBlocksAHeldButton) {
  DoublePressDetector detector{8, 66, 1};
  detector.reset(true);
  EXPECT_FALSE(detector.update(true, 0));
  EXPECT_FALSE(detector.update(false, 20));
  EXPECT_EQ(detector.update(true, 40), 8);
}

}  // namespace
}  // namespace yorl
