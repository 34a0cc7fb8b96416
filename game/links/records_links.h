// What the records group offers the other feature groups: the portrait album, which the journal opens too, and the
// daily reward records that script packages keep.
#pragma once

#include <string>

#include "game/links/daily_reward_records.h"

namespace yorl {

// The album of the portraits taken in the studio.
class MemoryAlbum {
 public:
  virtual ~MemoryAlbum() = default;
  // Opens the album list; Back from it leads to the studio's root menu for "memory_root", else to the journal.
  virtual void openMemoryAlbum(const std::string& returnMenu) = 0;
};

}  // namespace yorl
