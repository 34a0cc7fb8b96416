// libFuzzer target: arbitrary bytes as the traded Zevuduz a partner offers, in the trade document or the older trade
// text, read as the game receives it. A Zevuduz that reads may travel, and is written again to a text that reads
// back to it and writes the same text; the older text reads only in its canonical form. A crash, sanitizer
// report, escaped non-standard exception or a rewrite that does not come back is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "content/database.h"
#include "online/trade_documents.h"
#include "saves/save_fixture.h"
#include "saves/trade_payloads.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The save fixture's content, where species 25 becomes species 201 when traded.
const yorl::Database& tradeDatabase() {
  static const yorl::Database database = [] {
    yorl::Database built;
    yorl::test::fillSaveDatabase(built);
    built.evolutions[25] = {yorl::Evolution{"trade", "", 201, 0}};
    return built;
  }();
  return database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const yorl::Database& database = tradeDatabase();
  const yorl::TradeDocuments payloads(database, [] { return 12; });
  yorl::ReceivedTradeZevuduz received;
  try {
    received = payloads.receiveTradeText(text);
  } catch (const std::exception&) {
    return 0;
  }
  const yorl::Zevuduz read = payloads.readTradeText(text);
  yorl::checkTradeZevuduz(database, read);
  if (text.starts_with(yorl::kLegacyTradeHeader)) {
    check(payloads.writeTradeText(read) == text);
  } else {
    check(payloads.readTradeDocument(text) == read);
    const std::string written = payloads.writeTradeDocument(read);
    check(payloads.readTradeDocument(written) == read);
    check(payloads.writeTradeDocument(payloads.readTradeDocument(written)) == written);
  }
  return 0;
}
