// The spoken type and category of a move record.
#include "game/moves/move_texts.h"

#include "content/content_records.h"
#include "core/localization.h"
#include "game/terms.h"

namespace yorl {

// Chooses one sentence by the move's effect first and its damage class second, and fills in the
// localized type name for moves other than Hidden Power.
std::string moveTypeCategoryText(const Localization& localization, const Move& move) {
  // Comes before the damage class so that the type stored in the record is not spoken.
  if (move.effect == "hidden_power") {
    return localization.text("learning.move.hidden_power_category",
                             "Hidden Power's type depends on the Dizirud. Category: special. ");
  }
  const std::map<std::string, std::string> type = {
      {"type", localizedTypeName(localization, static_cast<std::uint32_t>(move.type))}};
  if (move.damageClass == 2) return localization.text("learning.move.category_status", "Type {type}. Category: status. ", type);
  if (move.damageClass == 1) {
    return localization.text("learning.move.category_special", "Type {type}. Category: special. ", type);
  }
  // Any class other than 1 or 2 ends up here.
  return localization.text("learning.move.category_physical", "Type {type}. Category: physical. ", type);
}

}  // namespace yorl
