// The content load started before the toolkit, and its hand-over to the window.
#include "app/early_content.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/session_log.h"
#include "content/database.h"
#include "core/start_step.h"
#include "platform/folder_walk.h"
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

// How often the window is told again that the load ended when the telling itself found no memory, and the pause
// between.
constexpr int kTellAttempts = 50;
constexpr std::chrono::milliseconds kTellPause{20};

std::optional<Localization> readStartMenuCatalogs(const std::filesystem::path& dataFolder) {
  try {
    startStep(StartStep::startMenuCatalogs);
    // Listed by the system's own calls: short of memory, the standard library's walk would end the program.
    const std::optional<std::vector<platform::FolderEntry>> entries = platform::folderEntries(dataFolder / "locales");
    if (!entries) return std::nullopt;
    std::vector<std::filesystem::path> languages;
    for (const platform::FolderEntry& entry : *entries) {
      if (entry.folder) languages.push_back(entry.path);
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
    // The whole load meets the same fault (or, short of memory, perhaps finds enough once these are let go) and
    // reports it where the window takes the content.
    return std::nullopt;
  }
}

}  // namespace

EarlyContent::EarlyContent(const std::filesystem::path& dataFolder) {
  // Without memory for the load's state nothing starts either.
  try {
    pending_ = std::make_unique<Pending>();
    pending_->folder = dataFolder;
  } catch (const std::bad_alloc&) {
    pending_.reset();
    return;
  }
  try {
    pending_->result = std::async(std::launch::async, [dataFolder, pending = pending_.get()] {
      // Whoever waits for the content is told when the load ends, its error included (taking it throws that).
      struct Told {
        Pending* pending;
        ~Told() {
          const std::lock_guard lock(pendingMutex());
          pending->loaded = true;
          if (!pending->whenLoaded) return;
          // A destructor must not throw: the call that finds no memory to post itself is tried again, as memory
          // the load held is given back; the window has nothing else that would take the content.
          std::function<void()> call = std::exchange(pending->whenLoaded, {});
          for (int attempt = 0;; ++attempt) {
            try {
              call();
              return;
            } catch (const std::bad_alloc&) {
              if (attempt == kTellAttempts) break;
              std::this_thread::sleep_for(kTellPause);
            } catch (...) {
              break;
            }
          }
          SessionLog::write("START ERROR: the window could not be told that the content was read");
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
  } catch (const std::bad_alloc&) {
    // No memory for the thread: the window reads the content itself, and says so if it finds none either.
    return;
  }
  const std::lock_guard lock(pendingMutex());
  current() = pending_.get();
}

EarlyContent::~EarlyContent() {
  if (!pending_) return;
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
