// What a script sees of an excavation character: who hosts the site, whether it is available now and, when it is,
// the site's summary with one layer count and kind per cell; and the cue that follows a carried-out request.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/audio_event.h"
#include "game/exploration/excavation.h"
#include "game/links/exploration_links.h"
#include "script/script_effects.h"
#include "script/script_types.h"

namespace yorl {

class Links;
struct Actor;
struct Toolbox;

// "hostId", "host", "hostDialogue", "available" and "viewStep" (the step of the recorded view, 0 without one);
// with an available site also "status", "width", "height", "stability", "maximum", "practice", "repeatable",
// "totalParts", "exposedParts", "remainingParts", "cellCount", "find", "item" and "layers"/"detail" + n per cell.
// std::invalid_argument "Invalid world text context" for a character identifier the find's key cannot take.
ScriptContext excavationContext(const Toolbox& tools, const Links& links, const Actor& actor, std::int64_t viewStep);

// Adds "changed" + n = true for every cell a stroke changed (n counts from 1).
void markChangedCells(ScriptContext& context, const std::vector<ExcavationCell>& changed);

// The cue of the next presentation after a request: the item cue for a collected reward, the rock cue for a chisel
// stroke that changed the site, else the caller's cue.
AudioEvent excavationCue(const ExcavationStepRequest& request, ExcavationOutcome outcome, AudioEvent callerCue);

struct ExcavationRequestResult {
  ExcavationOutcome outcome = ExcavationOutcome::invalid;
  // The character's excavation values after the request, with the cells the stroke changed.
  ScriptContext context;
  AudioEvent cue = AudioEvent::MenuMove;
};

// Carries out one request of the "excavation" service for the digging character of the running interaction. The
// request must belong to the recorded view: the same interaction, the step right after it and the view step the
// script saw; else std::invalid_argument "Invalid excavation view". A character without a site definition gives
// std::invalid_argument "Missing excavation service source". Nothing is written in either case.
ExcavationRequestResult carryOutExcavationRequest(const Toolbox& tools, const Links& links, const Actor& actor,
                                                  const RequestExcavation& request, const ScriptInteractionToken& token,
                                                  const std::optional<ExcavationView>& recorded, AudioEvent callerCue);

}  // namespace yorl
