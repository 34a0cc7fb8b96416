// World play through the real keys: a trainer on the next route room stops the player and is fought to the end, the
// day care takes one companion, an egg hatches shiny on the next step, the compact atlas describes, marks and guides,
// and the profile plays the cry without leaving its menu.
#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/tables/world_records.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"

namespace yorl::smoke {

namespace {

bool textHolds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The room whose characters include the day-care keeper; empty when the content has none.
std::string dayCareRoom(const Database& database) {
  for (const auto& [id, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.role == "daycare") return id;
    }
  }
  return {};
}

// An egg one step from hatching whose trainer and personality make it shiny in a state of trainer id 1.
Zevuduz shinyEgg(const Zevuduz& parent) {
  Zevuduz egg = parent;
  egg.species = 7;
  egg.level = 5;
  egg.hp = 0;
  egg.eggSteps = 1;
  egg.iv = {31, 31, 31, 31, 31, 31};
  egg.personality = 1;
  egg.trainerId = 1;
  return egg;
}

}  // namespace

void worldPlayChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const Database& database = frame.database();
  const auto waiting = [&game] { return game.outputQueue().waiting(); };
  const auto spokenHas = [&frame](const std::string& part) { return textHolds(frame.lastSpokenText(), part); };

  // The cry check later uses the Zevuduz as the earlier detail checks left it, before the trainer's move is added.
  const State cryState = oneSchlafbaerState(database);
  // Tackle goes first: the fight below only ever confirms the first move, and growl alone could never end it.
  Zevuduz schlafbaer = fixtureSchlafbaer(database);
  schlafbaer.moves.insert(schlafbaer.moves.begin(), ZevuduzMove{"tackle", 35, 0, {}});

  for (int press = 0; press < 3; ++press) pressKey(frame, keys::kEscape);
  State route;
  route.map = "klang_reise13";
  route.flags.insert("starter");
  route.party = {schlafbaer};
  installSmokeState(frame, route);
  pressKey(frame, keys::kDown);
  report.check(game.state.map == "klang_reise14" && waiting(), "native Finn approach waits for trainer dialogue");
  for (int press = 0; press < 20 && waiting(); ++press) pressKey(frame, keys::kReturn);
  report.check(game.state.map == "klang_reise14" && game.battleRunning(), "native approach triggers Wegwache Finn");
  for (int round = 0; round < 100 && game.battleRunning(); ++round) {
    if (round % 7 == 0) pressKey(frame, letters::kR);
    pressKey(frame, keys::kReturn);
  }
  report.check(!game.battleRunning(), "native Finn fight completes without crash");
  for (const int key : {letters::kO, keys::kEscape, letters::kT, keys::kEscape, letters::kE}) pressKey(frame, key);
  report.check(!textHolds(frame.transcript(), "Aktion nicht möglich"),
               "native Finn exploration and menus report no errors");

  State dayCare;
  dayCare.map = dayCareRoom(database);
  dayCare.party = {schlafbaer, schlafbaer};
  installSmokeState(frame, dayCare);
  pressKey(frame, letters::kO);
  pressKey(frame, keys::kSpace);
  report.check(!game.menus().current().empty() && spokenHas("Pension"), "native daycare menu via Space");
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  report.check(game.state.daycare.size() == 1 && game.state.party.size() == 1, "native daycare deposits a companion");

  State hatching = game.state;
  hatching.trainerId = 1;
  hatching.hatchSteps = 254;
  hatching.party.push_back(shinyEgg(schlafbaer));
  installSmokeState(frame, hatching);
  // The step that hatches the egg leaves the day-care room by its one exit, to the east.
  pressKey(frame, keys::kRight);
  report.check(waiting() && !game.state.party.empty() && game.state.party.back().eggSteps == 0 && !game.battleRunning(),
               "native hatching waits and prevents simultaneous encounter");
  for (int press = 0; press < 10 && waiting(); ++press) pressKey(frame, keys::kSpace);
  for (const int key : {letters::kT, keys::kDown, keys::kSpace, keys::kSpace, keys::kSpace}) pressKey(frame, key);
  report.check(spokenHas("(schillernd)"), "native shiny appearance is spoken");

  State atlas;
  atlas.map = "lab";
  atlas.party = {schlafbaer};
  installSmokeState(frame, atlas);
  pressKey(frame, letters::kK);
  report.check(!game.menus().current().empty() && spokenHas("Ziele in der Nähe"), "native K opens compact atlas");
  report.check(focusRowByLabel(frame, "Städte und Liga", true), "native atlas cities reachable");
  pressKey(frame, letters::kE);
  report.check(spokenHas("Zu Fuß") && game.state.map == "lab", "native atlas E describes route without travel");
  pressKey(frame, keys::kSpace);
  report.check(game.feature<WorldOperations>().navigationTarget().empty() && spokenHas("Als Ziel markieren"),
               "native atlas offers explicit mark action");
  pressKey(frame, keys::kSpace);
  report.check(!game.feature<WorldOperations>().navigationTarget().empty() && game.menus().current().empty(),
               "native Space selects atlas destination");
  pressKey(frame, letters::kV);
  report.check(game.outputQueue().lastText() == "1 links." && game.state.map == "lab",
               "native V guides without moving");
  for (const int key : {letters::kM, keys::kDown, keys::kDown, keys::kDown, keys::kSpace}) pressKey(frame, key);
  report.check(!game.menus().current().empty() && spokenHas("Ziele in der Nähe"),
               "controller-equivalent menu opens atlas");
  report.check(focusRowByLabel(frame, "Zielmarkierung entfernen", true), "native atlas clear action reachable");
  report.check(game.feature<WorldOperations>().navigationTarget().empty(), "native menu stops guidance");

  pressKey(frame, keys::kEscape);
  installSmokeState(frame, cryState);
  pressKey(frame, letters::kT);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  report.check(focusRowByLabel(frame, "Ruf anhören", true), "native profile exposes cry playback");
  report.check(!game.menus().current().empty() && !waiting(), "native cry preserves profile menu");
}

}  // namespace yorl::smoke
