// What the records group offers the other feature groups: the portrait album, which the journal opens too.
#pragma once

#include <string>

namespace yorl {

// The album of the portraits taken in the studio.
class MemoryAlbum {
 public:
  virtual ~MemoryAlbum() = default;
  // Opens the album list; Back from it leads to the studio's root menu for "memory_root", else to the journal.
  virtual void openMemoryAlbum(const std::string& returnMenu) = 0;
};

}  // namespace yorl
