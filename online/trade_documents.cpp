// The trade document and the older trade text of a traded Zevuduz.
#include "online/trade_documents.h"

#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/evolution_check.h"
#include "content/zevuduz_rules.h"
#include "core/bounded_json.h"
#include "core/localized_text.h"
#include "game/base/save_name_rule.h"
#include "game/base/state.h"
#include "saves/display_names.h"
#include "saves/legacy_save.h"
#include "saves/save10_fields.h"
#include "saves/save_consistency.h"
#include "saves/save_envelope.h"
#include "saves/slot_files.h"
#include "saves/zevuduz_checks.h"
#include "saves/zevuduz_record.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kTradeNicknameBytes = 96;
constexpr std::size_t kTradeCaughtPlaceBytes = 192;
constexpr std::size_t kTradeMoveLimit = 5;

[[noreturn]] void throwDocumentByteLimit() {
  throw Json::parse_error::create(101, 0, "save JSON input byte limit exceeded", nullptr);
}

void requireTradeable(bool condition) {
  if (!condition) throwUntradeable();
}

// The copy that travels: no preferred move and no battle state.
Zevuduz travellingCopy(const Zevuduz& zevuduz) {
  Zevuduz copy = zevuduz;
  copy.preferredMove.clear();
  copy.clearBattleState();
  return copy;
}

void requireTradeAccount(std::string_view account) { requireTradeable(isValidShortId(account)); }

Json capabilityList() { return Json::array({std::string(kTradeDocumentCapability)}); }

Json parseTradeDocument(std::string_view text) {
  if (text.size() > kSaveByteLimit) throwDocumentByteLimit();
  return parseBoundedJson(text.data(), text.data() + text.size(), kSaveInputPolicy);
}

}  // namespace

namespace {

// The refusal keeps its fixed German message as what(), as every stored-data rule of the saves does, and carries
// the keyed text the player hears in their own language.
class UntradeableError final : public std::invalid_argument, public LocalizedErrorInfo {
 public:
  UntradeableError()
      : std::invalid_argument("Das angebotene Dizirud kann nicht getauscht werden."),
        LocalizedErrorInfo(localizedText("trade.offer.untradeable", "The offered Dizirud cannot be traded.", {})) {}
};

}  // namespace

void throwUntradeable() { throw UntradeableError(); }

void checkTradeZevuduz(const Database& database, const Zevuduz& zevuduz) {
  const auto species = database.species.find(zevuduz.species);
  requireTradeable(species != database.species.end());
  requireTradeable(zevuduz.level >= 1 && zevuduz.level <= 100);
  requireTradeable(isValidDisplayName(zevuduz.originalTrainer));
  validateSaveName(zevuduz.nickname);
  validateSaveName(zevuduz.caughtPlace);
  requireTradeable(zevuduz.nickname.size() <= kTradeNicknameBytes &&
                   zevuduz.caughtPlace.size() <= kTradeCaughtPlaceBytes);
  requireTradeable(zevuduz.experience >= 0 && zevuduz.hp >= 0);
  requireTradeable(zevuduz.hp <= zevuduzStat(species->second, zevuduz, 0));
  requireTradeable(!zevuduz.moves.empty() && zevuduz.moves.size() <= kTradeMoveLimit);
  requireTradeable(zevuduz.pendingMove.empty() && zevuduz.pendingMoves.empty() && !zevuduz.pendingEvolution);
  requireTradeable(zevuduz.daycareLevel == 0);
}

Zevuduz prepareTradeZevuduz(const Database& database, const Zevuduz& zevuduz, std::string_view account) {
  requireTradeAccount(account);
  Zevuduz copy = zevuduz;
  if (copy.originalTrainer.empty()) copy.originalTrainer = std::string(account);
  copy.preferredMove.clear();
  copy.clearBattleState();
  copy.daycareLevel = 0;
  checkTradeZevuduz(database, copy);
  static_cast<void>(writeZevuduzJson(database, copy));
  return copy;
}

std::string writeTradeDocument(const Database& database, const Zevuduz& zevuduz) {
  const Zevuduz copy = travellingCopy(zevuduz);
  checkTradeZevuduz(database, copy);
  // An object keeps its members in ascending byte order of their keys, so both games write the same bytes:
  // format, generation, requires, zevuduz.
  const Json document = {{"format", kTradeDocumentFormat},
                         {"generation", kTradeDocumentGeneration},
                         {"requires", {{"read", capabilityList()}, {"write", capabilityList()}}},
                         {"zevuduz", writeZevuduzJson(database, copy)}};
  std::string text = document.dump();
  if (text.size() > kSaveByteLimit) throwDocumentByteLimit();
  static_cast<void>(parseTradeDocument(text));
  return text;
}

Zevuduz readTradeDocument(const Database& database, std::string_view text) {
  Json root = parseTradeDocument(text);
  requireTradeable(root.size() == 4);
  const Json format = save10Field(root, "format");
  if (!format.is_string()) throwInvalidSave10Field("format");
  requireTradeable(format.get<std::string>() == kTradeDocumentFormat);
  requireTradeable(save10Int(save10Field(root, "generation"), "generation") == kTradeDocumentGeneration);
  const Json requirements = save10Field(root, "requires");
  requireTradeable(requirements == Json{{"read", capabilityList()}, {"write", capabilityList()}});
  Zevuduz read = readZevuduzJson(database, save10Field(root, "zevuduz"));
  checkTradeZevuduz(database, read);
  requireTradeable(writeZevuduzJson(database, travellingCopy(read)) == writeZevuduzJson(database, read));
  return read;
}

std::string writeTradeBody(const Database& database, const Zevuduz& zevuduz, const TradeStateNormalizer& normalize) {
  State state;
  state.party = {zevuduz};
  state.inventory.clear();
  state.money = 0;
  if (normalize) normalize(state);
  prepareStateForSave(database, state);
  std::ostringstream out;
  writeLegacySave(database, state, out);
  return std::move(out).str();
}

std::string writeTradeText(const Database& database, const Zevuduz& zevuduz, const TradeStateNormalizer& normalize) {
  const Zevuduz copy = travellingCopy(zevuduz);
  checkTradeZevuduz(database, copy);
  std::string text = std::string(kLegacyTradeHeader) + writeTradeBody(database, copy, normalize);
  requireTradeable(text.size() <= kTradeTextByteLimit);
  return text;
}

Zevuduz readTradeText(const Database& database, std::string_view text, const TradeStateNormalizer& normalize) {
  if (!text.starts_with(kLegacyTradeHeader)) return readTradeDocument(database, text);
  requireTradeable(text.size() <= kTradeTextByteLimit);
  std::istringstream in{std::string(text.substr(kLegacyTradeHeader.size()))};
  State state = readLegacySave(database, in);
  if (normalize) normalize(state);
  requireTradeable(state.party.size() == 1);
  Zevuduz copy = state.party.front();
  checkTradeZevuduz(database, copy);
  requireTradeable(writeTradeText(database, copy, normalize) == text);
  return copy;
}

Zevuduz roundTripTradeZevuduz(const Database& database, const Zevuduz& zevuduz, std::string_view account,
                              const TradeStateNormalizer& normalize) {
  requireTradeAccount(account);
  Zevuduz copy = zevuduz;
  if (copy.originalTrainer.empty()) copy.originalTrainer = std::string(account);
  copy.clearBattleState();
  copy.daycareLevel = 0;
  return readTradeText(database, writeTradeText(database, copy, normalize), normalize);
}

ReceivedTradeZevuduz receiveTradeText(const Database& database, std::string_view text, std::int32_t hour,
                                      const TradeStateNormalizer& normalize) {
  ReceivedTradeZevuduz received{readTradeText(database, text, normalize), 0, false};
  received.speciesBefore = received.zevuduz.species;
  if (received.zevuduz.eggSteps == 0) {
    received.zevuduz.friendship = 70;
    received.evolved = findEvolution(database, received.zevuduz, "trade", "", hour, "", {});
  }
  return received;
}

TradeDocuments::TradeDocuments(const Database& database, std::function<std::int32_t()> hour,
                               TradeStateNormalizer normalize)
    : database_(database), hour_(std::move(hour)), normalize_(std::move(normalize)) {}

std::string TradeDocuments::writeTradeText(const Zevuduz& zevuduz) const {
  return yorl::writeTradeText(database_, zevuduz, normalize_);
}
std::string TradeDocuments::writeTradeBody(const Zevuduz& zevuduz) const {
  return yorl::writeTradeBody(database_, zevuduz, normalize_);
}
Zevuduz TradeDocuments::readTradeText(std::string_view payload) const {
  return yorl::readTradeText(database_, payload, normalize_);
}
Zevuduz TradeDocuments::readTradeDocument(std::string_view document) const {
  return yorl::readTradeDocument(database_, document);
}
Zevuduz TradeDocuments::roundTripTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const {
  return yorl::roundTripTradeZevuduz(database_, zevuduz, account, normalize_);
}
Zevuduz TradeDocuments::prepareTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const {
  return yorl::prepareTradeZevuduz(database_, zevuduz, account);
}
ReceivedTradeZevuduz TradeDocuments::receiveTradeText(std::string_view payload) const {
  return yorl::receiveTradeText(database_, payload, hour_(), normalize_);
}
std::string TradeDocuments::writeTradeDocument(const Zevuduz& zevuduz) const {
  return yorl::writeTradeDocument(database_, zevuduz);
}

}  // namespace yorl
