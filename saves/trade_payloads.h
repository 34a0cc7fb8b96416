// What the trade checkpoint needs of the link trade's payload formats, behind one interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/zevuduz.h"

namespace yorl {

// The older trade text begins with this line.
inline constexpr std::string_view kLegacyTradeHeader = "YORL_TRADE 2\n";

// A Zevuduz received in a trade, with its species before any evolution the trade caused.
struct ReceivedTradeZevuduz {
  Zevuduz zevuduz;
  std::int32_t speciesBefore = 0;
  bool evolved = false;
};

// The encoders and decoders of trade payloads; the link trade supplies them, bound to its content.
class TradePayloads {
 public:
  virtual ~TradePayloads() = default;
  // The older trade text: the header line and the body.
  virtual std::string writeTradeText(const Zevuduz& zevuduz) const = 0;
  virtual std::string writeTradeBody(const Zevuduz& zevuduz) const = 0;
  // Decodes either payload form.
  virtual Zevuduz readTradeText(std::string_view payload) const = 0;
  virtual Zevuduz readTradeDocument(std::string_view document) const = 0;
  // The Zevuduz as the other side receives it, and the copy that goes into a trade offer.
  virtual Zevuduz roundTripTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const = 0;
  virtual Zevuduz prepareTradeZevuduz(const Zevuduz& zevuduz, std::string_view account) const = 0;
  // Decodes a received payload, then applies what arriving by trade does to a Zevuduz.
  virtual ReceivedTradeZevuduz receiveTradeText(std::string_view payload) const = 0;
};

}  // namespace yorl
