// The spoken details of a species in the book: types and appearance, size, category, cry and shiny look.
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "game/game.h"
#include "game/party/condition_texts.h"
#include "game/story_texts.h"
#include "game/terms.h"

namespace yorl {

// Builds one spoken passage about a species, chosen by a section number from 0 to 4. The species
// record is looked up first, so an unknown species throws whatever the section. A label with name
// and number is then prepared, and every section but the cry puts it in front of its own text. The
// method only returns text and changes no state.
std::string Game::speciesDetailText(std::int32_t species, std::uint32_t section) const {
  const Species& record = database->species.at(species);
  const std::string name = localizedSpeciesName(localization, species);
  const std::string label =
      localize("dex.label", "{species}, number {number}. ", {{"species", name}, {"number", std::to_string(species)}});
  switch (section) {
    case 0: {
      std::string types = localizedTypeName(localization, static_cast<std::uint32_t>(record.firstType));
      // The single type name is reused as the first half of the pair, so the appearance sentence
      // below takes one finished string in either case.
      if (record.hasSecondType) {
        types = localize("dex.dual_types", "{first} and {second}",
                         {{"first", types},
                          {"second", localizedTypeName(localization, static_cast<std::uint32_t>(record.secondType))}});
      }
      return label + localize("dex.appearance", "Type {types}. {description}",
                              {{"types", types}, {"description", localizedSpeciesProfile(localization, species)}});
    }
    case 1: {
      // Whole and fraction are passed apart, so the decimal mark comes from the localized sentence
      // and a translation can use its own.
      const TenthsParts height = tenthsParts(record.height);
      const TenthsParts weight = tenthsParts(record.weight);
      return label + localize("dex.size",
                              "Average height: {heightWhole}.{heightFraction} metres. Average weight: "
                              "{weightWhole}.{weightFraction} kilograms.",
                              {{"heightWhole", height.whole},
                               {"heightFraction", height.fraction},
                               {"weightWhole", weight.whole},
                               {"weightFraction", weight.fraction}});
    }
    case 2:
      return label + localize("dex.category",
                              "Zariviv category: {category}. This describes the species; it is not a battle type. "
                              "Its actual types are listed under Types and appearance.",
                              {{"category", localizedSpeciesCategory(localization, species)}});
    case 3:
      // No label here: the sentence already names the species.
      return localize("dex.cry", "Plays {species}’s ordinary cry.", {{"species", name}});
    case 4:
      return label + shinyAppearanceText(localization, species) + " " +
             localize("dex.shiny_cry", "Confirm to hear the altered cry.");
    default:
      // The section is unsigned, so a -1 converted by a caller becomes a huge number and ends here
      // too.
      throw std::out_of_range("Unsupported species detail section");
  }
}

}  // namespace yorl
