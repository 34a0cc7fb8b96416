// The trade document and the older trade text: exact bytes, every refusal, and what a receipt does.
#include "online/trade_documents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localized_text.h"
#include "core/sha256.h"
#include "saves/save_fixture.h"
#include "saves/save_test_support.h"

namespace yorl {
namespace {

using test::errorOf;
using test::sampleZevuduz;
using test::saveDatabase;
using Json = nlohmann::json;

// The what() text of a refusal by the trade rules. Other layers answer with their own words, such
// as an "Invalid Save10 field" message or a JSON parse error, so comparing with this string shows
// which layer refused.
const std::string kUntradeable = "Das angebotene Dizirud kann nicht getauscht werden.";

// The save fixture's content, where species 25 becomes species 201 when traded.
const Database& tradeDatabase() {
  // Built on the first call and then shared by reference between tests. The fixture fill comes
  // first because the assignment for species 25 replaces whatever evolutions the fill may have
  // left there.
  static const Database database = [] {
    Database built;
    test::fillSaveDatabase(built);
    built.evolutions[25] = {Evolution{"trade", "", 201, 0}};
    return built;
  }();
  return database;
}

// The accepted baseline, of species 25. Each call returns a fresh value, so a test can break one
// field without touching the others' copies.
Zevuduz tradeable() { return sampleZevuduz(1); }

// The older text keeps no instance identifier.
Zevuduz withoutId(Zevuduz zevuduz) {
  zevuduz.instanceId.clear();
  return zevuduz;
}

// An egg passes the trade check although its hit points are 0. Its friendship of 120 differs from
// the 70 that a receipt sets, so a receipt that wrongly touched the egg would show.
Zevuduz egg() {
  Zevuduz zevuduz = tradeable();
  zevuduz.species = 1;
  zevuduz.level = 1;
  zevuduz.hp = 0;
  zevuduz.eggSteps = 40;
  zevuduz.friendship = 120;
  zevuduz.eggOrigin = EggOrigin{1, "20240602", std::nullopt, std::nullopt};
  return zevuduz;
}

// Species 201 has no trade evolution in these tests, and friendship 3 is far from the 70 set on
// receipt. The umlauts put characters of more than one byte into the written forms.
Zevuduz named() {
  Zevuduz zevuduz = tradeable();
  zevuduz.species = 201;
  zevuduz.nickname = "Flöckchen";
  zevuduz.originalTrainer = "Jürgen";
  zevuduz.friendship = 3;
  return zevuduz;
}

// Starts from a document the reader accepts, so a refusal comes from the change alone. The JSON
// type keeps object keys sorted and dump() writes no whitespace, which matches the writer's own
// form.
std::string documentWith(const std::function<void(Json&)>& change) {
  Json document = Json::parse(writeTradeDocument(saveDatabase(), tradeable()));
  change(document);
  return document.dump();
}

// The digests pin every byte of both forms, so any change to key order, number format or fields
// fails here. A failed digest prints the whole text, since a hash alone would not show what
// changed.
TEST(TradeDocuments, WriteTheSameBytesForEachFixtureInAscendingKeyOrder) {
  struct Golden {
    const char* name;
    Zevuduz zevuduz;
    const char* documentDigest;
    const char* textDigest;
  };
  const Golden goldens[] = {
      {"hatched", tradeable(), "29ca09197dfb805afcfb183a5f9c077ffec36da715cc4aecfd653c488b87616f",
       "5d89aad4655c3a53d7a6cab8b508f064362caf79670a974c060c3de5703c8b82"},
      {"egg", egg(), "e7ed62b977974125d7188106aa20488e22a077c2429777417c5b2b7f9d4d38a3",
       "03c55a6fa806e28203ec8a2f9c9c63ac5dfe816054fdede247582ebb2ed302b7"},
      {"nicknamed", named(), "9d9e671f0571aeb0885ec98be8e36bd6a79c5d4aae0e54173fef6af03ff0c703",
       "bc93d61feed1ac68908861e13a26e2ec5d6c296afe6b5f6c87837013adce1263"},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.name);
    const std::string document = writeTradeDocument(saveDatabase(), golden.zevuduz);
    EXPECT_TRUE(document.starts_with(R"({"format":"yorl-trade","generation":3,)"
                                     R"("requires":{"read":["trade.zevuduz/3"],"write":["trade.zevuduz/3"]},)"
                                     R"("zevuduz":{)"))
        << document;
    EXPECT_EQ(sha256Hex(document), golden.documentDigest) << document;
    const std::string text = writeTradeText(saveDatabase(), golden.zevuduz);
    EXPECT_TRUE(text.starts_with("YORL_TRADE 2\n"));
    EXPECT_EQ(sha256Hex(text), golden.textDigest) << text;
    // The document brings back the instance identifier, while the older text loses it.
    // readTradeText takes either form: given a document, it returns the identifier too.
    EXPECT_EQ(readTradeDocument(saveDatabase(), document), golden.zevuduz);
    EXPECT_EQ(readTradeText(saveDatabase(), text), withoutId(golden.zevuduz));
    EXPECT_EQ(readTradeText(saveDatabase(), document), golden.zevuduz);
  }
  EXPECT_NE(writeTradeDocument(saveDatabase(), named()).find("Flöckchen"), std::string::npos);
}

TEST(TradeDocuments, RefuseDocumentsThatBreakTheEnvelope) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    std::string error;
  } cases[] = {
      {"fifth member", [](Json& d) { d["extra"] = 1; }, kUntradeable},
      {"format replaced",
       [](Json& d) {
         // Adding another member keeps the count at four. With the count right, the reader gets as
         // far as the missing field and names it, whereas the fifth member above is refused by the
         // trade rules.
         d.erase("format");
         d["other"] = "yorl-trade";
       },
       "Invalid Save10 field: format"},
      {"format not a string", [](Json& d) { d["format"] = 1; }, "Invalid Save10 field: format"},
      {"wrong format word", [](Json& d) { d["format"] = "yorl-save"; }, kUntradeable},
      {"generation 2", [](Json& d) { d["generation"] = 2; }, kUntradeable},
      {"generation as text", [](Json& d) { d["generation"] = "3"; }, "Invalid Save10 field: generation"},
      {"second capability", [](Json& d) { d["requires"]["read"].push_back("trade.zevuduz/4"); }, kUntradeable},
      {"third requires member", [](Json& d) { d["requires"]["other"] = Json::array(); }, kUntradeable},
      {"preferred move kept", [](Json& d) { d["zevuduz"]["preferredMove"] = "tackle"; }, kUntradeable},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(errorOf([&] { readTradeDocument(saveDatabase(), documentWith(item.change)); }), item.error) << item.name;
  }
  // The writer drops a preferred move, so this round trip succeeds with an empty one, while a
  // document that carries the field is refused above.
  Zevuduz preferring = tradeable();
  preferring.preferredMove = "tackle";
  EXPECT_EQ(readTradeDocument(saveDatabase(), writeTradeDocument(saveDatabase(), preferring)).preferredMove, "");
  // Twelve bytes cannot hold the older header, so they are read as a document.
  EXPECT_NE(errorOf([] { readTradeText(saveDatabase(), "YORL_TRADE 2"); }).find("parse_error"), std::string::npos);
  // 16777217 is 16 MiB (16777216 bytes) plus one. The full message is compared because blanks
  // alone would fail to parse anyway, with a different text.
  EXPECT_EQ(errorOf([] { readTradeDocument(saveDatabase(), std::string(16777217, ' ')); }),
            "[json.exception.parse_error.101] parse error: save JSON input byte limit exceeded");
}

TEST(TradeDocuments, TheRefusalIsKeyedWithAnEnglishText) {
  try {
    throwUntradeable();
  } catch (const std::invalid_argument& error) {
    // The exception is caught as a standard type, and the cast reaches the translatable text it
    // also carries. what() is the German wording, so a caller that wants another language has to
    // render info->text.
    const auto* info = dynamic_cast<const LocalizedErrorInfo*>(&error);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::string(error.what()), kUntradeable);
    EXPECT_EQ(info->text.render(test::shippedCatalogs().fixedLanguage("en")), "The offered Dizirud cannot be traded.");
    EXPECT_EQ(info->text.render(test::shippedCatalogs().fixedLanguage("de")), kUntradeable);
  }
}

TEST(TradeDocuments, TheTradeCheckHoldsForEveryForm) {
  const struct {
    const char* name;
    std::function<void(Zevuduz&)> change;
    bool tradeable;
  } cases[] = {
      {"level 0", [](Zevuduz& z) { z.level = 0; }, false},
      {"level 101", [](Zevuduz& z) { z.level = 101; }, false},
      {"hit points above the maximum", [](Zevuduz& z) { z.hp = 999; }, false},
      {"no move", [](Zevuduz& z) { z.moves.clear(); }, false},
      {"six moves", [](Zevuduz& z) { z.moves.resize(6, z.moves.front()); }, false},
      {"pending evolution", [](Zevuduz& z) { z.pendingEvolution = true; }, false},
      {"unknown species", [](Zevuduz& z) { z.species = 7; }, false},
      {"five moves", [](Zevuduz& z) { z.moves.resize(5, z.moves.front()); }, true},
  };
  // The cases sit on both sides of the limits: no move and six moves are refused, five pass, even
  // when all five are the same move. A refused Zevuduz must also be stopped by the writer and by
  // the preparation; only the writer's message is pinned.
  for (const auto& item : cases) {
    Zevuduz zevuduz = tradeable();
    item.change(zevuduz);
    EXPECT_EQ(errorOf([&] { checkTradeZevuduz(saveDatabase(), zevuduz); }) == "no error", item.tradeable) << item.name;
    if (item.tradeable) continue;
    EXPECT_EQ(errorOf([&] { writeTradeDocument(saveDatabase(), zevuduz); }), kUntradeable) << item.name;
    EXPECT_NE(errorOf([&] { prepareTradeZevuduz(saveDatabase(), zevuduz, "mira"); }), "no error") << item.name;
  }
}

TEST(TradeDocuments, PreparationAndRoundTripResetDayCareAndCheckTheAccount) {
  // Writing refuses a day-care level other than 0 instead of resetting it. Preparation is the step
  // that clears it, so it has to run before a boarded Zevuduz is written.
  Zevuduz boarded = tradeable();
  boarded.daycareLevel = 1;
  EXPECT_EQ(errorOf([&] { writeTradeDocument(saveDatabase(), boarded); }), kUntradeable);
  EXPECT_EQ(errorOf([&] { writeTradeText(saveDatabase(), boarded); }), kUntradeable);
  EXPECT_EQ(prepareTradeZevuduz(saveDatabase(), boarded, "mira").daycareLevel, 0);
  EXPECT_EQ(roundTripTradeZevuduz(saveDatabase(), boarded, "mira").daycareLevel, 0);

  // An empty original trainer is filled with the account name, here "mira_7". The account is
  // checked even when the trainer is already set, as the loop below shows with a two-letter name
  // and one with a space.
  Zevuduz untrained = tradeable();
  untrained.originalTrainer.clear();
  EXPECT_EQ(prepareTradeZevuduz(saveDatabase(), untrained, "mira_7").originalTrainer, "mira_7");
  for (const char* account : {"ab", "mi ra"}) {
    EXPECT_EQ(errorOf([&] { prepareTradeZevuduz(saveDatabase(), tradeable(), account); }), kUntradeable) << account;
    EXPECT_EQ(errorOf([&] { roundTripTradeZevuduz(saveDatabase(), tradeable(), account); }), kUntradeable) << account;
  }
}

TEST(TradeDocuments, TheOlderTextMustBeCanonicalAndWithinItsSize) {
  const std::string text = writeTradeText(saveDatabase(), tradeable());
  std::string changedByte = text;
  // Picks '2' when the byte is already '1', and '1' otherwise, so the text differs from the
  // original whatever stood there.
  changedByte[changedByte.size() - 2] = changedByte[changedByte.size() - 2] == '1' ? '2' : '1';
  std::string changedLineEnd = text;
  // The header with its line end takes 13 bytes, indexes 0 to 12. Searching from 14 therefore
  // skips the header and puts the carriage return into the body.
  changedLineEnd.insert(changedLineEnd.find('\n', 14), "\r");
  for (const std::string& bad : {changedByte, changedLineEnd}) {
    EXPECT_NE(errorOf([&] { readTradeText(saveDatabase(), bad); }), "no error");
  }
  // A body the save reader refuses shows which rule spoke: at 16384 bytes the reader, one byte more the size rule.
  const auto garbage = [](std::size_t size) { return "YORL_TRADE 2\n" + std::string(size - 13, 'X'); };
  // garbage(16384) is the 13 header bytes and 16371 times 'X'. Sizes below 13 would wrap the
  // unsigned subtraction.
  const std::string atLimit = errorOf([&] { readTradeText(saveDatabase(), garbage(16384)); });
  EXPECT_NE(atLimit, kUntradeable);
  EXPECT_NE(atLimit, "no error");
  EXPECT_EQ(errorOf([&] { readTradeText(saveDatabase(), garbage(16385)); }), kUntradeable);
}

TEST(TradeDocuments, AReceiptSetsFriendshipAndEvolvesByTradeButLeavesAnEggAlone) {
  // Sent as the older text with hour 12: species 25 arrives as 201, and speciesBefore still tells
  // what was sent.
  const std::string sent = writeTradeText(tradeDatabase(), tradeable());
  const ReceivedTradeZevuduz received = receiveTradeText(tradeDatabase(), sent, 12);
  EXPECT_EQ(received.speciesBefore, 25);
  EXPECT_TRUE(received.evolved);
  EXPECT_EQ(received.zevuduz.species, 201);
  EXPECT_EQ(received.zevuduz.friendship, 70);

  // The same entry point takes a document. Without an evolution the friendship is still set, from
  // 3 to 70.
  const ReceivedTradeZevuduz plain = receiveTradeText(tradeDatabase(), writeTradeDocument(tradeDatabase(), named()), 3);
  EXPECT_FALSE(plain.evolved);
  EXPECT_EQ(plain.zevuduz.friendship, 70);

  // Equality covers every compared field, so the egg keeps its friendship of 120; only the
  // identifier is gone, because the older text does not carry it.
  const ReceivedTradeZevuduz hatchling = receiveTradeText(tradeDatabase(), writeTradeText(tradeDatabase(), egg()), 12);
  EXPECT_FALSE(hatchling.evolved);
  EXPECT_EQ(hatchling.zevuduz, withoutId(egg()));
}

TEST(TradeDocuments, ThePayloadsAskTheClockForTheEvolutionHour) {
  int asked = 0;
  // The clock is a callable that returns the hour, here 8. A write and a receipt together ask it
  // exactly once.
  const TradeDocuments payloads(tradeDatabase(), [&] {
    ++asked;
    return 8;
  });
  EXPECT_TRUE(payloads.receiveTradeText(payloads.writeTradeText(tradeable())).evolved);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace yorl
