// The evolution sequence: what is spoken and played when a party member evolves, and the level evolution that waits
// for the player's answer.
#include "game/moves/evolution.h"

#include <string>

#include "content/evolution_check.h"
#include "core/sound_keys.h"
#include "game/base/feature_groups.h"
#include "game/base/feature_links.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"

namespace yorl {

namespace {

std::string shownName(const Toolbox& tools, const Zevuduz& zevuduz) {
  return localizedZevuduzName(tools.localization, zevuduz, true);
}

void presentBeginning(const Toolbox& tools, const Zevuduz& evolving) {
  tools.present(
      tools.localize("evolution.begin", "What? {zevuduz} is evolving!", {{"zevuduz", shownName(tools, evolving)}}),
      AudioEvent::Evolution, true);
}

// A level evolution waits for the player's answer, so its beginning names the keys that answer it.
void presentQuestion(const Toolbox& tools, const Zevuduz& evolving) {
  tools.present(tools.localize("evolution.begin_question",
                               "What? {zevuduz} is evolving! Press Enter to let it evolve or Escape to stop it.",
                               {{"zevuduz", shownName(tools, evolving)}}),
                AudioEvent::Evolution, true);
}

// The player's answer to a level evolution. The evolved copy was computed when the question was asked; it replaces
// the slot only while the slot still holds that same Zevuduz unchanged in species, so no other one is overwritten.
void answerLevelEvolution(const Toolbox& tools, const Links& links, std::uint64_t slot, const Zevuduz& asked,
                          const Zevuduz& evolved, bool confirmed) {
  Zevuduz& member = tools.state.party.at(slot);
  const bool same = member.instanceId == asked.instanceId && member.species == asked.species &&
                    member.personality == asked.personality;
  if (same && !confirmed) {
    tools.present(tools.localize("evolution.stopped", "Huh? {zevuduz} stopped evolving!",
                                 {{"zevuduz", shownName(tools, member)}}),
                  AudioEvent::MenuCancel, true);
  } else if (same) {
    const Zevuduz before = member;
    member = evolved;
    tools.state.caught.insert(member.species);
    evolutionResult(tools, before, member);
  }
  links.get<BattleOperations>().processPendingLearning();
}

}  // namespace

bool evolvesByLevel(const Toolbox& tools, Zevuduz& record) {
  return findEvolution(tools.database, record, "level", "", tools.clock.hour(), tools.state.map, tools.state.party);
}

void beginEvolution(const Toolbox& tools, const Zevuduz& before, const Zevuduz& after) {
  presentBeginning(tools, before);
  evolutionResult(tools, before, after);
}

void evolutionResult(const Toolbox& tools, const Zevuduz& before, const Zevuduz& after) {
  OutputQueue& outputs = tools.outputs;
  const std::string species = localizedSpeciesName(tools.localization, after.species);
  tools.present(tools.localize("evolution.complete", "Congratulations! {zevuduz} evolved into {species}!",
                               {{"zevuduz", shownName(tools, before)}, {"species", species}}),
                AudioEvent::MenuMove, false);
  outputs.last().sounds = {std::string(sound_keys::kJingleEvolutionSuccess)};
  tools.present(tools.localize("evolution.cry", "{species} lets out its new cry.", {{"species", species}}),
                AudioEvent::MenuMove, false);
  outputs.last().sounds = {cryCueKeyFor(after.species, isShiny(after))};
  // While a step waits, the texts above are narrated one per confirm.
  tools.queueStep([] {});
}

void offerLevelEvolution(const Toolbox& tools, const Links& links, std::uint64_t slot) {
  tools.queueStep([tools, links, slot] {
    const Zevuduz asked = tools.state.party.at(slot);
    Zevuduz evolved = asked;
    // The situation may have changed since the offer was posted; then the evolution is dropped without a word.
    if (!evolvesByLevel(tools, evolved)) {
      links.get<BattleOperations>().processPendingLearning();
      return;
    }
    presentQuestion(tools, asked);
    tools.outputs.answerWaitingWith([tools, links, slot, asked, evolved](bool confirmed) {
      answerLevelEvolution(tools, links, slot, asked, evolved, confirmed);
    });
  });
}

}  // namespace yorl
