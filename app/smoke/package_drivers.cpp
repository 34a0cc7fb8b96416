// Talking to package characters through the room list and reading their packages' records of the player.
#include "app/smoke/package_drivers.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "game/script/personal_state.h"
#include "script/packages/package_registry.h"

namespace yorl::smoke {

namespace {

// Holds conversations by key presses and reads package records straight from the game state. Both
// record readers use one lookup, which keeps a package without a declared record apart from a
// player without a readable one. The herding reader folds the two cases into -1, while the board
// reader throws a different error for each.
constexpr int kWaitingPresses = 20;

// Sets declared on both ways out, because an empty result alone does not tell the caller which of
// the two was missing.
std::optional<PersonalScriptState> playerRecord(WindowFace& frame, const char* package, bool& declared) {
  GameParts& game = frame.parts();
  const scriptPackages::PersonalStateDeclaration* declaration =
      game.feature<ScriptPackages>().packageRegistry().findPersonalState(package);
  declared = declaration != nullptr;
  if (!declared) return std::nullopt;
  return tryPersonalScriptState(game.state, *declaration);
}

}  // namespace

void talkToCharacter(WindowFace& frame, SmokeReport& report, const std::string& characterId) {
  GameParts& game = frame.parts();
  const Map& room = frame.database().maps.at(game.state.map);
  const Actor* character = nullptr;
  const std::vector<const Actor*> here = game.feature<WorldActors>().actorsHere();
  for (const Actor* actor : here) {
    if (actor->id == characterId) character = actor;
  }
  if (character == nullptr) {
    report.check(false, "native scenario NPC exists");
    return;
  }
  // Rendered with the game's own localization, since it is searched for in the text the window
  // speaks.
  const std::string name = character->name.render(game.localization);
  pressKey(frame, letters::kO);
  // One press for each possible row: 3 characters and 2 objects allow 5 presses of Down. The text
  // is looked at before each press, so a character on the first row needs none.
  const std::size_t rows = here.size() + room.objects.size();
  for (std::size_t press = 0; press < rows; ++press) {
    if (frame.lastSpokenText().find(name) != std::string::npos) break;
    pressKey(frame, keys::kDown);
  }
  pressKey(frame, keys::kSpace);
  // The queue is asked before each press, so no further Space is sent once nothing waits; an extra
  // one could choose from a menu the talk has opened.
  for (int press = 0; press < kWaitingPresses && game.outputQueue().waiting(); ++press) pressKey(frame, keys::kSpace);
}

std::int64_t herdingPhase(WindowFace& frame) {
  bool declared = false;
  const std::optional<PersonalScriptState> record = playerRecord(frame, "schilfling_herding", declared);
  if (!record) return -1;
  return std::get<std::int64_t>(record->values.at("phase"));
}

AuthoredBoard ticTacToeBoard(WindowFace& frame) {
  bool declared = false;
  const std::optional<PersonalScriptState> record = playerRecord(frame, "tic_tac_toe", declared);
  // Tested before the record, because an undeclared package leaves the record empty too and would
  // otherwise be reported as an invalid state.
  if (!declared) throw std::runtime_error("Missing authored board policy");
  if (!record) throw std::runtime_error("Invalid authored board state");
  return record->values;
}

}  // namespace yorl::smoke
