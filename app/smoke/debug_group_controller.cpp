// The controller's save and load gestures and the item shortcut: a lone right-stick press waits for its double-press
// window, a second press inside it saves into the active slot with no menu, the lone press opens the slot chooser
// once the window has passed, the left stick asks where to load from, and J or View uses the assigned repel once per
// press while Y still opens the room's interactions.
#include <cstdint>
#include <string>
#include <vector>

#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/settings/option_flags.h"
#include "io/controller/controller_actions.h"

namespace yorl::smoke {

namespace {

constexpr int kLetterJ = 74;
constexpr const char* kRepel = "repel";
constexpr const char* kRepelShortcut = "shortcut:item:repel";

// A fresh gesture state fed with held buttons at given times; the actions a poll returns are fired as the window's
// controller layer fires them, or dropped when the step says so.
class Pad {
 public:
  explicit Pad(WindowFace& frame) : frame_(frame), state_(defaultControllerButtonState()) {}

  std::vector<std::int32_t> poll(std::uint32_t buttons, std::uint64_t at, bool fire = true) {
    ControllerState input;
    input.connected = true;
    input.buttons = buttons;
    const std::vector<std::int32_t> actions = mapControllerButtons(state_, input, at, false);
    if (fire) {
      for (const std::int32_t action : actions)
        frame_.fire(static_cast<Action>(action), WindowFace::InputSource::Keyboard);
    }
    return actions;
  }
  // Every press tracker back to the values the window starts with.
  void reset() { state_ = defaultControllerButtonState(); }

 private:
  WindowFace& frame_;
  ControllerButtonState state_;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

void controllerSaveChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const auto noMenu = [&game] { return game.menus().current().empty(); };

  // Free play bound to local slot 1: the quick save below writes into the slot the player last saved to.
  game.state.flags.erase(std::string(kQuickSaveFlag));
  installSmokeState(frame, oneSchlafbaerState(frame.database()));
  frame.fire(Action::Save, WindowFace::InputSource::Keyboard);
  chooseSaveSlot(frame, 1);
  confirmPending(frame);

  Pad first(frame);
  first.poll(0, 0);
  first.poll(controller_button::kRightThumb, 100);
  first.poll(0, 180);
  first.poll(0, 380);
  report.check(noMenu(), "controller first right stick waits without opening a save menu");

  first.poll(controller_button::kRightThumb, 420);
  report.check(noMenu() && contains(frame.lastSpokenText(), "gespeichert"),
               "controller timed double right stick saves directly without first menu");

  game.state.flags.insert(std::string(kQuickSaveFlag));
  frame.fire(Action::Save, WindowFace::InputSource::Keyboard);
  report.check(noMenu(), "native configured Save uses active slot");
  game.state.flags.erase(std::string(kQuickSaveFlag));

  Pad second(frame);
  second.poll(controller_button::kRightThumb, 0, false);
  second.poll(0, 80, false);
  second.poll(0, 600);
  report.check(!noMenu() && contains(game.outputQueue().lastText(), "Speichern"), "right stick opens save slots");

  pressKey(frame, keys::kEscape);
  second.reset();
  second.poll(controller_button::kLeftThumb, 0);
  report.check(game.menus().current() == "cloud" && contains(game.outputQueue().lastText(), "Speicherort"),
               "left stick opens load source selection");
  pressKey(frame, keys::kEscape);

  State shortcut = game.state;
  shortcut.map = "home";
  shortcut.inventory[kRepel] = 3;
  shortcut.flags.insert(kRepelShortcut);
  shortcut.repel = 0;
  installSmokeState(frame, std::move(shortcut));
  const auto repelled = [&game](std::int32_t steps, std::int32_t left) {
    return game.state.repel == steps && game.state.bagCount(kRepel) == left;
  };
  pressKey(frame, kLetterJ);
  report.check(repelled(100, 2), "native J uses assigned protection");

  State held = game.state;
  held.repel = 0;
  installSmokeState(frame, std::move(held));
  pressKey(frame, kLetterJ, KeyOptions{.held = true});
  report.check(repelled(0, 2), "native held J does not consume another item");

  second.reset();
  second.poll(controller_button::kBack, 0);
  report.check(repelled(100, 1), "native View uses assigned protection");

  second.reset();
  second.poll(controller_button::kY, 0);
  report.check(!noMenu() && game.state.bagCount(kRepel) == 1, "native Y still opens room interactions");
  pressKey(frame, keys::kEscape);
}

}  // namespace yorl::smoke
