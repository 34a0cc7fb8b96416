// Battles as a blind player meets them: the queries R, V, G and E answer without a turn, the move list reorders
// without PP or a turn, a trainer round is spoken one event per page in turn order, describing the foe keeps a pending
// page, and the switch entry opens the party list directly. Builds the fixture Schlafbär the later groups reuse.
#include <cstddef>
#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"

namespace yorl::smoke {

namespace {

constexpr int kRounds = 3;

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every step into "grass_a" meets a wild Zevuduz.
void raiseGrassEncounters(Database& database) { database.maps.at("grass_a").encounterRate = 100; }

// The trainer of "rest" leads with a level-20 copy of the fixture and waits to be talked to. The shipped trainer
// already has a team of other species; the copy goes in front so that both sides of a round are Schlafbär.
void placeRestTrainer(Database& database, const Zevuduz& fixture) {
  Actor& trainer = database.maps.at("rest").actors.at(0);
  Zevuduz copy = fixture;
  copy.level = 20;
  copy.hp = zevuduzStat(database.species.at(copy.species), copy, 0);
  trainer.team.insert(trainer.team.begin(), copy);
  trainer.trainerOptions.automatic = false;
}

struct MoveSlot {
  std::string id;
  int pp = 0;
};

MoveSlot moveAt(const GameParts& game, std::size_t index) {
  if (game.state.party.empty() || game.state.party.front().moves.size() <= index) return {};
  const ZevuduzMove& move = game.state.party.front().moves[index];
  return {move.id, move.pp};
}

int leadHp(const GameParts& game) { return game.state.party.empty() ? -1 : game.state.party.front().hp; }

}  // namespace

bool audioControlsAtTargets(const State& state) {
  return state.volume == 70 && state.mix == AudioMix{90, 90, 90, 62} && state.mixRetained.empty();
}

void audioTargetsCheck(DebugRun& run) {
  run.report.check(audioControlsAtTargets(run.frame.parts().state), "all audio controls reach native settings");
}

void battleQueryChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  Database& database = frame.editableContent();
  const auto waiting = [&game] { return game.outputQueue().waiting(); };
  const auto presented = [&game] { return game.outputQueue().lastText(); };
  const auto spoken = [&frame] { return frame.lastSpokenText(); };
  const auto confirmWithEnter = [&] { confirmPending(waiting, [&frame] { pressKey(frame, keys::kReturn); }); };

  pressKey(frame, keys::kEscape);
  raiseGrassEncounters(database);
  State grass = game.state;
  grass.map = "fork";
  installSmokeState(frame, std::move(grass));
  pressKey(frame, keys::kDown);
  confirmWithEnter();
  report.check(game.battleRunning(), "walking into grass starts a random encounter");

  const int hp = leadHp(game);
  pressKey(frame, letters::kR);
  report.check(holds(presented(), "Dein Dizirud:") && holds(presented(), "Gegner:") && leadHp(game) == hp,
               "R repeats current battle HP without consuming a turn");
  pressKey(frame, letters::kV);
  report.check(holds(presented(), "Dein Dizirud:") && leadHp(game) == hp,
               "native V keeps battle HP query without turn");
  pressKey(frame, letters::kG);
  report.check(holds(presented(), "Prozent") && !holds(presented(), "Dein Dizirud"),
               "G announces only opponent percentage");
  pressKey(frame, letters::kE);
  report.check(holds(spoken(), "Gegner: ") && holds(spoken(), "Kilogramm") && leadHp(game) == hp,
               "E describes enemy appearance without a turn");

  pressKey(frame, keys::kReturn);
  pressKey(frame, keys::kDown);
  const MoveSlot second = moveAt(game, 1);
  pressKey(frame, keys::kUp, KeyOptions{.alt = true});
  const MoveSlot first = moveAt(game, 0);
  report.check(!second.id.empty() && first.id == second.id && first.pp == second.pp && leadHp(game) == hp,
               "Alt Up sorts moves without PP or turn cost");
  pressKey(frame, keys::kRight);
  report.check(!second.id.empty() && moveAt(game, 1).id == second.id, "controller-equivalent Right sorts moves");

  placeRestTrainer(database, fixtureSchlafbaer(database));
  State trainerBattle = oneSchlafbaerState(database);
  trainerBattle.map = "rest";
  // The clearing's area has sunshine at midday, and a lasting weather adds its own page to every round; a fixed
  // morning hour keeps the round the same whenever the run happens.
  trainerBattle.clockMode = 1;
  installSmokeState(frame, std::move(trainerBattle));
  pressKey(frame, letters::kO);
  pressKey(frame, keys::kReturn);
  confirmWithEnter();

  for (int round = 0; round < kRounds; ++round) {
    pressKey(frame, keys::kReturn);
    pressKey(frame, keys::kReturn);
    report.check(spoken() == "Dein Schlafbär setzt Heuler ein. ", "native speech starts round with faster player");
    if (round == 0) {
      const std::string pending = spoken();
      pressKey(frame, letters::kE);
      report.check(waiting() && holds(spoken(), "Gegner: Schlafbär"), "E describes foe during pending battle page");
      pressKey(frame, letters::kN);
      report.check(spoken() == pending, "appearance preserves pending battle page");
    }
    pressKey(frame, keys::kReturn);
    report.check(!holds(spoken(), "setzt "), "result does not announce another attack");
    pressKey(frame, keys::kReturn);
    report.check(spoken() == "Der gegnerische Schlafbär setzt Heuler ein. ", "native speech then announces opponent");
    pressKey(frame, keys::kReturn);
    pressKey(frame, keys::kReturn);
    report.check(!waiting() && !game.menus().current().empty(), "next round waits at battle menu");
  }

  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kReturn);
  report.check(holds(spoken(), "Schlafbär, Level 30") && !holds(spoken(), "Dizirud wählen"),
               "switch opens team directly without duplicate menu");
}

}  // namespace yorl::smoke
