// Where the save a trade asks for goes: the online slot the running game is bound to, the OneDrive working copy it
// plays, or its local slot. The first two confirm the save later; the trade goes on only once they did.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/localized_text.h"
#include "online/online_save_requests.h"

namespace yorl {

class DatabaseSaves;
class WindowsCloudUi;

// The window's targets as the trade's save sees them; every member is read when a save is started.
struct TradeSaveTargets {
  // The online saves session; nullptr when the window has none.
  DatabaseSaves* online = nullptr;
  // Why online saves are unavailable on this device, when they are.
  std::function<std::optional<LocalizedText>()> onlineRefusal;
  // The OneDrive front; nullptr when the window has none.
  WindowsCloudUi* cloud = nullptr;
  // Whether the running game plays a OneDrive working copy, and its save file.
  std::function<bool()> playsCloudCopy;
  std::function<std::filesystem::path()> saveFile;
  // Stores the bytes durably in the running game's save file and records them as its content; throws the refusal
  // of a file that changed outside the game.
  std::function<void(const std::string& bytes)> storeLocally;
};

// The kinds of PendingCheckpoint::target.
inline constexpr int kTradeSaveOnlineSlot = 0;
inline constexpr int kTradeSaveCloudCopy = 1;

// Starts the save of `bytes`. A game bound to an online slot hands them to that slot's checkpoint; a OneDrive working
// copy is stored, noted as saved and handed to OneDrive's checkpoint: both record the target and the digest in
// `pending` and answer true. A local slot is stored at once and answers false. Throws what refuses the save at once.
bool beginTradeSave(const TradeSaveTargets& targets, const std::string& bytes,
                    std::optional<PendingCheckpoint>& pending);

// The outcome of a pending save from its target once: empty text when confirmed; nothing while it runs.
std::optional<LocalizedText> takeTradeSaveOutcome(const TradeSaveTargets& targets, int target);

}  // namespace yorl
