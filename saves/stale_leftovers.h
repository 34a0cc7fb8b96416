// Removing the lock files and staging folders that a stopped process leaves beside saves, backups and snapshots.
#pragma once

#include <cstddef>
#include <filesystem>

namespace yorl {

struct SaveSlots;

// Clears what stopped transactions left beside the save file (its own lock, migration journal and recovery owner),
// in its backups folder and in the backups folder of its recovery snapshots. Each target's lock is taken before
// anything of it is removed, so a lock a live holder has taken stays, together with its staging folder; a staging
// folder holding anything but a payload is left for a person to look at. The folders are flushed after a removal.
// Best effort: never throws. Returns the number of lock files and staging folders removed.
std::size_t clearStaleSaveLeftovers(const std::filesystem::path& saveFile) noexcept;
// The same for all five slots, for the start of the game.
std::size_t clearStaleSaveLeftovers(const SaveSlots& slots) noexcept;

}  // namespace yorl
