// The shoulder buttons of a controller, fed as samples with chosen times the way the stopped tick would feed them:
// a single press opens the ordinary menu at once, a quick second press the multiplayer view, a repeated pair closes
// back to walking, and a key between the two presses breaks the pair. The left pair's player list asks the fixture's
// room for the directory, whose late answer must not open the view again.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/smoke/chat_fixture.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "io/controller/controller_actions.h"
#include "io/controller/controller_input.h"
#include "online/multiplayer_session.h"
#include "online/room_protocol.h"

namespace yorl::smoke {

namespace {

enum class Sample { released, pressed };

struct BumperStep {
  std::uint64_t offset;
  Sample sample;
  // A keyboard action fired after the sample; none when empty.
  std::optional<Action> key;
  // The check written after the sample (and the key); none when null.
  const char* check;
};

// The pair rule: a second press counts from 30 ms after the release and 80 ms after the first press, up to 600 ms
// after it; the presses at +1010 and +1920 follow completed pairs and so start new ones.
constexpr const char* kSingle = "native bumper single opens ordinary menu immediately";
constexpr const char* kPair = "native bumper second press opens multiplayer view through frame dispatcher";
constexpr const char* kRepeatedPair = "native repeated bumper pair closes to gameplay";
constexpr const char* kInterrupted = "native keyboard input interrupts pending controller pair";

const std::vector<BumperStep>& bumperSteps() {
  static const std::vector<BumperStep> steps = {
      {0, Sample::released, std::nullopt, nullptr},       {100, Sample::pressed, std::nullopt, kSingle},
      {160, Sample::released, std::nullopt, nullptr},     {250, Sample::pressed, std::nullopt, kPair},
      {310, Sample::released, std::nullopt, nullptr},     {1010, Sample::pressed, std::nullopt, nullptr},
      {1070, Sample::released, std::nullopt, nullptr},    {1160, Sample::pressed, std::nullopt, kRepeatedPair},
      {1220, Sample::released, std::nullopt, nullptr},    {1920, Sample::pressed, std::nullopt, nullptr},
      {1980, Sample::released, Action::KeyDown, nullptr}, {2070, Sample::pressed, std::nullopt, kInterrupted},
      {2130, Sample::released, Action::Back, nullptr},
  };
  return steps;
}

}  // namespace

void bumperPairChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  MultiplayerSession& session = multiplayerSession(frame);
  const auto menuOpen = [&game] { return !game.menus().current().empty(); };

  struct Bumper {
    std::uint32_t mask;
    std::uint64_t base;
  };
  for (const Bumper bumper :
       {Bumper{controller_button::kLeftShoulder, 10000}, Bumper{controller_button::kRightShoulder, 12830}}) {
    frame.controller().resetPresses();
    for (const BumperStep& step : bumperSteps()) {
      ControllerState sample;
      if (step.sample == Sample::pressed) sample.buttons = bumper.mask;
      for (const std::int32_t action :
           mapControllerButtons(frame.controller().buttons, sample, bumper.base + step.offset, false)) {
        ++frame.controller().inputs;
        frame.fire(static_cast<Action>(action), WindowFace::InputSource::Controller);
      }
      if (step.key) frame.fire(*step.key, WindowFace::InputSource::Keyboard);
      if (step.check == kSingle) report.check(menuOpen() && !session.isOpen(), kSingle);
      if (step.check == kPair) report.check(session.isOpen(), kPair);
      if (step.check == kRepeatedPair) report.check(!session.isOpen() && !menuOpen(), kRepeatedPair);
      if (step.check == kInterrupted) report.check(!session.isOpen(), kInterrupted);
    }
  }

  ChatFixture& chat = *run.chat;
  // The request crosses the room connection: a loaded machine may bring it only after the fixture's quiet time.
  const std::vector<std::string> sent = chat.room.take([](const std::vector<std::string>& taken) {
    return std::any_of(taken.begin(), taken.end(),
                       [](const std::string& text) { return roomMessageType(text) == "players"; });
  });
  report.check(!sent.empty(), "native player-list shortcut requests directory");
  for (const std::string& text : sent) {
    const bool directory = roomMessageType(text) == "players";
    report.check(directory, "native bumper fixture drains only its directory request");
    if (!directory) continue;
    nlohmann::json answer = nlohmann::json::parse(text);
    answer["players"] = nlohmann::json::array();
    chat.room.send(answer.dump());
  }
  // The answer arrives over the connection in its own time (late on a loaded machine): the window is polled until its
  // session has taken it, bounded by the run's settle limit; then what the client sent meanwhile is drained.
  const bool answered = settleUntil([&session] { return session.room().playersRequest.empty(); },
                                    [&frame] { pollRooms(frame); }, settleLimit(), systemWaitClock());
  chat.room.take();
  frame.refresh();
  report.check(answered && !session.isOpen(), "late directory response does not reopen closed shortcut");
}

}  // namespace yorl::smoke
