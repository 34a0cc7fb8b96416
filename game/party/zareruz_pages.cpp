// The species pages of the book, in the current language; the table view builds them again at every render.
#include "game/party/zareruz_pages.h"

#include <stdexcept>
#include <string>

#include "content/database.h"
#include "game/base/feature_context.h"
#include "game/base/terms.h"
#include "game/links/condition_texts.h"
#include "game/links/party_links.h"
#include "game/party/zevuduz_texts.h"

namespace yorl {

TableData speciesProfileTable(const FeatureContext& ctx, std::int32_t species, std::int32_t page) {
  const Species& record = ctx.tools.database.species.at(species);
  const Localization& language = ctx.tools.localization;
  TableData table;
  table.columnHeaders = {localizedSpeciesName(language, species)};
  const auto add = [&table, &language](const char* key, const char* english, std::string value) {
    table.rowHeaders.push_back(language.text(key, english));
    table.rows.push_back({std::move(value)});
  };
  switch (page) {
    case 0:
      add("zevuduz.row.types", "Types", typesText(language, record));
      add("zevuduz.row.number", "Zariviv number", std::to_string(species));
      add("zevuduz.label.description", "Description", localizedSpeciesProfile(language, species));
      break;
    case 1:
      add("zevuduz.label.height", "Average height",
          language.text("zevuduz.value.metres", "{value} metres", {{"value", tenthsText(language, record.height)}}));
      add("zevuduz.label.weight", "Average weight",
          language.text("zevuduz.value.kilograms", "{value} kilograms",
                        {{"value", tenthsText(language, record.weight)}}));
      break;
    case 4:
      add("zevuduz.label.shiny", "Shiny appearance", shinyAppearanceText(language, species));
      break;
    default:
      // The book's own detail pages (page 2 its category explanation, page 3 the cry) are its spoken detail; a
      // page it does not know fails there with "Unsupported species detail section".
      add("zevuduz.label.description", "Description",
          ctx.links.get<ZevuduzTexts>().speciesDetailText(species, static_cast<std::uint32_t>(page)));
  }
  return table;
}

}  // namespace yorl
