// The readers of what reaches the online saves from outside: the game server's replies and the stored transfer
// journal, with the limits they hold those to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace yorl {

class Database;

// Largest save text sent or installed, largest reply read, largest stored transfer file read.
inline constexpr std::size_t kOnlineSaveByteLimit = 16777216;
inline constexpr std::size_t kOnlineReplyByteLimit = 33558528;
inline constexpr std::size_t kStoredTransferByteLimit = 35651584;
// Most objects and arrays open at once in a reply, the root counted as one.
inline constexpr std::uint64_t kOnlineReplyDepthLimit = 16;

// The readers of the game server's replies and of the stored transfer journal: each checks in full before the session
// uses anything, and refuses with a localized error, a JSON reader's error or an invalid-argument error.
// A reply: an object with a boolean "ok" and, when present, a string "error".
nlohmann::json readSavesReply(const std::string& body);
// A slot list: five entries, each with its own slot number, a whole revision and a valid save name.
void checkListedSlots(const nlohmann::json& slots);
// The save of the slot asked for, with a whole revision, bytes that read as a save and their digest; returns the bytes.
std::string readFetchedSave(const Database& database, const nlohmann::json& data, int requestedSlot);
// Whether an upload's reply confirms exactly the held envelope's slot, the next revision and its bytes.
bool confirmsUpload(const nlohmann::json& data, const nlohmann::json& envelope);
// A save text that may travel: at most 16 MiB, reading as a save document or a save text.
void checkOnlineSavePayload(const Database& database, const std::string& text);
// The stored transfer as the driver wrote it: an owner, a slot 0 to 4, a whole revision and the save text.
nlohmann::json readStoredTransferEnvelope(const std::string& text);

}  // namespace yorl
