// The content load started before the toolkit, and its hand-over to the window.
#include "app/early_content.h"

#include <algorithm>
#include <array>
#include <future>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "content/database.h"
#include "platform/thread_priority.h"

namespace yorl {

struct EarlyContent::Pending {
  std::filesystem::path folder;
  std::future<Database> result;
  // Set once, before the rest of the load: the start menu's catalogs, or nothing when they could not be read.
  std::promise<std::optional<Localization>> catalogs;
  std::shared_future<std::optional<Localization>> catalogsRead = catalogs.get_future().share();
  // Under the pending mutex: whether the load has ended, and who waits to be told.
  bool loaded = false;
  std::function<void()> whenLoaded;
};

namespace {

std::mutex& pendingMutex() {
  static std::mutex mutex;
  return mutex;
}

// The load of the one EarlyContent alive, or null.
EarlyContent::Pending*& current() {
  static EarlyContent::Pending* pending = nullptr;
  return pending;
}

// The catalog files that hold the start menu's words (its entries, the focused row's place and its title) in each
// language folder. They are a few kilobytes of the catalogs' megabytes: read alone, they let the window speak while
// the rest is still being read. (Their names without the ending, which every catalog file shares.)
constexpr std::array<std::string_view, 2> kStartMenuCatalogFiles = {"session", "core"};

std::optional<Localization> readStartMenuCatalogs(const std::filesystem::path& dataFolder) {
  try {
    std::vector<std::filesystem::path> languages;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "locales")) {
      if (entry.is_directory()) languages.push_back(entry.path());
    }
    std::sort(languages.begin(), languages.end());
    if (languages.empty()) return std::nullopt;
    Localization catalogs;
    for (const std::filesystem::path& language : languages) {
      for (const std::string_view file : kStartMenuCatalogFiles) {
        catalogs.loadCatalogFile(language / (std::string(file) + ".json"));
      }
    }
    return catalogs;
  } catch (...) {
    // The whole load meets the same fault and reports it where the window takes the content.
    return std::nullopt;
  }
}

}  // namespace

EarlyContent::EarlyContent(const std::filesystem::path& dataFolder) : pending_(std::make_unique<Pending>()) {
  pending_->folder = dataFolder;
  try {
    pending_->result = std::async(std::launch::async, [dataFolder, pending = pending_.get()] {
      // Whoever waits for the content is told when the load ends, its error included (taking it throws that).
      struct Told {
        Pending* pending;
        ~Told() {
          const std::lock_guard lock(pendingMutex());
          pending->loaded = true;
          if (pending->whenLoaded) std::exchange(pending->whenLoaded, {})();
        }
      } told{pending};
      pending->catalogs.set_value(readStartMenuCatalogs(dataFolder));
      // Nobody waits for the rest before the first words, but the toolkit's start on the main thread does wait for
      // the processor: on a machine with few cores this load and the threads it starts give way to it.
      platform::lowerThisThreadPriority();
      return Database::load(dataFolder);
    });
  } catch (const std::system_error&) {
    return;
  }
  const std::lock_guard lock(pendingMutex());
  current() = pending_.get();
}

EarlyContent::~EarlyContent() {
  {
    const std::lock_guard lock(pendingMutex());
    if (current() == pending_.get()) current() = nullptr;
  }
  if (pending_->result.valid()) pending_->result.wait();
}

std::optional<Localization> EarlyContent::takeCatalogs(const std::filesystem::path& dataFolder) {
  std::shared_future<std::optional<Localization>> catalogs;
  {
    const std::lock_guard lock(pendingMutex());
    Pending* pending = current();
    if (pending == nullptr || !pending->result.valid() || pending->folder != dataFolder) return std::nullopt;
    catalogs = pending->catalogsRead;
  }
  return catalogs.get();
}

std::shared_ptr<void> EarlyContent::whenLoaded(const std::filesystem::path& dataFolder, std::function<void()> loaded) {
  {
    const std::lock_guard lock(pendingMutex());
    Pending* pending = current();
    if (pending != nullptr && pending->result.valid() && pending->folder == dataFolder && !pending->loaded) {
      pending->whenLoaded = std::move(loaded);
      struct Withdraw {
        explicit Withdraw(Pending* withdrawn) : pending(withdrawn) {}
        Withdraw(const Withdraw&) = delete;
        Withdraw& operator=(const Withdraw&) = delete;
        Pending* pending;
        ~Withdraw() {
          const std::lock_guard lock(pendingMutex());
          if (current() == pending) pending->whenLoaded = nullptr;
        }
      };
      return std::make_shared<Withdraw>(pending);
    }
  }
  loaded();
  return nullptr;
}

std::unique_ptr<Database> EarlyContent::take(const std::filesystem::path& dataFolder) {
  std::future<Database> result;
  {
    const std::lock_guard lock(pendingMutex());
    Pending* pending = current();
    if (pending == nullptr || !pending->result.valid() || pending->folder != dataFolder) return nullptr;
    result = std::move(pending->result);
  }
  return std::make_unique<Database>(result.get());
}

}  // namespace yorl
