// The spoken details of a species in the book (types and appearance, size, category, cry and shiny look) and the
// opponent's profile asked for in battle.
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/zevuduz/decimal_measures.h"
#include "game/zevuduz/zevuduz_feature.h"

namespace yorl {

// Produces the spoken texts about a species, both for the book and for an opponent in battle. The
// book asks for one section at a time by number, and the battle profile reuses section 0 and adds
// caught state, shiny look and average measures around it. A change to the wording of section 0 is
// therefore heard in battle as well. Both methods look up the species record first and throw if it
// is missing.
std::string ZevuduzFeature::speciesDetailText(std::int32_t species, std::uint32_t section) const {
  const Species& record = tools_.database.species.at(species);
  const std::string name = localizedSpeciesName(tools_.localization, species);
  const std::string label =
      localize("dex.label", "{species}, number {number}. ", {{"species", name}, {"number", std::to_string(species)}});
  switch (section) {
    case 0: {
      std::string types = localizedTypeName(tools_.localization, static_cast<std::uint32_t>(record.firstType));
      if (record.hasSecondType) {
        // Replaces the single name with the joined pair, which takes the old value as its first
        // half.
        types = localize(
            "dex.dual_types", "{first} and {second}",
            {{"first", types},
             {"second", localizedTypeName(tools_.localization, static_cast<std::uint32_t>(record.secondType))}});
      }
      return label +
             localize("dex.appearance", "Type {types}. {description}",
                      {{"types", types}, {"description", localizedSpeciesProfile(tools_.localization, species)}});
    }
    case 1: {
      // The records hold tenths: a height of 15 is split into "1" and "5" and read as 1.5 metres.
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
                              {{"category", localizedSpeciesCategory(tools_.localization, species)}});
    case 3:
      // The only section without the label, because its sentence names the species itself.
      return localize("dex.cry", "Plays {species}’s ordinary cry.", {{"species", name}});
    case 4:
      // The appearance text comes from the wording object, and the space between it and the hint
      // is added here.
      return label + wording().shinyAppearanceText(tools_.localization, species) + " " +
             localize("dex.shiny_cry", "Confirm to hear the altered cry.");
    default:
      // Any number above 4 is an error of the caller and throws instead of giving an empty text.
      throw std::out_of_range("Unsupported species detail section");
  }
}

// Joins up to four parts. The optional ones, caught state and shiny look, bring their own trailing
// space, so leaving one out leaves no double space behind.
std::string ZevuduzFeature::foeProfile(const Zevuduz& foe, bool wild) const {
  const Species& record = tools_.database.species.at(foe.species);
  std::string caught;
  // The caught state is told only for a wild foe. knownSpecies(true) counts the caught list and
  // every owned member that is no longer an egg, but not species that were merely seen.
  if (wild) {
    caught = knownSpecies(true).contains(foe.species) ? localize("story.caught", "Already caught. ")
                                                      : localize("story.uncaught", "Not yet caught. ");
  }
  const std::string profile =
      localize("story.foe_profile", "Opponent: {profile}", {{"profile", speciesDetailText(foe.species, 0)}});
  const std::string shiny =
      isShiny(foe) ? wording().shinyAppearanceText(tools_.localization, foe.species) + " " : std::string();
  // These are the averages of the species, not the measures of this foe. formatDecimal puts in the
  // localized decimal mark, so a weight of 200 reads "20.0" in English.
  const std::string measure = localize(
      "story.measure", "Fully grown Dizirud of this species average {height} metres tall and weigh {weight} kilograms.",
      {{"height", formatDecimal(tools_.localization, record.height)},
       {"weight", formatDecimal(tools_.localization, record.weight)}});
  return caught + profile + " " + shiny + measure;
}

}  // namespace yorl
