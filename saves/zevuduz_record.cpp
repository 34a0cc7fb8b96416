// Writing and reading the Zevuduz JSON record.
#include "saves/zevuduz_record.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/database.h"
#include "content/table_files.h"
#include "core/instance_ids.h"
#include "saves/display_names.h"
#include "saves/item_key_renames.h"
#include "saves/save10_fields.h"
#include "saves/zevuduz_checks.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Turns a Zevuduz into its JSON record and back. checkZevuduzRecord guards both directions: the
// two writers run it before they produce anything, and the reader runs it last, on the finished
// object. writeZevuduzJson builds a JSON object, while appendZevuduzText writes the same text
// straight into a string through RecordText and leaves records with extension members to its
// caller. The key lists tell known members from extension members, so a new member has to be added
// to its list, to both writers and to the reader together.
constexpr std::string_view kRecordKeys[] = {"instanceId",   "species",          "level",         "experience",
                                            "hp",           "nickname",         "status",        "statusTurns",
                                            "stages",       "heldItem",         "lastMove",      "friendship",
                                            "caughtPlace",  "caughtBall",       "metDate",       "eggSteps",
                                            "daycareLevel", "originalTrainer",  "preferredMove", "pendingMove",
                                            "pendingMoves", "pendingEvolution", "moves",         "iv",
                                            "ev",           "appliedEV",        "personality",   "trainerId",
                                            "form",         "eggOrigin",        "feedingDay"};
constexpr std::string_view kMoveKeys[] = {"id", "pp", "ppUps"};
constexpr std::string_view kEggOriginKeys[] = {"receivedAt", "receivedDate", "lastTradeDate"};
constexpr std::string_view kFeedingKeys[] = {"date", "portions"};
// Bound on the moves array in readZevuduzJson: five moves pass, while a sixth refuses the whole
// record before the first move is read.
constexpr std::size_t kMaxMoves = 5;

// Passes the key twice because the name in the object and the label are the same here; readMove
// calls readSave10String directly, since there the key "id" goes with the label "move.id".
std::string readString(Json& object, std::string_view key) { return readSave10String(object, key, key); }

ZevuduzMove readMove(Json element) {
  if (!element.is_object()) throwInvalidSave10Field("moves");
  ZevuduzMove move;
  move.id = readSave10String(element, "id", "move.id");
  move.pp = save10Int(save10Field(element, "pp"), "move.pp");
  move.ppUps = save10Int(save10Field(element, "ppUps"), "move.ppUps");
  // Has to stay the last step that touches the element, which is given away here; id, pp and ppUps
  // must be read before it. readEggOrigin and readFeedingDay keep the same order.
  move.extraMembers = keptExtension(std::move(element), kMoveKeys);
  return move;
}

EggOrigin readEggOrigin(Json object) {
  if (!object.is_object()) throwInvalidSave10Field("eggOrigin");
  EggOrigin origin;
  origin.receivedAt = readSave10Int(object, "receivedAt");
  // Accepts 0, 1 and 2; a stored 3 or -1 refuses the record here, before the record checks run.
  if (origin.receivedAt < 0 || origin.receivedAt > 2) throwInvalidSave10Field("receivedAt");
  origin.receivedDate = readString(object, "receivedDate");
  // An absent lastTradeDate leaves the optional empty instead of holding an empty text. Both
  // writers then omit the member, so a record without it is written back without it.
  if (object.contains("lastTradeDate")) origin.lastTradeDate = readString(object, "lastTradeDate");
  origin.extraMembers = keptExtension(std::move(object), kEggOriginKeys);
  return origin;
}

FeedingDay readFeedingDay(Json object) {
  if (!object.is_object()) throwInvalidSave10Field("feedingDay");
  FeedingDay feeding;
  feeding.date = readString(object, "date");
  feeding.portions = readSave10Int(object, "portions");
  feeding.extraMembers = keptExtension(std::move(object), kFeedingKeys);
  return feeding;
}

}  // namespace

// Stops at the first failure, so a record with two bad members reports the one checked earlier. An
// empty originalTrainer or preferredMove is accepted, and their text rules apply only when they
// hold something.
void checkZevuduzRecord(const Database& database, const Zevuduz& zevuduz) {
  if (!isZevuduzInstanceId(zevuduz.instanceId)) throwInvalidSave10Field("instanceId");
  checkZevuduzValues(database, zevuduz);
  checkOriginMetadata(zevuduz);
  validateLearningMetadata(database, zevuduz);
  if (!zevuduz.originalTrainer.empty() && !isValidDisplayName(zevuduz.originalTrainer)) {
    throwInvalidSave10Field("originalTrainer");
  }
  if (!zevuduz.preferredMove.empty() && !isValidUtf8Text(zevuduz.preferredMove, 64, false)) {
    throwInvalidSave10Field("preferredMove");
  }
}

Json writeZevuduzJson(const Database& database, const Zevuduz& zevuduz) {
  checkZevuduzRecord(database, zevuduz);
  // The check above comes first so that an invalid Zevuduz throws before any JSON is built. The
  // record then starts from the kept extension members, and the known ones are added to them.
  Json record = extensionStart(zevuduz.extraMembers, kRecordKeys);
  // The members are added in the order the object keeps them, by name, each placed at the end without a search of
  // the ones before it (a kept unknown member further on only costs that one placement its search).
  Json::object_t& members = record.get_ref<Json::object_t&>();
  // The end hint fits only while the calls below stay in byte-wise name order; a call out of order
  // still lands in its place but costs a search. A name already present gets its value replaced,
  // not doubled. The reference points into record, so record must not be replaced before the last
  // put.
  const auto put = [&members](std::string key, Json value) {
    members.insert_or_assign(members.end(), std::move(key), std::move(value));
  };
  put("appliedEV", intArrayJson(zevuduz.appliedEV));
  put("caughtBall", zevuduz.caughtBall);
  put("caughtPlace", zevuduz.caughtPlace);
  put("daycareLevel", zevuduz.daycareLevel);
  // An absent egg origin writes no member rather than a null: readEggOrigin accepts nothing but an
  // object, so a null would make the record unreadable.
  if (const auto& origin = zevuduz.eggOrigin) {
    Json entry = extensionStart(origin->extraMembers, kEggOriginKeys);
    entry["receivedAt"] = origin->receivedAt;
    entry["receivedDate"] = origin->receivedDate;
    if (origin->lastTradeDate) entry["lastTradeDate"] = *origin->lastTradeDate;
    put("eggOrigin", std::move(entry));
  }
  put("eggSteps", zevuduz.eggSteps);
  put("ev", intArrayJson(zevuduz.ev));
  put("experience", zevuduz.experience);
  if (const auto& feeding = zevuduz.feedingDay) {
    Json entry = extensionStart(feeding->extraMembers, kFeedingKeys);
    entry["date"] = feeding->date;
    entry["portions"] = feeding->portions;
    put("feedingDay", std::move(entry));
  }
  put("form", zevuduz.form);
  put("friendship", zevuduz.friendship);
  put("heldItem", zevuduz.heldItem);
  put("hp", zevuduz.hp);
  put("instanceId", zevuduz.instanceId);
  put("iv", intArrayJson(zevuduz.iv));
  put("lastMove", zevuduz.lastMove);
  put("level", zevuduz.level);
  put("metDate", zevuduz.metDate);
  Json moves = Json::array();
  moves.get_ref<Json::array_t&>().reserve(zevuduz.moves.size());
  for (const ZevuduzMove& move : zevuduz.moves) {
    Json entry = extensionStart(move.extraMembers, kMoveKeys);
    entry["id"] = move.id;
    entry["pp"] = move.pp;
    entry["ppUps"] = move.ppUps;
    moves.push_back(std::move(entry));
  }
  put("moves", std::move(moves));
  put("nickname", zevuduz.nickname);
  put("originalTrainer", zevuduz.originalTrainer);
  put("pendingEvolution", zevuduz.pendingEvolution);
  put("pendingMove", zevuduz.pendingMove);
  put("pendingMoves", zevuduz.pendingMoves);
  put("personality", zevuduz.personality);
  put("preferredMove", zevuduz.preferredMove);
  put("species", zevuduz.species);
  put("stages", intArrayJson(zevuduz.stages));
  put("status", zevuduz.status);
  put("statusTurns", zevuduz.statusTurns);
  put("trainerId", zevuduz.trainerId);
  return record;
}

namespace {

// The compact text of a string value, escaped as the JSON library escapes it (invalid UTF-8 throws as there).
void appendJsonString(std::string& out, std::string_view text) {
  // Printable ASCII without quotes or backslashes is written as it stands; anything else (rare in a record) goes
  // through the library's own escaping, so the two writers cannot disagree.
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    // Compared as an unsigned byte, so the UTF-8 byte 0xC3 counts as 195, fails the test against
    // 0x80 and sends the whole text to the library.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  nlohmann::detail::serializer<Json> serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                                nlohmann::json::error_handler_t::strict);
  // Asks for compact output with non-ASCII characters left as UTF-8. The strict handler throws on
  // invalid UTF-8, at a point where the member's name is already in the output; appendZevuduzText
  // cuts that back.
  serializer.dump(Json(std::string(text)), false, false, 0);
}

// The record's text in the members' kept order (the JSON object's order: by name, byte for byte).
class RecordText {
 public:
  explicit RecordText(std::string& out) : out_(out) {}

  // The first key opens the object with a brace and later ones put a comma before themselves, so
  // this must run exactly once per member. The name is written without escaping and has to be free
  // of quotes, backslashes and control characters. Members appear in call order; nothing here
  // sorts them.
  void key(std::string_view name) {
    out_ += first_ ? "{\"" : ",\"";
    first_ = false;
    out_ += name;
    out_ += "\":";
  }
  template <typename Number>
  void number(std::string_view name, Number value) {
    key(name);
    appendNumber(value);
  }
  void text(std::string_view name, std::string_view value) {
    key(name);
    appendJsonString(out_, value);
  }
  void flag(std::string_view name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
  }
  void numbers(std::string_view name, std::span<const std::int32_t> values) {
    list(name, values, [this](std::int32_t value) { appendNumber(value); });
  }
  void texts(std::string_view name, const std::vector<std::string>& values) {
    list(name, std::span<const std::string>(values),
         [this](const std::string& value) { appendJsonString(out_, value); });
  }
  // Opens a nested object as the value of `name`; its members follow through a RecordText of their own.
  void nested(std::string_view name) { key(name); }
  // Leaves first_ alone and places no comma. appendZevuduzText uses it for the brackets and commas
  // of the moves array, whose elements are objects with a RecordText of their own.
  void raw(std::string_view text) { out_ += text; }
  // If no key was written, the opening brace is still missing, so both are written here. Needed
  // once per RecordText, after its last member.
  void close() { out_ += first_ ? "{}" : "}"; }

 private:
  template <typename Value, typename AppendOne>
  void list(std::string_view name, std::span<const Value> values, const AppendOne& appendOne) {
    key(name);
    out_ += '[';
    // The comma goes before each value but the first: 3, 0, 7 becomes [3,0,7], and an empty list
    // becomes [].
    for (std::size_t at = 0; at < values.size(); ++at) {
      if (at > 0) out_ += ',';
      appendOne(values[at]);
    }
    out_ += ']';
  }

  template <typename Number>
  void appendNumber(Number value) {
    // Enough for integers of up to 64 bits: the longest, -9223372036854775808, takes 20
    // characters. That is why the error code of to_chars goes untested. to_chars ignores the
    // locale and writes no terminating zero, hence the append by pointer range.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out_.append(digits, written.ptr);
  }

  std::string& out_;
  bool first_ = true;
};

// One kept member at any level rules out the direct text, because RecordText is fed a fixed set of
// names in a fixed order and has no way to merge others in between.
bool keepsExtensionMembers(const Zevuduz& zevuduz) {
  if (zevuduz.extraMembers) return true;
  if (zevuduz.eggOrigin && zevuduz.eggOrigin->extraMembers) return true;
  if (zevuduz.feedingDay && zevuduz.feedingDay->extraMembers) return true;
  return std::any_of(zevuduz.moves.begin(), zevuduz.moves.end(),
                     [](const ZevuduzMove& move) { return static_cast<bool>(move.extraMembers); });
}

}  // namespace

bool appendZevuduzText(std::string& out, const Database& database, const Zevuduz& zevuduz) {
  // Comes before the checks, so false says nothing about validity; writeZevuduzJson runs them when
  // the caller turns to it.
  if (keepsExtensionMembers(zevuduz)) return false;
  checkZevuduzRecord(database, zevuduz);
  const std::size_t start = out.size();
  try {
    RecordText record(out);
    // The calls from here on follow byte-wise name order, the order in which the JSON object holds
    // its members. This is why lastTradeDate comes before receivedAt inside eggOrigin, although
    // writeZevuduzJson adds it last: there the object sorts it. A member placed out of order would
    // break the match between the two texts.
    record.numbers("appliedEV", zevuduz.appliedEV);
    record.text("caughtBall", zevuduz.caughtBall);
    record.text("caughtPlace", zevuduz.caughtPlace);
    record.number("daycareLevel", zevuduz.daycareLevel);
    if (const auto& origin = zevuduz.eggOrigin) {
      record.nested("eggOrigin");
      // The outer record has written just the name and a colon; this new RecordText, with its own
      // first_, supplies the braces. It must be closed before the outer record goes on, or the
      // next outer member would land inside the nested object.
      RecordText entry(out);
      if (origin->lastTradeDate) entry.text("lastTradeDate", *origin->lastTradeDate);
      entry.number("receivedAt", origin->receivedAt);
      entry.text("receivedDate", origin->receivedDate);
      entry.close();
    }
    record.number("eggSteps", zevuduz.eggSteps);
    record.numbers("ev", zevuduz.ev);
    record.number("experience", zevuduz.experience);
    if (const auto& feeding = zevuduz.feedingDay) {
      record.nested("feedingDay");
      RecordText entry(out);
      entry.text("date", feeding->date);
      entry.number("portions", feeding->portions);
      entry.close();
    }
    record.number("form", zevuduz.form);
    record.number("friendship", zevuduz.friendship);
    record.text("heldItem", zevuduz.heldItem);
    record.number("hp", zevuduz.hp);
    record.text("instanceId", zevuduz.instanceId);
    record.numbers("iv", zevuduz.iv);
    record.text("lastMove", zevuduz.lastMove);
    record.number("level", zevuduz.level);
    record.text("metDate", zevuduz.metDate);
    record.nested("moves");
    record.raw("[");
    for (std::size_t at = 0; at < zevuduz.moves.size(); ++at) {
      if (at > 0) record.raw(",");
      const ZevuduzMove& move = zevuduz.moves[at];
      RecordText entry(out);
      entry.text("id", move.id);
      entry.number("pp", move.pp);
      entry.number("ppUps", move.ppUps);
      entry.close();
    }
    record.raw("]");
    record.text("nickname", zevuduz.nickname);
    record.text("originalTrainer", zevuduz.originalTrainer);
    record.flag("pendingEvolution", zevuduz.pendingEvolution);
    record.text("pendingMove", zevuduz.pendingMove);
    record.texts("pendingMoves", zevuduz.pendingMoves);
    record.number("personality", zevuduz.personality);
    record.text("preferredMove", zevuduz.preferredMove);
    record.number("species", zevuduz.species);
    record.numbers("stages", zevuduz.stages);
    record.number("status", zevuduz.status);
    record.number("statusTurns", zevuduz.statusTurns);
    record.number("trainerId", zevuduz.trainerId);
    record.close();
  } catch (...) {
    // Removes the half-written record and keeps what the caller had: if out held 100 bytes before
    // the call, it holds those 100 again when the exception goes on.
    out.resize(start);
    throw;
  }
  return true;
}

Zevuduz readZevuduzJson(const Database& database, Json record) {
  if (!record.is_object()) throwInvalidSave10Field("object");
  Zevuduz zevuduz;
  zevuduz.instanceId = readString(record, "instanceId");
  zevuduz.species = readSave10Int(record, "species");
  zevuduz.level = readSave10Int(record, "level");
  zevuduz.experience = readSave10Int(record, "experience");
  zevuduz.hp = readSave10Int(record, "hp");
  zevuduz.nickname = readString(record, "nickname");
  zevuduz.status = readSave10Int(record, "status");
  if (zevuduz.status < 0 || zevuduz.status > 5) throwInvalidSave10Field("status");
  zevuduz.statusTurns = readSave10Int(record, "statusTurns");
  zevuduz.stages = readStatStages(record, "stages");
  // Translated before checkZevuduzRecord runs, so the held item check sees the current key, and
  // that key is also what a later write stores.
  zevuduz.heldItem = currentItemKey(readString(record, "heldItem"));
  zevuduz.lastMove = readString(record, "lastMove");
  zevuduz.friendship = readSave10Int(record, "friendship");
  zevuduz.caughtPlace = readString(record, "caughtPlace");
  zevuduz.caughtBall = readString(record, "caughtBall");
  zevuduz.metDate = readString(record, "metDate");
  zevuduz.eggSteps = readSave10Int(record, "eggSteps");
  zevuduz.daycareLevel = readSave10Int(record, "daycareLevel");
  zevuduz.originalTrainer = readString(record, "originalTrainer");
  zevuduz.preferredMove = readString(record, "preferredMove");
  zevuduz.pendingMove = readString(record, "pendingMove");
  {
    Json queue = save10Field(record, "pendingMoves");
    // The queue can be no longer than the database's list of moves: with 300 moves known, 301
    // entries are refused before one is taken over. Whether the entries make sense is left to
    // validateLearningMetadata.
    if (!queue.is_array() || queue.size() > database.moves.size()) throwInvalidSave10Field("pendingMoves");
    for (Json& entry : queue) {
      if (!entry.is_string()) throwInvalidSave10Field("pendingMoves");
      zevuduz.pendingMoves.push_back(std::move(entry.get_ref<std::string&>()));
    }
  }
  zevuduz.pendingEvolution = readSave10Bool(record, "pendingEvolution");
  zevuduz.iv = readStatValues(record, "iv");
  zevuduz.ev = readStatValues(record, "ev");
  zevuduz.appliedEV = readStatValues(record, "appliedEV");
  zevuduz.personality = readUint32Member(record, "personality");
  zevuduz.trainerId = readUint32Member(record, "trainerId");
  zevuduz.form = readSave10Int(record, "form");

  Json moves = save10Field(record, "moves");
  if (!moves.is_array() || moves.size() > kMaxMoves) throwInvalidSave10Field("moves");
  for (Json& element : moves) zevuduz.moves.push_back(readMove(std::move(element)));
  // An absent group leaves its optional empty, which the writers turn back into an absent member.
  // A group that is present must be an object; null is refused, not read as absent.
  if (record.contains("eggOrigin")) zevuduz.eggOrigin = readEggOrigin(save10Field(record, "eggOrigin"));
  if (record.contains("feedingDay")) zevuduz.feedingDay = readFeedingDay(save10Field(record, "feedingDay"));
  // Comes after the last read, because the record is given away here.
  zevuduz.extraMembers = keptExtension(std::move(record), kRecordKeys);

  // The tests above cover shape and a few ranges; the remaining rules are applied here, and a
  // failure throws before the caller receives the Zevuduz.
  checkZevuduzRecord(database, zevuduz);
  return zevuduz;
}

}  // namespace yorl
