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
  record["instanceId"] = zevuduz.instanceId;
  record["species"] = zevuduz.species;
  record["level"] = zevuduz.level;
  record["experience"] = zevuduz.experience;
  record["hp"] = zevuduz.hp;
  record["nickname"] = zevuduz.nickname;
  record["status"] = zevuduz.status;
  record["statusTurns"] = zevuduz.statusTurns;
  record["stages"] = intArrayJson(zevuduz.stages);
  record["heldItem"] = zevuduz.heldItem;
  record["lastMove"] = zevuduz.lastMove;
  record["friendship"] = zevuduz.friendship;
  record["caughtPlace"] = zevuduz.caughtPlace;
  record["caughtBall"] = zevuduz.caughtBall;
  record["metDate"] = zevuduz.metDate;
  record["eggSteps"] = zevuduz.eggSteps;
  record["daycareLevel"] = zevuduz.daycareLevel;
  record["originalTrainer"] = zevuduz.originalTrainer;
  record["preferredMove"] = zevuduz.preferredMove;
  record["pendingMove"] = zevuduz.pendingMove;
  record["pendingMoves"] = zevuduz.pendingMoves;
  record["pendingEvolution"] = zevuduz.pendingEvolution;
  record["iv"] = intArrayJson(zevuduz.iv);
  record["ev"] = intArrayJson(zevuduz.ev);
  record["appliedEV"] = intArrayJson(zevuduz.appliedEV);
  record["personality"] = zevuduz.personality;
  record["trainerId"] = zevuduz.trainerId;
  record["form"] = zevuduz.form;
  Json moves = Json::array();
  for (const ZevuduzMove& move : zevuduz.moves) {
    Json entry = extensionStart(move.extraMembers, kMoveKeys);
    entry["id"] = move.id;
    entry["pp"] = move.pp;
    entry["ppUps"] = move.ppUps;
    moves.push_back(std::move(entry));
  }
  record["moves"] = std::move(moves);
  if (const auto& origin = zevuduz.eggOrigin) {
    Json entry = extensionStart(origin->extraMembers, kEggOriginKeys);
    entry["receivedAt"] = origin->receivedAt;
    entry["receivedDate"] = origin->receivedDate;
    if (origin->lastTradeDate) entry["lastTradeDate"] = *origin->lastTradeDate;
    record["eggOrigin"] = std::move(entry);
  }
  if (const auto& feeding = zevuduz.feedingDay) {
    Json entry = extensionStart(feeding->extraMembers, kFeedingKeys);
    entry["date"] = feeding->date;
    entry["portions"] = feeding->portions;
    record["feedingDay"] = std::move(entry);
  }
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
