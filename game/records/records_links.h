// What the records group offers the other feature groups: the memory album, which the journal opens.
#pragma once

#include <string>

namespace yorl {

class MemoryAlbum {
 public:
  virtual ~MemoryAlbum() = default;
  // Opens the album of captured portraits; `origin` names the menu the album returns to ("journal").
  virtual void openMemoryAlbum(const std::string& origin) = 0;
};

}  // namespace yorl
