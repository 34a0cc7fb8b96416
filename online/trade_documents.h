// The two forms a traded Zevuduz travels in (the trade document and the older trade text), the rules a Zevuduz
// must meet to travel, and what arriving by trade does to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "content/zevuduz.h"
#include "saves/trade_payloads.h"

namespace yorl {

class Database;
class State;

// The format word, generation and capability of a trade document.
inline constexpr std::string_view kTradeDocumentFormat = "yorl-trade";
inline constexpr std::int32_t kTradeDocumentGeneration = 3;
inline constexpr std::string_view kTradeDocumentCapability = "trade.zevuduz/3";
// The older trade text, header included, is never longer than this.
inline constexpr std::size_t kTradeTextByteLimit = 16384;

// The one refusal of every trade rule: an invalid-argument error with the key "trade.offer.untradeable".
[[noreturn]] void throwUntradeable();

// Throws the refusal unless the Zevuduz may travel: known species, level 1..100, a valid trainer name, valid
// nickname and caught place, hit points within their maximum, one to five moves, nothing pending, no day care.
void checkTradeZevuduz(const Database& database, const Zevuduz& zevuduz);

// What a game that is not the running one does to a state read from a trade text (the running game's state
// normalisation); nothing when left empty.
using TradeStateNormalizer = std::function<void(State&)>;

// The copy that is offered: the trainer filled in from the account name, battle and day-care state cleared.
Zevuduz prepareTradeZevuduz(const Database& database, const Zevuduz& zevuduz, std::string_view account);
std::string writeTradeDocument(const Database& database, const Zevuduz& zevuduz);
Zevuduz readTradeDocument(const Database& database, std::string_view text);
std::string writeTradeBody(const Database& database, const Zevuduz& zevuduz,
                           const TradeStateNormalizer& normalize = {});
std::string writeTradeText(const Database& database, const Zevuduz& zevuduz,
                           const TradeStateNormalizer& normalize = {});
// Reads either form; the older text must be the canonical text of the Zevuduz it holds.
Zevuduz readTradeText(const Database& database, std::string_view text, const TradeStateNormalizer& normalize = {});
// What the other side receives when this Zevuduz is sent.
Zevuduz roundTripTradeZevuduz(const Database& database, const Zevuduz& zevuduz, std::string_view account,
                              const TradeStateNormalizer& normalize = {});
// Reads a received text; a hatched Zevuduz gets friendship 70 and evolves when its species does so by trade
// at the given hour. An egg stays as it is.
ReceivedTradeZevuduz receiveTradeText(const Database& database, std::string_view text, std::int32_t hour,
                                      const TradeStateNormalizer& normalize = {});

// The trade payloads on the real formats, bound to the game's content, its clock and its state normalisation.
class TradeDocuments final : public TradePayloads {
 public:
  TradeDocuments(const Database& database, std::function<std::int32_t()> hour, TradeStateNormalizer normalize = {});

  std::string writeTradeText(const Zevuduz& zevuduz) const override;
  std::string writeTradeBody(const Zevuduz& zevuduz) const override;
  Zevuduz readTradeText(std::string_view payload) const override;
  Zevuduz readTradeDocument(std::string_view document) const override;
  Zevuduz roundTripTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const override;
  Zevuduz prepareTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const override;
  ReceivedTradeZevuduz receiveTradeText(std::string_view payload) const override;
  std::string writeTradeDocument(const Zevuduz& zevuduz) const;

 private:
  const Database& database_;
  std::function<std::int32_t()> hour_;
  TradeStateNormalizer normalize_;
};

}  // namespace yorl
