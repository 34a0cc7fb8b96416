// Copying the legacy title's data folder into place once, and the link test it shares with the installer download.
#pragma once

#include <filesystem>
#include <functional>

#include "shell/shell_services.h"

namespace yorl {

// True when the path or any of its parent folders is a link or cannot be examined; missing
// items are passed over. False for an empty path.
bool pathHasLinkOrInaccessible(const std::filesystem::path& path);

// Called after each step of the copy with the number of steps done; tests end the process there.
using MigrationProbe = std::function<void(int step)>;

// Copies the legacy folder into a private staging folder beside the target and moves it onto
// the target name in one step that never replaces an existing target. True when a copy was
// activated; false when there was nothing to do. Failures throw std::runtime_error.
bool migrateLegacyDataFolder(const std::filesystem::path& source, const std::filesystem::path& target,
                             const MigrationProbe& probe = {});

// The start-up's migration service.
class LegacyFolderMigration : public shell::LegacyMigration {
 public:
  bool migrate(const std::filesystem::path& legacyFolder, const std::filesystem::path& userFolder) override {
    return migrateLegacyDataFolder(legacyFolder, userFolder);
  }
};

}  // namespace yorl
