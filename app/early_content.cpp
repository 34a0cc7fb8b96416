// The content load started before the toolkit, and its hand-over to the window.
#include "app/early_content.h"

#include <future>
#include <mutex>
#include <system_error>
#include <utility>

#include "content/database.h"

namespace yorl {

struct EarlyContent::Pending {
  std::filesystem::path folder;
  std::future<Database> result;
  // Set once: the catalogs, or nothing when the load failed before them.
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

}  // namespace

EarlyContent::EarlyContent(const std::filesystem::path& dataFolder) : pending_(std::make_unique<Pending>()) {
  pending_->folder = dataFolder;
  try {
    pending_->result = std::async(std::launch::async, [dataFolder, pending = pending_.get()] {
      bool handed = false;
      // Whoever waits for the content is told when the load ends, its error included (taking it throws that).
      struct Told {
        Pending* pending;
        ~Told() {
          const std::lock_guard lock(pendingMutex());
          pending->loaded = true;
          if (pending->whenLoaded) std::exchange(pending->whenLoaded, {})();
        }
      } told{pending};
      try {
        Database database = Database::load(dataFolder, [pending, &handed](const Localization& catalogs) {
          pending->catalogs.set_value(catalogs);
          handed = true;
        });
        return database;
      } catch (...) {
        if (!handed) pending->catalogs.set_value(std::nullopt);
        throw;
      }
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
