// The spoken type and category of a move record.
#include "game/links/move_texts.h"

#include <array>
#include <cstdint>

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

}  // namespace

std::string moveTypeCategoryText(const Localization& localization, const Move& move, const Zevuduz* user) {
  std::uint32_t type = static_cast<std::uint32_t>(move.type);
  std::int32_t category = move.damageClass;
  if (move.effect == "hidden_power") {
    if (user == nullptr) {
      return localization.text("learning.move.hidden_power",
                               "Hidden Power's type depends on the Dizirud. Category: special. ");
    }
    type = kHiddenPowerTypes.at(static_cast<std::size_t>(gen4::hiddenPowerType(user->iv)));
  }
  const std::map<std::string, std::string> named = {{"type", localizedTypeName(localization, type)}};
  if (category == 2)
    return localization.text("learning.move.category_status", "Type {type}. Category: status. ", named);
  if (category == 1) {
    return localization.text("learning.move.category_special", "Type {type}. Category: special. ", named);
  }
  return localization.text("learning.move.category_physical", "Type {type}. Category: physical. ", named);
}

}  // namespace yorl
