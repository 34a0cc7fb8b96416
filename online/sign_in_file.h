// The online sign-in kept between runs: an AES-256-GCM file beside a key file only its owner may read.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/localized_text.h"

namespace yorl {

// What a save meets while another save of the same file runs (in another copy of the game): the player's words for it.
class SignInInUse : public LocalizedError<std::runtime_error> {
 public:
  SignInInUse();
};

class SignInFile {
 public:
  // The sealed file (e.g. "<user folder>/online/account.bin"); the key lives beside it in "account.key".
  explicit SignInFile(std::filesystem::path file);

  // The stored text, nothing when no file is there; throws when it cannot be read or does not open.
  std::optional<std::string> load() const;
  // Seals the text under the key (made on first use, mode 0600) and replaces the file durably, holding the
  // lock file beside it (its name and ".lock") meanwhile; throws on failure. A save running elsewhere makes this one
  // fail at once with SignInInUse and leaves the file to that save.
  void save(const std::string& text) const;
  // Removes the file; a missing file is no failure. Throws when it stays.
  void remove() const;

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path keyFile() const;

 private:
  std::filesystem::path file_;
};

}  // namespace yorl
