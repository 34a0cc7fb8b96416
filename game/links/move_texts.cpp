// The spoken type, category and accuracy of a move record.
#include "game/links/move_texts.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "content/content_records.h"
#include "content/zevuduz.h"
#include "content/zevuduz_rules.h"
#include "core/localization.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// The type of each Hidden Power index 0..15 in the game's type order: fighting, flying, poison, ground, rock, bug,
// ghost, steel, fire, water, grass, electric, psychic, ice, dragon, dark.
constexpr std::array<std::uint32_t, 16> kHiddenPowerTypes = {6, 9, 7, 8, 12, 11, 13, 16, 1, 2, 4, 3, 10, 5, 14, 15};

// The type a move is used with: Hidden Power's comes from its user's individual values; none without a user.
std::optional<std::uint32_t> shownType(const Move& move, const Zevuduz* user) {
  if (move.effect != "hidden_power") return static_cast<std::uint32_t>(move.type);
  if (user == nullptr) return std::nullopt;
  return kHiddenPowerTypes.at(static_cast<std::size_t>(gen4::hiddenPowerType(user->iv)));
}

std::string categoryWord(const Localization& localization, std::int32_t category) {
  if (category == 2) return localization.text("learning.category.status", "status");
  if (category == 1) return localization.text("learning.category.special", "special");
  return localization.text("learning.category.physical", "physical");
}

}  // namespace

std::string moveTypeCategoryText(const Localization& localization, const Move& move, const Zevuduz* user) {
  const std::optional<std::uint32_t> type = shownType(move, user);
  if (!type) {
    return localization.text("learning.move.hidden_power",
                             "Hidden Power's type depends on the Dizirud. Category: special. ");
  }
  const std::map<std::string, std::string> named = {{"type", localizedTypeName(localization, *type)}};
  const std::int32_t category = move.damageClass;
  if (category == 2)
    return localization.text("learning.move.category_status", "Type {type}. Category: status. ", named);
  if (category == 1) {
    return localization.text("learning.move.category_special", "Type {type}. Category: special. ", named);
  }
  return localization.text("learning.move.category_physical", "Type {type}. Category: physical. ", named);
}

std::string moveTypeCategoryCell(const Localization& localization, const Move& move, const Zevuduz* user) {
  const std::optional<std::uint32_t> type = shownType(move, user);
  if (!type) return moveTypeCategoryText(localization, move, user);
  return localization.text(
      "learning.move.type_category", "{type}, {category}",
      {{"type", localizedTypeName(localization, *type)}, {"category", categoryWord(localization, move.damageClass)}});
}

std::string moveAccuracyText(const Localization& localization, const Move& move) {
  if (move.accuracy == 0) return localization.text("learning.move.never_misses", "never misses");
  return localization.text("learning.move.accuracy", "accuracy {accuracy}",
                           {{"accuracy", std::to_string(move.accuracy)}});
}

std::string moveAccuracyCell(const Localization& localization, const Move& move) {
  if (move.accuracy == 0) return localization.text("learning.move.never_misses", "never misses");
  return std::to_string(move.accuracy);
}

}  // namespace yorl
