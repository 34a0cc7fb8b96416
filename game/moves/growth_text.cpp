// The growth texts: each step of a level-up told in one short sentence.
#include "game/moves/growth_text.h"

#include <stdexcept>

#include "game/base/terms.h"
#include "game/base/toolbox.h"

namespace yorl {

// Turns one growth event into one sentence: the name is rendered first, since every kind needs it,
// and the kind then picks a text key with its English wording and arguments. Apart from the name,
// each case reads just the field that belongs to it: the record's level, the move for Learned and
// Offer, or the species for Evolved.
std::string growthEventText(const Toolbox& tools, const GrowthEvent& event) {
  const std::string name = localizedZevuduzName(tools.localization, event.zevuduz, true);
  switch (event.kind) {
    case GrowthEvent::Kind::Level:
      return tools.localize("learning.growth.level", "{zevuduz} grew to level {level}.",
                            {{"zevuduz", name}, {"level", std::to_string(event.zevuduz.level)}});
    case GrowthEvent::Kind::Learned:
      return tools.localize("learning.learned", "{zevuduz} learns {move}.",
                            {{"zevuduz", name}, {"move", localizedMoveName(tools.localization, event.move)}});
    case GrowthEvent::Kind::Offer:
      return tools.localize("learning.growth.offer", "{zevuduz} can learn {move}.",
                            {{"zevuduz", name}, {"move", localizedMoveName(tools.localization, event.move)}});
    case GrowthEvent::Kind::Evolved:
      return tools.localize("learning.growth.evolved", "{zevuduz} evolves into {species}.",
                            {{"zevuduz", name}, {"species", localizedSpeciesName(tools.localization, event.species)}});
  }
  // Each case returns, so this is reached only by a kind outside the four.
  throw std::logic_error("Unknown growth event");
}

}  // namespace yorl
