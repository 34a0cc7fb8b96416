// The content read on a thread of its own from the program's first moment: the toolkit's start and the content's
// load then run at once, so the game speaks its first words sooner.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace yorl {

class Database;
class Localization;

class EarlyContent {
 public:
  // Starts reading the folder; without a thread to spare nothing starts and the window reads it itself.
  explicit EarlyContent(const std::filesystem::path& dataFolder);
  // Waits for a load still running: nothing it uses may go before it ends.
  ~EarlyContent();
  EarlyContent(const EarlyContent&) = delete;
  EarlyContent& operator=(const EarlyContent&) = delete;

  // The early load's result when it read this folder and nobody took it yet (its error thrown here, as a load of
  // its own would have thrown it); else none.
  static std::unique_ptr<Database> take(const std::filesystem::path& dataFolder);

  // The start menu's catalogs (the files that hold its words, in every language) of the early load of this folder,
  // read before the rest of the load; none when no early load reads this folder or those files could not be read.
  static std::optional<Localization> takeCatalogs(const std::filesystem::path& dataFolder);

  // Calls `loaded` once taking the content of this folder no longer waits for its load: on the load's thread when it
  // ends, or here at once when it has ended or no early load reads this folder. Dropping the returned handle before
  // then withdraws the call; the handle must not outlive this EarlyContent.
  static std::shared_ptr<void> whenLoaded(const std::filesystem::path& dataFolder, std::function<void()> loaded);

  // A load under way and the folder it reads.
  struct Pending;

 private:
  std::unique_ptr<Pending> pending_;
};

}  // namespace yorl
