// The single-player interaction session: begin, one checked step of the package module, the batch rules and the
// reset that every failure ends in.
#include "game/script/local_session.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "script/packages/state_field_policy.h"
#include "script/personal_transaction.h"
#include "script/script_runtime.h"
#include "script/script_text.h"
#include "script/script_value_readers.h"

namespace yorl {
namespace {

// A step drops reserved input keys, adds the grid control and session fields to the module's
// context, and calls the module through the runtime. A leading patch is applied to a copy of the
// fields and taken off the batch, and EffectRules then judges what remains. Only an accepted batch
// changes the fields, menu, waiting request and generation. A failure inside a step goes through
// failStep, which raises the interaction id and empties the session. Beginning an interaction must
// come before other steps, because it sets the identity, field policy and default values they
// read.
constexpr std::string_view kSessionPrefix = "session_";
// A session text never grows past this, whatever its field declares.
constexpr std::size_t kSessionTextBytes = 512;

// These keys are written by the step itself. An input such as "session_stage" would otherwise
// reach the module looking like a stored field.
bool isReservedInputKey(const std::string& key) {
  return key.starts_with(kSessionPrefix) || key == "gridControl" || key == "gridCell";
}

const char* gridControlWord(ScriptGridControl control) {
  switch (control) {
    case ScriptGridControl::save:
      return "save";
    case ScriptGridControl::quick_save:
      return "quick_save";
    case ScriptGridControl::back:
      return "back";
  }
  // Reached only by a value outside the enumerators, which then reads as a save.
  return "save";
}

ScriptContextValue contextValueOf(const ScriptStateValue& value) {
  return std::visit([](const auto& v) -> ScriptContextValue { return v; }, value);
}

// An absent check knows no key, so a caller that forgot it cannot let unknown texts through.
bool knowsKey(const ScriptTextKeyCheck& check, std::string_view key) { return check && check(key); }

// Parameters that are not text references pass unchecked, and an empty map passes.
bool knowsParameters(const ScriptTextKeyCheck& check, const std::map<std::string, ScriptParameter>& parameters) {
  return std::all_of(parameters.begin(), parameters.end(), [&](const auto& entry) {
    const ScriptTextRef* ref = std::get_if<ScriptTextRef>(&entry.second);
    return ref == nullptr || knowsKey(check, ref->key);
  });
}

bool knowsMessage(const ScriptTextKeyCheck& check, const ScriptMessage& message) {
  return knowsKey(check, message.key) && knowsParameters(check, message.parameters);
}

bool isEventAmong(const std::string& event, std::initializer_list<std::string_view> events) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

const scriptPackages::StateFieldDeclaration* findDeclaration(const LocalScriptSession& session,
                                                             const std::string& name) {
  const auto found =
      std::find_if(session.fieldPolicy.begin(), session.fieldPolicy.end(),
                   [&](const scriptPackages::StateFieldDeclaration& field) { return field.name == name; });
  return found == session.fieldPolicy.end() ? nullptr : &*found;
}

// The value's type must match the declared one, and both the general and the declared limit hold.
// With maxBytes 20 a text of 21 bytes is refused; with maxBytes 1000 one of 600 bytes still fails
// at 512. Limits count bytes, not characters.
bool isAllowedSessionWrite(const scriptPackages::StateFieldDeclaration& field, const ScriptStateValue& value) {
  using scriptPackages::StateFieldType;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    // The sign of maxBytes is tested before the cast, since a negative limit would turn into a
    // huge unsigned one and admit the text.
    return text->size() <= kSessionTextBytes && scriptTextLength(*text).has_value() &&
           field.type == StateFieldType::string && field.maxBytes >= 0 &&
           text->size() <= static_cast<std::size_t>(field.maxBytes);
  }
  if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
    return *number >= -kScriptSafeInteger && *number <= kScriptSafeInteger && field.type == StateFieldType::integer &&
           *number >= field.minimum && *number <= field.maximum;
  }
  return field.type == StateFieldType::boolean;
}

// Applies every write of the patch to `fields`; false at the first write the policy refuses.
bool applySessionPatch(const LocalScriptSession& session, const ScriptSessionPatch& patch,
                       std::map<std::string, ScriptStateValue>& fields) {
  // Writes made before a refused one stay in the map, so the caller passes a copy it can throw
  // away.
  for (const auto& [name, value] : patch.writes) {
    const scriptPackages::StateFieldDeclaration* field = findDeclaration(session, name);
    if (field == nullptr || !isAllowedSessionWrite(*field, value)) return false;
    fields[name] = value;
  }
  return true;
}

// The batch rules of one effect at `index`; the whole batch is given for the rules that look around.
class EffectRules {
 public:
  // Holds references only, so the session, batch, event and check must outlive the object.
  EffectRules(const LocalScriptSession& session, const std::vector<ScriptEffect>& effects, const std::string& event,
              const ScriptTextKeyCheck& check)
      : session_(session), effects_(effects), event_(event), check_(check) {}

  bool allows(std::size_t index) {
    // Set before the visit, because the position rules read it.
    index_ = index;
    // Overload resolution picks the rule. An effect type without its own overload falls to the
    // template at the end and is refused, so a new effect stays forbidden until a rule is written
    // for it.
    return std::visit(*this, effects_[index]);
  }

  bool operator()(const ScriptMessage& message) const { return knowsMessage(check_, message); }

  // The message may stand before or after the audio; its position does not matter.
  bool operator()(const ScriptAudio&) const {
    return notCancel() && std::any_of(effects_.begin(), effects_.end(), [](const ScriptEffect& effect) {
             return std::holds_alternative<ScriptMessage>(effect);
           });
  }

  bool operator()(const ScriptMenu& menu) const {
    // Being last also means a batch holds at most one menu, and none together with a close or an
    // awaited acknowledgement.
    if (!isLast() || !notCancel()) return false;
    if (menu.grid) {
      if (!knowsMessage(check_, menu.grid->help)) return false;
      if (menu.grid->description && !knowsMessage(check_, *menu.grid->description)) return false;
    }
    // A menu without options passes. Slots run from 0 to 5 and species from 1 to the limit, while
    // an absent slot or species is accepted.
    return std::all_of(menu.options.begin(), menu.options.end(), [&](const ScriptMenuOption& option) {
      return knowsKey(check_, option.key) && knowsKey(check_, option.descriptionKey) &&
             knowsParameters(check_, option.parameters) && knowsParameters(check_, option.descriptionParameters) &&
             (!option.zevuduzSlot || (*option.zevuduzSlot >= 0 && *option.zevuduzSlot <= 5)) &&
             (!option.zevuduzSpecies || (*option.zevuduzSpecies >= 1 && *option.zevuduzSpecies <= kScriptSpeciesLimit));
    });
  }

  bool operator()(const ScriptClose&) const { return isLast(); }

  bool operator()(const ScriptAwaitAcknowledgement&) const {
    // Index 0 is refused explicitly, since all_of over the empty range before it would be true.
    // Message, audio, await passes; a lone await does not.
    if (!isLast() || index_ == 0 || !notCancel()) return false;
    return std::all_of(
        effects_.begin(), effects_.begin() + static_cast<std::ptrdiff_t>(index_), [](const ScriptEffect& effect) {
          return std::holds_alternative<ScriptMessage>(effect) || std::holds_alternative<ScriptAudio>(effect);
        });
  }

  bool operator()(const ScriptContinueSave&) const {
    // The save continues only in the answer to a transaction that a grid control started. The
    // pending flag has survived from the grid_control step, and it is still set here because the
    // step clears it after this check.
    if (event_ != "transaction_result") return false;
    if (!session_.gridControlPending || session_.gridControl == ScriptGridControl::back ||
        !session_.checkpointApplied) {
      return false;
    }
    // Counted over the whole batch, so two saves refuse each other. Since this rule runs for an
    // existing effect, the batch is not empty and back() is valid.
    const auto saves = std::count_if(effects_.begin(), effects_.end(), [](const ScriptEffect& effect) {
      return std::holds_alternative<ScriptContinueSave>(effect);
    });
    const ScriptMenu* last = std::get_if<ScriptMenu>(&effects_.back());
    return saves == 1 && last != nullptr && last->grid.has_value();
  }

  bool operator()(const RequestRandom&) const { return isAlone() && notCancel(); }

  bool operator()(const RequestDailyPrize& request) const {
    return isAlone() && notCancel() && fromActor(request.sourceId);
  }

  bool operator()(const RequestShop& request) const {
    if (!isAlone() || event_ != "choose" || !fromActor(request.sourceId)) return false;
    // A purchase transaction belongs only to the buy action. A bad one is reported by an exception
    // rather than by false, and runLocalScriptStep turns that into a failed step carrying the
    // exception's text.
    if (request.onPurchase) {
      if (request.action != RequestShop::Action::buy) return false;
      validatePersonalScriptTransaction(*request.onPurchase);
    }
    return true;
  }

  bool operator()(const RequestRest& request) const {
    // Unlike the trainer and wild requests, a rest may also follow directly from "talk".
    return isAlone() && isEventAmong(event_, {"acknowledged", "choose", "talk"}) && fromActor(request.sourceId);
  }

  bool operator()(const RequestTrainer& request) const {
    return isAlone() && isEventAmong(event_, {"acknowledged", "choose"}) && fromActor(request.sourceId) &&
           (!request.onLoss || knowsMessage(check_, *request.onLoss));
  }

  bool operator()(const RequestWild& request) const {
    return isAlone() && isEventAmong(event_, {"acknowledged", "choose"}) && fromActor(request.sourceId) &&
           isScriptIdentifier(request.encounter);
  }

  bool operator()(const RequestContact& request) const {
    return isAlone() && event_ == "choose" && fromActor(request.sourceId) &&
           (request.action == RequestContact::Action::register_ || request.action == RequestContact::Action::battle);
  }

  bool operator()(const RequestPersonalTransaction& request) const {
    if (!isAlone() || !notCancel() || !fromActor(request.sourceId)) return false;
    validatePersonalScriptTransaction(request.transaction);
    return true;
  }

  bool operator()(const RequestExcavation& request) const {
    return isAlone() && event_ == "choose" && fromActor(request.sourceId);
  }

  // Room and environment effects belong to shared rooms, and a patch is only taken at the front of a batch.
  template <class Other>
  bool operator()(const Other&) const {
    return false;
  }

 private:
  bool isLast() const { return index_ + 1 == effects_.size(); }
  bool isAlone() const { return effects_.size() == 1; }
  bool notCancel() const { return event_ != "cancel"; }
  bool fromActor(const std::string& source) const { return source == session_.actorId; }

  const LocalScriptSession& session_;
  const std::vector<ScriptEffect>& effects_;
  const std::string& event_;
  const ScriptTextKeyCheck& check_;
  std::size_t index_ = 0;
};

// The request an effect leaves waiting, if it is one.
std::optional<ScriptPendingRequest> pendingRequestOf(const ScriptEffect& effect) {
  return std::visit(
      [](const auto& value) -> std::optional<ScriptPendingRequest> {
        using Kind = std::decay_t<decltype(value)>;
        // Decided at compile time from the alternatives of ScriptPendingRequest, so a request type
        // added to that variant is recognised here without further change. It still needs its own
        // rule in EffectRules.
        if constexpr (std::is_constructible_v<ScriptPendingRequest, const Kind&>) {
          return ScriptPendingRequest(value);
        } else {
          return std::nullopt;
        }
      },
      effect);
}

// Drops what only a running interaction has, as a close does; the last input stays.
void closeSession(LocalScriptSession& session) {
  // The ids and the token stay. No request is left waiting, because the step has cleared the old
  // one and the batch rules let no request share a batch with a close.
  session.active = false;
  session.currentMenu.reset();
  session.fields.clear();
  session.fieldPolicy.clear();
  session.gridControlPending = false;
}

ScriptStepResult failStep(LocalScriptSession& session, const std::string& message,
                          std::optional<ScriptCodeStop> stopped = std::nullopt) {
  // Assigned on every failure, so a failure without a code stop clears an earlier one. The reset
  // that follows leaves it alone.
  session.codeStopped = std::move(stopped);
  restartLocalScriptSession(session, message);
  return scriptStepFailure(message);
}

ScriptStepResult runCheckedStep(LocalScriptSession& session, const std::string& event, ScriptContext input,
                                const ScriptTextKeyCheck& textKeyCheck) {
  // Done before the copy below, so that lastInput is free of these keys too, and the values added
  // to the context never enter lastInput.
  std::erase_if(input, [](const auto& entry) { return isReservedInputKey(entry.first); });
  ScriptContext context = input;
  if (session.gridControlPending) {
    context["gridControl"] = std::string(gridControlWord(session.gridControl));
    context["gridCell"] = static_cast<std::int64_t>(session.gridCell);
  }
  // A field named "stage" reaches the module as "session_stage", while patches write it under its
  // bare name.
  for (const auto& [name, value] : session.fields) {
    context[std::string(kSessionPrefix) + name] = contextValueOf(value);
  }

  if (session.runtime == nullptr) return failStep(session, "Invalid interaction identity");
  ScriptResult<ScriptInteractionBatch> handled = session.runtime->handle(session.module, event, context);
  // The one failure that records a code stop. Its module and actor are copied while the arguments
  // are built, before failStep's reset clears them.
  if (!handled.ok()) {
    return failStep(session, handled.error.empty() ? "Unknown interaction validation failure" : handled.error,
                    ScriptCodeStop{session.module, session.actorId});
  }
  std::vector<ScriptEffect> effects = std::move(handled.value->effects);

  std::map<std::string, ScriptStateValue> fields = session.fields;
  if (!effects.empty()) {
    if (const ScriptSessionPatch* patch = std::get_if<ScriptSessionPatch>(&effects.front())) {
      // A patch must be followed by at least one other effect, and a cancel may not write fields.
      if (effects.size() == 1 || event == "cancel") return failStep(session, "Invalid session patch boundary");
      if (!applySessionPatch(session, *patch, fields)) return failStep(session, "Invalid session field write");
      // Removed before the rules run, so positions and sizes count without it: a patch followed by
      // a random request becomes a batch of one, and the request counts as alone. The patch
      // pointer is invalid from here on.
      effects.erase(effects.begin());
    }
  }
  if (!isValidLocalScriptBatch(session, effects, event, textKeyCheck)) {
    return failStep(session, "Invalid interaction effect batch");
  }

  // Must come before the loop, since a close clears the fields and a later move would bring them
  // back.
  session.fields = std::move(fields);
  ++session.generation;
  session.lastInput = std::move(input);
  // This step has answered the old request, and only the new batch may leave another. The menu, by
  // contrast, stays until a new one replaces it or the session closes.
  session.pendingRequest.reset();
  for (const ScriptEffect& effect : effects) {
    if (const ScriptMenu* menu = std::get_if<ScriptMenu>(&effect)) {
      session.currentMenu = *menu;
    } else if (std::holds_alternative<ScriptClose>(effect)) {
      closeSession(session);
    } else if (std::optional<ScriptPendingRequest> request = pendingRequestOf(effect)) {
      session.pendingRequest = std::move(request);
    }
  }
  // A grid control waits past its own step only for the transaction that carries it out.
  const bool transactionWaits =
      session.pendingRequest && std::holds_alternative<RequestPersonalTransaction>(*session.pendingRequest);
  // In a save, the grid_control step returns a personal transaction and the flag stays. The
  // transaction_result step then still sees the control and cell, and drops the flag when it ends.
  if (event != "grid_control" || !transactionWaits) session.gridControlPending = false;

  ScriptInteractionBatch batch;
  // Taken after the generation has grown, so it names the step just accepted.
  batch.token = session.token();
  batch.effects = std::move(effects);
  return ScriptStepResult::success(std::move(batch));
}

}  // namespace

void resetLocalScriptSession(LocalScriptSession& session) {
  // Token (7, 3) becomes (8, 0), so a token of the ended interaction no longer equals the
  // session's. The runtime, last failure and code stop are deliberately not touched here.
  ++session.interactionId;
  session.generation = 0;
  session.active = false;
  session.module.clear();
  session.accountId.clear();
  session.zone.clear();
  session.actorId.clear();
  session.gridControl = ScriptGridControl::save;
  session.gridCell = 0;
  session.checkpointApplied = false;
  session.gridControlPending = false;
  session.lastInput.clear();
  session.fieldPolicy.clear();
  session.fields.clear();
  session.currentMenu.reset();
  session.pendingRequest.reset();
}

void restartLocalScriptSession(LocalScriptSession& session, const std::string& text) {
  session.lastFailure = text;
  resetLocalScriptSession(session);
}

ScriptStepResult scriptStepFailure(std::string text) { return ScriptStepResult::failure(std::move(text)); }

ScriptStepResult beginLocalScriptInteraction(LocalScriptSession& session, const std::string& module,
                                             const std::string& accountId, const std::string& zone,
                                             const std::string& actorId, ScriptContext input,
                                             const ScriptTextKeyCheck& textKeyCheck,
                                             const std::vector<scriptPackages::StateFieldDeclaration>& fieldPolicy) {
  // Runs before the arguments are read, so they must not refer to this session's own strings or
  // field policy, which are empty afterwards.
  resetLocalScriptSession(session);
  session.codeStopped.reset();
  if (!ScriptRuntime::hasModule(session.runtime, module) || accountId.empty() || zone.empty() || actorId.empty()) {
    return scriptStepFailure("Invalid interaction identity");
  }
  if (!isValidScriptFieldList(fieldPolicy)) return scriptStepFailure("Invalid session field policy");
  session.fieldPolicy = fieldPolicy;
  for (const scriptPackages::StateFieldDeclaration& field : session.fieldPolicy) {
    // If a name came twice, the first default would stay, which agrees with findDeclaration
    // returning the first match.
    session.fields.try_emplace(field.name,
                               std::visit([](const auto& v) -> ScriptStateValue { return v; }, field.defaultValue));
  }
  session.module = module;
  session.accountId = accountId;
  session.zone = zone;
  session.actorId = actorId;
  session.active = true;
  session.lastFailure.clear();
  // Starting from id 7, a successful begin gives token (8, 1). If this step fails, it resets a
  // second time and the id becomes 9.
  return runLocalScriptStep(session, "talk", std::move(input), textKeyCheck);
}

ScriptStepResult runLocalScriptStep(LocalScriptSession& session, const std::string& event, ScriptContext input,
                                    const ScriptTextKeyCheck& textKeyCheck) {
  // Exceptions from the module call and from the transaction checks end here as ordinary failures.
  // They pass no code stop, so codeStopped is cleared.
  try {
    return runCheckedStep(session, event, std::move(input), textKeyCheck);
  } catch (const std::exception& error) {
    const std::string text = error.what();
    return failStep(session, text.empty() ? "Unknown interaction validation failure" : text);
  } catch (...) {
    return failStep(session, "Unknown interaction validation failure");
  }
}

bool isValidLocalScriptBatch(const LocalScriptSession& session, const std::vector<ScriptEffect>& effects,
                             const std::string& event, const ScriptTextKeyCheck& textKeyCheck) {
  // A cancel must end in a close, and the empty test guards back(). For other events an empty
  // batch is valid: the loop has nothing to refuse.
  if (event == "cancel" && (effects.empty() || !std::holds_alternative<ScriptClose>(effects.back()))) return false;
  EffectRules rules(session, effects, event, textKeyCheck);
  for (std::size_t index = 0; index < effects.size(); ++index) {
    if (!rules.allows(index)) return false;
  }
  return true;
}

}  // namespace yorl
