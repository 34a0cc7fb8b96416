// Escape and the B button in a wild battle, the end of a won battle, the live check of the screen reader's speech path
// and the scan of everything said in the run: Escape leaves the attack submenu without fleeing, also held; Escape or B
// at the root flees at once and the next key walks; after a win the experience waits and the closing notice does not.
#include <cstdint>
#include <string>
#include <vector>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/smoke/transcript_scan.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "core/scope_restore.h"
#include "game/base/menu_stack.h"
#include "game/base/mersenne_random.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/script_links.h"
#include "io/controller/controller_actions.h"
#include "io/speech/speech_output.h"

namespace yorl::smoke {

namespace {

constexpr const char* kHome = "home";
constexpr std::int32_t kFoeSpecies = 19;
constexpr std::int32_t kFoeLevel = 3;
constexpr std::int32_t kBattlerSpecies = 150;
constexpr int kBattleConfirmPresses = 50;
constexpr int kVictoryPresses = 60;
// The battle's draws come from a generator of its own, so the group plays the same battle on every run.
constexpr std::uint32_t kBattleSeed = 27;

// Species 150 at level 50 with exactly that level's experience, full hit points, one "swift" with 20 PP and a
// "smoke_ball" that makes every flight succeed.
Zevuduz battleZevuduz(const Database& database) {
  Zevuduz zevuduz;
  zevuduz.species = kBattlerSpecies;
  zevuduz.level = 50;
  const Species& species = database.species.at(zevuduz.species);
  zevuduz.experience = experienceForLevel(species, zevuduz.level);
  zevuduz.moves = {ZevuduzMove{"swift", 20, 0, {}}};
  zevuduz.heldItem = "smoke_ball";
  zevuduz.hp = zevuduzStat(species, zevuduz, 0);
  return zevuduz;
}

// A fresh state in "home" with the Zevuduz alone, then the special wild battle against species 19 at level 3, its
// waiting texts confirmed.
void startSmokeWildBattle(WindowFace& frame, const Zevuduz& zevuduz) {
  State state;
  state.map = kHome;
  state.party = {zevuduz};
  installSmokeState(frame, std::move(state));
  GameParts& game = frame.parts();
  game.feature<SpecialWildBattles>().startSpecialWildBattle(kFoeSpecies, kFoeLevel, "", "");
  frame.refresh();
  for (int press = 0; press < kBattleConfirmPresses && game.outputQueue().waiting(); ++press) {
    pressKey(frame, keys::kSpace);
  }
}

std::vector<std::int32_t> pollPad(ControllerButtonState& pad, std::uint32_t buttons, std::uint64_t at) {
  ControllerState input;
  input.connected = true;
  input.buttons = buttons;
  return mapControllerButtons(pad, input, at, false);
}

// Seats the group's own generator in the game's random source and gives the previous one back at the end.
class SeatedRandom {
 public:
  SeatedRandom(RandomSeat& seat, std::uint32_t seed) : seat_(seat), saved_(seat.get()), random_(seed) {
    seat_ = &random_;
  }
  ~SeatedRandom() { seat_ = saved_; }
  SeatedRandom(const SeatedRandom&) = delete;
  SeatedRandom& operator=(const SeatedRandom&) = delete;

 private:
  RandomSeat& seat_;
  Random* saved_;
  MersenneRandom random_;
};

void battleChecks(WindowFace& frame, SmokeReport& report, Database& content) {
  GameParts& game = frame.parts();
  const SeatedRandom seated(game.random, kBattleSeed);
  // The foe knows only "growl", and "home" holds nobody and nothing the first step could meet.
  const ScopeRestore<Map> home(content.maps.at(kHome));
  const ScopeRestore<std::vector<LevelUpMove>> foeMoves(content.species.at(kFoeSpecies).levelUpMoves);
  content.maps.at(kHome).actors.clear();
  content.maps.at(kHome).objects.clear();
  content.species.at(kFoeSpecies).levelUpMoves = {LevelUpMove{1, "growl"}};
  const std::string downRoom = content.maps.at(kHome).exits[kSouth];
  const Zevuduz battler = battleZevuduz(content);
  const auto waiting = [&game] { return game.outputQueue().waiting(); };
  const auto menuOpen = [&game] { return !game.menus().current().empty(); };

  startSmokeWildBattle(frame, battler);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kEscape);
  report.check(game.battleRunning() && !waiting() && frame.lastSpokenText().find("Attacke.") != std::string::npos,
               "native Escape returns attack submenu without fleeing");

  pressKey(frame, keys::kEscape, KeyOptions{.held = true});
  report.check(game.battleRunning() && menuOpen(), "native held Escape cannot cascade from submenu into fleeing");

  pressKey(frame, keys::kEscape);
  // Fled, the player hears where they stand again.
  report.check(!game.battleRunning() && !waiting() && !menuOpen() &&
                   frame.lastSpokenText() == "Du bist entkommen. " + game.currentRoomName() + ".",
               "native Escape at wild battle root flees without extra confirmation");

  pressKey(frame, keys::kDown);
  report.check(game.state.map == downRoom, "native immediate movement after escape");

  startSmokeWildBattle(frame, battler);
  ControllerButtonState pad = defaultControllerButtonState();
  for (const std::int32_t action : pollPad(pad, controller_button::kB, 0)) {
    frame.fire(static_cast<Action>(action), WindowFace::InputSource::Keyboard);
  }
  report.check(!game.battleRunning() && !waiting(), "native pad B invokes same escape action");
  report.check(pollPad(pad, controller_button::kB, 1000).empty(), "native held B emits no second escape");

  startSmokeWildBattle(frame, battler);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  bool experienceWaited = false;
  bool closingReleased = false;
  for (int presses = 0;;) {
    const std::string spoken = frame.lastSpokenText();
    if (spoken.find("Erfahrungspunkte") != std::string::npos) experienceWaited = waiting();
    // The game says the place after every battle, in the same breath as the closing notice.
    if (spoken.starts_with("Der Kampf ist vorbei.")) closingReleased = !waiting();
    if (!waiting() || presses >= kVictoryPresses) break;
    pressKey(frame, keys::kSpace);
    ++presses;
  }
  report.check(experienceWaited && closingReleased && !game.battleRunning() && game.isSafePoint(),
               "native win keeps XP confirmation and releases final notification");

  pressKey(frame, keys::kDown);
  report.check(game.state.map == downRoom, "native immediate movement after victory");
}

// Speaks one German text through the screen reader's path when it answers; the diagnosis line follows either way.
void liveScreenReaderChecks(WindowFace& frame, SmokeReport& report) {
  SpeechOutput& speech = frame.speech();
  if (speech.primaryReaderAvailable()) {
    const bool spoken = speech.speak({SpeechItem{"NVDA-Sprachausgabe gepr\xC3\xBC"
                                                 "ft.",
                                                 frame.parts().localization.language()}},
                                     true, "");
    report.check(spoken, "live NVDA accepts Unicode speech");
    report.check(frame.menuBar().speechDiagnostics().find("Letzte erfolgreiche Ausgabe: NVDA") != std::string::npos,
                 "live NVDA remains preferred");
  } else {
    report.line("SKIP live NVDA: API unreachable");
  }
  report.line(frame.menuBar().speechDiagnostics());
}

}  // namespace

void wildBattleChecks(DebugRun& run) {
  battleChecks(run.frame, run.report, run.frame.editableContent());
  liveScreenReaderChecks(run.frame, run.report);
  const bool announced =
      announcesPosition(run.frame.transcript()) || (run.transcriptScan != nullptr && run.transcriptScan->announced);
  run.report.check(!announced, "no overworld coordinates or facing announcements");
}

}  // namespace yorl::smoke
