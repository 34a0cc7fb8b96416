// What the exploration group offers the other feature groups: the site objects it takes over, whether a character's
// exploration quest holds back its step, and why, whether the character appears now, whether a radio show is on the
// air, and the excavation sites that digging characters' scripts work on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/audio_event.h"
#include "script/script_effects.h"
#include "script/script_types.h"

namespace yorl {

struct Actor;
struct WorldObject;

// The site objects of the room screen and of using an object; found through the feature list.
class ExplorationSites {
 public:
  virtual ~ExplorationSites() = default;
  // Greets with the object and opens its exploration options; false for an object without options and while an
  // option is collecting the object itself, so that its ordinary handling runs.
  virtual bool explorationCollectObject(const WorldObject& object) = 0;
};

// The exploration quests that stand before some characters' steps.
class ExplorationQuests {
 public:
  virtual ~ExplorationQuests() = default;
  // True when the step is done, the character has no exploration quest, "explore:" + id + ":ready" is set or the
  // quest's condition holds.
  virtual bool questReadyFor(const Actor& actor) const = 0;
  // The quest's blocked text in the game's language; empty without a quest, with the step done or the quest ready.
  virtual std::string questBlockedTextFor(const Actor& actor) const = 0;
  // Whether the character's exploration presence lets it appear now: its appear condition holds and its vanish
  // condition, when given, does not. True without a presence record.
  virtual bool presenceHoldsFor(const Actor& actor) const = 0;
};

class RadioShowSchedule {
 public:
  virtual ~RadioShowSchedule() = default;
  // Whether the radio's password show can be heard now.
  virtual bool radioShowOpen(const std::string& show) const = 0;
};

// The site as it was last shown to the player in a script interaction: the interaction, its step and the site's
// signature at that moment. The script host records it with every menu of the digging character.
struct ExcavationView {
  std::uint64_t interaction = 0;
  std::uint64_t step = 0;
  std::string signature;
};

// What one request of the excavation service did.
struct ExcavationAnswer {
  // As the script hears it: 0 "stale" … 11 "bag_full".
  std::uint32_t outcome = 0;
  // The character's excavation values after the request, with "changed" + n for every cell the stroke changed.
  ScriptContext values;
  // The cue of the next presentation.
  AudioEvent cue = AudioEvent::MenuMove;
};

// The excavation sites of digging characters, as their scripts see and work them.
class ExcavationService {
 public:
  virtual ~ExcavationService() = default;
  // The character's excavation values, with the step of the recorded view (0 without one).
  virtual ScriptContext excavationValues(const Actor& actor, std::int64_t viewStep) const = 0;
  // The signature of the character's site as it stands now; none when the content defines no site for it.
  virtual std::optional<std::string> excavationSignature(const std::string& actor) const = 0;
  // Carries out one request for the digging character of the running interaction against the recorded view;
  // std::invalid_argument "Invalid excavation view" or "Missing excavation service source", with nothing written.
  virtual ExcavationAnswer carryOutExcavation(const Actor& actor, const RequestExcavation& request,
                                              const ScriptInteractionToken& token,
                                              const std::optional<ExcavationView>& recorded, AudioEvent callerCue) = 0;
};

}  // namespace yorl
