// libFuzzer target: arbitrary bytes as the stored transfer journal of the online saves, read by its reader
// (readStoredTransferEnvelope) as the session reads it at start. A journal that reads holds a transfer of a slot 0 to
// 4 by an owner of 1 to 24 bytes, with a whole revision, a save text of at most 16 MiB, a boolean binding and a
// known rename target when it has them, and no damage mark; written again as the driver writes it, it reads back
// the same. A refusal is the reader's invalid-argument error or a JSON reader's error. A crash, sanitizer report,
// other exception or a broken rule is a fault. (The file's own checks, its path and size, are the unit tests' part.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "online/online_save_replies.h"

namespace {

using Json = nlohmann::json;

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Json envelope;
  try {
    envelope = yorl::readStoredTransferEnvelope(text);
  } catch (const std::invalid_argument&) {
    return 0;
  } catch (const Json::exception&) {
    return 0;
  }
  check(envelope.is_object() && !envelope.contains("invalidEnvelope"));
  const Json& owner = envelope.at("owner");
  check(owner.is_string() && !owner.get_ref<const std::string&>().empty() &&
        owner.get_ref<const std::string&>().size() <= 24);
  const Json& slot = envelope.at("slot");
  check(slot.is_number_integer() && slot.get<std::int64_t>() >= 0 && slot.get<std::int64_t>() <= 4);
  check(envelope.at("revision").is_number_unsigned());
  const Json& bytes = envelope.at("bytes");
  check(bytes.is_string() && bytes.get_ref<const std::string&>().size() <= yorl::kOnlineSaveByteLimit);
  check(!envelope.contains("bind") || envelope.at("bind").is_boolean());
  check(!envelope.contains("rename") || envelope.at("rename") == "player" || envelope.at("rename") == "save");
  // The driver stores the envelope as its compact text, which must read back to the same transfer.
  check(yorl::readStoredTransferEnvelope(envelope.dump()) == envelope);
  return 0;
}
