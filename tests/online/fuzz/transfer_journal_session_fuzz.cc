// libFuzzer target of a whole road (slow; the fast reader target is transfer_journal): arbitrary bytes as the stored
// transfer journal of the online saves, taken up at start as the window takes up the text it read, then shown,
// retried and given up as the player may. A journal that is taken up is either marked damaged with its digest or
// holds a transfer of a slot 0 to 4 by a named owner, with a whole revision and a save text; nothing it holds may
// escape as an exception from the session other than its refusals. A crash, sanitizer report, escaped non-standard
// exception or a broken rule is a fault. The text goes to the session directly, with no file written and read for
// each input: the file's own checks (its path and size, before any of its content is looked at) are the unit
// tests' part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "online/fuzz/saves_desk.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorl::fuzz::SavesDesk& desk = yorl::fuzz::savesDesk();
  desk.reset();
  const std::string text(reinterpret_cast<const char*>(data), size);
  yorl::DatabaseSaves::Impl& s = desk.state();
  try {
    desk.saves.restorePendingTransfer(text);
  } catch (const std::exception&) {
    return 0;
  }
  const nlohmann::json& envelope = s.envelope;
  if (size == 0) {
    check(envelope.is_null());
    return 0;
  }
  if (envelope.value("invalidEnvelope", false)) {
    check(envelope.at("journalDigest") == yorl::sha256Hex(text));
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
