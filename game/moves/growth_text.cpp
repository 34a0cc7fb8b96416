// The growth texts: each step of a level-up told in one short sentence.
#include "game/moves/growth_text.h"

#include <stdexcept>

#include "game/game.h"
#include "game/terms.h"

namespace yorl {

std::string growthEventText(const Game& game, const GrowthEvent& event) {
  const std::string name = localizedZevuduzName(game.localization, event.zevuduz, true);
  switch (event.kind) {
    case GrowthEvent::Kind::Level:
      return game.localize("learning.growth.level", "{zevuduz} grew to level {level}.",
                           {{"zevuduz", name}, {"level", std::to_string(event.zevuduz.level)}});
    case GrowthEvent::Kind::Learned:
      return game.localize("learning.learned", "{zevuduz} learns {move}.",
                           {{"zevuduz", name}, {"move", localizedMoveName(game.localization, event.move)}});
    case GrowthEvent::Kind::Offer:
      return game.localize("learning.growth.offer", "{zevuduz} can learn {move}.",
                           {{"zevuduz", name}, {"move", localizedMoveName(game.localization, event.move)}});
    case GrowthEvent::Kind::Evolved:
      return game.localize("learning.growth.evolved", "{zevuduz} evolves into {species}.",
                           {{"zevuduz", name}, {"species", localizedSpeciesName(game.localization, event.species)}});
  }
  throw std::logic_error("Unknown growth event");
}

}  // namespace yorl
