// libFuzzer target: arbitrary bytes as the traded Zevuduz a partner offers, read once by the reader of its form: the
// trade document (readTradeDocument), or the older trade text when the bytes start with its header. A Zevuduz that
// reads may travel (known species, level 1 to 100, one to five moves, names within their bounds, nothing pending);
// it is written again to a document that reads back to it and writes the same text, the older text reads only in
// its canonical form, and receiving it keeps its species before any evolution. A refusal is the trade's own, a
// stored-data rule's invalid-argument or runtime error, or a JSON reader's error. A crash, sanitizer report, other
// exception or a rewrite that does not come back is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localized_text.h"
#include "online/trade_documents.h"
#include "saves/save_fixture.h"
#include "saves/trade_payloads.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The save fixture's content, where species 25 becomes species 201 when traded.
const yorl::Database& tradeDatabase() {
  static const yorl::Database* database = [] {
    auto* built = new yorl::Database();
    yorl::test::fillSaveDatabase(*built);
    built->evolutions[25] = {yorl::Evolution{"trade", "", 201, 0}};
    return built;
  }();
  return *database;
}

bool isRefusal(const std::exception& failure) {
  const bool refusal = dynamic_cast<const yorl::LocalizedErrorInfo*>(&failure) != nullptr ||
                       dynamic_cast<const nlohmann::json::exception*>(&failure) != nullptr ||
                       dynamic_cast<const std::invalid_argument*>(&failure) != nullptr ||
                       dynamic_cast<const std::runtime_error*>(&failure) != nullptr;
  if (!refusal) std::fprintf(stderr, "not a refusal: %s: %s\n", typeid(failure).name(), failure.what());
  return refusal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const yorl::Database& database = tradeDatabase();
  const bool older = text.starts_with(yorl::kLegacyTradeHeader);
  yorl::Zevuduz read;
  try {
    read = older ? yorl::readTradeText(database, text) : yorl::readTradeDocument(database, text);
  } catch (const std::exception& failure) {
    check(isRefusal(failure));
    return 0;
  }
  yorl::checkTradeZevuduz(database, read);
  check(read.level >= 1 && read.level <= 100 && !read.moves.empty() && read.moves.size() <= 5);
  check(read.nickname.size() <= 96 && read.caughtPlace.size() <= 192 && read.hp >= 0 && read.daycareLevel == 0);
  check(read.pendingMove.empty() && read.pendingMoves.empty() && !read.pendingEvolution);
  if (older) {
    check(yorl::writeTradeText(database, read) == text);
  } else {
    const std::string written = yorl::writeTradeDocument(database, read);
    check(yorl::readTradeDocument(database, written) == read);
    check(yorl::writeTradeDocument(database, yorl::readTradeDocument(database, written)) == written);
  }
  const yorl::ReceivedTradeZevuduz received = yorl::receiveTradeText(database, text, 12);
  check(received.speciesBefore == read.species);
  return 0;
}
