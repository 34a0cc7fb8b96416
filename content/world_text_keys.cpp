// Building and checking the catalog keys of world texts, and resolving room descriptions.
#include "content/world_text_keys.h"

#include <stdexcept>

#include "content/world_text.h"
#include "core/localized_message.h"

namespace yorl {
namespace {

// Builds catalog keys from names and table columns, and stops with an exception when a key has no
// English message. The builders of WorldTextKeys check a key and then hand it to keyText or a
// LocalizedMessage; keyText checks nothing itself. Room descriptions also pass through
// resolveRoomDescription, which reads a pool such as loadRoomDescriptionPool fills. The English
// localization and the pool are held by reference, so both must outlive the WorldTextKeys object.
bool hasTextBesideBlanks(const std::string& text) { return text.find_first_not_of(" \t") != std::string::npos; }

}  // namespace

RoomDescriptionPool loadRoomDescriptionPool(const std::filesystem::path& path) {
  RoomDescriptionPool pool;
  if (!std::filesystem::exists(path)) {
    return pool;
  }
  for (const TableRow& row : readPipeTableWithText(path)) {
    // The size test comes first so that both fields exist when they are read. The insertion runs
    // last, so its false result can only mean a repeated identifier.
    if (row.size() != 2 || !hasTextBesideBlanks(row[0]) || !hasTextBesideBlanks(row[1]) ||
        !pool.emplace(row[0], row[1]).second) {
      throw std::runtime_error("Invalid or duplicate room description pool entry: " + path.string());
    }
  }
  return pool;
}

void checkRoomDescriptionColumns(const TableRow& row, std::size_t count, std::size_t alternativeCount,
                                 const std::string& table) {
  const std::size_t fields = row.size();
  // With count 8 and alternativeCount 10, rows of 7, 8 or 10 fields pass and a row of 9 throws.
  if (fields != count - 1 && fields != count && fields != alternativeCount) {
    throw std::runtime_error("Invalid room description columns: " + table);
  }
}

std::string resolveRoomDescription(const TableRow& row, std::size_t inlineColumn, std::size_t referenceColumn,
                                   const RoomDescriptionPool& pool) {
  const std::string& inlineText = columnText(row, inlineColumn);
  const std::string& reference = columnText(row, referenceColumn);
  if (reference.empty()) {
    return inlineText;
  }
  if (!inlineText.empty()) {
    throw std::runtime_error("Room description has both inline text and reference: " + reference);
  }
  const auto found = pool.find(reference);
  if (found == pool.end()) {
    throw std::runtime_error("Unknown room description reference: " + reference);
  }
  return found->second;
}

std::string lessonQuizText(const Localization& english, const std::string& key) {
  std::string checked = checkWorldTextContext(key);
  if (!english.hasMessage(checked)) {
    throw std::runtime_error("Missing English lesson/quiz text: " + checked);
  }
  return checked;
}

LocalizedText keyText(std::string key) {
  // The closure owns the key, so the text stays usable after the caller's string is gone.
  return LocalizedText(
      [key = std::move(key)](const Localization& localization) { return localizeKey(key, localization); });
}

WorldTextKeys::WorldTextKeys(const Localization& english, const RoomDescriptionPool& roomTexts,
                             PackageActorKeys packageActorKeys)
    : english_(english), roomTexts_(roomTexts), packageActorKeys_(std::move(packageActorKeys)) {}

LocalizedText WorldTextKeys::worldText(const std::string& key) const {
  // A key that is both missing and malformed is reported as missing here, while objectText reports
  // its form first.
  if (!english_.hasMessage(key)) {
    throw std::runtime_error("Missing English world text: " + key);
  }
  return keyText(checkWorldTextContext(key));
}

LocalizedText WorldTextKeys::objectText(const std::string& object, const std::string& field) const {
  std::string key = checkWorldTextContext("world.object." + object + "." + field);
  if (!english_.hasMessage(key)) {
    throw std::runtime_error("Missing English object text: " + key);
  }
  return keyText(std::move(key));
}

LocalizedText WorldTextKeys::actorText(const std::string& actor, const std::string& field) const {
  // The callback may be unset; calling an empty std::function would throw, so it is tested first.
  std::string key = packageActorKeys_ ? packageActorKeys_(actor, field) : std::string();
  if (key.empty()) {
    key = "world.actor." + actor + "." + field;
  }
  return worldText(key);
}

LocalizedText WorldTextKeys::roomDescriptionText(const TableRow& row, std::size_t inlineColumn,
                                                 std::size_t referenceColumn, const std::string& variant,
                                                 const std::string& field) const {
  // Called for its checks as much as its result: an unknown reference, or a reference beside
  // inline text, throws here. The resolved text only decides whether there is a description, since
  // the words shown come from the catalog. Reference "cave" gives "world.room_text.cave"; without
  // one, room "12", variant "a" and field "b" give "world.room.12.a.b".
  if (resolveRoomDescription(row, inlineColumn, referenceColumn, roomTexts_).empty()) {
    return LocalizedText(std::string());
  }
  const std::string& reference = columnText(row, referenceColumn);
  if (!reference.empty()) {
    return worldText("world.room_text." + reference);
  }
  return worldText("world.room." + columnText(row, 1) + "." + variant + "." + field);
}

LocalizedText WorldTextKeys::lessonQuizTexts(const std::string& prefix, const std::string& suffix) const {
  LocalizedMessage message;
  message.key = lessonQuizText(english_, prefix + suffix);
  return LocalizedText(std::move(message));
}

}  // namespace yorl
