// The answers that carry the player's choices and the results of the game's services back into the local
// interaction session: each proves that it belongs to the step shown now before it runs the module again.
#include <array>
#include <utility>

#include "game/script/local_session.h"

namespace yorl {
namespace {

// In all these tables the outcome number is the index, so the order is part of the contract with
// the callers. Moving a word would tell the module something else and would also break the battle
// constants below.
constexpr std::array<const char*, 4> kTrainerWords = {"started", "already_defeated", "unavailable", "no_zevuduz"};
constexpr std::array<const char*, 4> kWildWords = {"started", "already_caught", "unavailable", "no_zevuduz"};
constexpr std::array<const char*, 6> kContactWords = {"registered", "already_registered", "started", "unavailable",
                                                      "resting",    "no_zevuduz"};
// The order matches PersonalTransactionOutcome::Kind, where applied is 0 and wrong_arrival is 4.
constexpr std::array<const char*, 5> kTransactionWords = {"applied", "conflict", "capacity", "invalid",
                                                          "wrong_arrival"};
constexpr std::array<const char*, 12> kExcavationWords = {"stale",   "unavailable", "invalid",   "insufficient",
                                                          "clear",   "applied",     "damaged",   "collapsed",
                                                          "exposed", "collected",   "restarted", "bag_full"};
// The outcome words that start a battle; the interaction ends there without another step.
constexpr std::uint32_t kBattleStarted = 0;
// Contact outcomes 0 and 1 belong to registration, so "started" stands at 2 here and not at 0 as
// it does for trainer and wild battles.
constexpr std::uint32_t kContactBattleStarted = 2;

// A matching token is not enough: a session that has been closed refuses even its latest token.
bool answersCurrentStep(const LocalScriptSession& session, const ScriptInteractionToken& token) {
  return session.active && session.token() == token;
}

// Gives null both when nothing is waiting and when the waiting request is of another kind. The
// pointer leads into session.pendingRequest and dangles once that is reset, so whatever is needed
// from the request must be read before runAnswer or closeForBattle.
template <class Request>
const Request* pendingAs(const LocalScriptSession& session) {
  return session.pendingRequest ? std::get_if<Request>(&*session.pendingRequest) : nullptr;
}

// The request that a service answer may settle, or the refusal: `Request` must wait for it (else stale) with the
// same id (else unexpected).
template <class Request>
std::variant<const Request*, ScriptStepResult> requestOfKind(const LocalScriptSession& session,
                                                             const ScriptInteractionToken& token,
                                                             const std::string& requestId, const char* stale,
                                                             const char* unexpected) {
  // A request of another kind counts as stale here. A rest result that arrives while a trainer
  // request is waiting gets "Stale rest result", whereas a shop response in the same place gets
  // "Unexpected shop response" from requestOfAnyKind.
  const Request* request = answersCurrentStep(session, token) ? pendingAs<Request>(session) : nullptr;
  if (request == nullptr) return scriptStepFailure(stale);
  if (request->requestId != requestId) return scriptStepFailure(unexpected);
  return request;
}

// As requestOfKind, but any waiting request passes the stale check and one of another kind is unexpected.
template <class Request>
std::variant<const Request*, ScriptStepResult> requestOfAnyKind(const LocalScriptSession& session,
                                                                const ScriptInteractionToken& token,
                                                                const std::string& requestId, const char* stale,
                                                                const char* unexpected) {
  if (!answersCurrentStep(session, token) || !session.pendingRequest) return scriptStepFailure(stale);
  const Request* request = pendingAs<Request>(session);
  if (request == nullptr || request->requestId != requestId) return scriptStepFailure(unexpected);
  return request;
}

// The battle the answer reports begins now, so the interaction closes without asking the module.
ScriptStepResult closeForBattle(LocalScriptSession& session) {
  // The generation is raised before the batch takes its token, so the batch carries the closed
  // session's state. With active false, no further answer passes answersCurrentStep, and clearing
  // the request, menu and fields leaves nothing of the old step to settle.
  ++session.generation;
  session.active = false;
  session.pendingRequest.reset();
  session.currentMenu.reset();
  session.fields.clear();
  session.fieldPolicy.clear();
  session.gridControlPending = false;
  ScriptInteractionBatch batch;
  batch.token = session.token();
  batch.effects.emplace_back(ScriptClose{});
  return ScriptStepResult::success(std::move(batch));
}

// The request is settled before the module runs, so the step starts with none waiting. Callers
// make all their checks first, because from here on the request is gone and a refusal could no
// longer leave it waiting.
ScriptStepResult runAnswer(LocalScriptSession& session, const char* event, ScriptContext input,
                           const ScriptTextKeyCheck& textKeyCheck) {
  session.pendingRequest.reset();
  return runLocalScriptStep(session, event, std::move(input), textKeyCheck);
}

// Trainer and wild battles share their shape: outcome 0 starts the battle, up to 3 the module hears about.
template <class Request>
ScriptStepResult submitBattleResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                    const std::string& requestId, std::uint32_t outcome, ScriptContext input,
                                    const ScriptTextKeyCheck& textKeyCheck, const std::array<const char*, 4>& words,
                                    const char* stale, const char* unexpected, const char* invalid,
                                    const char* outcomeKey, const char* event) {
  auto found = requestOfKind<Request>(session, token, requestId, stale, unexpected);
  // The variant holds either the request or the refusal. A refusal is handed on with the session
  // untouched, so the right answer can still be given later.
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  // This check must precede the table lookup, which has no bounds check of its own. With four
  // words, outcomes 0 to 3 pass and 4 is refused.
  if (outcome >= words.size()) return scriptStepFailure(invalid);
  input[outcomeKey] = std::string(words[outcome]);
  input["requestId"] = requestId;
  // For outcome 0 the input filled above is simply dropped, since the module gets no step.
  // Outcomes 1 to 3 reach it as a word under outcomeKey.
  if (outcome == kBattleStarted) return closeForBattle(session);
  return runAnswer(session, event, std::move(input), textKeyCheck);
}

}  // namespace

// A choice is accepted only while a menu is shown and no request is waiting, and the menu id must
// match as well as the token. An option that does not exist is refused before the session is
// changed.
ScriptStepResult submitScriptChoice(LocalScriptSession& session, const ScriptInteractionToken& token,
                                    const std::string& menuId, const std::string& optionId, ScriptContext input,
                                    const ScriptTextKeyCheck& textKeyCheck) {
  if (!answersCurrentStep(session, token) || session.pendingRequest || !session.currentMenu ||
      session.currentMenu->id != menuId) {
    return scriptStepFailure("Stale interaction selection");
  }
  const ScriptMenu& menu = *session.currentMenu;
  if (menu.presentation == ScriptMenu::Presentation::details) return scriptStepFailure("Read-only detail selection");
  // The position found is also the zero-based "choice" the module receives: with options a, b and
  // c, choosing b gives 1. If two options shared an id, the first would be taken.
  std::size_t position = 0;
  while (position < menu.options.size() && menu.options[position].id != optionId) ++position;
  if (position == menu.options.size()) return scriptStepFailure("Unknown interaction option");
  // Choosing an option ends any grid control still pending, so that a later transaction answer is
  // not taken for the outcome of that control.
  session.gridControlPending = false;
  // The id is copied into the input before the step runs, because menu refers to the session's
  // current menu, which may not outlast the step.
  input["menuId"] = menu.id;
  input["optionId"] = optionId;
  input["choice"] = static_cast<std::int64_t>(position);
  return runLocalScriptStep(session, "choose", std::move(input), textKeyCheck);
}

// Handles the two requests whose answer is a plain value, the random number and the daily prize.
// Any other waiting request is refused here and needs its own submit function.
ScriptStepResult submitScriptTypedResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                           const std::string& requestId, ScriptContext input,
                                           const ScriptTextKeyCheck& textKeyCheck) {
  if (!answersCurrentStep(session, token) || !session.pendingRequest) {
    return scriptStepFailure("Stale interaction response");
  }
  const RequestRandom* random = pendingAs<RequestRandom>(session);
  const RequestDailyPrize* prize = pendingAs<RequestDailyPrize>(session);
  if (random == nullptr && prize == nullptr) return scriptStepFailure("Service requires typed response");
  // At most one of the two pointers is set, as the pending request holds a single kind; the check
  // above guarantees there is one.
  const std::string& pendingId = random != nullptr ? random->requestId : prize->requestId;
  if (pendingId != requestId) return scriptStepFailure("Unexpected interaction request");
  if (random != nullptr) {
    const auto found = input.find("result");
    // The result must be stored as a 64-bit integer; a missing value or one of another type is
    // refused. Both limits are included: for a range of 1 to 6, 1 and 6 pass and 7 does not.
    const std::int64_t* result = found == input.end() ? nullptr : std::get_if<std::int64_t>(&found->second);
    if (result == nullptr || *result < random->minimum || *result > random->maximum) {
      return scriptStepFailure("Invalid interaction random result");
    }
  } else {
    // The amount comes from the request itself and replaces anything the caller put under
    // "earned".
    input["earned"] = prize->earned;
  }
  // The answer's step still knows which option led to the request.
  std::vector<const char*> carried = {"choice", "optionId"};
  // Only a prize answer carries over the earlier "result". In a random answer that name holds the
  // new number, which the old one would overwrite.
  if (prize != nullptr) carried.push_back("result");
  for (const char* key : carried) {
    // A value of the last step replaces the caller's. If the last step had none, whatever the
    // caller passed under that name stays.
    if (const auto found = session.lastInput.find(key); found != session.lastInput.end()) input[key] = found->second;
  }
  input["requestId"] = requestId;
  return runAnswer(session, random != nullptr ? "random_result" : "prize_result", std::move(input), textKeyCheck);
}

ScriptStepResult submitScriptRestResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                        const std::string& requestId, const ScriptRestResult& result,
                                        ScriptContext input, const ScriptTextKeyCheck& textKeyCheck) {
  auto found = requestOfKind<RequestRest>(session, token, requestId, "Stale rest result", "Unexpected rest result");
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  const bool applied = result.outcome == ScriptRestResult::Outcome::applied;
  const bool unavailable = result.outcome == ScriptRestResult::Outcome::unavailable;
  // An applied rest may report 0 to 6 healed, while an unavailable one must report 0. So
  // unavailable with 1 healed is refused, as is an outcome value that is neither of the two.
  if ((!applied && !unavailable) || result.healedCount > 6 || (unavailable && result.healedCount != 0)) {
    return scriptStepFailure("Invalid rest result");
  }
  // The module must see only what this rest reported under the rest names, never a caller's leftovers.
  std::erase_if(input, [](const auto& entry) { return entry.first.starts_with("rest"); });
  // The rest names are written only after the removal above, which would otherwise take them out
  // again. "requestId" does not begin with "rest" and is not affected by it.
  input["requestId"] = requestId;
  input["restOutcome"] = std::string(applied ? "applied" : "unavailable");
  input["restHealedCount"] = static_cast<std::int64_t>(result.healedCount);
  return runAnswer(session, "rest_result", std::move(input), textKeyCheck);
}

// Outcome 0 closes the interaction for the battle; the rest reach the module as "trainer_result",
// for example 1 as "already_defeated".
ScriptStepResult submitScriptTrainerResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                           const std::string& requestId, ScriptTrainerOutcome outcome,
                                           ScriptContext input, const ScriptTextKeyCheck& textKeyCheck) {
  return submitBattleResult<RequestTrainer>(session, token, requestId, outcome, std::move(input), textKeyCheck,
                                            kTrainerWords, "Stale trainer result", "Unexpected trainer result",
                                            "Invalid trainer outcome", "trainerOutcome", "trainer_result");
}

// Works like the trainer result with its own words, so here 1 becomes "already_caught" and the
// event is "wild_result".
ScriptStepResult submitScriptWildResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                        const std::string& requestId, ScriptWildOutcome outcome, ScriptContext input,
                                        const ScriptTextKeyCheck& textKeyCheck) {
  return submitBattleResult<RequestWild>(session, token, requestId, outcome, std::move(input), textKeyCheck, kWildWords,
                                         "Stale wild result", "Unexpected wild result", "Invalid wild outcome",
                                         "wildOutcome", "wild_result");
}

ScriptStepResult submitScriptContactResult(LocalScriptSession& session, const ScriptInteractionToken& token,
                                           const std::string& requestId, ScriptContactOutcome outcome,
                                           ScriptContext input, const ScriptTextKeyCheck& textKeyCheck) {
  auto found =
      requestOfKind<RequestContact>(session, token, requestId, "Stale contact result", "Unexpected contact result");
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  const RequestContact& request = *std::get<const RequestContact*>(found);
  // The action of the waiting request decides which outcomes make sense. A battle may answer 2 to
  // 5: started, unavailable, resting or no_zevuduz. A registration may answer 0, 1 or 3:
  // registered, already_registered or unavailable. These checks also keep the table index in
  // range.
  if (request.action == RequestContact::Action::battle) {
    if (outcome < 2 || outcome > 5) return scriptStepFailure("Invalid battle result");
  } else if (outcome != 0 && outcome != 1 && outcome != 3) {
    return scriptStepFailure("Invalid registration result");
  }
  input["requestId"] = requestId;
  input["contactOutcome"] = std::string(kContactWords[outcome]);
  // Only a battle request can get here with 2, since the registration check has refused it.
  if (outcome == kContactBattleStarted) return closeForBattle(session);
  return runAnswer(session, "contact_result", std::move(input), textKeyCheck);
}

// An acknowledgement has no outcome to check; the token and request id alone prove that it belongs
// to the presentation being waited for.
ScriptStepResult submitScriptAcknowledgement(LocalScriptSession& session, const ScriptInteractionToken& token,
                                             const std::string& requestId, ScriptContext input,
                                             const ScriptTextKeyCheck& textKeyCheck) {
  auto found = requestOfKind<ScriptAwaitAcknowledgement>(
      session, token, requestId, "Stale presentation acknowledgement", "Unexpected presentation acknowledgement");
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  input["requestId"] = requestId;
  return runAnswer(session, "acknowledged", std::move(input), textKeyCheck);
}

ScriptStepResult submitScriptShopResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                          const std::string& requestId, ScriptShopOutcome outcome, ScriptContext input,
                                          const ScriptTextKeyCheck& textKeyCheck) {
  auto found =
      requestOfAnyKind<RequestShop>(session, token, requestId, "Stale shop response", "Unexpected shop response");
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  const RequestShop& request = *std::get<const RequestShop*>(found);
  // An enum can hold a number without a name, so anything but the two known outcomes is refused;
  // otherwise the line that picks the word would report it as "unavailable".
  if (outcome != ScriptShopOutcome::closed && outcome != ScriptShopOutcome::unavailable) {
    return scriptStepFailure("Invalid shop outcome");
  }
  // Whether this was buying or selling is read from the request, so the caller's input cannot
  // change it. It has to happen before runAnswer resets the request.
  input["shopAction"] = std::string(request.action == RequestShop::Action::buy ? "buy" : "sell");
  input["shopOutcome"] = std::string(outcome == ScriptShopOutcome::closed ? "closed" : "unavailable");
  return runAnswer(session, "shop_result", std::move(input), textKeyCheck);
}

ScriptStepResult submitPersonalTransactionResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                                   const std::string& requestId, ScriptTransactionOutcome outcome,
                                                   ScriptContext input, const ScriptTextKeyCheck& textKeyCheck) {
  auto found = requestOfAnyKind<RequestPersonalTransaction>(
      session, token, requestId, "Stale personal transaction response", "Unexpected personal transaction response");
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  // Refusing an outcome of 5 or more here protects the table lookup below and leaves both the
  // request and the checkpoint flag unchanged.
  if (outcome >= kTransactionWords.size()) return scriptStepFailure("Invalid personal transaction outcome");
  // A save from a grid may continue only when the transaction that stood before it went through.
  if (session.gridControlPending) {
    // After a save or quick save, outcome 0 sets the flag and outcomes 1 to 4 leave it false. For
    // the back control it is false even when the transaction was applied.
    session.checkpointApplied = outcome == 0 && session.gridControl != ScriptGridControl::back;
  }
  input["requestId"] = requestId;
  input["transactionOutcome"] = std::string(kTransactionWords[outcome]);
  return runAnswer(session, "transaction_result", std::move(input), textKeyCheck);
}

// Each action of the dig accepts only part of the word table, so an outcome can be a valid word
// and still be refused for the action that was requested.
ScriptStepResult submitScriptExcavationResponse(LocalScriptSession& session, const ScriptInteractionToken& token,
                                                const std::string& requestId, ScriptExcavationOutcome outcome,
                                                ScriptContext input, const ScriptTextKeyCheck& textKeyCheck) {
  auto found = requestOfAnyKind<RequestExcavation>(session, token, requestId, "Stale excavation response",
                                                   "Unexpected excavation response");
  if (auto* refusal = std::get_if<ScriptStepResult>(&found)) return std::move(*refusal);
  const RequestExcavation& request = *std::get<const RequestExcavation*>(found);
  // Stays false unless one of the cases below accepts the outcome, so an action outside the three
  // is refused as well.
  bool accepted = false;
  const char* action = "brush";
  switch (request.action) {
    case RequestExcavation::Action::tool:
      // A tool may report the words from "stale" to "exposed", 0 to 8. Collected, restarted and
      // bag_full belong to the other two actions.
      accepted = outcome <= 8;
      action = request.tool == RequestExcavation::Tool::chisel ? "chisel" : "brush";
      break;
    case RequestExcavation::Action::collect:
      // Collecting shares the general refusals 0 to 2 and adds 9 for collected and 11 for
      // bag_full; 10, restarted, is refused.
      accepted = outcome <= 2 || outcome == 9 || outcome == 11;
      action = "collect";
      break;
    case RequestExcavation::Action::restart:
      // Restarting accepts the same general refusals and 10 for restarted. The highest index any
      // case lets through is 11, the last word of the table.
      accepted = outcome <= 2 || outcome == 10;
      action = "restart";
      break;
  }
  if (!accepted) return scriptStepFailure("Invalid excavation action outcome");
  input["excavationOutcome"] = std::string(kExcavationWords[outcome]);
  input["excavationAction"] = std::string(action);
  return runAnswer(session, "excavation_result", std::move(input), textKeyCheck);
}

// The control and the cell are not put into the input but kept in the session, where the step and
// a later transaction answer find them. All checks come first, so a refused control leaves an
// earlier one as it was.
ScriptStepResult submitScriptGridControl(LocalScriptSession& session, const ScriptInteractionToken& token,
                                         ScriptGridControl control, std::int32_t cell, ScriptContext input,
                                         const ScriptTextKeyCheck& textKeyCheck) {
  if (!answersCurrentStep(session, token) || session.pendingRequest || !session.currentMenu ||
      !session.currentMenu->grid) {
    return scriptStepFailure("Stale grid control");
  }
  const ScriptMenu& menu = *session.currentMenu;
  // The first factor is widened so that the product is computed in 64 bits. Cells are numbered
  // from 0: a grid of 3 rows and 4 columns accepts 0 to 11.
  const std::int64_t cells = std::int64_t{menu.grid->rows} * menu.grid->columns;
  if (cell < 0 || cell >= cells) return scriptStepFailure("Invalid grid control cell");
  // Back is a control of the grid only when its menu reports back as an event; a menu whose back
  // cancels goes through submitScriptBack. Both kinds of save need a grid that offers checkpoints.
  if (control == ScriptGridControl::back) {
    if (menu.back != ScriptMenu::Back::event) return scriptStepFailure("Grid back is cancellation");
  } else if ((control != ScriptGridControl::save && control != ScriptGridControl::quick_save) ||
             menu.grid->save != ScriptGrid::Save::checkpoint) {
    return scriptStepFailure("Grid checkpoint unavailable");
  }
  session.gridControl = control;
  session.gridCell = cell;
  // A new control starts without an applied checkpoint. Only submitPersonalTransactionResponse can
  // turn the flag on in this group of answers, and only while gridControlPending is set, so all
  // four fields are written before the step runs.
  session.checkpointApplied = false;
  session.gridControlPending = true;
  input["menuId"] = menu.id;
  return runLocalScriptStep(session, "grid_control", std::move(input), textKeyCheck);
}

// Back means cancellation while a presentation awaits acknowledgement or when the menu says so;
// otherwise the module hears a "back" event. While any other request waits, back is refused as
// stale and the request stays.
ScriptStepResult submitScriptBack(LocalScriptSession& session, const ScriptInteractionToken& token, ScriptContext input,
                                  const ScriptTextKeyCheck& textKeyCheck) {
  if (answersCurrentStep(session, token)) {
    if (pendingAs<ScriptAwaitAcknowledgement>(session) != nullptr) {
      return submitScriptCancellation(session, token, std::move(input), textKeyCheck);
    }
    if (!session.pendingRequest && session.currentMenu) {
      if (session.currentMenu->back == ScriptMenu::Back::cancel) {
        return submitScriptCancellation(session, token, std::move(input), textKeyCheck);
      }
      session.gridControlPending = false;
      input["menuId"] = session.currentMenu->id;
      return runLocalScriptStep(session, "back", std::move(input), textKeyCheck);
    }
  }
  return scriptStepFailure("Stale interaction back");
}

// Unlike the other answers this needs neither a menu nor a certain request. Whatever was waiting
// is dropped, so a service result for it that arrives late is no longer accepted, and the module
// hears "cancel".
ScriptStepResult submitScriptCancellation(LocalScriptSession& session, const ScriptInteractionToken& token,
                                          ScriptContext input, const ScriptTextKeyCheck& textKeyCheck) {
  if (!answersCurrentStep(session, token)) return scriptStepFailure("Stale interaction cancellation");
  session.pendingRequest.reset();
  session.gridControlPending = false;
  return runLocalScriptStep(session, "cancel", std::move(input), textKeyCheck);
}

}  // namespace yorl
