// Town and home scenes by keys only: the acoustician's cry quiz with its text alternative and a free way out, the
// journal's memory album, the family rooms with the mother's scene that remembers without giving anything, and the
// gift caretaker who tells the story first and gives the companion only on an explicit yes.
#include <set>
#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "content/database.h"
#include "content/tables/world_records.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/game_parts.h"

namespace yorl::smoke {

namespace {

// Serves twice: as the identifier looked up in the content's rooms and as the tail of the flag
// that marks the gift as given, so both follow a change made here.
constexpr const char* kCaretaker = "ent_caretaker_1";

// Whether the presented text names one of the party's species as the quiz's text alternative does. A species the
// content lacks ends the run: the party was put together by this group.
bool namesPartySpecies(GameParts& game, const Database& database, const std::string& presented) {
  for (const Zevuduz& member : game.state.party) {
    database.species.at(member.species);
    const std::string name = localizedSpeciesName(game.localization, member.species);
    // The whole sentence must match, full stop included. Any member counts, because the group does
    // not know which cry the quiz has picked.
    if (presented == "Dieser Ruf gehört zu " + name + ".") return true;
  }
  return false;
}

// The room whose characters hold the actor, the last of the rooms in identifier order; with its rendered name.
struct ActorPlace {
  // Stays "home" with an empty name when no room holds the actor.
  std::string room = "home";
  std::string name;
};
ActorPlace actorPlace(const Database& database, const GameParts& game, const std::string& actorId) {
  ActorPlace place;
  for (const auto& [id, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      if (actor.id != actorId) continue;
      place.room = id;
      // Rendered in the game's current language, since the result is later matched against a row
      // label.
      place.name = actor.name.render(game.localization);
    }
  }
  return place;
}

void pressInTurn(WindowFace& frame, std::initializer_list<int> keyCodes) {
  for (const int code : keyCodes) pressKey(frame, code);
}

}  // namespace

// Three states are installed, each built from the same one-member state, so nothing a scene
// changes reaches the next installation. The journal step installs none and continues on the quiz
// state. Within a scene every step relies on the menu or room the keys before it have left.
void townAndHomeChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const Database& database = frame.database();
  const State schlafbaer = oneSchlafbaerState(database);
  // Reads the queue anew at each call, so it has to be called before a further key replaces the
  // text under test.
  const auto presented = [&game] { return game.outputQueue().lastText(); };

  State quiz = schlafbaer;
  quiz.map = "public_morgenau_5";
  Zevuduz second = fixtureSchlafbaer(database);
  second.species = 7;
  // Computed after the species is set: the hit points copied from the fixture belong to its former
  // species.
  second.hp = zevuduzStat(database.species.at(second.species), second, 0);
  quiz.party.push_back(second);
  installSmokeState(frame, quiz);
  pressKey(frame, letters::kO);
  report.check(focusRowByLabel(frame, "Akustiker Benedikt", true), "native quiz teacher is reachable");
  confirmPending(frame);
  report.check(!game.menus().current().empty() && presented().starts_with("Drei Rufe zuordnen"),
               "native quiz introduction leads to spoken menu");
  // The result is dropped here; a row that cannot be reached shows up in the next check on the
  // presented text.
  focusRowByLabel(frame, "Drei Rufe zuordnen", true);
  confirmPending(frame);
  report.check(presented().starts_with("Ruf wiederholen"), "native quiz plays a team cry then waits for choice");
  focusRowByLabel(frame, "Textliche Zuordnung lesen", true);
  report.check(namesPartySpecies(game, database, presented()), "native quiz exposes equal text alternative");
  confirmPending(frame);
  pressInTurn(frame, {keys::kEscape, keys::kEscape, keys::kEscape});
  report.check(game.menus().current().empty() && game.state.party.size() == 2 && game.state.money == quiz.money,
               "native quiz Escape leaves team and money unchanged");

  // Chosen through a direct call instead of a key, hence the refresh by hand before the rows are
  // searched.
  game.startScreen().chooseMainMenuByLabel("Tagebuch");
  frame.refresh();
  report.check(focusRowByLabel(frame, "Erinnerungsalbum", true), "native journal exposes memory album");
  pressInTurn(frame, {keys::kEscape, keys::kEscape});

  const State family = schlafbaer;
  installSmokeState(frame, family);
  pressKey(frame, keys::kRight);
  report.check(game.state.map == "home_kitchen", "native home connects to family kitchen");
  pressKey(frame, letters::kO);
  report.check(focusRowByLabel(frame, "Mama Irmgard", true), "native mother has her own conversation");
  confirmPending(frame);
  // Copied once the conversation is open, so flags set by starting it do not count and the
  // comparison covers the E key alone.
  const std::set<std::string> flags = game.state.flags;
  pressKey(frame, letters::kE);
  report.check(game.state.flags == flags, "native family scene description changes no state");
  focusRowByLabel(frame, "Über Dizirud sprechen", true);
  confirmPending(frame);
  report.check(game.state.flags.contains("pastime:home_family_mama") && game.state.inventory == family.inventory &&
                   game.state.money == family.money,
               "native family scene records memory without resources");
  pressInTurn(frame, {keys::kEscape, keys::kUp});
  report.check(game.state.map == "home_siblings_room", "native siblings room connects through kitchen");
  // Takes back the earlier Up and Right, then goes one step further down. Only the last room is
  // checked, so a blocked exit on the way appears as a wrong final room.
  pressInTurn(frame, {keys::kDown, keys::kLeft, keys::kDown});
  report.check(game.state.map == "morgenau", "native family rooms preserve free return to Morgenau");

  const ActorPlace caretaker = actorPlace(database, game, kCaretaker);
  State gift = schlafbaer;
  gift.map = caretaker.room;
  // Both ends are included, so species 1, the one adopted below, already counts as caught. The
  // checks therefore look at the party and the gift flag.
  for (int species = 1; species <= 251; ++species) gift.caught.insert(species);
  installSmokeState(frame, gift);
  pressKey(frame, letters::kO);
  report.check(focusRowByLabel(frame, caretaker.name, true), "native gift caretaker is reachable");
  report.check(game.outputQueue().waiting() && game.state.party.size() == 1,
               "native gift history precedes any adoption");
  confirmPending(frame);
  focusRowByLabel(frame, "Dizirud aufnehmen", true);
  pressKey(frame, keys::kEscape);
  const std::string giftFlag = std::string("gift:") + kCaretaker;
  report.check(game.state.party.size() == 1 && !game.state.flags.contains(giftFlag),
               "native adoption cancellation preserves gift");
  // Chosen again without a new conversation: cancelling must have led back to a menu that still
  // offers this row.
  focusRowByLabel(frame, "Dizirud aufnehmen", true);
  focusRowByLabel(frame, "Ja, Dizirud aufnehmen", true);
  confirmPending(frame);
  // The party started with one member, so the companion has to stand at index 1, and a size of 2
  // rules out a second grant.
  report.check(game.state.party.size() == 2 && game.state.party[1].species == 1 && game.state.flags.contains(giftFlag),
               "native explicit adoption grants exactly one companion");
}

}  // namespace yorl::smoke
