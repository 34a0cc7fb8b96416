// The game's member for the species pages of the book: a forwarder to the party group's species table.
#include "game/party/zareruz_pages.h"
#include "game/game.h"

namespace yorl {

TableData Game::speciesProfileTable(std::int32_t species, std::int32_t page) const {
  return yorl::speciesProfileTable(*this, species, page);
}

}  // namespace yorl
