// Decoding of each of the 23 effect kinds, with every refusal the decoder gives.
#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::RuntimeFixture;
using test::singleEffect;

// Lua helpers available to every effect expression below.
const std::string kPrelude = R"(
local function options(n, lastId)
  local o = {}
  for i = 1, n do o[i] = {id = 'o' .. i, key = 'k' .. i, descriptionKey = 'd' .. i} end
  if lastId then o[n].id = lastId end
  return o
end
local function tx() return {expectedRevision = 0, writes = {seen = true}, inventoryDeltas = {}} end
)";

// Makes one Lua chunk from the helpers and a list holding the given table, so the effect text can
// call them. `options(n, lastId)` builds n options with the ids o1 to on and, if `lastId` is
// given, renames the last one. `tx()` returns a transaction with its required fields.
ScriptResult<ScriptInteractionBatch> decode(RuntimeFixture& fixture, const std::string& effect) {
  return fixture.handle(kPrelude + "return {" + effect + "}");
}

// A Lua table as text and the whole error it must give. Comparing the whole text shows which rule
// refused, not just that one did.
struct RefusalCase {
  std::string effect;
  std::string error;
};

// Runs the rows through one fixture on purpose: a refusal must leave the runtime fit for the next
// script, and the call at the end checks that once more after the last row.
void expectRefusals(const std::vector<RefusalCase>& cases) {
  RuntimeFixture fixture;
  for (const RefusalCase& c : cases) {
    const ScriptResult<ScriptInteractionBatch> result = decode(fixture, c.effect);
    EXPECT_FALSE(result.ok()) << c.effect;
    EXPECT_EQ(result.error, c.error) << c.effect;
  }
  fixture.expectUsable();
}

// A parameter is either plain text or a reference to another text, and each keeps its own type in
// the record. A message tolerates unknown fields, even a table; kinds such as `rest` refuse them.
TEST(EffectDecoder, MessagesCarryKeyParametersAndCount) {
  RuntimeFixture fixture;
  const auto message = singleEffect<ScriptMessage>(
      decode(fixture,
             "{kind = 'message', key = 'found.item', parameters = {who = 'Ada', item = text_ref('items.potion')}, "
             "count = 2, ignored = {}}"));
  EXPECT_EQ(message.key, "found.item");
  EXPECT_EQ(std::get<std::string>(message.parameters.at("who")), "Ada");
  EXPECT_EQ(std::get<ScriptTextRef>(message.parameters.at("item")).key, "items.potion");
  EXPECT_EQ(message.count, 2u);
}

// Besides plain field copies, this pins defaults for fields left out and values on the accepted
// edge of a range. The refused neighbours are in the tests below.
TEST(EffectDecoder, EveryKindDecodesIntoItsRecord) {
  RuntimeFixture fixture;
  // Equal limits are a valid range with one possible result; a minimum above the maximum is
  // refused below.
  const auto random =
      singleEffect<RequestRandom>(decode(fixture, "{kind = 'random', requestId = 'r', minimum = -5, maximum = -5}"));
  EXPECT_EQ(random.minimum, -5);
  EXPECT_EQ(random.maximum, -5);

  const auto prize = singleEffect<RequestDailyPrize>(
      decode(fixture, "{kind = 'daily_prize', requestId = 'r', sourceId = 's', earned = true}"));
  EXPECT_TRUE(prize.earned);
  EXPECT_EQ(prize.sourceId, "s");

  const auto buy = singleEffect<RequestShop>(
      decode(fixture, "{kind = 'shop', action = 'buy', requestId = 'r', sourceId = 's', onPurchase = tx()}"));
  EXPECT_EQ(buy.action, RequestShop::Action::buy);
  ASSERT_TRUE(buy.onPurchase.has_value());
  EXPECT_EQ(std::get<bool>(buy.onPurchase->writes.at("seen")), true);
  // `onPurchase` belongs to buying. Leaving it out is normal here, and giving it with `sell` is an
  // error.
  const auto sell =
      singleEffect<RequestShop>(decode(fixture, "{kind = 'shop', action = 'sell', requestId = 'r', sourceId = 's'}"));
  EXPECT_EQ(sell.action, RequestShop::Action::sell);
  EXPECT_FALSE(sell.onPurchase.has_value());

  // Closing has no fields of its own and ignores extra ones, whether named or numbered.
  // `continue_save` further down has none either but refuses them.
  singleEffect<ScriptClose>(decode(fixture, "{kind = 'close', anything = 'goes', [1] = 5}"));

  // Without a `mode` the record gets `destination`; `next_room` has to be asked for.
  const auto move = singleEffect<RequestActorMove>(
      decode(fixture, "{kind = 'actor_move', requestId = 'r', actorId = 'a', room = 'hall', stepMs = 500}"));
  EXPECT_EQ(move.room, "hall");
  EXPECT_EQ(move.stepMs, 500);
  EXPECT_EQ(move.mode, RequestActorMove::Mode::destination);
  EXPECT_EQ(singleEffect<RequestActorMove>(decode(fixture,
                                                  "{kind = 'actor_move', requestId = 'r', actorId = 'a', "
                                                  "room = 'hall', stepMs = 1, mode = 'next_room'}"))
                .mode,
            RequestActorMove::Mode::next_room);

  EXPECT_EQ(singleEffect<RequestWait>(decode(fixture, "{kind = 'wait', requestId = 'r', delayMs = 250}")).delayMs, 250);

  // 4294967296 is 2 to the power of 32, so a generation cut to 32 bits would arrive as 0. Level
  // 100 and a delay of 90000 are the upper limits, and a cooldown of 300000 is the lower one.
  const auto encounter = singleEffect<RequestPersonalEncounter>(
      decode(fixture,
             "{kind = 'personal_encounter', requestId = 'r', targetId = 't', targetGeneration = 4294967296, "
             "species = 25, level = 100, delayMs = 90000, cooldownMs = 300000}"));
  EXPECT_EQ(encounter.targetGeneration, 4294967296);
  EXPECT_EQ(encounter.species, 25);
  EXPECT_EQ(encounter.level, 100);

  EXPECT_EQ(singleEffect<RequestObserveParticipant>(
                decode(fixture, "{kind = 'observe_participant', requestId = 'r', index = 3}"))
                .index,
            3);

  // The message key and parameters stand directly beside the effect's own fields in Lua, and the
  // decoder gathers them into the nested `message`.
  const auto remark = singleEffect<RequestRoomRemark>(
      decode(fixture,
             "{kind = 'room_remark', requestId = 'r', actorId = 'a', targetId = 't', targetGeneration = 1, "
             "key = 'hello', parameters = {n = 'x'}}"));
  EXPECT_EQ(remark.message.key, "hello");
  EXPECT_EQ(remark.targetGeneration, 1);

  const auto scene =
      singleEffect<RequestRoomScene>(decode(fixture, "{kind = 'room_scene', requestId = 'r', sceneId = 'dawn'}"));
  EXPECT_EQ(scene.sceneId, "dawn");

  const auto chat = singleEffect<RequestGeneralChat>(
      decode(fixture, "{kind = 'general_chat', requestId = 'r', actorId = 'a', key = 'chat.hi', count = 1}"));
  EXPECT_EQ(chat.message.key, "chat.hi");
  EXPECT_EQ(chat.message.count, 1u);

  const auto transaction = singleEffect<RequestPersonalTransaction>(
      decode(fixture, "{kind = 'personal_transaction', requestId = 'r', sourceId = 's', transaction = tx()}"));
  EXPECT_EQ(transaction.requestId, "r");
  EXPECT_EQ(transaction.transaction.writes.size(), 1u);

  EXPECT_EQ(
      singleEffect<ScriptAwaitAcknowledgement>(decode(fixture, "{kind = 'await_acknowledgement', requestId = 'ack'}"))
          .requestId,
      "ack");
  EXPECT_EQ(singleEffect<ScriptAudio>(decode(fixture, "{kind = 'audio', sample = 'door'}")).sample, "door");

  const auto contact = singleEffect<RequestContact>(
      decode(fixture, "{kind = 'contact', action = 'battle', requestId = 'r', sourceId = 's'}"));
  EXPECT_EQ(contact.action, RequestContact::Action::battle);
  // The enumerator ends in an underscore because `register` is a reserved word in C++; the script
  // writes it without one.
  EXPECT_EQ(singleEffect<RequestContact>(
                decode(fixture, "{kind = 'contact', action = 'register', requestId = 'r', sourceId = 's'}"))
                .action,
            RequestContact::Action::register_);

  // A write keeps its Lua type as integer, text or boolean. Empty text and false are real values
  // to store and must not be taken for absent ones.
  const auto patch = singleEffect<ScriptSessionPatch>(
      decode(fixture, "{kind = 'session_patch', writes = {step = 2, name = '', done = false}}"));
  EXPECT_EQ(std::get<std::int64_t>(patch.writes.at("step")), 2);
  EXPECT_EQ(std::get<std::string>(patch.writes.at("name")), "");
  EXPECT_EQ(std::get<bool>(patch.writes.at("done")), false);

  singleEffect<ScriptContinueSave>(decode(fixture, "{kind = 'continue_save'}"));

  const auto rest = singleEffect<RequestRest>(decode(fixture, "{kind = 'rest', requestId = 'r', sourceId = 'nurse'}"));
  EXPECT_EQ(rest.sourceId, "nurse");

  const auto trainer =
      singleEffect<RequestTrainer>(decode(fixture,
                                          "{kind = 'trainer', requestId = 'r', sourceId = 's', profile = 'rival', "
                                          "onLoss = {key = 'lost', parameters = {a = 'b'}}}"));
  EXPECT_EQ(trainer.profile, "rival");
  ASSERT_TRUE(trainer.onLoss.has_value());
  EXPECT_EQ(trainer.onLoss->key, "lost");
  // An absent profile becomes empty text. A script cannot write that itself, since `profile = ''`
  // is refused, so empty always means that none was given.
  const auto plainTrainer =
      singleEffect<RequestTrainer>(decode(fixture, "{kind = 'trainer', requestId = 'r', sourceId = 's'}"));
  EXPECT_EQ(plainTrainer.profile, "");
  EXPECT_FALSE(plainTrainer.onLoss.has_value());

  EXPECT_EQ(singleEffect<RequestWild>(
                decode(fixture, "{kind = 'wild', requestId = 'r', sourceId = 's', encounter = 'grass'}"))
                .encounter,
            "grass");
}

TEST(EffectDecoder, ExcavationActions) {
  RuntimeFixture fixture;
  // Holds the fields that all actions share, with a valid view step. The view step rows further
  // down write their fields out instead, as they need that one absent or wrong.
  const std::string base = "kind = 'excavation', requestId = 'r', sourceId = 's', viewStep = 7, ";
  // `chisel` and `brush` are actions of their own in the script, but both become the action `tool`
  // with the choice kept in `tool`. The cells run from 0 to 15, and this is the last one.
  const auto chisel = singleEffect<RequestExcavation>(decode(fixture, "{" + base + "action = 'chisel', cell = 15}"));
  EXPECT_EQ(chisel.action, RequestExcavation::Action::tool);
  EXPECT_EQ(chisel.tool, RequestExcavation::Tool::chisel);
  EXPECT_EQ(chisel.cell, 15);
  EXPECT_EQ(chisel.viewStep, 7);
  const auto brush = singleEffect<RequestExcavation>(decode(fixture, "{" + base + "action = 'brush', cell = 0}"));
  EXPECT_EQ(brush.tool, RequestExcavation::Tool::brush);
  EXPECT_EQ(brush.cell, 0);
  // Collecting concerns no single cell: the given 9 is dropped and -1 stays in the record. `tool`
  // holds its default, brush, which has no meaning for this action.
  const auto collect = singleEffect<RequestExcavation>(decode(fixture, "{" + base + "action = 'collect', cell = 9}"));
  EXPECT_EQ(collect.action, RequestExcavation::Action::collect);
  EXPECT_EQ(collect.tool, RequestExcavation::Tool::brush);
  EXPECT_EQ(collect.cell, -1);
  EXPECT_EQ(singleEffect<RequestExcavation>(decode(fixture, "{" + base + "action = 'restart'}")).action,
            RequestExcavation::Action::restart);

  // "Expected" answers a value that is absent or of the wrong type, "Invalid" one of the right
  // type outside its range. So an absent or fractional view step gets the first wording and 0 the
  // second.
  expectRefusals({
      {"{" + base + "action = 'chisel', cell = 16}", "Invalid excavation cell"},
      {"{" + base + "action = 'brush', cell = -1}", "Invalid excavation cell"},
      {"{" + base + "action = 'brush'}", "Expected script integer"},
      {"{" + base + "action = 'dig'}", "Unknown excavation action"},
      {"{kind = 'excavation', requestId = 'r', sourceId = 's', action = 'collect', viewStep = 1.5}",
       "Expected excavation view step"},
      {"{kind = 'excavation', requestId = 'r', sourceId = 's', action = 'collect'}", "Expected excavation view step"},
      {"{kind = 'excavation', requestId = 'r', sourceId = 's', action = 'collect', viewStep = 0}",
       "Invalid excavation view step"},
  });
}

TEST(EffectDecoder, RefusalsOfTheSimpleKinds) {
  // An absent field gets one of two answers. Kinds with a fixed field list, such as `rest`, say
  // that a transaction field is missing, while others, such as `random`, fail on the type they
  // expected. A value without a name, like the 5 in a `rest` row, takes the number 1 as its key,
  // so `rest` reports that its key is not a string; `room_scene` calls the same thing an unknown
  // field. The delay 2147483648 is one more than a signed 32-bit integer holds.
  expectRefusals({
      {"{kind = 'random', requestId = 'r', minimum = 2, maximum = 1}", "Invalid script random range"},
      {"{kind = 'random', requestId = 'r', minimum = 2}", "Expected script integer"},
      {"{kind = 'random', minimum = 1, maximum = 2}", "Expected script string"},
      {"{kind = 'daily_prize', requestId = 'r', sourceId = 's', earned = 1}", "Expected earned boolean"},
      {"{kind = 'daily_prize', requestId = 'r', sourceId = 's'}", "Expected earned boolean"},
      {"{kind = 'rest', requestId = 'r', sourceId = 's', extra = 1}", "Unknown transaction field"},
      {"{kind = 'rest', requestId = 'r', sourceId = 's', 5}", "Expected script string"},
      {"{kind = 'rest', requestId = 'r'}", "Missing transaction field"},
      {"{kind = 'rest', requestId = 'r', sourceId = ''}", "Invalid script text"},
      {"{kind = 'trainer', requestId = 'r', sourceId = 's', team = {}}", "Unknown transaction field"},
      {"{kind = 'trainer', requestId = 'r', sourceId = 's', onLoss = {key = 'k', extra = 1}}",
       "Unknown transaction field"},
      {"{kind = 'trainer', requestId = 'r', sourceId = 's', onLoss = 'lost'}", "Expected script table"},
      {"{kind = 'trainer', requestId = 'r', sourceId = 's', profile = ''}", "Invalid script text"},
      {"{kind = 'trainer', requestId = 'r', sourceId = 's', profile = 5}", "Expected script string"},
      {"{kind = 'wild', requestId = 'r', sourceId = 's'}", "Missing transaction field"},
      {"{kind = 'contact', action = 'fight', requestId = 'r', sourceId = 's'}", "Invalid contact action"},
      {"{kind = 'contact', action = 1, requestId = 'r', sourceId = 's'}", "Expected script string"},
      {"{kind = 'continue_save', now = true}", "Unknown transaction field"},
      {"{kind = 'session_patch', writes = {}}", "Empty session patch"},
      {"{kind = 'session_patch'}", "Missing transaction field"},
      {"{kind = 'session_patch', writes = {step = 1}, extra = 1}", "Unknown transaction field"},
      {"{kind = 'shop', action = 'steal', requestId = 'r', sourceId = 's'}", "Unknown script shop action"},
      {"{kind = 'shop', action = 'sell', requestId = 'r', sourceId = 's', onPurchase = tx()}",
       "Only purchases accept a transaction"},
      {"{kind = 'shop', action = 'buy', requestId = 'r', sourceId = 's', onPurchase = {}}",
       "Missing transaction field"},
      {"{kind = 'audio', sample = 'door', volume = 1}", "Unknown transaction field"},
      {"{kind = 'await_acknowledgement'}", "Missing transaction field"},
      {"{kind = 'wait', requestId = 'r', delayMs = 2147483648}", "Script integer out of range"},
      {"{kind = 'actor_move', requestId = 'r', actorId = 'a', room = 'hall', stepMs = 1, mode = 'fly'}",
       "Invalid actor movement mode"},
      {"{kind = 'actor_move', requestId = 'r', actorId = 'a', room = 'hall', stepMs = 1.5}", "Expected script integer"},
      {"{kind = 'observe_participant', requestId = 'r'}", "Expected script integer"},
      {"{kind = 'room_scene', requestId = 'r', sceneId = 's', extra = 1}", "Unknown room scene field"},
      {"{kind = 'room_scene', requestId = 'r', sceneId = 's', 1}", "Unknown room scene field"},
      {"{kind = 'room_scene', requestId = 'r'}", "Expected script string"},
      {"{kind = 'general_chat', requestId = 'r', actorId = 'a'}", "Expected script string"},
      {"{kind = 'general_chat', requestId = 'r', actorId = 'a', key = 'k', count = -1}",
       "Script plural count out of range"},
      {"{kind = 'room_remark', requestId = 'r', actorId = 'a', targetId = 't', targetGeneration = 'x', key = 'k'}",
       "Expected participant generation"},
      {"{kind = 'room_remark', requestId = 'r', actorId = 'a', targetId = 't', targetGeneration = 0, key = 'k'}",
       "Invalid participant generation"},
      {"{kind = 'personal_transaction', requestId = 'r', sourceId = 's'}", "Missing transaction field"},
  });
}

TEST(EffectDecoder, PersonalEncounterBounds) {
  RuntimeFixture fixture;
  // Overrides are placed after the defaults in the same table, so the rows rely on the later of
  // two assignments to one key taking effect.
  const auto encounter = [](const std::string& overrides) {
    return "{kind = 'personal_encounter', requestId = 'r', targetId = 't', targetGeneration = 1, species = 1, "
           "level = 1, delayMs = 10000, cooldownMs = 3600000" +
           overrides + "}";
  };
  // Proves that the defaults pass, so a refusal below comes from the override. They also lie on
  // limits themselves: level 1, a delay of 10000 and a cooldown of 3600000.
  ASSERT_TRUE(decode(fixture, encounter("")).ok());
  // With the values accepted above and in `EveryKindDecodesIntoItsRecord`, these rows fix the
  // ranges: level 1 to 100, delay 10000 to 90000 and cooldown 300000 to 3600000. A generation of
  // 1.0 is refused for its type although its value is whole, while 0 has the right type and fails
  // with the other bounds.
  expectRefusals({
      {encounter(", level = 101"), "Invalid personal encounter bounds"},
      {encounter(", level = 0"), "Invalid personal encounter bounds"},
      {encounter(", delayMs = 9999"), "Invalid personal encounter bounds"},
      {encounter(", delayMs = 90001"), "Invalid personal encounter bounds"},
      {encounter(", cooldownMs = 3600001"), "Invalid personal encounter bounds"},
      {encounter(", cooldownMs = 299999"), "Invalid personal encounter bounds"},
      {encounter(", species = 0"), "Invalid personal encounter bounds"},
      {encounter(", targetGeneration = 0"), "Invalid personal encounter bounds"},
      {encounter(", targetGeneration = 1.0"), "Expected participant generation"},
      {encounter(", extra = 1"), "Unknown personal encounter field"},
      {encounter(", [7] = 1"), "Unknown personal encounter field"},
  });
}

TEST(EffectDecoder, MenusAndTheirOptions) {
  RuntimeFixture fixture;
  const auto menu = singleEffect<ScriptMenu>(
      decode(fixture,
             "{kind = 'menu', id = 'main', back = 'event', presentation = 'details', options = {"
             "{id = 'a', key = 'k.a', descriptionKey = 'd.a', parameters = {n = 'x'}, zevuduzSlot = 1},"
             "{id = 'b', key = 'k.b', descriptionKey = 'd.b', descriptionParameters = {m = text_ref('t.m')}, "
             "zevuduzSlot = 6, zevuduzSpecies = 4}}}"));
  EXPECT_EQ(menu.id, "main");
  EXPECT_EQ(menu.back, ScriptMenu::Back::event);
  EXPECT_EQ(menu.presentation, ScriptMenu::Presentation::details);
  ASSERT_EQ(menu.options.size(), 2u);
  // Scripts count party slots from 1 and the record counts from 0, so 1 becomes 0 and 6 becomes 5.
  EXPECT_EQ(menu.options[0].zevuduzSlot, 0);
  EXPECT_EQ(menu.options[1].zevuduzSlot, 5);
  EXPECT_FALSE(menu.options[0].zevuduzSpecies.has_value());
  EXPECT_EQ(menu.options[1].zevuduzSpecies, 4);
  EXPECT_EQ(std::get<std::string>(menu.options[0].parameters.at("n")), "x");
  EXPECT_EQ(std::get<ScriptTextRef>(menu.options[1].descriptionParameters.at("m")).key, "t.m");
  EXPECT_FALSE(menu.grid.has_value());

  // 64 options is the most a menu may have; 65 are refused below. Leaving out `back` and
  // `presentation` gives `cancel` and `menu`.
  const auto defaults = singleEffect<ScriptMenu>(decode(fixture, "{kind = 'menu', id = 'm', options = options(64)}"));
  EXPECT_EQ(defaults.options.size(), 64u);
  EXPECT_EQ(defaults.back, ScriptMenu::Back::cancel);
  EXPECT_EQ(defaults.presentation, ScriptMenu::Presentation::menu);
  // An option without a slot must stay unset, because 0 would mean the first party member.
  EXPECT_FALSE(defaults.options[0].zevuduzSlot.has_value());

  // Slots 0 and 7 lie on either side of the valid 1 to 6. An empty presentation fails as text
  // before it is compared with the known names. Option parameters take text or a text reference,
  // so the number 1 is refused. `options(3, 'o1')` yields the ids o1, o2 and o1, which makes the
  // duplicate.
  expectRefusals({
      {"{kind = 'menu', id = 'm', options = options(65)}", "Script array limit exceeded"},
      {"{kind = 'menu', id = 'm', options = {}}", "Empty script menu"},
      {"{kind = 'menu', id = 'm'}", "Expected script table"},
      {"{kind = 'menu', options = options(1)}", "Expected script string"},
      {"{kind = 'menu', id = 'm', presentation = 'grid', options = options(1)}", "Invalid menu presentation"},
      {"{kind = 'menu', id = 'm', presentation = '', options = options(1)}", "Invalid script text"},
      {"{kind = 'menu', id = 'm', back = 'home', options = options(1)}", "Invalid menu back policy"},
      {"{kind = 'menu', id = 'm', options = {'o'}}", "Expected script table"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k'}}}", "Expected script string"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', zevuduzSlot = 1.5}}}",
       "Expected Zevuduz party slot"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', zevuduzSlot = 0}}}",
       "Invalid Zevuduz party slot"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', zevuduzSlot = 7}}}",
       "Invalid Zevuduz party slot"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', zevuduzSpecies = '4'}}}",
       "Expected Zevuduz species"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', zevuduzSpecies = 0}}}",
       "Invalid Zevuduz species"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', zevuduzSpecies = 10000}}}",
       "Invalid Zevuduz species"},
      {"{kind = 'menu', id = 'm', options = {{id = 'a', key = 'k', descriptionKey = 'd', parameters = {n = 1}}}}",
       "Expected script string"},
      {"{kind = 'menu', id = 'm', options = options(3, 'o1')}", "Duplicate script option"},
  });
}

TEST(EffectDecoder, ActivityGrids) {
  RuntimeFixture fixture;
  // Two rows of two columns make four cells, and the fifth option is the secondary one, so the
  // helper names the last option `leave` to match `secondaryId`. Cells count from 0, so 3 is the
  // last. The help message lets an unknown field through, while the description refuses one, as
  // shown below.
  const auto menu = singleEffect<ScriptMenu>(
      decode(fixture,
             "{kind = 'menu', id = 'dig', options = options(5, 'leave'), grid = {rows = 2, columns = 2, "
             "secondaryId = 'leave', help = {key = 'help', extra = 1}, description = {key = 'desc', "
             "count = 4}, initialCell = 3, save = 'checkpoint'}}"));
  ASSERT_TRUE(menu.grid.has_value());
  EXPECT_EQ(menu.grid->rows, 2);
  EXPECT_EQ(menu.grid->columns, 2);
  EXPECT_EQ(menu.grid->secondaryId, "leave");
  EXPECT_EQ(menu.grid->help.key, "help");
  ASSERT_TRUE(menu.grid->description.has_value());
  EXPECT_EQ(menu.grid->description->count, 4u);
  EXPECT_EQ(menu.grid->initialCell, 3);
  EXPECT_EQ(menu.grid->save, ScriptGrid::Save::checkpoint);
  // The 4 by 4 grid takes 16 cells and one secondary option, 17 in all. Without a `save` field the
  // grid gets `blocked`, and the first cell and the description stay unset.
  const auto plain = singleEffect<ScriptMenu>(
      decode(fixture,
             "{kind = 'menu', id = 'g', options = options(17, 'x'), grid = {rows = 4, columns = 4, secondaryId = "
             "'x', help = {key = 'h'}}}"));
  EXPECT_EQ(plain.grid->save, ScriptGrid::Save::blocked);
  EXPECT_FALSE(plain.grid->initialCell.has_value());
  EXPECT_FALSE(plain.grid->description.has_value());

  // `fields` goes inside the grid and `extra` beside it in the menu. The default of 5 options fits
  // a 2 by 2 grid, and the last one always gets the id x that `secondaryId` names.
  const auto grid = [](const std::string& fields, int optionCount = 5, const std::string& extra = "") {
    return "{kind = 'menu', id = 'g', options = options(" + std::to_string(optionCount) + ", 'x')" + extra +
           ", grid = {secondaryId = 'x', help = {key = 'h'}, " + fields + "}}";
  };
  // Four and six options miss the needed five by one each. Five options without the renamed last
  // one have the right count but none with the id x, and get the same error. Cell 4 is one past
  // the last of four cells, numbered 0 to 3. A grid also cannot be combined with the `details`
  // presentation, even when the grid itself is valid.
  expectRefusals({
      {grid("rows = 0, columns = 2"), "Invalid script grid dimensions"},
      {grid("rows = 2, columns = 5"), "Invalid script grid dimensions"},
      {grid("rows = 2, columns = 2, save = 'never'"), "Invalid grid save policy"},
      {grid("rows = 2, columns = 2, initialCell = 4"), "Invalid script grid initial cell"},
      {grid("rows = 2, columns = 2, initialCell = -1"), "Invalid script grid initial cell"},
      {grid("rows = 2, columns = 2, initialCell = 1.0"), "Expected script integer"},
      {grid("rows = 2, columns = 2", 4), "Invalid script grid options"},
      {grid("rows = 2, columns = 2", 6), "Invalid script grid options"},
      {"{kind = 'menu', id = 'g', options = options(5), grid = {rows = 2, columns = 2, secondaryId = 'x', help = "
       "{key = 'h'}}}",
       "Invalid script grid options"},
      {grid("rows = 2, columns = 2", 5, ", presentation = 'details'"), "Details cannot contain an activity grid"},
      {grid("rows = 2, columns = 2, cells = 4"), "Unknown transaction field"},
      {"{kind = 'menu', id = 'g', options = options(5, 'x'), grid = {rows = 2, columns = 2, secondaryId = 'x'}}",
       "Missing transaction field"},
      {grid("rows = 2, columns = 2, description = {key = 'd', note = 1}"), "Unknown transaction field"},
      {"{kind = 'menu', id = 'g', options = options(5, 'x'), grid = 'big'}", "Expected script table"},
  });
}

}  // namespace
}  // namespace yorl
