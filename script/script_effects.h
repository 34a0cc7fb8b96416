// The effects that a module's handle function returns: texts, a menu and requests for services
// that only the game or the shared environment may perform; and the decoder of one effect table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "script/personal_transaction.h"
#include "script/script_types.h"

struct lua_State;

namespace yorl {

// The highest species number a script may name.
inline constexpr std::int32_t kScriptSpeciesLimit = 9999;

struct ScriptMenuOption {
  std::string id;
  std::string key;
  std::string descriptionKey;
  std::map<std::string, ScriptParameter> parameters;
  std::map<std::string, ScriptParameter> descriptionParameters;
  std::optional<std::int32_t> zevuduzSlot;  // zero-based party slot 0..5
  // The species a row offers that is not in the party yet (a gift to choose), so that its cry can be heard.
  std::optional<std::int32_t> zevuduzSpecies;

  bool operator==(const ScriptMenuOption&) const = default;
};

struct ScriptGrid {
  enum class Save { blocked = 0, checkpoint = 1 };

  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::string secondaryId;
  ScriptMessage help;
  std::optional<ScriptMessage> description;
  std::optional<std::int32_t> initialCell;
  Save save = Save::blocked;

  bool operator==(const ScriptGrid&) const = default;
};

struct ScriptMenu {
  enum class Back { cancel = 0, event = 1 };
  enum class Presentation { menu = 0, details = 1 };

  std::string id;
  std::vector<ScriptMenuOption> options;
  Back back = Back::cancel;
  std::optional<ScriptGrid> grid;
  Presentation presentation = Presentation::menu;

  bool operator==(const ScriptMenu&) const = default;
};

struct RequestRandom {
  std::string requestId;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  bool operator==(const RequestRandom&) const = default;
};

struct RequestDailyPrize {
  std::string requestId;
  std::string sourceId;
  bool earned = false;
  bool operator==(const RequestDailyPrize&) const = default;
};

struct RequestShop {
  enum class Action { buy = 0, sell = 1 };
  std::string requestId;
  std::string sourceId;
  Action action = Action::buy;
  std::optional<PersonalTransaction> onPurchase;
  bool operator==(const RequestShop&) const = default;
};

struct ScriptClose {
  bool operator==(const ScriptClose&) const = default;
};

struct RequestActorMove {
  enum class Mode { destination = 0, next_room = 1 };
  std::string requestId;
  std::string actorId;
  std::string room;
  std::int32_t stepMs = 0;
  Mode mode = Mode::destination;
  bool operator==(const RequestActorMove&) const = default;
};

struct RequestWait {
  std::string requestId;
  std::int32_t delayMs = 0;
  bool operator==(const RequestWait&) const = default;
};

struct RequestPersonalEncounter {
  std::string requestId;
  std::string targetId;
  std::int64_t targetGeneration = 0;
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::int32_t delayMs = 0;
  std::int32_t cooldownMs = 0;
  bool operator==(const RequestPersonalEncounter&) const = default;
};

struct RequestObserveParticipant {
  std::string requestId;
  std::int32_t index = 0;
  bool operator==(const RequestObserveParticipant&) const = default;
};

struct RequestRoomRemark {
  std::string requestId;
  std::string actorId;
  std::string targetId;
  std::int64_t targetGeneration = 0;
  ScriptMessage message;
  bool operator==(const RequestRoomRemark&) const = default;
};

struct RequestExcavation {
  enum class Action { tool = 0, collect = 1, restart = 2 };
  enum class Tool { brush = 0, chisel = 1 };
  std::string requestId;
  std::string sourceId;
  Action action = Action::tool;
  Tool tool = Tool::brush;
  std::int32_t cell = -1;
  std::int64_t viewStep = 0;
  bool operator==(const RequestExcavation&) const = default;
};

struct RequestRoomScene {
  std::string requestId;
  std::string sceneId;
  bool operator==(const RequestRoomScene&) const = default;
};

struct RequestGeneralChat {
  std::string requestId;
  std::string actorId;
  ScriptMessage message;
  bool operator==(const RequestGeneralChat&) const = default;
};

struct ScriptAwaitAcknowledgement {
  std::string requestId;
  bool operator==(const ScriptAwaitAcknowledgement&) const = default;
};

struct ScriptAudio {
  std::string sample;
  bool operator==(const ScriptAudio&) const = default;
};

struct RequestContact {
  enum class Action { register_ = 0, battle = 1 };
  std::string requestId;
  std::string sourceId;
  Action action = Action::register_;
  bool operator==(const RequestContact&) const = default;
};

struct ScriptSessionPatch {
  ScriptStateWrites writes;
  bool operator==(const ScriptSessionPatch&) const = default;
};

struct ScriptContinueSave {
  bool operator==(const ScriptContinueSave&) const = default;
};

struct RequestRest {
  std::string requestId;
  std::string sourceId;
  bool operator==(const RequestRest&) const = default;
};

struct RequestTrainer {
  std::string requestId;
  std::string sourceId;
  std::optional<ScriptMessage> onLoss;
  std::string profile;  // empty when the script named none
  bool operator==(const RequestTrainer&) const = default;
};

struct RequestWild {
  std::string requestId;
  std::string sourceId;
  std::string encounter;
  bool operator==(const RequestWild&) const = default;
};

// The 23 effect kinds, in the order of their kind words.
using ScriptEffect = std::variant<ScriptMessage, ScriptMenu, RequestRandom, RequestDailyPrize, RequestShop, ScriptClose,
                                  RequestActorMove, RequestWait, RequestPersonalEncounter, RequestObserveParticipant,
                                  RequestRoomRemark, RequestExcavation, RequestRoomScene, RequestGeneralChat,
                                  RequestPersonalTransaction, ScriptAwaitAcknowledgement, ScriptAudio, RequestContact,
                                  ScriptSessionPatch, ScriptContinueSave, RequestRest, RequestTrainer, RequestWild>;

// Names the step of a running interaction that a batch belongs to: an answer proves with it that it answers the
// batch shown now.
struct ScriptInteractionToken {
  std::uint64_t interactionId = 0;
  std::uint64_t generation = 0;
  bool operator==(const ScriptInteractionToken&) const = default;
};

// The decoded result of one handle call, at most 32 effects in the module's order; an interaction session gives it the
// token of its step (zero straight from the runtime).
struct ScriptInteractionBatch {
  ScriptInteractionToken token;
  std::vector<ScriptEffect> effects;
  bool operator==(const ScriptInteractionBatch&) const = default;
};

// Most effects one handle call may return.
inline constexpr std::size_t kScriptEffectLimit = 32;

// Decodes the effect table on top of the Lua stack; throws std::invalid_argument on any refusal.
ScriptEffect decodeScriptEffect(lua_State* L);

}  // namespace yorl
