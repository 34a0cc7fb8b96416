// What a script sees of an excavation character: who hosts the site, whether it is available now and, when it is,
// the site's summary with one layer count and kind per cell; and the cue that follows a carried-out request.
#pragma once

#include <cstdint>
#include <vector>

#include "core/audio_event.h"
#include "game/exploration/excavation.h"
#include "script/script_types.h"

namespace yorl {

class Game;
struct Actor;

// "hostId", "host", "hostDialogue", "available" and "viewStep" (the step of the recorded view, 0 without one);
// with an available site also "status", "width", "height", "stability", "maximum", "practice", "repeatable",
// "totalParts", "exposedParts", "remainingParts", "cellCount", "find", "item" and "layers"/"detail" + n per cell.
// std::invalid_argument "Invalid world text context" for a character identifier the find's key cannot take.
ScriptContext excavationContext(const Game& game, const Actor& actor, std::int64_t viewStep);

// Adds "changed" + n = true for every cell a stroke changed (n counts from 1).
void markChangedCells(ScriptContext& context, const std::vector<ExcavationCell>& changed);

// The cue of the next presentation after a request: the item cue for a collected reward, the rock cue for a chisel
// stroke that changed the site, else the caller's cue.
AudioEvent excavationCue(const ExcavationStepRequest& request, ExcavationOutcome outcome, AudioEvent callerCue);

}  // namespace yorl
