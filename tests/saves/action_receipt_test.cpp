// The personal action receipt: its JSON form, kept members and every refusal.
#include <gtest/gtest.h>

#include <functional>

#include "saves/action_receipt.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::errorOf;
using test::saveDatabase;

// A complete receipt that is accepted as it stands. Each test starts from a fresh copy and changes
// single members, so a refusal can be put down to that change.
Json receiptJson() {
  return {{"version", 1},        {"accountId", "007"},           {"interactionId", std::string(48, '4')},
          {"sequence", 3},       {"type", "garden.daily-prize"}, {"actor", "old_gardener"},
          {"earned", true},      {"zone", "Europe/Berlin"},      {"day", "20240517"},
          {"outcome", "awarded"}};
}

TEST(PersonalActionReceipt, GoldenRoundTrip) {
  Json json = receiptJson();
  // A member the reader does not know; it has to survive reading and writing, as the expected text
  // below shows.
  json["stamp"] = {{"kept", true}};
  const PersonalActionReceipt receipt = readPersonalActionReceipt(saveDatabase(), json);
  // The service is the part of the type before ".daily-prize".
  EXPECT_EQ(receipt.service, "garden");
  EXPECT_EQ(receipt.outcome, 0);
  EXPECT_EQ(receipt.sequence, 3u);
  // The JSON library keeps object members sorted by name, so the text is the same whatever order
  // they were set in. The account stays a string, which preserves the leading zeros of "007".
  EXPECT_EQ(writePersonalActionReceipt(saveDatabase(), receipt).dump(),
            "{\"accountId\":\"007\",\"actor\":\"old_gardener\",\"day\":\"20240517\",\"earned\":true,"
            "\"interactionId\":\"444444444444444444444444444444444444444444444444\",\"outcome\":\"awarded\","
            "\"sequence\":3,\"stamp\":{\"kept\":true},\"type\":\"garden.daily-prize\",\"version\":1,"
            "\"zone\":\"Europe/Berlin\"}");
}

struct ReceiptCase {
  const char* label;
  std::function<void(Json&)> change;
  std::string error;
};

TEST(PersonalActionReceipt, Refusals) {
  // The field message names a member that is missing, has the wrong JSON type, or holds a version
  // or sequence out of range. A string of the right type with unacceptable content gets the
  // general message, apart from the zone, which has its own.
  const std::string field = "Invalid Save10 field: ";
  const std::string invalid = "Invalid Save10 personal action receipt";
  const ReceiptCase cases[] = {
      {"not an object", [](Json& r) { r = 1; }, invalid},
      {"version 2", [](Json& r) { r["version"] = 2; }, field + "version"},
      {"account missing", [](Json& r) { r.erase("accountId"); }, field + "accountId"},
      {"account 0", [](Json& r) { r["accountId"] = "0"; }, invalid},
      {"account 000", [](Json& r) { r["accountId"] = "000"; }, invalid},
      {"account of 21 digits", [](Json& r) { r["accountId"] = std::string(21, '1'); }, invalid},
      {"interaction of 47 digits", [](Json& r) { r["interactionId"] = std::string(47, '1'); }, invalid},
      {"interaction of 49 digits", [](Json& r) { r["interactionId"] = std::string(49, '1'); }, invalid},
      {"interaction with a letter", [](Json& r) { r["interactionId"] = std::string(47, '1') + "a"; }, invalid},
      {"sequence 0", [](Json& r) { r["sequence"] = 0; }, field + "sequence"},
      {"sequence beyond 2^53-1", [](Json& r) { r["sequence"] = 9007199254740992ULL; }, field + "sequence"},
      {"type a number", [](Json& r) { r["type"] = 1; }, field + "type"},
      {"type of another kind", [](Json& r) { r["type"] = "garden.weekly-prize"; }, invalid},
      {"type without a service", [](Json& r) { r["type"] = ".daily-prize"; }, invalid},
      {"actor with a blank", [](Json& r) { r["actor"] = "old gardener"; }, invalid},
      {"earned a string", [](Json& r) { r["earned"] = "yes"; }, field + "earned"},
      {"unknown zone", [](Json& r) { r["zone"] = "Moon/Base"; }, "Unsupported calendar zone"},
      {"29 February 1900", [](Json& r) { r["day"] = "19000229"; }, invalid},
      {"outcome capitalised", [](Json& r) { r["outcome"] = "Awarded"; }, invalid},
      {"outcome a number", [](Json& r) { r["outcome"] = 0; }, field + "outcome"},
      {"member named requires", [](Json& r) { r["requires"] = 1; }, "Invalid extension fields"},
  };
  for (const ReceiptCase& c : cases) {
    Json json = receiptJson();
    c.change(json);
    // The whole message is compared, so a receipt refused for some other reason fails the case.
    // The label tells which one it was.
    EXPECT_EQ(errorOf([&] { readPersonalActionReceipt(saveDatabase(), json); }), c.error) << c.label;
  }
}

TEST(PersonalActionReceipt, BoundariesThatPass) {
  Json json = receiptJson();
  // Twenty digits are the longest account that passes; the refusals above include one of 21.
  json["accountId"] = std::string(20, '9');
  // This is 2^53-1, the top of the range in which a double holds every integer exactly. One more
  // is refused above.
  json["sequence"] = 9007199254740991ULL;
  // 2000 is divisible by 400 and so a leap year, while 1900 is divisible by 100 but not by 400, so
  // its 29 February is refused above.
  json["day"] = "20000229";
  json["outcome"] = "none";
  const PersonalActionReceipt receipt = readPersonalActionReceipt(saveDatabase(), json);
  EXPECT_EQ(receipt.sequence, 9007199254740991u);
  // In memory the outcome is a number: "awarded" is 0 and "none" is 4.
  EXPECT_EQ(receipt.outcome, 4);
  PersonalActionReceipt broken = receipt;
  // 5 is one past "none" and has no text to write. The writer has to refuse it itself, because a
  // receipt changed in memory has not gone through the reader.
  broken.outcome = 5;
  EXPECT_EQ(errorOf([&] { writePersonalActionReceipt(saveDatabase(), broken); }),
            "Invalid Save10 personal action receipt");
}

}  // namespace
}  // namespace yorl
