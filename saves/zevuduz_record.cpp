// Writing and reading the Zevuduz JSON record.
#include "saves/zevuduz_record.h"

#include <string_view>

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
constexpr std::size_t kMaxMoves = 5;

std::string readString(Json& object, std::string_view key) { return readSave10String(object, key, key); }

ZevuduzMove readMove(Json element) {
  if (!element.is_object()) throwInvalidSave10Field("moves");
  ZevuduzMove move;
  move.id = readSave10String(element, "id", "move.id");
  move.pp = save10Int(save10Field(element, "pp"), "move.pp");
  move.ppUps = save10Int(save10Field(element, "ppUps"), "move.ppUps");
  move.extraMembers = keptExtension(std::move(element), kMoveKeys);
  return move;
}

EggOrigin readEggOrigin(Json object) {
  if (!object.is_object()) throwInvalidSave10Field("eggOrigin");
  EggOrigin origin;
  origin.receivedAt = readSave10Int(object, "receivedAt");
  if (origin.receivedAt < 0 || origin.receivedAt > 2) throwInvalidSave10Field("receivedAt");
  origin.receivedDate = readString(object, "receivedDate");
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
  Json record = extensionStart(zevuduz.extraMembers, kRecordKeys);
  // The members are added in the order the object keeps them, by name, each placed at the end without a search of
  // the ones before it (a kept unknown member further on only costs that one placement its search).
  Json::object_t& members = record.get_ref<Json::object_t&>();
  const auto put = [&members](std::string key, Json value) {
    members.insert_or_assign(members.end(), std::move(key), std::move(value));
  };
  put("appliedEV", intArrayJson(zevuduz.appliedEV));
  put("caughtBall", zevuduz.caughtBall);
  put("caughtPlace", zevuduz.caughtPlace);
  put("daycareLevel", zevuduz.daycareLevel);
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
  if (record.contains("eggOrigin")) zevuduz.eggOrigin = readEggOrigin(save10Field(record, "eggOrigin"));
  if (record.contains("feedingDay")) zevuduz.feedingDay = readFeedingDay(save10Field(record, "feedingDay"));
  zevuduz.extraMembers = keptExtension(std::move(record), kRecordKeys);

  checkZevuduzRecord(database, zevuduz);
  return zevuduz;
}

}  // namespace yorl
