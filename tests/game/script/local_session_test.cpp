// The local interaction session over a real script runtime: begin and its identity and policy checks, tokens,
// reserved input keys, session fields and their patches, the batch rules for every event, and how a failing step
// (runtime error, refused batch, thrown check) resets the session and keeps its message.
#include "game/script/local_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/script/script_session_support.h"

namespace yorl::test {
namespace {

using scriptPackages::StateFieldDeclaration;
using scriptPackages::StateFieldType;

// Drives a session with small Lua modules and compares its fields, tokens and error texts.
// SessionBench holds the runtime, the session and the check for text keys: a module is added
// first, begin then sends it "talk", and step sends the later events. The batch rules are also
// checked without Lua, by handing effect lists and a session filled by hand to
// isValidLocalScriptBatch. Two counters run through the tests: interactionId rises with a begin or
// a reset, generation with an accepted step inside one interaction.
constexpr std::int64_t kSafe = 9007199254740991;

// Takes the limits of all types at once. sessionPolicy passes 0 where a limit does not belong to
// the type: an integer has maxBytes 0, a string has minimum and maximum 0.
StateFieldDeclaration declared(std::string name, StateFieldType type, std::int64_t minimum, std::int64_t maximum,
                               std::int32_t maxBytes, ScriptStateValue defaultValue) {
  StateFieldDeclaration field;
  field.name = std::move(name);
  field.type = type;
  field.minimum = minimum;
  field.maximum = maximum;
  field.maxBytes = maxBytes;
  field.defaultValue = std::move(defaultValue);
  return field;
}

// The defaults 3, "hi" and false are what a module sees before it writes anything. The last two
// fields lie at the outer limits: 512 bytes of text, and plus or minus 2^53 - 1, the range in
// which a double holds whole numbers exactly. The vector is built anew on each call, so a test may
// alter its own.
std::vector<StateFieldDeclaration> sessionPolicy() {
  return {
      declared("count", StateFieldType::integer, 0, 100, 0, std::int64_t{3}),
      declared("note", StateFieldType::string, 0, 0, 8, std::string("hi")),
      declared("flag", StateFieldType::boolean, 0, 0, 0, false),
      declared("long", StateFieldType::string, 0, 0, 512, std::string()),
      declared("wide", StateFieldType::integer, -kSafe, kSafe, 0, std::int64_t{0}),
  };
}

// Lua source, not an effect: withMenu pastes it into module bodies. Its keys "opt" and "opt.help"
// have to pass the check in use, or the batch that shows the menu is refused.
constexpr std::string_view kMenuEffect =
    "{kind = 'menu', id = 'main', options = {{id = 'a', key = 'opt', descriptionKey = 'opt.help'}}}";

// Echoes the session entries and the reserved keys on every event but "talk", which shows the menu.
constexpr std::string_view kEchoBody = R"lua(
if input == 'talk' then return {MENU} end
return {echo(input, ctx, {'session_count', 'session_note', 'session_flag', 'session_ghost', 'session_x', 'gridControl',
                          'gridCell', 'session', 'sessio', 'sessionX', 'plain'})}
)lua";

// Puts the menu's Lua text in place of the word MENU wherever it stands, so a module body cannot
// use that word for anything else.
std::string withMenu(std::string_view body) {
  std::string text(body);
  // The search goes on behind the inserted text, so what was just pasted in is not searched again.
  for (std::size_t at = text.find("MENU"); at != std::string::npos; at = text.find("MENU", at + kMenuEffect.size())) {
    // 4 is the length of "MENU".
    text.replace(at, 4, kMenuEffect);
  }
  return text;
}

// A refused begin still uses up an id, but it gives its error only in the result. lastFailure
// keeps the earlier text, unlike after a failing step, which replaces it.
TEST(LocalSessionBegin, RefusesBadIdentityOrPolicyAndStillAdvancesTheId) {
  SessionBench bench;
  bench.add("echoer", withMenu(kEchoBody));
  // Leaves a known text in lastFailure, so the loop can tell that a refused begin does not touch
  // it.
  restartLocalScriptSession(bench.session, "earlier failure");
  std::vector<StateFieldDeclaration> duplicated = sessionPolicy();
  // The policy now holds "count" twice.
  duplicated.push_back(duplicated.front());
  std::vector<StateFieldDeclaration> outOfDomain = sessionPolicy();
  // One above the field's maximum of 100, so the declaration contradicts itself before any script
  // runs.
  outOfDomain.front().defaultValue = std::int64_t{101};

  struct Case {
    const char* name;
    std::string module, account, zone, actor;
    std::vector<StateFieldDeclaration> policy;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"unknown module", "stranger", "local", "meadow", "keeper", {}, "Invalid interaction identity"},
      {"empty account", "echoer", "", "meadow", "keeper", {}, "Invalid interaction identity"},
      {"empty zone", "echoer", "local", "", "keeper", {}, "Invalid interaction identity"},
      {"empty actor", "echoer", "local", "meadow", "", {}, "Invalid interaction identity"},
      {"duplicate field", "echoer", "local", "meadow", "keeper", duplicated, "Invalid session field policy"},
      {"default outside its bounds", "echoer", "local", "meadow", "keeper", outOfDomain,
       "Invalid session field policy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, because all cases share one session and each refusal raises its id
    // by one.
    const std::uint64_t before = bench.session.interactionId;
    const ScriptStepResult result =
        beginLocalScriptInteraction(bench.session, c.module, c.account, c.zone, c.actor, {}, bench.check, c.policy);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(bench.session.interactionId, before + 1);
    EXPECT_EQ(bench.session.generation, 0u);
    EXPECT_FALSE(bench.session.active);
    EXPECT_TRUE(bench.session.module.empty());
    EXPECT_TRUE(bench.session.fields.empty());
    EXPECT_EQ(bench.session.lastFailure, "earlier failure");
  }
}

TEST(LocalSessionBegin, FirstBatchCarriesTheNewIdAndGenerationOneThenEachStepAddsOne) {
  SessionBench bench;
  bench.add("echoer", withMenu(kEchoBody));
  restartLocalScriptSession(bench.session, "earlier failure");
  // Worked out after the restart, which raises the id itself; begin then adds one more.
  const std::uint64_t id = bench.session.interactionId + 1;

  const ScriptStepResult first = bench.begin("echoer", {}, sessionPolicy());
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(first.value->token, (ScriptInteractionToken{id, 1}));
  EXPECT_TRUE(bench.session.active);
  // A begin that succeeds clears the text the restart had left.
  EXPECT_EQ(bench.session.lastFailure, "");
  EXPECT_EQ(bench.session.module, "echoer");
  EXPECT_EQ(bench.session.accountId, "local");
  EXPECT_EQ(bench.session.zone, "meadow");
  EXPECT_EQ(bench.session.actorId, "keeper");
  ASSERT_TRUE(bench.session.currentMenu.has_value());
  EXPECT_EQ(bench.session.currentMenu->id, "main");

  // The begin was generation 1, so the three steps give 2, 3 and 4 under the same id.
  for (std::uint64_t generation = 2; generation <= 4; ++generation) {
    const ScriptStepResult next = bench.step("back");
    ASSERT_TRUE(next.ok()) << next.error;
    EXPECT_EQ(next.value->token, (ScriptInteractionToken{id, generation}));
  }
  // A batch without a menu leaves the shown menu in place.
  EXPECT_EQ(bench.session.currentMenu->id, "main");

  // Begins over an interaction that is still active, without a reset in between: the id goes up by
  // one and the generation starts at 1 again.
  const ScriptStepResult again = bench.begin("echoer");
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.value->token, (ScriptInteractionToken{id + 1, 1}));
}

// The module echoes the keys it was asked about, so whatever the session holds back is simply
// missing from the echo.
TEST(LocalSessionStep, ReservedKeysNeverReachTheModuleAndSessionEntriesShowDeclaredFields) {
  SessionBench bench;
  bench.add("echoer", withMenu(kEchoBody));
  ASSERT_TRUE(bench.begin("echoer", {}, sessionPolicy()).ok());

  // The input mixes forged reserved keys with near misses. "session", "sessio" and "sessionX" lack
  // the underscore of the prefix "session_", so they count as ordinary keys.
  const ScriptContext input = {
      {"session_count", std::int64_t{99}},
      {"session_x", std::string("forged")},
      {"session_ghost", true},
      {"gridControl", std::string("save")},
      {"gridCell", std::int64_t{2}},
      {"session", std::string("short")},
      {"sessio", std::int64_t{6}},
      {"sessionX", true},
      {"plain", std::string("kept")},
  };
  const ScriptStepResult result = bench.step("back", input);
  ASSERT_TRUE(result.ok()) << result.error;
  // session_count shows the default 3 and not the 99 that was sent. session_x, session_ghost,
  // gridControl and gridCell are absent, since no declared field or pending control stands behind
  // them.
  const std::map<std::string, std::string> expected = {
      {"event", "string:back"},  {"session_count", "number:3"}, {"session_note", "string:hi"},
      {"session_flag", "false"}, {"session", "string:short"},   {"sessio", "number:6"},
      {"sessionX", "true"},      {"plain", "string:kept"},
  };
  EXPECT_EQ(echoed(result), expected);
  // lastInput keeps the four ordinary keys; neither the event nor the session entries are stored
  // with it.
  const ScriptContext remembered = {{"session", std::string("short")},
                                    {"sessio", std::int64_t{6}},
                                    {"sessionX", true},
                                    {"plain", std::string("kept")}};
  EXPECT_EQ(bench.session.lastInput, remembered);
}

TEST(LocalSessionPatch, LeadingPatchIsTakenWithTheBatchAndShowsInTheNextStep) {
  SessionBench bench;
  bench.add("patcher", withMenu(R"lua(
if input == 'talk' then return {MENU} end
if input == 'choose' then
  return {{kind = 'session_patch', writes = {count = 42, note = 'eight by', flag = true}}, MENU}
end
if input == 'cancel' then return {{kind = 'session_patch', writes = {count = 1}}, {kind = 'close'}} end
if input == 'acknowledged' then return {{kind = 'session_patch', writes = {count = 1}}} end
return {echo(input, ctx, {'session_count', 'session_note', 'session_flag'})}
)lua"));
  ASSERT_TRUE(bench.begin("patcher", {}, sessionPolicy()).ok());

  const ScriptStepResult patched = bench.step("choose");
  ASSERT_TRUE(patched.ok()) << patched.error;
  // Of the patch and the menu the module returned, only the menu is left: the session takes the
  // patch out of the batch.
  EXPECT_EQ(effectKinds(patched), std::vector<std::size_t>{kindOf<ScriptMenu>()});
  EXPECT_EQ(bench.session.fields.at("count"), ScriptStateValue(std::int64_t{42}));

  // The next step reads the written values back. "eight by" is 8 bytes long, which just fits the
  // limit of note.
  const std::map<std::string, std::string> expected = {{"event", "string:back"},
                                                       {"session_count", "number:42"},
                                                       {"session_note", "string:eight by"},
                                                       {"session_flag", "true"}};
  EXPECT_EQ(echoed(bench.step("back")), expected);

  // The first event puts a close behind the patch, the second returns the patch alone. Both are
  // refused at the boundary, although the write of 1 to count would be within its limits.
  for (const char* event : {"cancel", "acknowledged"}) {
    SCOPED_TRACE(event);
    // The refused step before has reset the session, so each event needs a fresh begin.
    ASSERT_TRUE(bench.begin("patcher", {}, sessionPolicy()).ok());
    const std::uint64_t id = bench.session.interactionId;
    const ScriptStepResult refused = bench.step(event);
    EXPECT_EQ(refused.error, "Invalid session patch boundary");
    EXPECT_EQ(bench.session.lastFailure, "Invalid session patch boundary");
    // The extra id comes from the reset that follows a failing step.
    EXPECT_EQ(bench.session.interactionId, id + 1);
    EXPECT_FALSE(bench.session.active);
    EXPECT_TRUE(bench.session.fields.empty());
  }
}

TEST(LocalSessionPatch, WritesOutsideTheDeclarationFailTheStepAndTakeNothingOver) {
  const std::string text512(512, 'a');
  // One byte above the 512 that the field "long" allows.
  const std::string text513(513, 'a');
  // The writes are Lua table text that goes unchanged into the module, so a case can hold values
  // of the wrong type.
  struct Case {
    const char* name;
    std::string writes;
    const char* error;  // empty: accepted
  };
  // Two errors are told apart. A value that breaks its field's own declaration gives "Invalid
  // session field write"; 513 bytes or 2^53 give "Invalid state write". Those two also lie outside
  // the fields "long" and "wide", so the general limit is the one reported first.
  const std::vector<Case> cases = {
      {"undeclared field", "{ghost = 1}", "Invalid session field write"},
      {"integer above its maximum", "{count = 101}", "Invalid session field write"},
      {"integer below its minimum", "{count = -1}", "Invalid session field write"},
      {"integer at its maximum", "{count = 100}", ""},
      {"boolean into an integer field", "{count = true}", "Invalid session field write"},
      {"integer into a boolean field", "{flag = 1}", "Invalid session field write"},
      {"text into an integer field", "{count = 'ten'}", "Invalid session field write"},
      {"text over the field's own limit", "{note = 'ninebytes'}", "Invalid session field write"},
      {"text at the field's own limit", "{note = 'eightbyt'}", ""},
      {"largest safe integer", "{wide = 9007199254740991}", ""},
      {"smallest safe integer", "{wide = -9007199254740991}", ""},
      {"one past the safe integers", "{wide = 9007199254740992}", "Invalid state write"},
      {"512 bytes", "{long = '" + text512 + "'}", ""},
      {"513 bytes", "{long = '" + text513 + "'}", "Invalid state write"},
      {"one good and one bad write", "{count = 7, flag = 'yes'}", "Invalid session field write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bench for each case, since each one adds a different module under the name "patcher".
    SessionBench bench;
    bench.add("patcher", withMenu("if input == 'talk' then return {MENU} end\n"
                                  "return {{kind = 'session_patch', writes = " +
                                  c.writes + "}, MENU}"));
    ASSERT_TRUE(bench.begin("patcher", {}, sessionPolicy()).ok());
    const std::uint64_t id = bench.session.interactionId;
    const ScriptStepResult result = bench.step("choose");
    if (std::string_view(c.error).empty()) {
      EXPECT_TRUE(result.ok()) << result.error;
      EXPECT_TRUE(bench.session.active);
      continue;
    }
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(bench.session.lastFailure, c.error);
    // The failing step resets the session, which is why the fields and the menu below are gone and
    // not merely unchanged.
    EXPECT_EQ(bench.session.interactionId, id + 1);
    EXPECT_FALSE(bench.session.active);
    EXPECT_TRUE(bench.session.fields.empty());
    EXPECT_FALSE(bench.session.currentMenu.has_value());
  }
}

// ---- batch rules ----

ScriptEffect message(std::string key = "hello") { return ScriptMessage{std::move(key), {}, {}}; }

// Two kinds of parameter side by side: the reference has to name a known text key, while the plain
// string is passed over by the check. The batch with "opt" is accepted although "unchecked words"
// is no key.
ScriptEffect messageWithRef(std::string ref) {
  ScriptMessage m{"hello", {}, {}};
  m.parameters["who"] = ScriptTextRef{std::move(ref)};
  m.parameters["plain"] = std::string("unchecked words");
  return m;
}

// Fills the members by position: id, text key, description key, and the rest left empty.
ScriptMenuOption option(std::string id) { return {std::move(id), "opt", "opt.help", {}, {}, {}, {}}; }

// The slot goes on the second option, so a check that stopped at the first would miss it. Without
// an argument neither option has a slot.
ScriptEffect menu(std::optional<std::int32_t> slot = {}) {
  ScriptMenu m;
  m.id = "main";
  m.options = {option("a"), option("b")};
  m.options[1].zevuduzSlot = slot;
  return m;
}

// A grid of 2 by 2 with five options: four cells and then "leave", which secondaryId names. The
// help text carries its own key, so a case can break that key alone.
ScriptEffect gridMenu(std::string helpKey = "grid.help") {
  ScriptMenu m;
  m.id = "board";
  // 4 is rows times columns of the grid below; the three have to change together.
  for (int cell = 0; cell < 4; ++cell) m.options.push_back(option("cell" + std::to_string(cell)));
  m.options.push_back(option("leave"));
  ScriptGrid grid;
  grid.rows = 2;
  grid.columns = 2;
  grid.secondaryId = "leave";
  grid.help = ScriptMessage{std::move(helpKey), {}, {}};
  grid.save = ScriptGrid::Save::checkpoint;
  m.grid = grid;
  return m;
}

ScriptEffect menuWithOptionRef(std::string ref) {
  ScriptMenu m = std::get<ScriptMenu>(menu());
  // The reference sits in the parameters of an option's description, one level deeper than in
  // messageWithRef, so the key check has to look there too.
  m.options[0].descriptionParameters["who"] = ScriptTextRef{std::move(ref)};
  return m;
}

PersonalTransaction goodTransaction() {
  PersonalTransaction t;
  t.writes["met"] = true;
  return t;
}

// Differs from the good transaction in the revision alone, so a throw has just one possible cause.
PersonalTransaction badTransaction() {
  PersonalTransaction t = goodTransaction();
  t.expectedRevision = -1;
  return t;
}

// The request builders take this name as their default source, and the tests give it to the
// session. A request passes as the shown character's own unless a case names "stranger".
const std::string kActor = "keeper";

ScriptEffect rest(std::string source = kActor) { return RequestRest{"r1", std::move(source)}; }
ScriptEffect trainer(std::string source = kActor, std::optional<ScriptMessage> onLoss = {}) {
  return RequestTrainer{"t1", std::move(source), std::move(onLoss), ""};
}
ScriptEffect wild(std::string encounter = "hare") { return RequestWild{"w1", kActor, std::move(encounter)}; }
ScriptEffect contact(std::string source = kActor) {
  return RequestContact{"c1", std::move(source), RequestContact::Action::battle};
}
// The defaults make a plain purchase. A transaction may come with buying but not with selling, so
// a case changes the action to get a refusal.
ScriptEffect shop(RequestShop::Action action = RequestShop::Action::buy,
                  std::optional<PersonalTransaction> onPurchase = {}, std::string source = kActor) {
  return RequestShop{"s1", std::move(source), action, std::move(onPurchase)};
}
ScriptEffect transaction(std::string source = kActor) {
  return RequestPersonalTransaction{"p1", std::move(source), goodTransaction()};
}
ScriptEffect dig(std::string source = kActor) {
  RequestExcavation r;
  r.requestId = "x1";
  r.sourceId = std::move(source);
  r.action = RequestExcavation::Action::collect;
  r.viewStep = 1;
  return r;
}
ScriptEffect prize(std::string source = kActor) { return RequestDailyPrize{"d1", std::move(source), true}; }
ScriptEffect randomRequest() { return RequestRandom{"n1", 1, 6}; }
ScriptEffect ack() { return ScriptAwaitAcknowledgement{"a1"}; }
ScriptEffect audio() { return ScriptAudio{"chime"}; }
ScriptEffect closing() { return ScriptClose{}; }

// An event that stands in neither list is left open: the case makes no claim about it.
struct BatchCase {
  const char* name;
  std::vector<ScriptEffect> effects;
  std::vector<const char*> accepted;  // events for which the batch passes
  std::vector<const char*> refused;   // events for which it does not
};

TEST(LocalSessionBatchRules, EachEffectKeepsItsPlaceEventAndConditions) {
  LocalScriptSession session;
  // Requests are compared with this id; without it those of "keeper" would be refused as well.
  session.actorId = kActor;
  // Only lends its key check; no module is added and no step runs here.
  SessionBench keys;
  // Many cases come in pairs that differ in one thing, so a refusal points to one rule. A message
  // with a close passes for "cancel" and the message alone does not; slot index 5 passes and index
  // 6 fails; a rest request passes alone and fails behind a message.
  const std::vector<BatchCase> cases = {
      {"empty batch", {}, {"talk", "choose", "back", "rest_result"}, {"cancel"}},
      {"message and close", {message(), closing()}, {"cancel", "talk"}, {}},
      {"message without close on cancel", {message()}, {"talk"}, {"cancel"}},
      {"close before a message", {closing(), message()}, {}, {"talk", "cancel"}},
      {"unknown text key", {message("nope")}, {}, {"talk"}},
      {"known text reference", {messageWithRef("opt")}, {"talk"}, {}},
      {"unknown text reference", {messageWithRef("nope")}, {}, {"talk"}},
      {"message then request", {message(), rest()}, {}, {"talk", "choose", "acknowledged"}},
      {"rest alone", {rest()}, {"talk", "choose", "acknowledged"}, {"back", "rest_result", "cancel"}},
      {"rest for another character", {rest("stranger")}, {}, {"talk"}},
      {"messages, audio and acknowledgement", {message(), audio(), ack()}, {"talk", "choose"}, {"cancel"}},
      {"acknowledgement alone", {ack()}, {}, {"talk"}},
      {"acknowledgement after a menu", {menu(), ack()}, {}, {"talk"}},
      {"acknowledgement before a message", {message(), ack(), message()}, {}, {"talk"}},
      {"audio without message", {audio()}, {}, {"talk"}},
      {"audio on cancel", {message(), audio(), closing()}, {}, {"cancel"}},
      {"menu then message", {menu(), message()}, {}, {"talk"}},
      {"message then menu", {message(), menu()}, {"talk", "back"}, {"cancel"}},
      {"party slot 6 (index 5)", {menu(5)}, {"talk"}, {}},
      {"party slot 7 (index 6)", {menu(6)}, {}, {"talk"}},
      {"option text reference unknown", {menuWithOptionRef("nope")}, {}, {"talk"}},
      {"grid help known", {gridMenu()}, {"choose"}, {}},
      {"grid help unknown", {gridMenu("nope")}, {}, {"choose"}},
      {"trainer", {trainer()}, {"choose", "acknowledged"}, {"talk", "back"}},
      {"trainer of another character", {trainer("stranger")}, {}, {"choose", "acknowledged"}},
      {"trainer with known loss text", {trainer(kActor, ScriptMessage{"loss", {}, {}})}, {"choose"}, {}},
      {"trainer with unknown loss text", {trainer(kActor, ScriptMessage{"nope", {}, {}})}, {}, {"choose"}},
      {"wild", {wild()}, {"choose", "acknowledged"}, {"talk"}},
      {"wild with a bad encounter id", {wild("two words")}, {}, {"choose"}},
      {"contact", {contact()}, {"choose"}, {"talk", "acknowledged"}},
      {"contact of another character", {contact("stranger")}, {}, {"choose"}},
      {"shop", {shop()}, {"choose"}, {"talk", "acknowledged"}},
      {"shop purchase with transaction", {shop(RequestShop::Action::buy, goodTransaction())}, {"choose"}, {}},
      {"shop sale with transaction", {shop(RequestShop::Action::sell, goodTransaction())}, {}, {"choose"}},
      {"excavation", {dig()}, {"choose"}, {"talk"}},
      {"excavation of another character", {dig("stranger")}, {}, {"choose"}},
      {"personal transaction", {transaction()}, {"talk", "grid_control", "back"}, {"cancel"}},
      {"personal transaction of another character", {transaction("stranger")}, {}, {"talk"}},
      {"daily prize", {prize()}, {"talk", "choose"}, {"cancel"}},
      {"daily prize of another character", {prize("stranger")}, {}, {"talk"}},
      {"random", {randomRequest()}, {"talk", "choose"}, {"cancel"}},
      {"random after a message", {message(), randomRequest()}, {}, {"talk"}},
      {"two requests", {rest(), rest()}, {}, {"talk"}},
      {"room effect", {RequestWait{"q1", 100}}, {}, {"talk"}},
      {"actor movement",
       {RequestActorMove{"q1", kActor, "meadow", 100, RequestActorMove::Mode::destination}},
       {},
       {"talk"}},
      {"patch past the front", {message(), ScriptSessionPatch{{{"count", std::int64_t{1}}}}}, {}, {"talk"}},
      {"continue save without a grid control", {ScriptContinueSave{}, gridMenu()}, {}, {"transaction_result"}},
  };
  for (const BatchCase& c : cases) {
    for (const char* event : c.accepted) {
      // All cases fail on the same line, so the trace has to name both the case and the event.
      SCOPED_TRACE(std::string(c.name) + " for " + event);
      EXPECT_TRUE(isValidLocalScriptBatch(session, c.effects, event, keys.check));
    }
    for (const char* event : c.refused) {
      SCOPED_TRACE(std::string(c.name) + " for " + event);
      EXPECT_FALSE(isValidLocalScriptBatch(session, c.effects, event, keys.check));
    }
  }
}

// A broken transaction is not answered with false like the other refusals: the call throws, so the
// error text can tell this rule from a bad batch.
TEST(LocalSessionBatchRules, BrokenTransactionsThrowTheTransactionRule) {
  LocalScriptSession session;
  session.actorId = kActor;
  SessionBench keys;
  // The transaction is reached by two ways, as a request of its own and as part of a purchase.
  const std::vector<std::vector<ScriptEffect>> batches = {
      {RequestPersonalTransaction{"p1", kActor, badTransaction()}},
      {shop(RequestShop::Action::buy, badTransaction())},
  };
  for (const auto& batch : batches) {
    try {
      (void)isValidLocalScriptBatch(session, batch, "choose", keys.check);
      // Reached when nothing was thrown; without this line such a batch would let the test pass.
      ADD_FAILURE() << "accepted a broken transaction";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid personal script transaction");
    }
  }
}

// The good batch needs everything at once: the event "transaction_result", a pending control that
// is save or quick_save, an applied checkpoint, one continuation, and a grid menu at the end. Each
// refused case takes away one of these.
TEST(LocalSessionBatchRules, ContinueSaveNeedsAnAppliedCheckpointOfASaveControlAndAClosingGrid) {
  SessionBench keys;
  const std::vector<ScriptEffect> good = {message(), ScriptContinueSave{}, gridMenu()};
  struct Case {
    const char* name;
    bool pending;
    ScriptGridControl control;
    bool applied;
    const char* event;
    std::vector<ScriptEffect> effects;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"save applied", true, ScriptGridControl::save, true, "transaction_result", good, true},
      {"quick save applied", true, ScriptGridControl::quick_save, true, "transaction_result", good, true},
      {"other event", true, ScriptGridControl::save, true, "choose", good, false},
      {"not applied", true, ScriptGridControl::save, false, "transaction_result", good, false},
      {"back control", true, ScriptGridControl::back, true, "transaction_result", good, false},
      {"no control pending", false, ScriptGridControl::save, true, "transaction_result", good, false},
      {"plain menu last",
       true,
       ScriptGridControl::save,
       true,
       "transaction_result",
       {ScriptContinueSave{}, menu()},
       false},
      {"no menu", true, ScriptGridControl::save, true, "transaction_result", {message(), ScriptContinueSave{}}, false},
      {"two continuations",
       true,
       ScriptGridControl::save,
       true,
       "transaction_result",
       {ScriptContinueSave{}, ScriptContinueSave{}, gridMenu()},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalScriptSession session;
    session.actorId = kActor;
    // Written by hand, as no step has run. The case without a pending control keeps save as its
    // control, which shows that the flag decides and not the control left behind.
    session.gridControlPending = c.pending;
    session.gridControl = c.control;
    session.checkpointApplied = c.applied;
    EXPECT_EQ(isValidLocalScriptBatch(session, c.effects, c.event, keys.check), c.accepted);
  }
}

// ---- steps that fail ----

TEST(LocalSessionStep, EveryFailureResetsTheSessionAndBecomesTheLastFailure) {
  // The check belongs to the case, because some failures come from the check itself and not from
  // the script.
  struct Case {
    const char* name;
    std::string body;  // handle body for every event but "talk"
    std::function<bool(std::string_view)> check;
    const char* error;
  };
  // std::less<> lets the set be searched with a string_view, without building a std::string for
  // each key.
  const std::set<std::string, std::less<>> known = {"opt", "opt.help", "hello"};
  // Captures the set by value, so each copy stored in a case carries its own keys.
  const auto knows = [known](std::string_view key) { return known.contains(key); };
  const std::vector<Case> cases = {
      {"runtime error", "error('broken')", knows, "Script reported an error"},
      {"request beside a message",
       "return {{kind = 'message', key = 'hello'}, {kind = 'rest', requestId = 'r', sourceId = 'keeper'}}", knows,
       "Invalid interaction effect batch"},
      {"trainer of another character", "return {{kind = 'trainer', requestId = 't', sourceId = 'stranger'}}", knows,
       "Invalid interaction effect batch"},
      {"check throws with a text", "return {{kind = 'message', key = 'hello'}}",
       [knows](std::string_view key) -> bool {
         // Throws for "hello" alone, the key of the message under test. The text of the exception
         // becomes the step's error as it is.
         if (key == "hello") throw std::invalid_argument("Invalid personal script transaction");
         return knows(key);
       },
       "Invalid personal script transaction"},
      {"check throws without a text", "return {{kind = 'message', key = 'hello'}}",
       [knows](std::string_view key) -> bool {
         if (key == "hello") throw std::runtime_error("");
         return knows(key);
       },
       "Unknown interaction validation failure"},
      {"check throws something else", "return {{kind = 'message', key = 'hello'}}",
       [knows](std::string_view key) -> bool {
         // An int is no std::exception and has no text to take over, so the step has to catch it
         // in another way and give its general message.
         if (key == "hello") throw 7;
         return knows(key);
       },
       "Unknown interaction validation failure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionBench bench;
    // "talk" returns a rest request, so the session has a pending request when the failing step
    // begins, and its removal can be seen.
    bench.add("failing", withMenu("if input == 'talk' then return {{kind = 'rest', requestId = 'r', sourceId = "
                                  "'keeper'}} end\n" +
                                  c.body));
    // The context is not empty either, so that the cleared lastInput below proves something.
    ASSERT_TRUE(bench.begin("failing", {{"who", std::string("visitor")}}, sessionPolicy()).ok());
    ASSERT_TRUE(bench.session.pendingRequest.has_value());
    const std::uint64_t id = bench.session.interactionId;
    // Called directly, not through the bench, to hand over the case's own check.
    const ScriptStepResult result = runLocalScriptStep(bench.session, "choose", {}, c.check);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(bench.session.lastFailure, c.error);
    EXPECT_EQ(bench.session.interactionId, id + 1);
    // Generation 0 means that no batch has been accepted under the new id; the first one will
    // carry 1.
    EXPECT_EQ(bench.session.generation, 0u);
    EXPECT_FALSE(bench.session.active);
    EXPECT_FALSE(bench.session.pendingRequest.has_value());
    EXPECT_TRUE(bench.session.fields.empty());
    EXPECT_TRUE(bench.session.fieldPolicy.empty());
    EXPECT_TRUE(bench.session.lastInput.empty());
    EXPECT_TRUE(bench.session.module.empty());
  }
}

TEST(LocalSessionStep, AcceptedStepsSetRequestsMenusAndCloseTheInteraction) {
  SessionBench bench;
  bench.add("stepper", withMenu(R"lua(
if input == 'talk' then return {{kind = 'rest', requestId = 'r1', sourceId = 'keeper'}} end
if input == 'rest_result' then return {{kind = 'message', key = 'hello'}, MENU} end
if input == 'back' then return {{kind = 'message', key = 'hello'}} end
return {{kind = 'message', key = 'bye'}, {kind = 'close'}}
)lua"));
  ASSERT_TRUE(bench.begin("stepper", {}, sessionPolicy()).ok());
  ASSERT_TRUE(bench.session.pendingRequest.has_value());
  EXPECT_EQ(std::get<RequestRest>(*bench.session.pendingRequest), (RequestRest{"r1", "keeper"}));
  EXPECT_FALSE(bench.session.currentMenu.has_value());

  ASSERT_TRUE(bench.step("rest_result", {{"visit", std::int64_t{2}}}).ok());
  // The step with the result takes the answered request away, and its batch brings the menu.
  EXPECT_FALSE(bench.session.pendingRequest.has_value());
  ASSERT_TRUE(bench.session.currentMenu.has_value());
  ASSERT_TRUE(bench.step("back").ok());
  // The "back" batch holds only a message, so the menu from the step before stays.
  EXPECT_TRUE(bench.session.currentMenu.has_value());

  const ScriptStepResult closed = bench.step("cancel", {{"visit", std::int64_t{3}}});
  ASSERT_TRUE(closed.ok()) << closed.error;
  // Begin, rest_result, back and cancel are the four accepted steps.
  EXPECT_EQ(closed.value->token.generation, 4u);
  EXPECT_FALSE(bench.session.active);
  EXPECT_FALSE(bench.session.currentMenu.has_value());
  // A close drops the fields and their policy but, unlike a reset, keeps the last input and the
  // generation, as the lines below show.
  EXPECT_TRUE(bench.session.fields.empty());
  EXPECT_TRUE(bench.session.fieldPolicy.empty());
  EXPECT_EQ(bench.session.lastInput, (ScriptContext{{"visit", std::int64_t{3}}}));
  EXPECT_EQ(bench.session.generation, 4u);
}

TEST(LocalSessionReset, ResetDropsTheInteractionAndRestartKeepsItsText) {
  SessionBench bench;
  bench.add("stepper", withMenu("return {MENU}"));
  ASSERT_TRUE(bench.begin("stepper", {{"who", std::string("visitor")}}, sessionPolicy()).ok());
  // Set by hand, since no grid is shown here; it lets the test see that the restart clears the
  // flag.
  bench.session.gridControlPending = true;
  const std::uint64_t id = bench.session.interactionId;

  restartLocalScriptSession(bench.session, "walked away");
  EXPECT_EQ(bench.session.lastFailure, "walked away");
  EXPECT_EQ(bench.session.interactionId, id + 1);
  EXPECT_EQ(bench.session.generation, 0u);
  EXPECT_FALSE(bench.session.active);
  EXPECT_FALSE(bench.session.gridControlPending);
  EXPECT_FALSE(bench.session.currentMenu.has_value());
  EXPECT_TRUE(bench.session.lastInput.empty());
  EXPECT_TRUE(bench.session.fields.empty());
  EXPECT_TRUE(bench.session.actorId.empty());
  // The runtime pointer outlives the restart, so the session can begin again without being set up
  // anew.
  EXPECT_EQ(bench.session.runtime, &bench.runtime);

  // A plain reset raises the id once more but leaves the failure text alone; replacing that text
  // is what restart adds.
  resetLocalScriptSession(bench.session);
  EXPECT_EQ(bench.session.lastFailure, "walked away");
  EXPECT_EQ(bench.session.interactionId, id + 2);

  // Only builds a result with the given text. It does not touch the session, so the id stays at
  // two above the start.
  const ScriptStepResult refusal = scriptStepFailure("Stale interaction back");
  EXPECT_FALSE(refusal.ok());
  EXPECT_EQ(refusal.error, "Stale interaction back");
  EXPECT_EQ(bench.session.interactionId, id + 2);
}

}  // namespace
}  // namespace yorl::test
