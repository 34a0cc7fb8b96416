// The answers to a running interaction over a real script runtime. A "keeper" module shows a menu whose options each
// make one request (rest, trainer, wild, contact, shop, transaction, excavation, random, daily prize, acknowledgement,
// details, grids); every answer it receives is echoed back with the context values that reached it. Covered: stale,
// unexpected and invalid answers are refused without a change, accepted ones send their words, battles that start
// close without the module, grid controls settle through the transaction that follows, back and cancellation.
#include "game/script/local_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/script/script_session_support.h"

namespace yorl::test {
namespace {

// Only the keys in `seen` can come back through an echo, so a key the tests must prove absent,
// such as `restExtra`, has to be listed here too. The order of `names` matters as well: the sent
// `choice` is the position counted from zero, so `random` is 13, `prize` is 14 and `plain` is 19.
// New options therefore belong at the end, or those expected numbers change. The grid has 2 rows
// of 3 columns, which makes cells 0 to 5, and `leave` is a seventh option outside them.
constexpr std::string_view kKeeperLocals = R"lua(
local seen = {'requestId', 'restOutcome', 'restHealedCount', 'restExtra', 'rest', 'trainerOutcome', 'wildOutcome',
              'contactOutcome', 'shopAction', 'shopOutcome', 'transactionOutcome', 'excavationOutcome',
              'excavationAction', 'choice', 'optionId', 'menuId', 'earned', 'result', 'gridControl', 'gridCell',
              'other'}
local names = {'rest', 'trainer', 'trainer_stranger', 'wild', 'contact_register', 'contact_battle', 'shop_buy',
               'shop_sell', 'transaction', 'brush', 'chisel', 'collect', 'restart', 'random', 'prize', 'ack',
               'details', 'grid_event', 'grid_cancel', 'plain'}
local function entry(id) return {id = id, key = 'opt', descriptionKey = 'opt.help'} end
local function mainMenu()
  local list = {}
  for i = 1, #names do list[i] = entry(names[i]) end
  return {kind = 'menu', id = 'main', back = 'event', options = list}
end
local function grid(back, save)
  local list = {}
  for i = 1, 6 do list[i] = entry('cell' .. i) end
  list[7] = entry('leave')
  return {kind = 'menu', id = 'board', back = back, options = list,
          grid = {rows = 2, columns = 3, secondaryId = 'leave', help = {key = 'grid.help'}, save = save}}
end
local function dig(action) return {kind = 'excavation', requestId = 'x1', sourceId = 'keeper', action = action,
                                   cell = 3, viewStep = 1} end
local transaction = {kind = 'personal_transaction', requestId = 'pt1', sourceId = 'keeper',
                     transaction = {expectedRevision = 0, writes = {met = true}, inventoryDeltas = {}}}
local requests = {
  rest = {kind = 'rest', requestId = 'r1', sourceId = 'keeper'},
  trainer = {kind = 'trainer', requestId = 't1', sourceId = 'keeper'},
  trainer_stranger = {kind = 'trainer', requestId = 't1', sourceId = 'stranger'},
  wild = {kind = 'wild', requestId = 'w1', sourceId = 'keeper', encounter = 'hare'},
  contact_register = {kind = 'contact', requestId = 'c1', sourceId = 'keeper', action = 'register'},
  contact_battle = {kind = 'contact', requestId = 'c1', sourceId = 'keeper', action = 'battle'},
  shop_buy = {kind = 'shop', requestId = 's1', sourceId = 'keeper', action = 'buy'},
  shop_sell = {kind = 'shop', requestId = 's1', sourceId = 'keeper', action = 'sell'},
  transaction = transaction,
  brush = dig('brush'), chisel = dig('chisel'), collect = dig('collect'), restart = dig('restart'),
  random = {kind = 'random', requestId = 'n1', minimum = 1, maximum = 6},
  prize = {kind = 'daily_prize', requestId = 'p1', sourceId = 'keeper', earned = true},
}
)lua";

// Branch order decides what a test can observe. Options without a request, such as `plain` or a
// grid's `cell1`, fall through to the last line and are echoed with the main menu. A grid control
// other than `back` is answered with the transaction, and its result is then answered with
// `continue_save` whatever the outcome was. The module does not look at the outcome itself, so any
// difference between an applied and a failed save comes from the session.
constexpr std::string_view kKeeperHandle = R"lua(
if input == 'talk' then return {mainMenu()} end
if input == 'cancel' then return {{kind = 'message', key = 'bye'}, {kind = 'close'}} end
if input == 'choose' then
  local request = requests[ctx.optionId]
  if request then return {request} end
  if ctx.optionId == 'ack' then
    return {{kind = 'message', key = 'hello'}, {kind = 'audio', sample = 'chime'},
            {kind = 'await_acknowledgement', requestId = 'a1'}}
  end
  if ctx.optionId == 'details' then
    return {{kind = 'menu', id = 'info', presentation = 'details', options = {entry('line')}}}
  end
  if ctx.optionId == 'grid_event' then return {grid('event', 'checkpoint')} end
  if ctx.optionId == 'grid_cancel' then return {grid('cancel', 'blocked')} end
end
if input == 'grid_control' and ctx.gridControl ~= 'back' then return {transaction} end
if input == 'transaction_result' and ctx.gridControl ~= nil then
  return {echo(input, ctx, seen), {kind = 'continue_save'}, grid('event', 'checkpoint')}
end
return {echo(input, ctx, seen), mainMenu()}
)lua";

using Echo = std::map<std::string, std::string>;

// A keeper interaction that has shown its main menu.
struct Keeper {
  // The bench owns the session and the runtime behind it, so each Keeper is an independent
  // interaction. Tests build a new one per case because an accepted answer, a close or a failed
  // step changes the state for good.
  SessionBench bench;
  // The token of the last step that succeeded. It must be renewed through `remember` after each
  // accepted step, since the session raises the generation and then treats the earlier token as
  // stale.
  ScriptInteractionToken token;

  // The module has to be added before `begin`, whose `talk` step returns the main menu. After
  // construction the token belongs to that first menu, which is why `choose` can be called
  // straight away.
  Keeper() {
    bench.add("keeper", kKeeperHandle, kKeeperLocals);
    remember(bench.begin("keeper"));
  }

  LocalScriptSession& session() { return bench.session; }

  // ASSERT_TRUE returns only from this function, not from the test that called it. After a failed
  // step the token therefore keeps its earlier value and the test runs on, so later mismatches in
  // the same test may just follow from the first reported failure.
  void remember(const ScriptStepResult& result) {
    ASSERT_TRUE(result.ok()) << result.error;
    token = result.value->token;
  }

  // Chooses an option of the main menu and keeps the new token.
  void choose(const std::string& optionId, ScriptContext input = {}) {
    // The menu id is fixed to `main`, so this works only while the main menu is shown. A choice on
    // the `board` or `info` menu has to call submitScriptChoice directly.
    remember(submitScriptChoice(bench.session, token, "main", optionId, std::move(input), bench.check));
  }

  // Same interaction, one generation back: the token a caller would still hold after missing one
  // step. Only the generation differs, so a refusal of it shows that the generation is checked and
  // not just the interaction id.
  ScriptInteractionToken behind() const { return {token.interactionId, token.generation - 1}; }
};

// What a refusal must leave alone.
struct Snapshot {
  // All members are copies, so the snapshot keeps the old state while the session moves on. A
  // session field that a refusal must not touch needs a member here and an initializer below to be
  // compared at all.
  ScriptInteractionToken token;
  bool active;
  // Records whether a request is waiting, not which one. The request's content is covered
  // indirectly where a test submits the right answer after the refusals and expects it to be
  // accepted.
  bool pending;
  bool gridControlPending;
  std::optional<ScriptMenu> menu;
  ScriptContext lastInput;

  // Built the same way before and after a submission, so both sides of the comparison read the
  // same fields. It is explicit so that a session is never turned into a snapshot by accident in a
  // comparison.
  explicit Snapshot(const LocalScriptSession& s)
      : token(s.token()),
        active(s.active),
        pending(s.pendingRequest.has_value()),
        gridControlPending(s.gridControlPending),
        menu(s.currentMenu),
        lastInput(s.lastInput) {}

  // The defaulted comparison goes member by member, so a member added above takes part without a
  // change here.
  bool operator==(const Snapshot&) const = default;
};

// Checks the exact message, because several refusals differ only by their text, and then compares
// the session with the earlier snapshot. As a refusal leaves the session as it was, one snapshot
// can serve several refusals in a row, as the first test does for the stale token and the wrong
// request id.
void expectRefused(const ScriptStepResult& result, const std::string& message, const Snapshot& before,
                   const LocalScriptSession& session) {
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, message);
  EXPECT_TRUE(before == Snapshot(session)) << "a refusal changed the session";
}

using Answer = std::function<ScriptStepResult(Keeper&, const ScriptInteractionToken&, const std::string&)>;

// This and the following factories bring the submit functions to one signature. The outcome is
// fixed when the table is built, while token and request id stay open, so one case can be replayed
// with an old token, a wrong id and the right pair. The lambdas capture by value because they
// outlive the factory's parameter.
Answer restAnswer(ScriptRestResult result) {
  return [result](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptRestResult(k.session(), t, id, result, {}, k.bench.check);
  };
}
Answer trainerAnswer(ScriptTrainerOutcome outcome) {
  return [outcome](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptTrainerResult(k.session(), t, id, outcome, {}, k.bench.check);
  };
}
Answer wildAnswer(ScriptWildOutcome outcome) {
  return [outcome](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptWildResult(k.session(), t, id, outcome, {}, k.bench.check);
  };
}
Answer contactAnswer(ScriptContactOutcome outcome) {
  return [outcome](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptContactResult(k.session(), t, id, outcome, {}, k.bench.check);
  };
}
// An acknowledgement carries no outcome, so there is nothing to capture and the token and request
// id alone decide whether it is accepted.
Answer acknowledgementAnswer() {
  return [](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptAcknowledgement(k.session(), t, id, {}, k.bench.check);
  };
}
Answer shopAnswer(ScriptShopOutcome outcome) {
  return [outcome](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptShopResponse(k.session(), t, id, outcome, {}, k.bench.check);
  };
}
Answer transactionAnswer(ScriptTransactionOutcome outcome) {
  return [outcome](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitPersonalTransactionResponse(k.session(), t, id, outcome, {}, k.bench.check);
  };
}
Answer excavationAnswer(ScriptExcavationOutcome outcome) {
  return [outcome](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptExcavationResponse(k.session(), t, id, outcome, {}, k.bench.check);
  };
}
// The general answer, which carries a free context instead of a typed outcome. Among the keeper's
// requests `random` and `prize` are answered this way; a `rest` request refuses it with "Service
// requires typed response".
Answer typedAnswer(ScriptContext input) {
  return [input](Keeper& k, const ScriptInteractionToken& t, const std::string& id) {
    return submitScriptTypedResponse(k.session(), t, id, input, k.bench.check);
  };
}

// Each case runs one request through its full life: old token, wrong id, accepted answer, repeated
// answer. The refusals come first on purpose, since the accepted answer after them also proves
// that the request was still waiting.
TEST(ScriptAnswers, ServiceAnswersProveTheirStepAndRequestThenSendTheirWords) {
  struct Case {
    const char* option;
    const char* requestId;
    Answer answer;
    const char* stale;
    const char* unexpected;
    // The whole echo, compared for equality, so a key too many fails just like a missing one.
    // Values carry their Lua type as a prefix: the integer 6 arrives as `number:6`, text as
    // `string:...`, while a true boolean is plain `true`.
    Echo expected;
  };
  // The numbers are outcome codes and the expected words show their mapping, for example trainer 1
  // is sent as `already_defeated` and excavation 8 as `exposed`. The keys differ per service: shop
  // and excavation results carry the action of the request but no request id, and `random` is the
  // one case here that also keeps `choice` and `optionId` from the step that led to it.
  const std::vector<Case> cases = {
      {"rest",
       "r1",
       restAnswer({ScriptRestResult::Outcome::applied, 6}),
       "Stale rest result",
       "Unexpected rest result",
       {{"event", "string:rest_result"},
        {"requestId", "string:r1"},
        {"restOutcome", "string:applied"},
        {"restHealedCount", "number:6"}}},
      {"rest",
       "r1",
       restAnswer({ScriptRestResult::Outcome::unavailable, 0}),
       "Stale rest result",
       "Unexpected rest result",
       {{"event", "string:rest_result"},
        {"requestId", "string:r1"},
        {"restOutcome", "string:unavailable"},
        {"restHealedCount", "number:0"}}},
      {"trainer",
       "t1",
       trainerAnswer(1),
       "Stale trainer result",
       "Unexpected trainer result",
       {{"event", "string:trainer_result"}, {"requestId", "string:t1"}, {"trainerOutcome", "string:already_defeated"}}},
      {"wild",
       "w1",
       wildAnswer(3),
       "Stale wild result",
       "Unexpected wild result",
       {{"event", "string:wild_result"}, {"requestId", "string:w1"}, {"wildOutcome", "string:no_zevuduz"}}},
      {"contact_register",
       "c1",
       contactAnswer(1),
       "Stale contact result",
       "Unexpected contact result",
       {{"event", "string:contact_result"},
        {"requestId", "string:c1"},
        {"contactOutcome", "string:already_registered"}}},
      {"contact_battle",
       "c1",
       contactAnswer(4),
       "Stale contact result",
       "Unexpected contact result",
       {{"event", "string:contact_result"}, {"requestId", "string:c1"}, {"contactOutcome", "string:resting"}}},
      {"ack",
       "a1",
       acknowledgementAnswer(),
       "Stale presentation acknowledgement",
       "Unexpected presentation acknowledgement",
       {{"event", "string:acknowledged"}, {"requestId", "string:a1"}}},
      {"shop_buy",
       "s1",
       shopAnswer(ScriptShopOutcome::closed),
       "Stale shop response",
       "Unexpected shop response",
       {{"event", "string:shop_result"}, {"shopAction", "string:buy"}, {"shopOutcome", "string:closed"}}},
      {"shop_sell",
       "s1",
       shopAnswer(ScriptShopOutcome::unavailable),
       "Stale shop response",
       "Unexpected shop response",
       {{"event", "string:shop_result"}, {"shopAction", "string:sell"}, {"shopOutcome", "string:unavailable"}}},
      {"transaction",
       "pt1",
       transactionAnswer(4),
       "Stale personal transaction response",
       "Unexpected personal transaction response",
       {{"event", "string:transaction_result"},
        {"requestId", "string:pt1"},
        {"transactionOutcome", "string:wrong_arrival"}}},
      {"brush",
       "x1",
       excavationAnswer(8),
       "Stale excavation response",
       "Unexpected excavation response",
       {{"event", "string:excavation_result"},
        {"excavationOutcome", "string:exposed"},
        {"excavationAction", "string:brush"}}},
      {"chisel",
       "x1",
       excavationAnswer(0),
       "Stale excavation response",
       "Unexpected excavation response",
       {{"event", "string:excavation_result"},
        {"excavationOutcome", "string:stale"},
        {"excavationAction", "string:chisel"}}},
      {"collect",
       "x1",
       excavationAnswer(11),
       "Stale excavation response",
       "Unexpected excavation response",
       {{"event", "string:excavation_result"},
        {"excavationOutcome", "string:bag_full"},
        {"excavationAction", "string:collect"}}},
      {"restart",
       "x1",
       excavationAnswer(10),
       "Stale excavation response",
       "Unexpected excavation response",
       {{"event", "string:excavation_result"},
        {"excavationOutcome", "string:restarted"},
        {"excavationAction", "string:restart"}}},
      {"random",
       "n1",
       typedAnswer({{"result", std::int64_t{6}}}),
       "Stale interaction response",
       "Unexpected interaction request",
       {{"event", "string:random_result"},
        {"requestId", "string:n1"},
        {"result", "number:6"},
        {"choice", "number:13"},
        {"optionId", "string:random"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Keeper keeper;
    keeper.choose(c.option);
    const Snapshot before(keeper.session());
    // The request id is correct here and only the token is old; the next line turns this round.
    // Each refusal thus has a single cause, and the two messages tell which check fired.
    expectRefused(c.answer(keeper, keeper.behind(), c.requestId), c.stale, before, keeper.session());
    expectRefused(c.answer(keeper, keeper.token, "other"), c.unexpected, before, keeper.session());

    const ScriptStepResult accepted = c.answer(keeper, keeper.token, c.requestId);
    ASSERT_TRUE(accepted.ok()) << accepted.error;
    // An accepted answer moves the interaction exactly one generation on. This is what makes the
    // repeated answer below stale, since it is sent with the token from before.
    EXPECT_EQ(accepted.value->token.generation, keeper.token.generation + 1);
    EXPECT_EQ(echoed(accepted), c.expected);
    // The module answers the result with an echo and the main menu, neither of which asks for
    // anything, so no request may be left waiting.
    EXPECT_FALSE(keeper.session().pendingRequest.has_value());
    // The same answer given twice is stale the second time.
    EXPECT_EQ(c.answer(keeper, keeper.token, c.requestId).error, c.stale);
  }
}

// Token and request id are right in each case, so only the outcome can cause the refusal. The
// request stays open afterwards, which the snapshot checks through `pending`.
TEST(ScriptAnswers, OutcomesOutsideWhatTheRequestAcceptsAreRefused) {
  struct Case {
    const char* option;
    const char* requestId;
    Answer answer;
    const char* error;
  };
  // The limits lie next to accepted values: 6 healed is accepted in the test above and 7 is
  // refused, and `unavailable` goes with 0 healed but not with 1. The valid outcomes also depend
  // on the action. Contact 4 answers a battle but not a registration, and excavation 8 answers
  // `brush` but not `collect`. For `random` with limits 1 and 6, both 0 and 7 fail, as do the text
  // "4" and a missing result.
  const std::vector<Case> cases = {
      {"rest", "r1", restAnswer({ScriptRestResult::Outcome::unavailable, 1}), "Invalid rest result"},
      {"rest", "r1", restAnswer({ScriptRestResult::Outcome::applied, 7}), "Invalid rest result"},
      {"rest", "r1", restAnswer({static_cast<ScriptRestResult::Outcome>(2), 0}), "Invalid rest result"},
      {"trainer", "t1", trainerAnswer(4), "Invalid trainer outcome"},
      {"wild", "w1", wildAnswer(4), "Invalid wild outcome"},
      {"contact_register", "c1", contactAnswer(2), "Invalid registration result"},
      {"contact_register", "c1", contactAnswer(4), "Invalid registration result"},
      {"contact_register", "c1", contactAnswer(6), "Invalid registration result"},
      {"contact_battle", "c1", contactAnswer(0), "Invalid battle result"},
      {"contact_battle", "c1", contactAnswer(1), "Invalid battle result"},
      {"contact_battle", "c1", contactAnswer(6), "Invalid battle result"},
      {"shop_buy", "s1", shopAnswer(static_cast<ScriptShopOutcome>(2)), "Invalid shop outcome"},
      {"transaction", "pt1", transactionAnswer(5), "Invalid personal transaction outcome"},
      {"brush", "x1", excavationAnswer(9), "Invalid excavation action outcome"},
      {"chisel", "x1", excavationAnswer(12), "Invalid excavation action outcome"},
      {"collect", "x1", excavationAnswer(8), "Invalid excavation action outcome"},
      {"collect", "x1", excavationAnswer(10), "Invalid excavation action outcome"},
      {"restart", "x1", excavationAnswer(9), "Invalid excavation action outcome"},
      {"restart", "x1", excavationAnswer(3), "Invalid excavation action outcome"},
      {"random", "n1", typedAnswer({{"result", std::string("4")}}), "Invalid interaction random result"},
      {"random", "n1", typedAnswer({{"result", std::int64_t{7}}}), "Invalid interaction random result"},
      {"random", "n1", typedAnswer({{"result", std::int64_t{0}}}), "Invalid interaction random result"},
      {"random", "n1", typedAnswer({}), "Invalid interaction random result"},
      {"rest", "r1", typedAnswer({{"result", std::int64_t{1}}}), "Service requires typed response"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.error);
    Keeper keeper;
    keeper.choose(c.option);
    const Snapshot before(keeper.session());
    expectRefused(c.answer(keeper, keeper.token, c.requestId), c.error, before, keeper.session());
  }
}

// Which of the two messages appears depends on the answer's own kind. With a foreign request
// waiting, the shop, transaction and excavation answers report "Unexpected", while the rest,
// trainer, wild, contact and acknowledgement answers report "Stale". With no request waiting, as
// after `plain`, the shop and typed answers are stale.
TEST(ScriptAnswers, AnswersOfAnotherKindAreStaleOrUnexpectedByMember) {
  struct Case {
    const char* option;
    Answer answer;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"rest", shopAnswer(ScriptShopOutcome::closed), "Unexpected shop response"},
      {"shop_buy", restAnswer({ScriptRestResult::Outcome::applied, 1}), "Stale rest result"},
      {"rest", transactionAnswer(0), "Unexpected personal transaction response"},
      {"rest", excavationAnswer(5), "Unexpected excavation response"},
      {"shop_buy", trainerAnswer(1), "Stale trainer result"},
      {"trainer", wildAnswer(1), "Stale wild result"},
      {"wild", contactAnswer(1), "Stale contact result"},
      {"contact_battle", acknowledgementAnswer(), "Stale presentation acknowledgement"},
      {"plain", shopAnswer(ScriptShopOutcome::closed), "Stale shop response"},
      {"plain", typedAnswer({{"result", std::int64_t{1}}}), "Stale interaction response"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.error);
    Keeper keeper;
    keeper.choose(c.option);
    const Snapshot before(keeper.session());
    // The id is `r1` throughout. For the cases that choose `rest` it matches the waiting request,
    // so those refusals come from the kind of the answer and not from its id.
    expectRefused(c.answer(keeper, keeper.token, "r1"), c.error, before, keeper.session());
  }
}

// A caller must not be able to pass off its own values as the service's result, so the names under
// the prefix are cleared before the real ones are written. `restHealedCount` goes in as 99 and
// arrives as 2. `restExtra` and the bare `rest` have no real value to replace them and so vanish,
// while `other` lies outside the prefix and passes through.
TEST(ScriptAnswers, RestResultRemovesEveryCallerKeyUnderTheRestPrefix) {
  Keeper keeper;
  keeper.choose("rest");
  const ScriptContext input = {{"rest", std::string("forged")},
                               {"restExtra", std::int64_t{1}},
                               {"restOutcome", std::string("forged")},
                               {"restHealedCount", std::int64_t{99}},
                               {"other", std::string("kept")}};
  const ScriptStepResult result = submitScriptRestResult(
      keeper.session(), keeper.token, "r1", {ScriptRestResult::Outcome::applied, 2}, input, keeper.bench.check);
  const Echo expected = {{"event", "string:rest_result"},
                         {"requestId", "string:r1"},
                         {"restOutcome", "string:applied"},
                         {"restHealedCount", "number:2"},
                         {"other", "string:kept"}};
  EXPECT_EQ(echoed(result), expected);
}

// These outcomes hand over to a battle, so the session closes the interaction itself. Contact 2 is
// the starting outcome for the `battle` action, although the same number is refused for
// `register`.
TEST(ScriptAnswers, StartedBattlesCloseWithoutTheModuleAndLaterAnswersAreStale) {
  struct Case {
    const char* option;
    const char* requestId;
    Answer answer;
    const char* stale;
  };
  const std::vector<Case> cases = {
      {"trainer", "t1", trainerAnswer(0), "Stale trainer result"},
      {"wild", "w1", wildAnswer(0), "Stale wild result"},
      {"contact_battle", "c1", contactAnswer(2), "Stale contact result"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Keeper keeper;
    keeper.choose(c.option, {{"who", std::string("visitor")}});
    // Copied before the answer, because the session's own value is what might change. It must stay
    // equal afterwards: the closing answer runs no module step and so leaves no new input.
    const ScriptContext lastInput = keeper.session().lastInput;
    const ScriptStepResult closed = c.answer(keeper, keeper.token, c.requestId);
    ASSERT_TRUE(closed.ok()) << closed.error;
    EXPECT_EQ(closed.value->token, (ScriptInteractionToken{keeper.token.interactionId, keeper.token.generation + 1}));
    // Exactly one effect, the close. Had the module run, its fallback branch would have produced
    // an echo message and a menu instead.
    EXPECT_EQ(effectKinds(closed), std::vector<std::size_t>{kindOf<ScriptClose>()});
    EXPECT_FALSE(keeper.session().active);
    EXPECT_FALSE(keeper.session().currentMenu.has_value());
    EXPECT_FALSE(keeper.session().pendingRequest.has_value());
    EXPECT_EQ(keeper.session().lastInput, lastInput);

    // The later answers use the token returned by the close, which is the newest one there is.
    // They are refused because the interaction has ended, not because the generation is behind.
    const ScriptInteractionToken after = closed.value->token;
    EXPECT_EQ(c.answer(keeper, after, c.requestId).error, c.stale);
    EXPECT_EQ(submitScriptCancellation(keeper.session(), after, {}, keeper.bench.check).error,
              "Stale interaction cancellation");
  }
}

// The submitted `result` of 1 is not what the module receives. `earned` comes from the request,
// and `result` is the 42 given with the choice that led to it, along with that choice's position
// 14 and option id. This is the opposite of `random`, where the submitted result is the value that
// is sent.
TEST(ScriptAnswers, DailyPrizeSendsItsEarnedFlagAndTheChoiceThatLedToIt) {
  Keeper keeper;
  keeper.choose("prize", {{"result", std::int64_t{42}}, {"note", std::string("ignored")}});
  const ScriptStepResult result = submitScriptTypedResponse(keeper.session(), keeper.token, "p1",
                                                            {{"result", std::int64_t{1}}}, keeper.bench.check);
  const Echo expected = {{"event", "string:prize_result"}, {"requestId", "string:p1"}, {"earned", "true"},
                         {"result", "number:42"},          {"choice", "number:14"},    {"optionId", "string:prize"}};
  EXPECT_EQ(echoed(result), expected);
}

// Three things are checked in turn: the menu id must be the one shown, the option must exist in
// it, and the menu must be selectable. `plain` is the last of 20 options and is sent as position
// 19.
TEST(ScriptAnswers, ChoicesNeedTheShownSelectableMenuAndSendThePosition) {
  Keeper keeper;
  const Snapshot before(keeper.session());
  expectRefused(submitScriptChoice(keeper.session(), keeper.token, "other", "plain", {}, keeper.bench.check),
                "Stale interaction selection", before, keeper.session());
  expectRefused(submitScriptChoice(keeper.session(), keeper.token, "main", "missing", {}, keeper.bench.check),
                "Unknown interaction option", before, keeper.session());

  const ScriptStepResult chosen =
      submitScriptChoice(keeper.session(), keeper.token, "main", "plain", {}, keeper.bench.check);
  const Echo expected = {
      {"event", "string:choose"}, {"menuId", "string:main"}, {"optionId", "string:plain"}, {"choice", "number:19"}};
  EXPECT_EQ(echoed(chosen), expected);
  // The new token is needed for the next choice. The `plain` step has shown the main menu again,
  // which is why `details` can be picked from it.
  keeper.remember(chosen);

  keeper.choose("details");
  const Snapshot onDetails(keeper.session());
  // Menu id and option both exist here, so the `details` presentation alone is the reason for the
  // refusal.
  expectRefused(submitScriptChoice(keeper.session(), keeper.token, "info", "line", {}, keeper.bench.check),
                "Read-only detail selection", onDetails, keeper.session());

  // While an acknowledgement is awaited the earlier main menu can no longer be chosen from, even
  // with the current token and an option that it did contain.
  Keeper waiting;
  waiting.choose("ack");
  const Snapshot acknowledging(waiting.session());
  expectRefused(submitScriptChoice(waiting.session(), waiting.token, "main", "plain", {}, waiting.bench.check),
                "Stale interaction selection", acknowledging, waiting.session());
}

TEST(ScriptAnswers, GridControlsCheckCellPolicyAndSaveRule) {
  struct Case {
    const char* grid;  // option of the main menu that shows the grid; empty: stay on the main menu
    ScriptGridControl control;
    std::int32_t cell;
    const char* error;
  };
  // The two grids differ in two rules: `grid_event` has back as an event and allows a checkpoint,
  // `grid_cancel` has back as cancellation and blocks it. The grid of 2 by 3 accepts cells 0 to 5,
  // so 6 and -1 are just outside. The policy cases use cells in range, so the cell cannot be the
  // cause. A control value of 3 is refused with the checkpoint message even where checkpoints are
  // allowed.
  const std::vector<Case> cases = {
      {"", ScriptGridControl::save, 0, "Stale grid control"},
      {"grid_event", ScriptGridControl::save, 6, "Invalid grid control cell"},
      {"grid_event", ScriptGridControl::back, -1, "Invalid grid control cell"},
      {"grid_cancel", ScriptGridControl::back, 5, "Grid back is cancellation"},
      {"grid_cancel", ScriptGridControl::save, 0, "Grid checkpoint unavailable"},
      {"grid_cancel", ScriptGridControl::quick_save, 0, "Grid checkpoint unavailable"},
      {"grid_event", static_cast<ScriptGridControl>(3), 0, "Grid checkpoint unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Keeper keeper;
    // Without a choice the keeper stays on the main menu, which has no grid, and a grid control is
    // then stale.
    if (*c.grid != '\0') keeper.choose(c.grid);
    const Snapshot before(keeper.session());
    expectRefused(submitScriptGridControl(keeper.session(), keeper.token, c.control, c.cell, {}, keeper.bench.check),
                  c.error, before, keeper.session());
  }

  Keeper waiting;
  waiting.choose("rest");
  const Snapshot before(waiting.session());
  expectRefused(
      submitScriptGridControl(waiting.session(), waiting.token, ScriptGridControl::save, 0, {}, waiting.bench.check),
      "Stale grid control", before, waiting.session());
}

// The caller offers `gridCell` 0 while the control is given for cell 5, and the module must see 5.
// Back asks for no save, so the module falls through to its echo and nothing remains pending for a
// later transaction.
TEST(ScriptAnswers, GridBackWithTheEventPolicyRunsItsOwnStepWithControlAndCell) {
  Keeper keeper;
  keeper.choose("grid_event");
  const ScriptStepResult result = submitScriptGridControl(keeper.session(), keeper.token, ScriptGridControl::back, 5,
                                                          {{"gridCell", std::int64_t{0}}}, keeper.bench.check);
  const Echo expected = {{"event", "string:grid_control"},
                         {"menuId", "string:board"},
                         {"gridControl", "string:back"},
                         {"gridCell", "number:5"}};
  EXPECT_EQ(echoed(result), expected);
  EXPECT_FALSE(keeper.session().gridControlPending);
}

// A grid save takes two steps: the control makes the module request a transaction, and the
// transaction's result decides whether `continue_save` is allowed. The same module reply is
// accepted after outcome 0 and rejected after 1 or 2.
TEST(ScriptAnswers, GridSaveContinuesOnlyAfterAnAppliedTransaction) {
  struct Case {
    ScriptGridControl control;
    ScriptTransactionOutcome outcome;
    bool continues;
  };
  const std::vector<Case> cases = {
      {ScriptGridControl::save, 0, true},
      {ScriptGridControl::quick_save, 0, true},
      {ScriptGridControl::save, 1, false},
      {ScriptGridControl::quick_save, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.control)) + " " + std::to_string(c.outcome));
    Keeper keeper;
    keeper.choose("grid_event");
    keeper.remember(submitScriptGridControl(keeper.session(), keeper.token, c.control, 4, {}, keeper.bench.check));
    ASSERT_TRUE(keeper.session().pendingRequest.has_value());
    // The control is remembered across the open request, but the checkpoint does not count as
    // applied until the transaction has been answered.
    EXPECT_TRUE(keeper.session().gridControlPending);
    EXPECT_FALSE(keeper.session().checkpointApplied);

    const ScriptStepResult result =
        submitPersonalTransactionResponse(keeper.session(), keeper.token, "pt1", c.outcome, {}, keeper.bench.check);
    // The module returns `continue_save` here too, and the session rejects the whole batch. This
    // is a failed step rather than a refusal, so the interaction ends and the reason is kept in
    // `lastFailure`.
    if (!c.continues) {
      EXPECT_EQ(result.error, "Invalid interaction effect batch");
      EXPECT_EQ(keeper.session().lastFailure, "Invalid interaction effect batch");
      EXPECT_FALSE(keeper.session().active);
      continue;
    }
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(effectKinds(result),
              (std::vector<std::size_t>{kindOf<ScriptMessage>(), kindOf<ScriptContinueSave>(), kindOf<ScriptMenu>()}));
    EXPECT_EQ(echoed(result).at("gridControl"),
              c.control == ScriptGridControl::save ? "string:save" : "string:quick_save");
    // The transaction answer was submitted with an empty context, so cell 4 can only come from the
    // control remembered one step earlier.
    EXPECT_EQ(echoed(result).at("gridCell"), "number:4");
    EXPECT_TRUE(keeper.session().checkpointApplied);
    EXPECT_FALSE(keeper.session().gridControlPending);
    keeper.remember(result);

    // The step after the save no longer hears of the grid control.
    const ScriptStepResult next =
        submitScriptChoice(keeper.session(), keeper.token, "board", "cell1", {}, keeper.bench.check);
    ASSERT_TRUE(next.ok()) << next.error;
    // `cell1` has no request of its own and is echoed, and `gridControl` is among the echoed keys,
    // so a control left over from the save would show up here.
    EXPECT_EQ(echoed(next).count("gridControl"), 0u);
  }
}

// The main menu names `event` as its back policy, so back runs the module's own `back` step. With
// the `cancel` policy, or on an acknowledgement, the module receives `cancel` and answers with a
// message and a close.
TEST(ScriptAnswers, BackFollowsTheMenuPolicyAndActsAsCancelOnAcknowledgement) {
  Keeper onMenu;
  const ScriptStepResult back = submitScriptBack(onMenu.session(), onMenu.token, {}, onMenu.bench.check);
  EXPECT_EQ(echoed(back), (Echo{{"event", "string:back"}, {"menuId", "string:main"}}));

  struct Case {
    const char* option;
    const char* error;  // empty: back runs "cancel"
  };
  const std::vector<Case> cases = {
      {"grid_cancel", ""},
      {"ack", ""},
      {"rest", "Stale interaction back"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Keeper keeper;
    keeper.choose(c.option);
    const Snapshot before(keeper.session());
    expectRefused(submitScriptBack(keeper.session(), keeper.behind(), {}, keeper.bench.check), "Stale interaction back",
                  before, keeper.session());
    const ScriptStepResult result = submitScriptBack(keeper.session(), keeper.token, {}, keeper.bench.check);
    if (*c.error != '\0') {
      // The token is current this time, yet the message is the same as for an old one: a waiting
      // service request leaves nothing to go back from. Cancellation is the way out of that state.
      expectRefused(result, c.error, before, keeper.session());
      continue;
    }
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(effectKinds(result), (std::vector<std::size_t>{kindOf<ScriptMessage>(), kindOf<ScriptClose>()}));
    EXPECT_FALSE(keeper.session().active);
  }
}

TEST(ScriptAnswers, CancellationIsAcceptedWhateverWaitsButNeedsTheCurrentToken) {
  // The options cover a waiting service, a grid, a waiting transaction and a plain menu.
  // `grid_event` matters because its back policy is `event`, and cancellation must still close it.
  for (const char* option : {"rest", "grid_event", "transaction", "plain"}) {
    SCOPED_TRACE(option);
    Keeper keeper;
    keeper.choose(option);
    const Snapshot before(keeper.session());
    expectRefused(submitScriptCancellation(keeper.session(), keeper.behind(), {}, keeper.bench.check),
                  "Stale interaction cancellation", before, keeper.session());
    const ScriptStepResult result = submitScriptCancellation(keeper.session(), keeper.token, {}, keeper.bench.check);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(effectKinds(result), (std::vector<std::size_t>{kindOf<ScriptMessage>(), kindOf<ScriptClose>()}));
    EXPECT_FALSE(keeper.session().active);
    // The request that was waiting is dropped with the interaction, so no later answer can find
    // it.
    EXPECT_FALSE(keeper.session().pendingRequest.has_value());
  }
}

// The request names `stranger` as its source although the interaction belongs to `keeper`. The
// choice itself is valid and the module has already run, so this is a failed step that ends the
// interaction, unlike a refusal, which would leave the menu open for another try.
TEST(ScriptAnswers, RequestForAnotherCharacterFailsTheChoiceStep) {
  Keeper keeper;
  const ScriptStepResult result =
      submitScriptChoice(keeper.session(), keeper.token, "main", "trainer_stranger", {}, keeper.bench.check);
  EXPECT_EQ(result.error, "Invalid interaction effect batch");
  EXPECT_EQ(keeper.session().lastFailure, "Invalid interaction effect batch");
  EXPECT_FALSE(keeper.session().active);
}

}  // namespace
}  // namespace yorl::test
