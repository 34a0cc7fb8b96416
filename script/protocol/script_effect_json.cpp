// Reading and writing of effect objects, menus with their grids, and personal transactions.
#include "script/protocol/script_effect_json.h"

#include <set>
#include <stdexcept>

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;

// Converts script effects between the ScriptEffect variant and JSON objects tagged by a "kind"
// member. decodeEffect chooses its branch by that word and encodeEffect by the type the variant
// holds; both pass nested messages, menus and transactions to the helpers here, and readMessage
// calls back into decodeEffect. Readers run requireKeys before they index, because indexing a
// const JSON object with an absent key is undefined. Writers check little themselves and rely on a
// later read-back, except that a transaction is validated and read back on the spot. Nothing is
// shared between calls, so a refusal is just an exception.
constexpr std::size_t kMenuOptionLimit = 64;
constexpr std::size_t kAudioSampleMaxBytes = 96;

// Reads a flat map of at most 64 names, keeping the JSON type of each entry as the type of the
// state value. An empty object is accepted and gives no writes.
ScriptStateWrites readStateValues(const json& value) {
  if (!value.is_object() || value.size() > 64) invalidMessage();
  ScriptStateWrites writes;
  for (const auto& [name, entry] : value.items()) {
    // The JSON type alone decides: true becomes a bool, 1 an integer and "1" a text. Whatever is
    // neither boolean nor integer, a fraction such as 1.5 included, goes to the text reader.
    if (entry.is_boolean())
      writes.emplace(name, entry.get<bool>());
    else if (entry.is_number_integer())
      writes.emplace(name, readIntegerInRange(entry, -kLargestSignedProtocolInteger, kLargestSignedProtocolInteger));
    else
      writes.emplace(name, readProtocolText(entry, true));
  }
  return writes;
}

// The reverse of readStateValues. It starts from json::object() because a default json is null,
// and an empty map must still be written as {} for the reader's is_object check to accept it.
json stateValuesJson(const ScriptStateWrites& writes) {
  json object = json::object();
  for (const auto& entry : writes) {
    const std::string& name = entry.first;
    // Assigning the held alternative directly keeps its type, so a bool is written as a JSON
    // boolean and not as a number.
    std::visit([&](const auto& v) { object[name] = v; }, entry.second);
  }
  return object;
}

// Reads a nested message, as used for a grid's help and description and for a trainer's onLoss.
ScriptMessage readMessage(const json& value, const TextRefPredicate& predicate) {
  // The kind is tested before decoding so that another effect in this place gets the protocol
  // error; without the test std::get would throw std::bad_variant_access. It also stops a menu
  // nested in a help member from recursing through decodeEffect.
  if (!value.is_object() || !value.contains("kind") || value["kind"] != "message") invalidMessage();
  return std::get<ScriptMessage>(decodeEffect(value, predicate));
}

json messageJson(const ScriptMessage& message) {
  // An absent count is written as null, not left out, because decodeEffect requires the member.
  // Both arms are wrapped in json since the conditional operator needs a common type.
  return json{{"kind", "message"},
              {"key", message.key},
              {"parameters", encodeMessageParameters(message.parameters)},
              {"count", message.count ? json(*message.count) : json(nullptr)}};
}

// Builds the menu in two passes: first the options, then the grid, whose rules depend on the
// number of options and on the last one's id.
ScriptMenu readMenu(const json& value, const TextRefPredicate& predicate) {
  requireKeys(value, {"kind", "id", "presentation", "back", "options", "grid"});
  ScriptMenu menu;
  menu.id = readProtocolText(value["id"], false);
  const std::string presentation = readProtocolText(value["presentation"], false);
  if (presentation != "menu" && presentation != "details") invalidMessage();
  menu.presentation = presentation == "details" ? ScriptMenu::Presentation::details : ScriptMenu::Presentation::menu;
  const std::string back = readProtocolText(value["back"], false);
  if (back != "cancel" && back != "event") invalidMessage();
  menu.back = back == "event" ? ScriptMenu::Back::event : ScriptMenu::Back::cancel;
  const json& options = value["options"];
  // A menu has 1 to 64 options; an empty list is refused, so later code may use options.back().
  if (!options.is_array() || options.empty() || options.size() > kMenuOptionLimit) invalidMessage();
  std::set<std::string> ids;
  for (const json& entry : options) {
    requireKeys(entry, {"id", "key", "descriptionKey", "parameters", "descriptionParameters"},
                {"zevuduzSlot", "zevuduzSpecies"});
    ScriptMenuOption option;
    option.id = readProtocolText(entry["id"], false);
    option.key = readTextReference(entry["key"], predicate);
    option.descriptionKey = readTextReference(entry["descriptionKey"], predicate);
    option.parameters = decodeMessageParameters(entry["parameters"], predicate);
    option.descriptionParameters = decodeMessageParameters(entry["descriptionParameters"], predicate);
    // Slots count from 1 in JSON and from 0 in memory: 1 becomes 0 and 6 becomes 5. menuJson adds
    // the 1 back, so both places must change together. An absent member leaves the option without
    // a slot.
    if (entry.contains("zevuduzSlot"))
      option.zevuduzSlot = static_cast<std::int32_t>(readIntegerInRange(entry["zevuduzSlot"], 1, 6) - 1);
    // Unlike the slot, the species number is stored unshifted, from 1 to kScriptSpeciesLimit.
    if (entry.contains("zevuduzSpecies"))
      option.zevuduzSpecies =
          static_cast<std::int32_t>(readIntegerInRange(entry["zevuduzSpecies"], 1, kScriptSpeciesLimit));
    // Option ids are unique within a menu; insert reports false for the second use of an id, which
    // refuses the whole menu.
    if (!ids.insert(option.id).second) invalidMessage();
    menu.options.push_back(std::move(option));
  }
  const json& gridValue = value["grid"];
  // The grid member is required but may be null, which stands for a menu without a grid.
  if (!gridValue.is_null()) {
    // Only the "menu" presentation can carry a grid; menuJson holds the same rule when writing.
    if (menu.presentation == ScriptMenu::Presentation::details) invalidMessage();
    requireKeys(gridValue, {"rows", "columns", "secondaryId", "help"}, {"description", "save", "initialCell"});
    ScriptGrid grid;
    grid.rows = static_cast<std::int32_t>(readIntegerInRange(gridValue["rows"], 1, 4));
    grid.columns = static_cast<std::int32_t>(readIntegerInRange(gridValue["columns"], 1, 4));
    // At most 4 * 4 = 16 cells, so neither the product nor the later - 1 can overflow or go below
    // zero.
    const auto cells = static_cast<std::size_t>(grid.rows * grid.columns);
    // A grid needs one option for each cell and one extra, the secondary option. With 2 rows and 3
    // columns that makes 7 options: indexes 0 to 5 for the cells and index 6 for the secondary
    // one.
    if (menu.options.size() != cells + 1) invalidMessage();
    grid.help = readMessage(gridValue["help"], predicate);
    grid.secondaryId = readProtocolText(gridValue["secondaryId"], false);
    if (gridValue.contains("description")) grid.description = readMessage(gridValue["description"], predicate);
    // When the member is absent, save keeps the value a new ScriptGrid starts with; menuJson
    // relies on this by leaving "blocked" out.
    if (gridValue.contains("save")) {
      const std::string save = readProtocolText(gridValue["save"], false);
      if (save != "blocked" && save != "checkpoint") invalidMessage();
      grid.save = save == "checkpoint" ? ScriptGrid::Save::checkpoint : ScriptGrid::Save::blocked;
    }
    // The start cell is an index from 0 to cells - 1, so a 2 by 3 grid takes 0 to 5. The secondary
    // option at index 6 cannot be the start cell.
    if (gridValue.contains("initialCell"))
      grid.initialCell = static_cast<std::int32_t>(
          readIntegerInRange(gridValue["initialCell"], 0, static_cast<std::int64_t>(cells) - 1));
    // The extra option must come last and bear the secondaryId. Since ids are unique, no cell can
    // have that id too.
    if (menu.options.back().id != grid.secondaryId) invalidMessage();
    menu.grid = std::move(grid);
  }
  return menu;
}

// Writes a menu in the form readMenu takes. Only a few limits are tested here; option id
// uniqueness, the cell count and the place of the secondary option are left to the read-back.
json menuJson(const ScriptMenu& menu) {
  const auto presentation = static_cast<std::int32_t>(menu.presentation);
  // The enum is compared as a number because a cast can put a value outside its named ones into
  // it. Without the test such a value would be written as "menu" below and the read-back could not
  // notice.
  if (menu.options.size() > kMenuOptionLimit || presentation < 0 || presentation > 1) invalidMessage();
  if (menu.presentation == ScriptMenu::Presentation::details && menu.grid) invalidMessage();
  json options = json::array();
  for (const ScriptMenuOption& option : menu.options) {
    json entry{{"id", option.id},
               {"key", option.key},
               {"descriptionKey", option.descriptionKey},
               {"parameters", encodeMessageParameters(option.parameters)},
               {"descriptionParameters", encodeMessageParameters(option.descriptionParameters)}};
    if (option.zevuduzSlot) {
      // The range is tested in memory form, 0 to 5, before the shift to 1 to 6.
      if (*option.zevuduzSlot < 0 || *option.zevuduzSlot > 5) invalidMessage();
      entry["zevuduzSlot"] = *option.zevuduzSlot + 1;
    }
    if (option.zevuduzSpecies) {
      if (*option.zevuduzSpecies < 1 || *option.zevuduzSpecies > kScriptSpeciesLimit) invalidMessage();
      entry["zevuduzSpecies"] = *option.zevuduzSpecies;
    }
    options.push_back(std::move(entry));
  }
  // Starts as null, which is what readMenu expects for a menu without a grid; a left out member
  // would be refused.
  json grid = nullptr;
  if (menu.grid) {
    const auto save = static_cast<std::int32_t>(menu.grid->save);
    // Only "checkpoint" is written below, so an unknown value would otherwise vanish from the text
    // without an error.
    if (save < 0 || save > 1) invalidMessage();
    grid = json{{"rows", menu.grid->rows},
                {"columns", menu.grid->columns},
                {"secondaryId", menu.grid->secondaryId},
                {"help", messageJson(menu.grid->help)}};
    if (menu.grid->description) grid["description"] = messageJson(*menu.grid->description);
    if (menu.grid->initialCell) grid["initialCell"] = *menu.grid->initialCell;
    if (menu.grid->save == ScriptGrid::Save::checkpoint) grid["save"] = "checkpoint";
  }
  return json{{"kind", "menu"},
              {"id", menu.id},
              {"presentation", presentation == 1 ? "details" : "menu"},
              {"back", menu.back == ScriptMenu::Back::event ? "event" : "cancel"},
              {"options", std::move(options)},
              {"grid", std::move(grid)}};
}

// Reads a required, non-empty text member. Call it only after requireKeys has shown that the key
// exists, as the const lookup does not check.
std::string text(const json& object, const char* key) { return readProtocolText(object[key], false); }

}  // namespace

DailyPrizeRequest decodeDailyPrizeRequest(const json& value) {
  requireKeys(value, {"requestId", "sourceId", "earned"});
  DailyPrizeRequest request;
  request.requestId = text(value, "requestId");
  request.sourceId = text(value, "sourceId");
  request.earned = readBoolean(value["earned"]);
  return request;
}

json encodeDailyPrizeRequest(const DailyPrizeRequest& request) {
  return json{{"requestId", request.requestId}, {"sourceId", request.sourceId}, {"earned", request.earned}};
}

// Reads the members one by one and then applies the transaction rule to the finished value.
// Optional members that are absent leave their fields as a new PersonalTransaction has them.
PersonalTransaction decodeTransaction(const json& value) {
  requireKeys(value, {"expectedRevision", "writes", "inventoryDeltas"},
              {"arrival", "zevuduzReward", "currencyDeltas", "expected"});
  PersonalTransaction transaction;
  if (value.contains("arrival")) {
    const json& arrival = value["arrival"];
    requireKeys(arrival, {"from", "to", "consume"});
    transaction.arrival =
        TransactionArrival{text(arrival, "from"), text(arrival, "to"), readBoolean(arrival["consume"])};
  }
  // Negative revisions are accepted. The bounds are plus and minus 2^53 - 1, within which a double
  // holds each integer exactly.
  transaction.expectedRevision =
      readIntegerInRange(value["expectedRevision"], -kLargestSignedProtocolInteger, kLargestSignedProtocolInteger);
  transaction.writes = readStateValues(value["writes"]);
  if (value.contains("expected")) transaction.expected = readStateValues(value["expected"]);
  const json& deltas = value["inventoryDeltas"];
  if (!deltas.is_object() || deltas.size() > 64) invalidMessage();
  // Changes may be negative and lie within 9999 of zero, so the narrowing to 32 bits loses
  // nothing.
  for (const auto& [item, change] : deltas.items())
    transaction.inventoryDeltas.emplace(item, static_cast<std::int32_t>(readIntegerInRange(change, -9999, 9999)));
  if (value.contains("currencyDeltas")) {
    const json& currencies = value["currencyDeltas"];
    // Two currencies are known and the keys of a JSON object are unique, so more than two entries
    // must include an unknown name.
    if (!currencies.is_object() || currencies.size() > 2) invalidMessage();
    for (const auto& [name, change] : currencies.items()) {
      if (name != "cash" && name != "game_coin") invalidMessage();
      // The bounds are those of int32 itself, so the range check is what makes the cast lossless.
      transaction.currencyDeltas.emplace(name == "cash" ? ScriptCurrency::cash : ScriptCurrency::game_coin,
                                         static_cast<std::int32_t>(readIntegerInRange(change, INT32_MIN, INT32_MAX)));
    }
  }
  if (value.contains("zevuduzReward")) transaction.zevuduzReward = text(value, "zevuduzReward");
  // Runs last because it judges the transaction as a whole; it refuses with its own text, not with
  // the protocol error.
  validatePersonalScriptTransaction(transaction);
  return transaction;
}

// Writes the transaction, checking it on both sides: the transaction rule before, the member rules
// of the reader after.
json encodeTransaction(const PersonalTransaction& transaction) {
  validatePersonalScriptTransaction(transaction);
  json object{{"expectedRevision", transaction.expectedRevision},
              {"writes", stateValuesJson(transaction.writes)},
              {"inventoryDeltas", json::object()}};
  for (const auto& [item, change] : transaction.inventoryDeltas) object["inventoryDeltas"][item] = change;
  // Empty optional maps are left out; the reader then leaves the field empty, so the round trip
  // gives the same value.
  if (!transaction.expected.empty()) object["expected"] = stateValuesJson(transaction.expected);
  if (!transaction.currencyDeltas.empty()) {
    json currencies = json::object();
    for (const auto& [currency, change] : transaction.currencyDeltas)
      currencies[currency == ScriptCurrency::cash ? "cash" : "game_coin"] = change;
    object["currencyDeltas"] = std::move(currencies);
  }
  if (transaction.zevuduzReward) object["zevuduzReward"] = *transaction.zevuduzReward;
  if (transaction.arrival)
    object["arrival"] = json{{"from", transaction.arrival->from},
                             {"to", transaction.arrival->to},
                             {"consume", transaction.arrival->consume}};
  // The result is dropped; the call is there for its exceptions. It applies limits not tested
  // above, such as 64 state writes and inventory changes of -9999 to 9999. Without it
  // encodeTransaction could return an object that decodeTransaction refuses.
  decodeTransaction(object);
  return object;
}

// Dispatches on the kind word. Each branch states its own member set first and then reads, and an
// unknown word falls through to the refusal at the end.
ScriptEffect decodeEffect(const json& value, const TextRefPredicate& predicate) {
  if (!value.is_object() || !value.contains("kind")) invalidMessage();
  const std::string kind = readProtocolText(value["kind"], false);
  if (kind == "message") {
    requireKeys(value, {"kind", "key", "parameters", "count"});
    ScriptMessage message;
    message.key = readTextReference(value["key"], predicate);
    message.parameters = decodeMessageParameters(value["parameters"], predicate);
    // Null and 0 differ: null leaves the count unset, 0 sets it to zero. The lower bound of 0
    // makes the cast to unsigned lossless.
    if (!value["count"].is_null())
      message.count = static_cast<std::uint64_t>(readIntegerInRange(value["count"], 0, kLargestSignedProtocolInteger));
    return message;
  }
  if (kind == "menu") return readMenu(value, predicate);
  if (kind == "daily_prize") {
    requireKeys(value, {"kind", "request"});
    return decodeDailyPrizeRequest(value["request"]);
  }
  if (kind == "shop") {
    requireKeys(value, {"kind", "requestId", "sourceId", "action", "onPurchase"});
    RequestShop shop;
    shop.requestId = text(value, "requestId");
    shop.sourceId = text(value, "sourceId");
    // Actions travel as the enum's number, so renumbering RequestShop::Action would change the
    // meaning of messages. The range check comes before the cast and keeps other numbers out of
    // the enum.
    shop.action = static_cast<RequestShop::Action>(readIntegerInRange(value["action"], 0, 1));
    if (!value["onPurchase"].is_null()) {
      // A transaction to run on purchase is only accepted with the buy action; with the other one
      // onPurchase must be null.
      if (shop.action != RequestShop::Action::buy) invalidMessage();
      shop.onPurchase = decodeTransaction(value["onPurchase"]);
    }
    return shop;
  }
  if (kind == "close") {
    requireKeys(value, {"kind"});
    return ScriptClose{};
  }
  if (kind == "excavation") {
    requireKeys(value, {"kind", "requestId", "sourceId", "action", "tool", "cell", "viewStep"});
    RequestExcavation excavation;
    excavation.requestId = text(value, "requestId");
    excavation.sourceId = text(value, "sourceId");
    excavation.action = static_cast<RequestExcavation::Action>(readIntegerInRange(value["action"], 0, 2));
    excavation.tool = static_cast<RequestExcavation::Tool>(readIntegerInRange(value["tool"], 0, 1));
    // The range starts at -1, so code that uses the cell as an index must handle that value first.
    excavation.cell = static_cast<std::int32_t>(readIntegerInRange(value["cell"], -1, 63));
    excavation.viewStep = static_cast<std::int64_t>(readPositiveInteger(value["viewStep"]));
    return excavation;
  }
  if (kind == "personal_transaction") {
    requireKeys(value, {"kind", "requestId", "sourceId", "transaction"});
    RequestPersonalTransaction request;
    request.requestId = text(value, "requestId");
    request.sourceId = text(value, "sourceId");
    request.transaction = decodeTransaction(value["transaction"]);
    return request;
  }
  if (kind == "await_acknowledgement") {
    requireKeys(value, {"kind", "requestId"});
    return ScriptAwaitAcknowledgement{text(value, "requestId")};
  }
  if (kind == "audio") {
    requireKeys(value, {"kind", "sample"});
    std::string sample = text(value, "sample");
    // Counts bytes, not characters: 96 ASCII letters fit, but only 48 letters of two bytes each.
    if (sample.size() > kAudioSampleMaxBytes) invalidMessage();
    return ScriptAudio{std::move(sample)};
  }
  if (kind == "contact") {
    requireKeys(value, {"kind", "requestId", "sourceId", "action"});
    return RequestContact{text(value, "requestId"), text(value, "sourceId"),
                          static_cast<RequestContact::Action>(readIntegerInRange(value["action"], 0, 1))};
  }
  if (kind == "continue_save") {
    requireKeys(value, {"kind"});
    return ScriptContinueSave{};
  }
  if (kind == "rest") {
    requireKeys(value, {"kind", "requestId", "sourceId"});
    return RequestRest{text(value, "requestId"), text(value, "sourceId")};
  }
  if (kind == "trainer") {
    // The profile may be absent or empty when read, whereas encodeEffect writes it in each trainer
    // effect.
    requireKeys(value, {"kind", "requestId", "sourceId", "onLoss"}, {"profile"});
    RequestTrainer trainer;
    trainer.requestId = text(value, "requestId");
    trainer.sourceId = text(value, "sourceId");
    if (!value["onLoss"].is_null()) trainer.onLoss = readMessage(value["onLoss"], predicate);
    if (value.contains("profile")) trainer.profile = readProtocolText(value["profile"], true);
    return trainer;
  }
  if (kind == "wild") {
    requireKeys(value, {"kind", "requestId", "sourceId", "encounter"});
    return RequestWild{text(value, "requestId"), text(value, "sourceId"), text(value, "encounter")};
  }
  invalidMessage();
}

// Mirrors decodeEffect by type. A new effect needs a branch in both; without one here it reaches
// the final else, which compiles but refuses at run time.
json encodeEffect(const ScriptEffect& effect) {
  return std::visit(
      [](const auto& e) -> json {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, ScriptMessage>) {
          return messageJson(e);
        } else if constexpr (std::is_same_v<T, ScriptMenu>) {
          return menuJson(e);
        } else if constexpr (std::is_same_v<T, RequestDailyPrize>) {
          return json{{"kind", "daily_prize"}, {"request", encodeDailyPrizeRequest(e)}};
        } else if constexpr (std::is_same_v<T, RequestShop>) {
          // Enum numbers are written unchecked in these request branches; the ranges are held by
          // decodeEffect when the enclosing message is read back. Only the nested transaction is
          // checked at once, by encodeTransaction.
          return json{{"kind", "shop"},
                      {"requestId", e.requestId},
                      {"sourceId", e.sourceId},
                      {"action", static_cast<std::int32_t>(e.action)},
                      {"onPurchase", e.onPurchase ? encodeTransaction(*e.onPurchase) : json(nullptr)}};
        } else if constexpr (std::is_same_v<T, ScriptClose>) {
          return json{{"kind", "close"}};
        } else if constexpr (std::is_same_v<T, RequestExcavation>) {
          return json{{"kind", "excavation"},
                      {"requestId", e.requestId},
                      {"sourceId", e.sourceId},
                      {"action", static_cast<std::int32_t>(e.action)},
                      {"tool", static_cast<std::int32_t>(e.tool)},
                      {"cell", e.cell},
                      {"viewStep", e.viewStep}};
        } else if constexpr (std::is_same_v<T, RequestPersonalTransaction>) {
          return json{{"kind", "personal_transaction"},
                      {"requestId", e.requestId},
                      {"sourceId", e.sourceId},
                      {"transaction", encodeTransaction(e.transaction)}};
        } else if constexpr (std::is_same_v<T, ScriptAwaitAcknowledgement>) {
          return json{{"kind", "await_acknowledgement"}, {"requestId", e.requestId}};
        } else if constexpr (std::is_same_v<T, ScriptAudio>) {
          return json{{"kind", "audio"}, {"sample", e.sample}};
        } else if constexpr (std::is_same_v<T, RequestContact>) {
          return json{{"kind", "contact"},
                      {"requestId", e.requestId},
                      {"sourceId", e.sourceId},
                      {"action", static_cast<std::int32_t>(e.action)}};
        } else if constexpr (std::is_same_v<T, ScriptContinueSave>) {
          return json{{"kind", "continue_save"}};
        } else if constexpr (std::is_same_v<T, RequestRest>) {
          return json{{"kind", "rest"}, {"requestId", e.requestId}, {"sourceId", e.sourceId}};
        } else if constexpr (std::is_same_v<T, RequestTrainer>) {
          return json{{"kind", "trainer"},
                      {"requestId", e.requestId},
                      {"sourceId", e.sourceId},
                      {"onLoss", e.onLoss ? messageJson(*e.onLoss) : json(nullptr)},
                      {"profile", e.profile}};
        } else if constexpr (std::is_same_v<T, RequestWild>) {
          return json{
              {"kind", "wild"}, {"requestId", e.requestId}, {"sourceId", e.sourceId}, {"encounter", e.encounter}};
        } else {
          // Reached by effect types that have no JSON form.
          invalidMessage();
        }
      },
      effect);
}

}  // namespace yorl::scriptProtocol
