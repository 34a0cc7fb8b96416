// The context values of an excavation character and the cue after a request.
#include "game/exploration/excavation_context.h"

#include <stdexcept>
#include <string>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/feature_links.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/script_links.h"

namespace yorl {

// The host's values and the view step are set in every case. The site's values are there only when
// "available" is true, so a script has to test that first.
ScriptContext excavationContext(const Toolbox& tools, const Links& links, const Actor& actor, std::int64_t viewStep) {
  const Localization& language = tools.localization;
  ScriptContext context;
  context["hostId"] = actor.id;
  context["host"] = actor.name.render(language);
  context["hostDialogue"] = actor.dialogue.render(language);
  context["viewStep"] = viewStep;
  const auto site = tools.database.excavations.find(actor.id);
  // The order matters: the site may be dereferenced only after the lookup has succeeded.
  const bool available = site != tools.database.excavations.end() && excavationSiteValid(site->second) &&
                         links.get<ScriptPackages>().excavationActorSite(actor);
  context["available"] = available;
  if (!available) return context;
  const ExcavationSummary summary = excavationProgress(tools.state, actor.id, site->second);
  context["status"] = summary.status;
  context["width"] = std::int64_t{summary.width};
  context["height"] = std::int64_t{summary.height};
  context["stability"] = std::int64_t{summary.stability};
  context["maximum"] = std::int64_t{summary.maximum};
  context["practice"] = summary.practice;
  context["repeatable"] = summary.repeatable;
  context["totalParts"] = std::int64_t{summary.totalParts};
  context["exposedParts"] = std::int64_t{summary.exposedParts};
  context["remainingParts"] = std::int64_t{summary.remainingParts};
  context["cellCount"] = static_cast<std::int64_t>(summary.cells.size());
  context["find"] = localizeKey(checkWorldTextContext("world.excavations." + actor.id + ".find_name"), language);
  // A practice site has no reward item, so there is no name to look up and the text stays empty.
  context["item"] = summary.practice ? std::string() : localizedItemName(language, site->second.rewardItem);
  for (const ExcavationCell& cell : summary.cells) {
    // Script keys count from 1 while cell indexes count from 0: cell 0 gives "layers1" and
    // "detail1". The keys run up to "cellCount".
    const std::string number = std::to_string(cell.index + 1);
    context["layers" + number] = std::int64_t{cell.layers};
    context["detail" + number] = cell.kind;
  }
  return context;
}

// Uses the same numbering from 1 as the layer and detail keys. Cells that did not change get no
// key at all rather than false.
void markChangedCells(ScriptContext& context, const std::vector<ExcavationCell>& changed) {
  for (const ExcavationCell& cell : changed) context["changed" + std::to_string(cell.index + 1)] = true;
}

// A collection has its own sound whatever the caller asked for. The rock sound needs both the
// chisel and a stroke that changed the site, so brush strokes, restarts and refused strokes keep
// the caller's cue.
AudioEvent excavationCue(const ExcavationStepRequest& request, ExcavationOutcome outcome, AudioEvent callerCue) {
  if (outcome == ExcavationOutcome::collected) return AudioEvent::ItemPickup;
  const bool chiselDig = request.action == kExcavationDig && request.tool == kExcavationChisel;
  const bool changedSite = outcome == ExcavationOutcome::applied || outcome == ExcavationOutcome::damaged ||
                           outcome == ExcavationOutcome::collapsed || outcome == ExcavationOutcome::exposed;
  return chiselDig && changedSite ? AudioEvent::RockAttack : callerCue;
}

ExcavationRequestResult carryOutExcavationRequest(const Toolbox& tools, const Links& links, const Actor& actor,
                                                  const RequestExcavation& request, const ScriptInteractionToken& token,
                                                  const std::optional<ExcavationView>& recorded, AudioEvent callerCue) {
  // The request must answer the view recorded last, in the same interaction: a view at step 3 is
  // accepted with view step 3 and token generation 4. The test for a recorded view has to come
  // first because the others read it, and the negative test comes before the conversion to
  // unsigned.
  if (!recorded || actor.id != request.sourceId || recorded->interaction != token.interactionId ||
      recorded->step + 1 != token.generation || request.viewStep < 0 ||
      recorded->step != static_cast<std::uint64_t>(request.viewStep)) {
    throw std::invalid_argument("Invalid excavation view");
  }
  const auto site = tools.database.excavations.find(actor.id);
  if (site == tools.database.excavations.end()) throw std::invalid_argument("Missing excavation service source");
  // A missing definition throws above, but an invalid or refused one is passed on and comes back
  // as the outcome "unavailable".
  const bool available = excavationSiteValid(site->second) && links.get<ScriptPackages>().excavationActorSite(actor);
  const std::string& room = tools.state.map;
  // Actor, room and interaction are the same values as in the step's context, so the recorded
  // signature is what tells whether the site has changed since it was shown.
  const ExcavationStepRequest step{static_cast<std::int32_t>(request.action),
                                   static_cast<std::int32_t>(request.tool),
                                   request.cell,
                                   actor.id,
                                   room,
                                   token.interactionId,
                                   recorded->signature};
  const ExcavationStepResult result =
      applyExcavationStep(tools.state, site->second, {actor.id, room, token.interactionId, !available}, step);
  ExcavationRequestResult answer;
  answer.outcome = result.outcome;
  // Built again after the step, so it carries the new state of the site under the step of the
  // recorded view. The changed cells are marked afterwards because the new context knows nothing
  // of the stroke.
  answer.context = excavationContext(tools, links, actor, static_cast<std::int64_t>(recorded->step));
  markChangedCells(answer.context, result.changed);
  answer.cue = excavationCue(step, result.outcome, callerCue);
  return answer;
}

}  // namespace yorl
