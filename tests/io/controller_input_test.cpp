// Controller layer over a fake device source: slot choice, the DualSense fallback, state mapping,
// rumble results and the shutdown sequence.
#include <gtest/gtest.h>

#include <map>

#include "io/controller/controller_input.h"

namespace yorl {
namespace {

using platform::ControllerDevices;
using platform::GamepadAxis;
using platform::GamepadButton;
using platform::GamepadHandle;
using platform::GamepadKind;

// Records every call; the test sets up slots and gamepads.
class FakeDevices final : public platform::ControllerDevices {
 public:
  struct Gamepad {
    GamepadKind kind = GamepadKind::DualSense;
    bool connected = true;
    bool opens = true;
    bool rumbles = true;
    std::map<GamepadButton, bool> buttons;
    std::map<GamepadAxis, std::int16_t> axes;
  };
  struct Shared {
    std::map<int, platform::SlotPadState> slots;
    std::map<std::uint32_t, Gamepad> gamepads;  // by instance id, in list order
    bool initWorks = true;
    bool listWorks = true;
    std::vector<std::string> calls;
  };

  explicit FakeDevices(std::shared_ptr<Shared> shared) : s_(std::move(shared)) {}

  std::uint32_t slotState(int slot, platform::SlotPadState& state) override {
    auto found = s_->slots.find(slot);
    if (found == s_->slots.end()) return kNotConnected;
    state = found->second;
    return kSuccess;
  }
  std::uint32_t setSlotMotors(int slot, std::uint16_t left, std::uint16_t right) override {
    record("motors " + std::to_string(slot) + " " + std::to_string(left) + " " + std::to_string(right));
    return s_->slots.contains(slot) ? kSuccess : kNotConnected;
  }
  void setHint(const std::string& name, const std::string& value) override { record("hint " + name + "=" + value); }
  bool initGamepads() override {
    record("init");
    return s_->initWorks;
  }
  void disableGamepadEvents() override { record("events off"); }
  void quitGamepads() override { record("quit"); }
  std::string error() override { return "library says no"; }
  void updateGamepads() override {}
  std::optional<std::vector<std::uint32_t>> gamepadIds() override {
    if (!s_->listWorks) return std::nullopt;
    std::vector<std::uint32_t> ids;
    for (const auto& [id, pad] : s_->gamepads) ids.push_back(id);
    return ids;
  }
  GamepadKind gamepadKind(std::uint32_t id) override { return s_->gamepads.at(id).kind; }
  GamepadHandle openGamepad(std::uint32_t id) override {
    record("open " + std::to_string(id));
    return s_->gamepads.at(id).opens ? static_cast<GamepadHandle>(id) : 0;
  }
  bool gamepadConnected(GamepadHandle pad) override {
    auto found = s_->gamepads.find(static_cast<std::uint32_t>(pad));
    return found != s_->gamepads.end() && found->second.connected;
  }
  std::uint32_t gamepadId(GamepadHandle pad) override { return static_cast<std::uint32_t>(pad); }
  bool gamepadButton(GamepadHandle pad, GamepadButton button) override {
    return s_->gamepads.at(static_cast<std::uint32_t>(pad)).buttons[button];
  }
  std::int16_t gamepadAxis(GamepadHandle pad, GamepadAxis axis) override {
    return s_->gamepads.at(static_cast<std::uint32_t>(pad)).axes[axis];
  }
  bool rumbleGamepad(GamepadHandle pad, std::uint16_t low, std::uint16_t high, std::uint32_t ms) override {
    record("rumble " + std::to_string(pad) + " " + std::to_string(low) + " " + std::to_string(high) + " " +
           std::to_string(ms));
    auto found = s_->gamepads.find(static_cast<std::uint32_t>(pad));
    return found == s_->gamepads.end() || found->second.rumbles;
  }
  void closeGamepad(GamepadHandle pad) override { record("close " + std::to_string(pad)); }

 private:
  void record(std::string call) { s_->calls.push_back(std::move(call)); }
  std::shared_ptr<Shared> s_;
};

class ControllerInputTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeDevices::Shared> devices = std::make_shared<FakeDevices::Shared>();

  std::unique_ptr<ControllerInput> create() {
    auto input = createControllerInput(std::make_unique<FakeDevices>(devices));
    devices->calls.clear();
    return input;
  }

  std::vector<std::string> takeCalls() { return std::exchange(devices->calls, {}); }
};

TEST_F(ControllerInputTest, SetsTheHintsThenStartsTheLibraryWithEventsOff) {
  auto input = createControllerInput(std::make_unique<FakeDevices>(devices));
  EXPECT_EQ(devices->calls,
            (std::vector<std::string>{"hint SDL_XINPUT_ENABLED=0", "hint SDL_JOYSTICK_RAWINPUT=0",
                                      "hint SDL_JOYSTICK_DIRECTINPUT=0", "hint SDL_JOYSTICK_WGI=0",
                                      "hint SDL_JOYSTICK_GAMEINPUT=0", "hint SDL_JOYSTICK_HIDAPI=0",
                                      "hint SDL_JOYSTICK_HIDAPI_PS5=1", "hint SDL_JOYSTICK_ENHANCED_REPORTS=auto",
                                      "hint SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1", "init", "events off"}));
  EXPECT_TRUE(input->lastError().empty());
}

TEST_F(ControllerInputTest, WithoutTheLibraryOnlySlotsWork) {
  devices->initWorks = false;
  devices->gamepads[7] = {};
  auto input = create();
  EXPECT_EQ(input->lastError(), "library says no");
  EXPECT_FALSE(input->poll().connected);
  EXPECT_EQ(input->rumble(0x10001), ControllerDevices::kNotConnected);
  devices->slots[0] = {};
  EXPECT_TRUE(input->poll().connected);
  input.reset();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"motors 0 0 0"})) << "no quit for a library never started";
}

TEST_F(ControllerInputTest, KeepsItsSlotAndMovesOnWhenItIsUnplugged) {
  devices->slots[1] = {0x1000, 100, -200, 10, 20};
  devices->slots[2] = {};
  auto input = create();
  ControllerState state = input->poll();
  EXPECT_TRUE(state.connected);
  EXPECT_EQ(state.deviceId, 2u);
  EXPECT_EQ(state.source, 0u);
  EXPECT_EQ(state.buttons, 0x1000u);
  EXPECT_EQ(state.thumbLX, 100);
  EXPECT_EQ(state.thumbLY, -200);
  EXPECT_EQ(state.leftTrigger, 10u);
  EXPECT_EQ(state.rightTrigger, 20u);
  EXPECT_EQ(input->rumble(0x00020001), 0u);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"motors 1 1 2"}));
  devices->slots.erase(1);
  state = input->poll();
  EXPECT_EQ(state.deviceId, 3u);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"motors 1 0 0"})) << "the old slot's motors stop";
}

TEST_F(ControllerInputTest, OpensOnlyDualSensePadsAndMapsTheirState) {
  devices->gamepads[3].kind = GamepadKind::Other;
  FakeDevices::Gamepad& pad = devices->gamepads[9];
  pad.buttons = {{GamepadButton::South, true}, {GamepadButton::LeftShoulder, true}, {GamepadButton::DpadLeft, true},
                 {GamepadButton::Guide, true}, {GamepadButton::Touchpad, true},     {GamepadButton::RightStick, true}};
  pad.axes = {{GamepadAxis::LeftX, -5},
              {GamepadAxis::LeftY, -32768},
              {GamepadAxis::LeftTrigger, 129},
              {GamepadAxis::RightTrigger, 32767}};
  auto input = create();
  ControllerState state = input->poll();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"open 9"}));
  ASSERT_TRUE(state.connected);
  EXPECT_TRUE(input->hasSdlGamepad());
  EXPECT_EQ(state.source, 1u);
  EXPECT_EQ(state.deviceId, 9u);
  EXPECT_EQ(state.buttons, 0x1000u | 0x0100u | 0x0004u | 0x0080u) << "guide and touchpad are not read";
  EXPECT_EQ(state.thumbLX, -5);
  EXPECT_EQ(state.thumbLY, 32767);
  EXPECT_EQ(state.leftTrigger, 1u);
  EXPECT_EQ(state.rightTrigger, 255u);

  struct AxisCase {
    std::int16_t leftY;
    std::int32_t thumbLY;
    std::int16_t trigger;
    std::uint32_t triggerValue;
  } cases[] = {{-32767, 32767, 128, 0}, {32767, -32767, 0, 0}, {0, 0, -100, 0}, {1000, -1000, 16384, 127}};
  for (const AxisCase& c : cases) {
    pad.axes[GamepadAxis::LeftY] = c.leftY;
    pad.axes[GamepadAxis::LeftTrigger] = c.trigger;
    state = input->poll();
    EXPECT_EQ(state.thumbLY, c.thumbLY) << c.leftY;
    EXPECT_EQ(state.leftTrigger, c.triggerValue) << c.trigger;
  }
  EXPECT_TRUE(takeCalls().empty()) << "an open pad is not searched for again";
}

TEST_F(ControllerInputTest, GamepadRumbleDurationsAndFailures) {
  devices->gamepads[4] = {};
  auto input = create();
  EXPECT_EQ(input->rumble(0x10000), ControllerDevices::kNotConnected) << "nothing polled yet";
  input->poll();
  takeCalls();
  EXPECT_EQ(input->rumble(0), 0u);
  EXPECT_EQ(input->rumble(0xABCD0000), 0u);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"rumble 4 0 0 0", "rumble 4 0 43981 1000"}));
  devices->gamepads[4].rumbles = false;
  EXPECT_EQ(input->rumble(5), ControllerInput::kGeneralFailure);
  EXPECT_EQ(input->lastError(), "library says no");
}

TEST_F(ControllerInputTest, SlotPadTakesOverFromAnOpenDualSense) {
  devices->gamepads[4] = {};
  auto input = create();
  ASSERT_EQ(input->poll().source, 1u);
  devices->slots[0] = {};
  takeCalls();
  const ControllerState state = input->poll();
  EXPECT_EQ(state.source, 0u);
  EXPECT_EQ(state.deviceId, 1u);
  EXPECT_FALSE(input->hasSdlGamepad());
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"rumble 4 0 0 0", "close 4"}));
}

TEST_F(ControllerInputTest, UnpluggedOrUnopenablePadsAreHandled) {
  devices->gamepads[1].opens = false;
  devices->gamepads[2] = {};
  auto input = create();
  EXPECT_EQ(input->poll().deviceId, 2u);
  EXPECT_EQ(input->lastError(), "library says no") << "the failed open is reported and the next pad tried";
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"open 1", "open 2"}));
  devices->gamepads[2].connected = false;
  devices->gamepads[1].opens = true;
  EXPECT_EQ(input->poll().deviceId, 1u);
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"rumble 2 0 0 0", "close 2", "open 1"}));
  devices->listWorks = false;
  devices->gamepads[1].connected = false;
  EXPECT_FALSE(input->poll().connected);
}

TEST_F(ControllerInputTest, ShutdownStopsMotorsClosesThePadAndQuits) {
  devices->gamepads[4] = {};
  auto input = create();
  input->poll();
  takeCalls();
  input.reset();
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"rumble 4 0 0 0", "close 4", "quit"}));
}

}  // namespace
}  // namespace yorl
