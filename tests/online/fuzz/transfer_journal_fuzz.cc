// libFuzzer target: arbitrary bytes as the stored transfer journal of the online saves, read from disk at start as
// the window reads it, then shown, retried and given up as the player may. A journal that is taken up is either
// marked damaged with its digest or holds a transfer of a slot 0 to 4 by a named owner, with a whole revision and
// a save text; nothing it holds may escape as an exception from the session other than its refusals. A crash,
// sanitizer report, escaped non-standard exception or a broken rule is a fault.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "online/fuzz/saves_desk.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The journal's folder for the run, in memory where the system offers it, removed at the end.
const std::filesystem::path& runFolder() {
  static const auto* folder = [] {
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "orvane-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return new std::filesystem::path(pattern);
  }();
  static const bool removed = std::atexit([] { std::filesystem::remove_all(*folder); }) == 0;
  (void)removed;
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorl::fuzz::SavesDesk& desk = yorl::fuzz::savesDesk();
  desk.reset();
  const std::filesystem::path journal = runFolder() / "pending.json";
  {
    std::ofstream out(journal, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(out.good());
  }
  yorl::DatabaseSaves::Impl& s = desk.state();
  try {
    desk.saves.restorePendingTransfer(journal);
  } catch (const std::exception&) {
    return 0;
  }
  const nlohmann::json& envelope = s.envelope;
  if (size == 0) {
    check(envelope.is_null());
    return 0;
  }
  if (envelope.value("invalidEnvelope", false)) {
    check(envelope.at("journalDigest") == yorl::sha256Hex(std::string(reinterpret_cast<const char*>(data), size)));
  } else {
    const std::string& owner = envelope.at("owner").get_ref<const std::string&>();
    const std::int64_t slot = envelope.at("slot").get<std::int64_t>();
    check(!owner.empty() && owner.size() <= 24 && slot >= 0 && slot <= 4);
    check(envelope.at("revision").is_number_unsigned() && envelope.at("bytes").is_string());
  }
  // The player sees the pending transfer, retries it, and gives it up with the running game bound to its slot.
  s.pendingMenu();
  try {
    s.retryTransfer();
  } catch (const std::exception&) {
  }
  (void)desk.saves.takeRequest();
  (void)desk.saves.takeLocalWork();
  s.busy = false;
  if (!envelope.value("invalidEnvelope", false)) {
    s.ownerName = "Rowan";
    s.boundSlot = envelope.at("slot").get<int>();
    s.boundRevision = envelope.at("revision").get<std::uint64_t>();
  }
  s.discarded(false);
  check(s.envelope.is_null());
  desk.reset();
  return 0;
}
