// The personal action receipt: ten known members, each checked before the receipt is kept or written.
#include "saves/action_receipt.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "core/calendar/calendar_zone.h"
#include "core/extension_fields.h"
#include "game/base/state.h"
#include "saves/save10_fields.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Both the reader and the writer hand this list to checkExtensionFields, so a member added to
// either of them belongs here too.
constexpr std::string_view kReceiptKeys[] = {"version", "accountId", "interactionId", "sequence", "type",
                                             "actor",   "earned",    "zone",          "day",      "outcome"};
// The position in this array is the number held in receipt.outcome, while the JSON stores the
// name: "daily" is read as 2 and written back from 2. Reordering the names changes what a number
// in memory means.
constexpr std::array<std::string_view, 5> kOutcomeNames = {"awarded", "bag_full", "daily", "date_error", "none"};
constexpr std::string_view kDailyPrizeSuffix = ".daily-prize";
constexpr std::uint64_t kMaxSequence = 9007199254740991;
constexpr std::int32_t kDailyPrize = 0;

// True for empty text as well, so callers check the length themselves.
bool allDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A dot is not among the accepted characters, so a type such as "a.b.daily-prize" yields the
// service "a.b" and is refused.
bool isScriptName(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

void throwInvalidPersonalActionReceipt() { throw std::invalid_argument("Invalid Save10 personal action receipt"); }

// Runs at the end of reading and at the start of writing, so both directions keep the same rules.
// The first broken rule throws.
void validatePersonalActionReceipt(const PersonalActionReceipt& receipt) {
  if (receipt.version != 1 || receipt.kind != kDailyPrize || receipt.sequence < 1 || receipt.sequence > kMaxSequence) {
    throwInvalidPersonalActionReceipt();
  }
  const std::string& account = receipt.accountId;
  // The account is checked as text and never converted to a number: "007" passes, "000" is
  // refused.
  if (account.empty() || account.size() > 20 || !allDigits(account) ||
      account.find_first_not_of('0') == std::string::npos) {
    throwInvalidPersonalActionReceipt();
  }
  if (receipt.interactionId.size() != 48 || !allDigits(receipt.interactionId)) throwInvalidPersonalActionReceipt();
  if (!isScriptName(receipt.actor) || !isScriptName(receipt.service)) throwInvalidPersonalActionReceipt();
  if (!parseCompactDate(receipt.day)) throwInvalidPersonalActionReceipt();
  calendarZoneIndex(receipt.zone);
  // The writer indexes kOutcomeNames with this number, so it has to lie between 0 and 4.
  if (receipt.outcome < 0 || receipt.outcome >= static_cast<std::int32_t>(kOutcomeNames.size())) {
    throwInvalidPersonalActionReceipt();
  }
  checkExtensionFields(receipt.extensionFields.get(), kReceiptKeys);
}

// Takes the JSON by value because what remains after the known members are read is moved into the
// extension fields. The receipt's kind is not read from a member: the type's suffix stands for it,
// and the field keeps its initial value.
PersonalActionReceipt readPersonalActionReceipt(const Database&, Json value) {
  if (!value.is_object()) throwInvalidPersonalActionReceipt();
  PersonalActionReceipt receipt;
  const Json version = save10Field(value, "version");
  if (!version.is_number_integer() || version.get<std::int64_t>() != 1) throwInvalidSave10Field("version");
  receipt.accountId = readSave10String(value, "accountId", "accountId");
  receipt.interactionId = readSave10String(value, "interactionId", "interactionId");
  const Json sequence = save10Field(value, "sequence");
  // The order matters: the integer test comes before any conversion, and a signed value is tested
  // for being below 1 before it is read as unsigned. 0 and 9007199254740992 are both refused.
  if (!sequence.is_number_integer() || (!sequence.is_number_unsigned() && sequence.get<std::int64_t>() < 1) ||
      sequence.get<std::uint64_t>() < 1 || sequence.get<std::uint64_t>() > kMaxSequence) {
    throwInvalidSave10Field("sequence");
  }
  receipt.sequence = sequence.get<std::uint64_t>();
  const std::string type = readSave10String(value, "type", "type");
  receipt.actor = readSave10String(value, "actor", "actor");
  receipt.earned = readSave10Bool(value, "earned");
  if (type.size() < kDailyPrizeSuffix.size() || !type.ends_with(kDailyPrizeSuffix)) {
    throwInvalidPersonalActionReceipt();
  }
  // "pier.daily-prize" leaves "pier". The bare suffix leaves an empty service, which the
  // validation below refuses.
  receipt.service = type.substr(0, type.size() - kDailyPrizeSuffix.size());
  receipt.zone = readSave10String(value, "zone", "zone");
  receipt.day = readSave10String(value, "day", "day");
  const std::string outcome = readSave10String(value, "outcome", "outcome");
  const auto named = std::find(kOutcomeNames.begin(), kOutcomeNames.end(), outcome);
  if (named == kOutcomeNames.end()) throwInvalidPersonalActionReceipt();
  receipt.outcome = static_cast<std::int32_t>(named - kOutcomeNames.begin());
  // This moves the value away, so it must stay after the last member is read.
  receipt.extensionFields = checkExtensionFields(std::move(value), kReceiptKeys);
  validatePersonalActionReceipt(receipt);
  return receipt;
}

Json writePersonalActionReceipt(const Database&, const PersonalActionReceipt& receipt) {
  validatePersonalActionReceipt(receipt);
  // Starts from the extension fields and then assigns the receipt's own members over them, so the
  // receipt's values win for its own keys.
  Json object = checkExtensionFields(receipt.extensionFields.get(), kReceiptKeys).get();
  object["version"] = receipt.version;
  object["accountId"] = receipt.accountId;
  object["interactionId"] = receipt.interactionId;
  object["sequence"] = receipt.sequence;
  object["type"] = receipt.service + std::string(kDailyPrizeSuffix);
  object["actor"] = receipt.actor;
  object["earned"] = receipt.earned;
  object["zone"] = receipt.zone;
  object["day"] = receipt.day;
  object["outcome"] = std::string(kOutcomeNames[static_cast<std::size_t>(receipt.outcome)]);
  return object;
}

}  // namespace yorl
