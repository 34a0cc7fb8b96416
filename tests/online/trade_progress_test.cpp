// One trade from both sides: the server's states checked, offers confirmed with digests, the saves at the right
// moments, and a trade cut off by a restart finished or cancelled.
#include "online/trade_progress.h"

#include <gtest/gtest.h>

#include "saves/save_test_support.h"
#include "trade_progress_support.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::FakeTradeHost;
using test::kTradeId;
using test::okReply;
using test::saveDatabase;
using test::tradeDocument;
using test::tradeSeat;

// An absent error gives the same empty string as an error without text, so a comparison with ""
// passes for both.
std::string english(const std::optional<LocalizedText>& text) {
  return text ? text->render(test::shippedCatalogs().fixedLanguage("en")) : "";
}

// One player's end of a trade: a fake game, the trade formats and the progress under test. The
// server is played by the tests, which write its states by hand, so two sides meet only through
// the documents a test passes to each.
struct Side {
  Side(const std::string& name, int firstInstance)
      : host(name, firstInstance),
        payloads(saveDatabase(), [] { return 12; }),
        progress(host, saveDatabase(), payloads) {}

  // What this side offers: party Zevuduz 0 as the trade offer document.
  std::string offerText() const {
    // The text is built anew from party place 0 on each call. A committed trade replaces that
    // place, so a test that needs the offer later takes the text before the commit.
    return writeTradeDocument(saveDatabase(), payloads.prepareTradeZevuduz(host.game.party[0], host.name));
  }
  // Answers the outstanding request with a state and returns the request that was sent.
  Json answer(const Json& state) {
    // With no request waiting, takeRequest() gives an empty string, which the parser throws on. A
    // test that expects a request therefore fails here rather than feeding in a reply nobody asked
    // for.
    const Json sent = Json::parse(progress.takeRequest());
    progress.applyResponse(200, okReply(state));
    return sent;
  }
  // Reports the pending save as written.
  void saved() {
    // Taking the bytes counts as handing them to a writer, and the result has to name their digest
    // to be accepted. The assertion leaves only this helper, so the calling test runs on after a
    // failure.
    const std::string bytes = progress.takeCheckpoint();
    ASSERT_FALSE(bytes.empty());
    progress.checkpointResult(sha256Hex(bytes), true, std::string());
  }

  // Members are constructed in the order they are declared, and progress is built from host and
  // payloads. It has to stay last.
  FakeTradeHost host;
  TradeDocuments payloads;
  TradeProgress progress;
};

// An id must have the exact length and use lower case: 31 and 33 digits are refused, and so are 32
// digits with A to F in capitals. A refused id must also leave the game free, since a hold without
// a trade would have nothing to end it.
TEST(TradeProgress, BeginTakesOnlyThirtyTwoLowerHexDigits) {
  const struct {
    std::string id;
    bool accepted;
  } cases[] = {{std::string(31, 'a'), false},
               {std::string(33, 'a'), false},
               {"0123456789ABCDEF0123456789abcdef", false},
               {kTradeId, true}};
  for (const auto& item : cases) {
    Side side("mira", 1);
    // An empty text means that nothing was thrown. A new side for each case keeps an accepted id
    // from influencing the next one.
    EXPECT_EQ(test::thrownText([&] { side.progress.begin(item.id); }).empty(), item.accepted) << item.id;
    EXPECT_EQ(side.host.held, item.accepted);
  }
  // Beginning a trade asks the server for its state first. The request is compared as text, which
  // works because the JSON library writes object keys in sorted order.
  Side side("mira", 1);
  side.progress.begin(kTradeId);
  EXPECT_EQ(side.progress.takeRequest(), R"({"action":"trade.get","id":")" + kTradeId + R"("})");
}

// Each case breaks one rule in an otherwise valid document, so its error can be traced to that
// rule. Revision 2147483646 is taken and 2147483647 is refused. One seat is enough while open or
// cancelled but not while paired, and a cancelled trade passes even with a digest that does not
// fit its offer.
TEST(TradeProgress, TradeStatesAreCheckedRuleByRule) {
  Side side("mira", 1);
  side.progress.begin(kTradeId);
  const std::string mine = side.offerText();
  const std::string theirs = writeTradeDocument(saveDatabase(), test::sampleZevuduz(7));
  const Json own = tradeSeat("a", "mira", mine);
  const Json partner = tradeSeat("b", "tom", theirs);
  // The digest keeps its proper form of 64 hex digits, so it can be refused only for not belonging
  // to the offer's text.
  Json wrongDigest = partner;
  wrongDigest["digest"] = std::string(64, '0');
  // A seat without an offer has null for both the offer and its digest. Filling in the digest
  // alone makes a pair that contradicts itself.
  Json digestWithoutOffer = tradeSeat("b", "tom", "");
  digestWithoutOffer["digest"] = sha256Hex(theirs);
  const std::string mismatch = "The trade data does not match. Please open the trade again.";
  const struct {
    const char* name;
    Json document;
    std::string error;
  } cases[] = {
      {"largest revision", tradeDocument("paired", 2147483646, "a", {own, partner}), ""},
      {"revision past the limit", tradeDocument("paired", 2147483647, "a", {own, partner}), mismatch},
      {"negative revision", tradeDocument("paired", -1, "a", {own, partner}), mismatch},
      {"three seats", tradeDocument("paired", 1, "a", {own, partner, tradeSeat("b", "ann", "")}), mismatch},
      {"two seats on one side", tradeDocument("paired", 1, "a", {own, tradeSeat("a", "tom", "")}), mismatch},
      {"one name twice", tradeDocument("paired", 1, "a", {own, tradeSeat("b", "mira", "")}), mismatch},
      {"one seat while paired", tradeDocument("paired", 1, "a", {own}), mismatch},
      {"one seat while open", tradeDocument("open", 1, "a", {own}), ""},
      {"one seat when cancelled", tradeDocument("cancelled", 1, "a", {own}), ""},
      {"digest of another text", tradeDocument("paired", 1, "a", {own, wrongDigest}), mismatch},
      {"digest without offer", tradeDocument("paired", 1, "a", {own, digestWithoutOffer}), mismatch},
      {"offers not read at the end", tradeDocument("cancelled", 1, "a", {own, wrongDigest}), ""},
      {"own seat missing", tradeDocument("open", 1, "b", {own}), "Your place in the trade room is missing."},
      {"unknown phase", tradeDocument("waiting", 1, "a", {own}), mismatch},
      {"another trade",
       [&] {
         // tradeDocument() always writes kTradeId, so the foreign id has to be set afterwards.
         Json document = tradeDocument("open", 1, "a", {own});
         document["id"] = std::string(32, 'f');
         return document;
       }(),
       mismatch},
      {"own seat of another account", tradeDocument("open", 1, "a", {tradeSeat("a", "ann", "")}), mismatch},
  };
  for (const auto& item : cases) {
    EXPECT_EQ(test::thrownText([&] { side.progress.parseTradeState(item.document); }), item.error) << item.name;
  }
}

// Drives both sides through a whole trade; the server's states are written out as it would send them.
TEST(TradeProgress, TwoPlayersTradeWithDigestsAndThreeSaves) {
  // Side a starts with sample Zevuduz 1 and 2, side b with 7 and 8. No instance is on both sides,
  // so the instance at place 0 shows later whether the swap took place.
  Side a("mira", 1);
  Side b("tom", 7);
  for (Side* side : {&a, &b}) side->progress.begin(kTradeId);
  const Json open = tradeDocument("open", 0, "a", {tradeSeat("a", "mira", "")});
  a.answer(open);
  b.answer(tradeDocument("paired", 1, "b", {tradeSeat("a", "mira", ""), tradeSeat("b", "tom", "")}));

  // Side a has only seen the open room without a partner, yet it may offer already. Side b offers
  // from the paired state.
  a.progress.offer(0);
  b.progress.offer(0);
  // Both texts are taken now because the commit further down replaces place 0 of each party, and
  // the later server states must still carry the original offers.
  const std::string offerA = a.offerText();
  const std::string offerB = b.offerText();
  const auto paired = [&](const std::string& side, int revision, bool confirmedA, bool confirmedB) {
    return tradeDocument("paired", revision, side,
                         {tradeSeat("a", "mira", offerA, confirmedA), tradeSeat("b", "tom", offerB, confirmedB)});
  };
  // The reply shows a's own offer at revision 2 while b's seat is still empty, as if a's offer had
  // reached the server first.
  EXPECT_EQ(a.answer(tradeDocument("paired", 2, "a", {tradeSeat("a", "mira", offerA), tradeSeat("b", "tom", "")}))
                .at("zevuduz"),
            offerA);
  EXPECT_FALSE(a.progress.canConfirm()) << "the other side's offer is still outstanding";
  b.answer(paired("b", 3, false, false));
  EXPECT_TRUE(b.progress.canConfirm());
  // Side a's last state is revision 2, without b's offer. It learns of that offer only by asking
  // again, and both sides then stand on revision 3.
  a.progress.refresh();
  a.answer(paired("a", 3, false, false));
  EXPECT_TRUE(a.progress.canConfirm());

  // The first of the three saves. Confirming puts the trade into the game state and prepares a
  // save of it, and the confirmation waits until that save is reported as written. A game that
  // stops afterwards can then find the trade again in its save.
  for (Side* side : {&a, &b}) {
    side->progress.confirm();
    EXPECT_TRUE(side->host.game.trade.has_value());
    EXPECT_EQ(side->progress.takeRequest(), "") << "nothing is sent before the save";
    side->saved();
  }
  // The confirmation names both offers by digest, seen from the sender, and the revision on which
  // they were read. For a, ownDigest belongs to offerA and otherDigest to offerB.
  EXPECT_EQ(a.progress.takeRequest(), Json({{"action", "trade.confirm"},
                                            {"id", kTradeId},
                                            {"otherDigest", sha256Hex(offerB)},
                                            {"ownDigest", sha256Hex(offerA)},
                                            {"revision", 3}})
                                          .dump());
  a.progress.applyResponse(200, okReply(paired("a", 3, true, false)));
  EXPECT_EQ(a.progress.takeRequest(), "") << "a confirmed seat only waits";
  // The request is taken so that b is waiting for an answer. Without this, the committed state
  // below would be a reply nobody waits for and would be ignored.
  b.progress.takeRequest();

  const auto committed = [&](const std::string& side, bool ackA, bool ackB) {
    return tradeDocument("committed", 3, side,
                         {tradeSeat("a", "mira", offerA, true, ackA), tradeSeat("b", "tom", offerB, true, ackB)});
  };
  b.progress.applyResponse(200, okReply(committed("b", false, false)));
  a.progress.refresh();
  a.answer(committed("a", false, false));
  // The second save. The committed state swaps the Zevuduz in memory at once and marks the stored
  // trade as applied; the acknowledgement is read after the save holding the swap has been
  // reported as written.
  for (Side* side : {&a, &b}) {
    EXPECT_TRUE(side->host.game.trade->applied);
    side->saved();
    EXPECT_EQ(Json::parse(side->progress.takeRequest()).at("action"), "trade.ack");
  }
  EXPECT_EQ(a.host.game.party[0].instanceId, test::sampleZevuduz(7).instanceId);
  EXPECT_EQ(a.host.game.party[0].friendship, 70);
  EXPECT_EQ(b.host.game.party[0].instanceId, test::sampleZevuduz(1).instanceId);

  // The two sides finish on different replies. Side a gets a committed state in which only its own
  // seat is acknowledged, and that is enough for it. Side b gets the complete state, whose seats
  // no longer carry any offers.
  a.progress.applyResponse(200, okReply(committed("a", true, false)));
  b.progress.applyResponse(
      200, okReply(tradeDocument("complete", 3, "b",
                                 {tradeSeat("a", "mira", "", true, true), tradeSeat("b", "tom", "", true, true)})));
  // The third save. The stored trade is already gone from memory, but the save on disk still holds
  // it, so the trade stays active and the game held until the new save is written.
  for (Side* side : {&a, &b}) {
    EXPECT_FALSE(side->host.game.trade.has_value());
    EXPECT_TRUE(side->progress.isActive()) << "until the save without the stored trade";
    side->saved();
    EXPECT_FALSE(side->progress.isActive());
    EXPECT_FALSE(side->host.held);
    EXPECT_EQ(english(side->progress.error()), "");
  }
}

// A game that stopped after confirming comes back with the stored trade and finishes what the server decided.
TEST(TradeProgress, ARestartCancelsAPairedTradeAndFinishesACommittedOne) {
  // Brings a side to the point just after confirm(): the trade is stored in its game state, but
  // the save has not been taken and no confirmation has gone out. The two texts are handed back
  // because the server states after the restart must repeat the same offers.
  const auto confirmedSide = [](Side& side, std::string& mine, std::string& theirs) {
    side.progress.begin(kTradeId);
    side.progress.takeRequest();
    theirs = writeTradeDocument(saveDatabase(), test::sampleZevuduz(7));
    side.progress.applyResponse(
        200, okReply(tradeDocument("paired", 1, "a", {tradeSeat("a", "mira", ""), tradeSeat("b", "tom", theirs)})));
    side.progress.offer(0);
    mine = side.offerText();
    side.answer(tradeDocument("paired", 2, "a", {tradeSeat("a", "mira", mine), tradeSeat("b", "tom", theirs)}));
    side.progress.confirm();
  };
  for (const bool committed : {false, true}) {
    SCOPED_TRACE(committed ? "committed" : "paired");
    Side before("mira", 1);
    std::string mine;
    std::string theirs;
    confirmedSide(before, mine, theirs);
    // The game was saved with the stored trade, then stopped.
    Side after("mira", 1);
    // Only the game state crosses the restart. The new progress knows nothing of the old one's
    // requests or server state and has to rebuild the trade from the stored record.
    after.host.game = before.host.game;
    after.progress.resumeStoredTrade();
    // Neither seat is confirmed here: the server has not heard the confirmation, so the trade can
    // still be given up.
    const Json paired = tradeDocument("paired", 2, "a", {tradeSeat("a", "mira", mine), tradeSeat("b", "tom", theirs)});
    // Two objects in braces become a JSON array. As a ready array, the seats go to the
    // tradeDocument() overload that takes them as one value.
    const Json seats = {tradeSeat("a", "mira", mine, true), tradeSeat("b", "tom", theirs, true)};
    if (!committed) {
      after.answer(paired);
      // After a restart a trade that is still paired is not confirmed again. The first state that
      // shows it makes the side ask for its cancellation.
      EXPECT_EQ(Json::parse(after.progress.takeRequest()).at("action"), "trade.cancel");
      after.progress.applyResponse(200, okReply(tradeDocument("cancelled", 3, "a", seats)));
      // This trade was stored in the game, so even a cancelled one needs a save, which removes the
      // record from disk.
      after.saved();
      // The whole Zevuduz is compared, not just its instance, so any trace left by the abandoned
      // trade would show.
      EXPECT_EQ(after.host.game.party[0], test::sampleZevuduz(1)) << "the offered Dizirud stays";
    } else {
      // A committed trade cannot be taken back, so the resumed side completes it with two saves:
      // one with the received Zevuduz before the acknowledgement, and one without the stored trade
      // after the complete state.
      after.answer(tradeDocument("committed", 2, "a", seats));
      after.saved();
      EXPECT_EQ(Json::parse(after.progress.takeRequest()).at("action"), "trade.ack");
      after.progress.applyResponse(200, okReply(tradeDocument("complete", 2, "a", seats)));
      after.saved();
      EXPECT_EQ(after.host.game.party[0].instanceId, test::sampleZevuduz(7).instanceId);
    }
    EXPECT_FALSE(after.host.game.trade.has_value());
    EXPECT_FALSE(after.progress.isActive());
  }
}

// A request that could not be completed ends there: the trade stops waiting for it, says why, and is cancelled at
// the next state that shows it open; one the server committed meanwhile is still received.
TEST(TradeProgress, AFailedRequestEndsAndTheTradeIsAbandoned) {
  {
    Side side("mira", 1);
    side.progress.requestFailed("Connection lost");
    EXPECT_FALSE(side.progress.isAbandoned()) << "no trade, no request: nothing happens";
    side.progress.begin(kTradeId);
    side.progress.takeRequest();
    // The request was taken and is outstanding, so this failure counts. The trade is marked
    // abandoned but stays active, because the server may still know of it and has to be told.
    side.progress.requestFailed("Connection lost");
    EXPECT_TRUE(side.progress.isAbandoned());
    EXPECT_TRUE(side.progress.isActive());
    EXPECT_FALSE(side.progress.isBusy());
    EXPECT_EQ(english(side.progress.error()), "Connection lost");
    EXPECT_EQ(side.progress.takeRequest(), "") << "nothing is sent again by itself";
    side.progress.applyResponse(200, okReply(tradeDocument("open", 0, "a", {tradeSeat("a", "mira", "")})));
    EXPECT_TRUE(side.progress.state().is_null()) << "the late reply of the ended request is ignored";
    // Retrying an abandoned trade does not repeat what failed; it reads the state first. Here the
    // state shows the room still open, so a cancellation follows.
    side.progress.retry();
    const Json own = tradeSeat("a", "mira", "");
    EXPECT_EQ(side.answer(tradeDocument("open", 1, "a", {own})).at("action"), "trade.get");
    EXPECT_EQ(Json::parse(side.progress.takeRequest()).at("action"), "trade.cancel");
    side.progress.applyResponse(200, okReply(tradeDocument("cancelled", 2, "a", {own})));
    // No save is needed here, unlike after a restart: nothing was confirmed, so the game state
    // never held the trade.
    EXPECT_FALSE(side.progress.isActive());
    EXPECT_FALSE(side.host.held);
  }
  // The confirmation went out after the first save, and its answer was lost while the server committed.
  Side side("mira", 1);
  const std::string theirs = writeTradeDocument(saveDatabase(), test::sampleZevuduz(7));
  side.progress.begin(kTradeId);
  side.answer(tradeDocument("paired", 1, "a", {tradeSeat("a", "mira", ""), tradeSeat("b", "tom", theirs)}));
  side.progress.offer(0);
  const std::string mine = side.offerText();
  side.answer(tradeDocument("paired", 2, "a", {tradeSeat("a", "mira", mine), tradeSeat("b", "tom", theirs)}));
  side.progress.confirm();
  side.saved();
  EXPECT_EQ(Json::parse(side.progress.takeRequest()).at("action"), "trade.confirm");
  // From this side a lost answer looks the same as a lost request. The server may have committed
  // or not, and only its next state can tell.
  side.progress.requestFailed("Connection lost");
  EXPECT_TRUE(side.progress.isAbandoned());
  EXPECT_TRUE(side.host.game.trade.has_value()) << "the stored trade stays until the server decides";
  side.progress.retry();
  const Json seats = {tradeSeat("a", "mira", mine, true), tradeSeat("b", "tom", theirs, true)};
  // The commit outranks the abandonment: the Zevuduz is swapped as soon as this state arrives, and
  // the trade then runs through its remaining saves as usual.
  side.answer(tradeDocument("committed", 2, "a", seats));
  EXPECT_EQ(side.host.game.party[0].instanceId, test::sampleZevuduz(7).instanceId);
  side.saved();
  EXPECT_EQ(Json::parse(side.progress.takeRequest()).at("action"), "trade.ack");
  side.progress.applyResponse(200, okReply(tradeDocument("complete", 2, "a", seats)));
  side.saved();
  EXPECT_FALSE(side.progress.isActive());
  EXPECT_FALSE(side.host.game.trade.has_value());
}

// Only 404 and 410, the replies that say the room is gone, end the trade. After any of the other
// failures it stays active with the error shown, even after a reply of status 200 that is one byte
// over the size limit.
TEST(TradeProgress, FailedRepliesBecomeTheError) {
  const struct {
    const char* name;
    int status;
    std::string body;
    std::string error;
    bool active;
  } cases[] = {
      {"room gone", 404, R"({"ok":false,"error":"gone"})", "The selected room is no longer available.", false},
      {"room expired", 410, R"({"ok":false})", "The selected room is no longer available.", false},
      {"server detail", 500, R"({"ok":false,"error":"busy"})", "The trade service reported: busy", true},
      {"no detail", 502, "[]", "The trade service is unavailable.", true},
      // The reader's own words about a reply past its limit are the session log's, not the player's.
      {"too long", 200, std::string(kTradeResponseByteLimit + 1, ' '),
       "The game could not finish this. The session log names the cause.", true},
  };
  for (const auto& item : cases) {
    Side side("mira", 1);
    side.progress.begin(kTradeId);
    side.progress.takeRequest();
    side.progress.applyResponse(item.status, item.body);
    // The expected sentence only has to occur within the error, so the shown text may hold more
    // around it.
    EXPECT_NE(english(side.progress.error()).find(item.error), std::string::npos)
        << item.name << ": " << english(side.progress.error());
    EXPECT_EQ(side.progress.isActive(), item.active) << item.name;
    // The failed reply used up the outstanding request. A valid state arriving after it is
    // dropped, also where the trade is still active.
    side.progress.applyResponse(200, okReply(tradeDocument("open", 0, "a", {tradeSeat("a", "mira", "")})));
    EXPECT_TRUE(side.progress.state().is_null()) << "a reply nobody waits for changes nothing";
  }
}

// An offer refused because the trade changed under it (the partner offered first) is not the player's failure: the
// trade is read anew and the offer goes out again on its revision, unless the seat holds it already or the trade
// ended meanwhile. A trade that keeps changing under the offer ends in the server's word after three rounds, and a
// refusal of any other request stays the error it was.
TEST(TradeProgress, AnOfferThatCrossedAChangeIsReadAgainAndSentOnTheNewRevision) {
  const std::string conflict = R"({"ok":false,"error":"The trade has changed.","errorCode":"trade_conflict"})";
  const std::string theirs = writeTradeDocument(saveDatabase(), test::sampleZevuduz(7));
  // An empty text stands for a seat without an offer, so one helper covers every stage of the
  // paired room.
  const auto pairedWith = [](const std::string& own, const std::string& other, int revision) {
    return tradeDocument("paired", revision, "a", {tradeSeat("a", "mira", own), tradeSeat("b", "tom", other)});
  };
  // A side on the paired trade at revision 1 that has just sent its offer.
  const auto offering = [&](Side& side) {
    side.progress.begin(kTradeId);
    side.answer(pairedWith("", "", 1));
    side.progress.offer(0);
    const Json sent = Json::parse(side.progress.takeRequest());
    ASSERT_EQ(sent.at("revision"), 1);
  };

  {
    SCOPED_TRACE("the partner offered first");
    Side side("mira", 1);
    offering(side);
    // The conflict ends the request but not the offer, which counts as under way until a state
    // shows it in the seat, the trade ends or the rounds run out.
    side.progress.applyResponse(409, conflict);
    EXPECT_FALSE(side.progress.error()) << english(side.progress.error());
    EXPECT_TRUE(side.progress.offerUnderWay());
    const Json reread = side.answer(pairedWith("", theirs, 2));
    EXPECT_EQ(reread.at("action"), "trade.get");
    const Json again = Json::parse(side.progress.takeRequest());
    EXPECT_EQ(again.at("action"), "trade.offer");
    // The offer goes out on the revision just read, 2 instead of 1. Sent on the old one, it would
    // meet the same conflict again.
    EXPECT_EQ(again.at("revision"), 2);
    EXPECT_EQ(again.at("zevuduz"), side.offerText());
    side.progress.applyResponse(200, okReply(pairedWith(side.offerText(), theirs, 3)));
    EXPECT_FALSE(side.progress.offerUnderWay());
    EXPECT_TRUE(side.progress.canConfirm());
  }
  {
    SCOPED_TRACE("the seat holds the offer already");
    Side side("mira", 1);
    offering(side);
    side.progress.applyResponse(409, conflict);
    (void)side.answer(pairedWith(side.offerText(), theirs, 3));
    // The state just read shows the offer in a's own seat, so sending it a second time would only
    // change the trade again. With the partner's offer there too, the side can confirm at once.
    EXPECT_TRUE(side.progress.takeRequest().empty());
    EXPECT_TRUE(side.progress.canConfirm());
  }
  {
    SCOPED_TRACE("the trade was cancelled meanwhile");
    Side side("mira", 1);
    offering(side);
    side.progress.applyResponse(409, conflict);
    (void)side.answer(tradeDocument("cancelled", 2, "a", {tradeSeat("a", "mira", ""), tradeSeat("b", "tom", "")}));
    // With the trade over, the waiting offer is dropped. Nothing was stored in the game, so the
    // trade ends without a save.
    EXPECT_TRUE(side.progress.takeRequest().empty());
    EXPECT_FALSE(side.progress.isActive());
  }
  {
    SCOPED_TRACE("the trade keeps changing");
    Side side("mira", 1);
    offering(side);
    // The first offer went out on revision 1. Each conflict leads to a new reading and another
    // offer, on revisions 2, 3 and 4. The conflict that answers the offer on revision 4 is the
    // fourth, and it is the one shown to the player.
    for (int round = 2; round <= 4; ++round) {
      side.progress.applyResponse(409, conflict);
      ASSERT_FALSE(side.progress.error()) << round;
      (void)side.answer(pairedWith("", theirs, round));
      ASSERT_EQ(Json::parse(side.progress.takeRequest()).at("revision"), round);
    }
    side.progress.applyResponse(409, conflict);
    EXPECT_EQ(english(side.progress.error()), "The trade service reported: The trade has changed.");
    EXPECT_FALSE(side.progress.offerUnderWay());
  }
  {
    SCOPED_TRACE("a refused reading of the trade");
    Side side("mira", 1);
    side.progress.begin(kTradeId);
    side.answer(pairedWith("", "", 1));
    // The same conflict reply now answers a plain reading of the trade. There is no offer to send
    // again, so it is reported and no further request follows.
    side.progress.refresh();
    (void)side.progress.takeRequest();
    side.progress.applyResponse(409, conflict);
    EXPECT_EQ(english(side.progress.error()), "The trade service reported: The trade has changed.");
    EXPECT_TRUE(side.progress.takeRequest().empty());
  }
}

// A save result counts only when it names the digest of the bytes handed out, and only once for
// each attempt. Success may move the trade on, so a stray or late report must not pass for the
// save that was asked for.
TEST(TradeProgress, ASaveResultMustMatchItsBytesAndARetryWritesTheSameAgain) {
  Side side("mira", 1);
  std::string theirs = writeTradeDocument(saveDatabase(), test::sampleZevuduz(7));
  side.progress.begin(kTradeId);
  side.progress.takeRequest();
  side.progress.applyResponse(
      200, okReply(tradeDocument("paired", 1, "a", {tradeSeat("a", "mira", ""), tradeSeat("b", "tom", theirs)})));
  side.progress.offer(0);
  EXPECT_FALSE(side.progress.canConfirm()) << "a request is outstanding";
  side.answer(
      tradeDocument("paired", 2, "a", {tradeSeat("a", "mira", side.offerText()), tradeSeat("b", "tom", theirs)}));
  // canConfirm() compares the Zevuduz now in the party with the one offered. Clearing the nickname
  // restores it, and the trade can be confirmed again without a new offer.
  side.host.game.party[0].nickname = "Changed";
  EXPECT_FALSE(side.progress.canConfirm()) << "the offered Dizirud changed after the offer";
  side.host.game.party[0].nickname.clear();
  side.progress.confirm();

  const std::string bytes = side.progress.takeCheckpoint();
  side.progress.checkpointResult(sha256Hex("other"), true, std::string());
  EXPECT_EQ(side.progress.saveKind(), 1u) << "another commit's result is ignored";
  // A failure without a detail gets a sentence of its own. It also settles this attempt, which is
  // why the success reported next for the same digest comes too late.
  side.progress.checkpointResult(sha256Hex(bytes), false, std::string());
  EXPECT_EQ(english(side.progress.error()), "The trade has not been saved yet. Please try again.");
  side.progress.checkpointResult(sha256Hex(bytes), true, std::string());
  EXPECT_EQ(side.progress.saveKind(), 1u) << "a second result for the same commit is ignored";
  side.progress.retry();
  EXPECT_EQ(side.progress.takeCheckpoint(), bytes);
  side.progress.checkpointResult(sha256Hex(bytes), false, std::string("Disk full"));
  // The changed Zevuduz is not the one offered, but the save covers the whole party. Writing the
  // old bytes again would lose the change, so the retry is refused.
  side.host.game.party[1].nickname = "Changed";
  EXPECT_EQ(test::thrownText([&] { side.progress.retry(); }), "The current game changed during the trade.");
}

// The life of one save commit: begin() stores the bytes, take() hands them out once, settle()
// closes the attempt when the digest fits, and retry() opens it again with the same bytes. Calls
// out of this order throw, except that a second take() gives an empty string and a second settle()
// gives false.
TEST(TradeProgress, SaveCommitStagesAndRefusals) {
  SaveCommit commit;
  EXPECT_EQ(test::thrownText([&] { commit.begin(""); }), "A save commit requires nonempty bytes");
  EXPECT_EQ(test::thrownText([&] { commit.retry(); }), "No failed save commit to retry");
  EXPECT_EQ(test::thrownText([&] { static_cast<void>(commit.digest()); }), "No active save commit");
  commit.begin("bytes");
  // The refused call leaves the first bytes in place, as the take() after it shows.
  EXPECT_EQ(test::thrownText([&] { commit.begin("more"); }), "A save commit is already active");
  EXPECT_EQ(commit.take(), "bytes");
  EXPECT_TRUE(commit.isTaken());
  EXPECT_EQ(commit.take(), "");
  EXPECT_TRUE(commit.settle(sha256Hex("bytes")));
  EXPECT_FALSE(commit.isInProgress());
  EXPECT_FALSE(commit.settle(sha256Hex("bytes")));
  // The bytes outlive the settled attempt. settle() is told only the digest, not whether the write
  // succeeded, so it is for the caller to retry only after a failure.
  commit.retry();
  EXPECT_EQ(commit.take(), "bytes");
}

}  // namespace
}  // namespace yorl
