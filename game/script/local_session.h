// The session of one conversation with a package character in single-player play: the module it runs, the token of
// its current step, the session fields the module declared, the menu it shows and the one service request waiting for
// an answer; and the answers of the player and of the game's services that run its next step.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/base/script_shop_outcome.h"
#include "game/links/script_service_outcomes.h"
#include "script/packages/package_records.h"
#include "script/script_effects.h"
#include "script/script_types.h"

namespace yorl {

class ScriptRuntime;

// Whether the message catalogs hold a text key; passed with every step.
using ScriptTextKeyCheck = std::function<bool(std::string_view)>;

// The one service request that waits for an answer: a copy of the request effect.
using ScriptPendingRequest =
    std::variant<RequestRandom, RequestDailyPrize, RequestShop, RequestExcavation, RequestPersonalTransaction,
                 ScriptAwaitAcknowledgement, RequestContact, RequestRest, RequestTrainer, RequestWild>;

// Whose module's code stopped in a failed step: its own error or a budget ended the module's call.
struct ScriptCodeStop {
  std::string module;
  std::string actorId;
};

struct LocalScriptSession {
  // Not owned; set when the game creates the session.
  ScriptRuntime* runtime = nullptr;
  // Grows by one with every reset, so each interaction (and each failed one) has its own.
  std::uint64_t interactionId = 0;
  // 0 after a reset; one more with every accepted step.
  std::uint64_t generation = 0;
  bool active = false;
  std::string module;
  std::string accountId;
  std::string zone;
  std::string actorId;
  // The message of the last failed step, or the text a restart gave; a reset keeps it.
  std::string lastFailure;
  // Set by a failed step whose module's code stopped, for the one who tells the player; any other failed step and a
  // begin clear it, a reset keeps it.
  std::optional<ScriptCodeStop> codeStopped;
  ScriptGridControl gridControl = ScriptGridControl::save;
  std::int32_t gridCell = 0;
  bool checkpointApplied = false;
  bool gridControlPending = false;
  // The input of the last accepted step without the reserved keys.
  ScriptContext lastInput;
  std::vector<scriptPackages::StateFieldDeclaration> fieldPolicy;
  std::map<std::string, ScriptStateValue> fields;
  std::optional<ScriptMenu> currentMenu;
  std::optional<ScriptPendingRequest> pendingRequest;

  explicit LocalScriptSession(ScriptRuntime* boundRuntime = nullptr) : runtime(boundRuntime) {}

  ScriptInteractionToken token() const { return {interactionId, generation}; }
};

using ScriptStepResult = ScriptResult<ScriptInteractionBatch>;

// ---- the session (local_session.cpp) ----
// Resets, checks the identity ("Invalid interaction identity") and the field policy ("Invalid session field
// policy"), sets the fields to their defaults and runs "talk"; a successful begin returns the token (new id, 1).
ScriptStepResult beginLocalScriptInteraction(LocalScriptSession& session, const std::string& module,
                                             const std::string& accountId, const std::string& zone,
                                             const std::string& actorId, ScriptContext input,
                                             const ScriptTextKeyCheck& textKeyCheck,
                                             const std::vector<scriptPackages::StateFieldDeclaration>& fieldPolicy);
// One step of the module with the event word: reserved keys dropped, grid control and session fields added, the
// leading session patch applied to a copy, the batch checked; any failure resets the session and is returned.
ScriptStepResult runLocalScriptStep(LocalScriptSession& session, const std::string& event, ScriptContext input,
                                    const ScriptTextKeyCheck& textKeyCheck);
// The batch rules for the event; may throw the transaction check's std::invalid_argument.
bool isValidLocalScriptBatch(const LocalScriptSession& session, const std::vector<ScriptEffect>& effects,
                             const std::string& event, const ScriptTextKeyCheck& textKeyCheck);
// Interaction id + 1, generation 0, inactive, everything of the interaction dropped; the last failure stays.
void resetLocalScriptSession(LocalScriptSession& session);
// Keeps the text as the last failure, then resets.
void restartLocalScriptSession(LocalScriptSession& session, const std::string& text);
// A refusal that leaves the session as it was.
ScriptStepResult scriptStepFailure(std::string text);

// ---- the answers (script_answers.cpp) ----
// Each proves that it answers the current step and the request that waits (else a refusal that changes nothing),
// sets its input keys and runs the step of its event.
// (The outcomes they answer with are in game/links/script_service_outcomes.h.)

ScriptStepResult submitScriptChoice(LocalScriptSession& session, const ScriptInteractionToken& token,
                                    const std::string& menuId, const std::string& optionId, ScriptContext input,
                                    const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptTypedResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                           const std::string& requestId, ScriptContext input,
                                           const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptRestResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                        const std::string& requestId, const ScriptRestResult& result,
                                        ScriptContext input, const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptTrainerResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                           const std::string& requestId, ScriptTrainerOutcome outcome,
                                           ScriptContext input, const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptWildResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                        const std::string& requestId, ScriptWildOutcome outcome, ScriptContext input,
                                        const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptContactResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                           const std::string& requestId, ScriptContactOutcome outcome,
                                           ScriptContext input, const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptAcknowledgement(LocalScriptSession& session, const ScriptInteractionToken& token,
                                             const std::string& requestId, ScriptContext input,
                                             const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptShopResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                          const std::string& requestId, ScriptShopOutcome outcome, ScriptContext input,
                                          const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitPersonalTransactionResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                                   const std::string& requestId, ScriptTransactionOutcome outcome,
                                                   ScriptContext input, const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptExcavationResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                                const std::string& requestId, ScriptExcavationOutcome outcome,
                                                ScriptContext input, const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptGridControl(LocalScriptSession& session, const ScriptInteractionToken& token,
                                         ScriptGridControl control, std::int32_t cell, ScriptContext input,
                                         const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptBack(LocalScriptSession& session, const ScriptInteractionToken& token, ScriptContext input,
                                  const ScriptTextKeyCheck& textKeyCheck);
ScriptStepResult submitScriptCancellation(LocalScriptSession& session, const ScriptInteractionToken& token,
                                          ScriptContext input, const ScriptTextKeyCheck& textKeyCheck);

}  // namespace yorl
