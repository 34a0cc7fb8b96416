// libFuzzer target of a whole road (slow; the fast reader target is transfer_journal): arbitrary bytes as the stored
// transfer journal of the online saves, taken up at start as the window takes up the text it read, then shown,
// retried and given up through the session's rows as the player may. A journal that is taken up is either marked
// damaged with its digest or holds a transfer of a slot 0 to 4 by a named owner, with a whole revision and a save text;
// nothing it holds may escape as an exception from the session other than its refusals. A crash, sanitizer report,
// escaped non-standard exception or a broken rule is a fault. The text goes to the session directly, with no file
// written and read for each input: the file's own checks (its path and size, before any of its content is looked at)
// are the unit tests' part.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "online/fuzz/saves_desk.h"
#include "online/online_save_replies.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  yorl::fuzz::SavesDesk& desk = yorl::fuzz::savesDesk();
  desk.reset();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A journal that reads as a transfer finds the running game bound to its slot at its revision, as after the
  // player kept playing a backed-up save of that slot: giving it up is then remembered for the next slot list.
  try {
    const nlohmann::json stored = yorl::readStoredTransferEnvelope(text);
    desk.playHeldTransfer(stored.at("slot").get<int>(), stored.at("revision").get<std::uint64_t>());
  } catch (const std::exception&) {
  }
  try {
    desk.saves.restorePendingTransfer(text);
  } catch (const std::exception&) {
    return 0;
  }
  if (size == 0) {
    check(!desk.saves.hasUnconfirmedTransfer());
    return 0;
  }
  check(desk.saves.hasUnconfirmedTransfer());
  // The player sees the pending transfer and retries it (a damaged one offers no retry); the upload fails.
  desk.saves.open("manage");
  check(desk.chooseRow("Pending transfer"));
  try {
    (void)desk.chooseRow("Retry transfer");
  } catch (const std::exception&) {
  }
  desk.settle();
  // Then gives it up: the order to back it up carries what was taken up.
  check(desk.orderDiscard());
  const nlohmann::json order = nlohmann::json::parse(desk.saves.takeLocalWork());
  if (order.at("kind") == "discard-journal") {
    check(order.value("invalidEnvelope", false) && order.at("journalDigest") == yorl::sha256Hex(text));
  } else {
    check(order.at("kind") == "discard" && !order.contains("invalidEnvelope"));
    const std::string& owner = order.at("owner").get_ref<const std::string&>();
    const std::int64_t slot = order.at("slot").get<std::int64_t>();
    check(!owner.empty() && owner.size() <= 24 && slot >= 0 && slot <= 4);
    check(order.at("revision").is_number_unsigned() && order.at("bytes").is_string());
  }
  desk.saves.localResult(true, {});
  check(!desk.saves.hasUnconfirmedTransfer());
  desk.reset();
  return 0;
}
