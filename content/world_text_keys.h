// Catalog keys of the world texts that content tables name, checked against the English catalog while the
// content loads, and the room description pools.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/table_files.h"
#include "core/localization.h"
#include "core/localized_text.h"

namespace yorl {

// Pool identifier to description text.
using RoomDescriptionPool = std::map<std::string, std::string>;

// Rows of exactly two non-blank fields with unique identifiers; a missing file is an empty pool.
RoomDescriptionPool loadRoomDescriptionPool(const std::filesystem::path& path);

// Accepts count - 1, count or alternativeCount fields; "Invalid room description columns: " + table otherwise.
void checkRoomDescriptionColumns(const TableRow& row, std::size_t count, std::size_t alternativeCount,
                                 const std::string& table);

// The inline text, or the pool text of the reference; never both.
std::string resolveRoomDescription(const TableRow& row, std::size_t inlineColumn, std::size_t referenceColumn,
                                   const RoomDescriptionPool& pool);

// Checks the context form, then the English catalog; returns the key.
std::string lessonQuizText(const Localization& english, const std::string& key);

// The package's key of an actor's text field, or empty when no package declares it.
using PackageActorKeys = std::function<std::string(std::string_view actor, std::string_view field)>;

// The text builders of one content load, bound to its English view, its room text pool and the package keys.
// Every text they return renders its key in the language of the localization it is shown with.
class WorldTextKeys {
 public:
  WorldTextKeys(const Localization& english, const RoomDescriptionPool& roomTexts, PackageActorKeys packageActorKeys);

  // Any complete key: English catalog first, then the context form.
  LocalizedText worldText(const std::string& key) const;
  // "world.object." + object + "." + field: context form first, then the English catalog.
  LocalizedText objectText(const std::string& object, const std::string& field) const;
  // The package's key when a package declares the field, else "world.actor." + actor + "." + field.
  LocalizedText actorText(const std::string& actor, const std::string& field) const;
  // One room description of a row whose column 1 is the room: the empty text when the room has none.
  LocalizedText roomDescriptionText(const TableRow& row, std::size_t inlineColumn, std::size_t referenceColumn,
                                    const std::string& variant, const std::string& field) const;
  // A lesson or quiz text: a message of prefix + suffix without fallback text or arguments.
  LocalizedText lessonQuizTexts(const std::string& prefix, const std::string& suffix) const;

 private:
  const Localization& english_;
  const RoomDescriptionPool& roomTexts_;
  PackageActorKeys packageActorKeys_;
};

// A text that renders the key with no arguments in the language it is shown with.
LocalizedText keyText(std::string key);

}  // namespace yorl
