// The evolution sequence: what is spoken and played when a party member evolves, and the level evolution that waits
// for the player's answer.
#include "game/moves/evolution.h"

#include <string>

#include "content/evolution_check.h"
#include "game/feature_groups.h"
#include "game/game.h"
#include "game/neighbour_rules.h"
#include "game/terms.h"

namespace yorl {

namespace {

std::string shownName(const Game& game, const Zevuduz& zevuduz) {
  return localizedZevuduzName(game.localization, zevuduz, true);
}

void presentBeginning(Game& game, const Zevuduz& evolving) {
  game.present(
      game.localize("evolution.begin", "What? {zevuduz} is evolving!", {{"zevuduz", shownName(game, evolving)}}),
      AudioEvent::Evolution, true);
}

// The player's answer to a level evolution. The evolved copy was computed when the question was asked; it replaces
// the slot only while the slot still holds that same Zevuduz unchanged in species, so no other one is overwritten.
void answerLevelEvolution(Game& game, std::uint64_t slot, const Zevuduz& asked, const Zevuduz& evolved,
                          bool confirmed) {
  Zevuduz& member = game.state.party.at(slot);
  const bool same = member.instanceId == asked.instanceId && member.species == asked.species &&
                    member.personality == asked.personality;
  if (same && !confirmed) {
    game.present(
        game.localize("evolution.stopped", "Huh? {zevuduz} stopped evolving!", {{"zevuduz", shownName(game, member)}}),
        AudioEvent::MenuCancel, true);
  } else if (same) {
    const Zevuduz before = member;
    member = evolved;
    game.state.caught.insert(member.species);
    evolutionResult(game, before, member);
  }
  game.battleFlow().processPendingLearning();
}

}  // namespace

bool evolvesByLevel(Game& game, Zevuduz& record) {
  return findEvolution(*game.database, record, "level", "", game.currentHour(), game.state.map, game.state.party);
}

void beginEvolution(Game& game, const Zevuduz& before, const Zevuduz& after) {
  presentBeginning(game, before);
  evolutionResult(game, before, after);
}

void evolutionResult(Game& game, const Zevuduz& before, const Zevuduz& after) {
  OutputQueue& outputs = game.outputQueue();
  const std::string species = localizedSpeciesName(game.localization, after.species);
  game.present(game.localize("evolution.complete", "Congratulations! {zevuduz} evolved into {species}!",
                             {{"zevuduz", shownName(game, before)}, {"species", species}}),
               AudioEvent::MenuMove, false);
  outputs.outputs.back().sounds = {"music.evolution_success"};
  game.present(game.localize("evolution.cry", "{species} lets out its new cry.", {{"species", species}}),
               AudioEvent::MenuMove, false);
  outputs.outputs.back().sounds = {cryCueKeyFor(after.species, isShiny(after))};
  // While a step waits, the texts above are narrated one per confirm.
  game.queueStep([] {});
}

void offerLevelEvolution(Game& game, std::uint64_t slot) {
  game.queueStep([&game, slot] {
    const Zevuduz asked = game.state.party.at(slot);
    Zevuduz evolved = asked;
    // The situation may have changed since the offer was posted; then the evolution is dropped without a word.
    if (!evolvesByLevel(game, evolved)) {
      game.battleFlow().processPendingLearning();
      return;
    }
    presentBeginning(game, asked);
    game.outputQueue().waitingContinuation = [&game, slot, asked, evolved](bool confirmed) {
      answerLevelEvolution(game, slot, asked, evolved, confirmed);
    };
  });
}

}  // namespace yorl
