// libFuzzer target: arbitrary bytes as the game server's reply to one request of the online saves, read by the
// session's readers of replies. The first byte chooses the request (choice % 5: a slot list, a slot's save, an
// upload of slot 3's revision 3, a deletion, the sealed regions' access) and the slot asked for ((choice >> 3) % 5);
// the rest is the reply. A reply that reads is an object with a boolean "ok" and a string "error" when it has one;
// a slot list that passes has five entries numbered 0 to 4 with whole revisions and valid names; a save that passes
// is the one asked for, with a whole revision, bytes of at most 16 MiB that read as a save, and their digest; an
// upload counts as stored only when the reply names its slot, the next revision and the digest of its bytes. A
// refusal is a localized error, a stored-data rule's invalid-argument or runtime error or a JSON reader's error. A
// crash, sanitizer report, other exception or a broken rule is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "core/sha256.h"
#include "game/base/save_name_rule.h"
#include "online/online_save_replies.h"
#include "saves/save_fixture.h"

namespace {

using Json = nlohmann::json;

void check(bool condition) {
  if (!condition) std::abort();
}

bool isRefusal(const std::exception& failure) {
  const bool refusal = dynamic_cast<const yorl::LocalizedErrorInfo*>(&failure) != nullptr ||
                       dynamic_cast<const Json::exception*>(&failure) != nullptr ||
                       dynamic_cast<const std::invalid_argument*>(&failure) != nullptr ||
                       dynamic_cast<const std::runtime_error*>(&failure) != nullptr;
  if (!refusal) std::fprintf(stderr, "not a refusal: %s: %s\n", typeid(failure).name(), failure.what());
  return refusal;
}

// What the reply's data must be for the request the first byte chose.
void readData(std::uint8_t choice, const Json& data) {
  const int slot = (choice >> 3) % 5;
  switch (choice % 5) {
    case 0: {
      (void)data.value("sealedAccess", false);
      const Json& slots = data.at("slots");
      yorl::checkListedSlots(slots);
      check(slots.is_array() && slots.size() == 5);
      for (std::size_t i = 0; i < slots.size(); ++i) {
        check(slots[i].at("slot") == i && slots[i].at("revision").is_number_unsigned());
        yorl::validateSaveName(slots[i].at("name").get<std::string>());
      }
      break;
    }
    case 1: {
      const std::string bytes = yorl::readFetchedSave(yorl::test::saveDatabase(), data, slot);
      check(data.at("slot") == slot && data.at("revision").is_number_unsigned());
      check(bytes == data.at("bytes") && bytes.size() <= yorl::kOnlineSaveByteLimit);
      check(data.at("digest") == yorl::sha256Hex(bytes));
      break;
    }
    case 2: {
      static const Json envelope{{"owner", "Rowan"}, {"slot", 3}, {"revision", 3}, {"bytes", "save"}, {"bind", true}};
      if (yorl::confirmsUpload(data, envelope)) {
        check(data.at("slot") == 3 && data.at("revision") == 4 && data.at("revision").is_number_unsigned());
        check(data.at("digest") == yorl::sha256Hex("save"));
      }
      break;
    }
    case 3:
      break;
    default:
      (void)data.at("access").get<bool>();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const Json reply = yorl::readSavesReply(body);
    check(reply.is_object() && reply.at("ok").is_boolean());
    check(!reply.contains("error") || reply.at("error").is_string());
    // The reply is kept and written again (in logs and orders) as it was read.
    check(Json::parse(reply.dump()) == reply);
    if (reply.at("ok").get<bool>()) readData(data[0], reply.at("data"));
  } catch (const std::exception& failure) {
    check(isRefusal(failure));
  }
  return 0;
}
