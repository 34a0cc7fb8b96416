// The opponent's profile asked for in battle and the decimal measures it speaks.
#include "game/story_texts.h"

#include <cstdlib>

#include "content/database.h"
#include "game/game.h"
#include "game/neighbour_rules.h"
#include "game/party/condition_texts.h"

namespace yorl {

// Builds the spoken profile of an opponent and turns measures kept in tenths into decimals for it.
// foeProfile sends height and weight through formatDecimal, which joins the two parts from
// tenthsParts by a localized pattern, so a translation can choose its own decimal mark. Widening
// to 64 bits keeps the magnitude of the lowest 32-bit value in range, and -5 gives "-0" and "5".
TenthsParts tenthsParts(std::int32_t tenths) {
  // Split the magnitude, so a negative measure reads "-1.5" and never "-1.-5".
  const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(tenths));
  return {(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10), std::to_string(magnitude % 10)};
}

std::string formatDecimal(const Game& game, std::int32_t tenths) {
  const TenthsParts parts = tenthsParts(tenths);
  return game.localize("story.decimal", "{whole}.{fraction}", {{"whole", parts.whole}, {"fraction", parts.fraction}});
}

// Only a wild foe gets the caught note. Height and weight come from the species record, not from
// this individual.
std::string Game::foeProfile(const Zevuduz& foe, bool wild) const {
  const Species& record = database->species.at(foe.species);
  std::string caught;
  if (wild) {
    caught = knownSpecies(true).contains(foe.species) ? localize("story.caught", "Already caught. ")
                                                      : localize("story.uncaught", "Not yet caught. ");
  }
  const std::string profile =
      localize("story.foe_profile", "Opponent: {profile}", {{"profile", speciesDetailText(foe.species, 0)}});
  const std::string shiny = isShiny(foe) ? shinyAppearanceText(localization, foe.species) + " " : std::string();
  const std::string measure = localize(
      "story.measure", "Fully grown Dizirud of this species average {height} metres tall and weigh {weight} kilograms.",
      {{"height", formatDecimal(*this, record.height)}, {"weight", formatDecimal(*this, record.weight)}});
  return caught + profile + " " + shiny + measure;
}

}  // namespace yorl
