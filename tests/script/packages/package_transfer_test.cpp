// Package transfer: cutting texts into chunks and the receiver's scenarios under an injected clock.
//
// Each receiver scenario starts idle, feeds chunks of named transfers (or expiry ticks) at given
// milliseconds, and checks every step's outcome and the receiver's state after it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "package_test_support.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_transfer.h"

namespace yorl {
namespace {

using namespace scriptPackages::testing;
using scriptPackages::Json;
using scriptPackages::PackageRepresentation;

// ---- sending side ----

TEST(PackageTransferSender, CutsOnCharacterBoundaries) {
  // Passed for each text, but expected back on the first chunk alone.
  const PackageTransition transition{0, {"alpha"}};
  struct Case {
    const char* name;
    std::string text;
    // Expected byte length of each chunk in order; the number of entries is also the expected
    // number of chunks.
    std::vector<std::size_t> sizes;
  };
  // The character takes bytes 16383 to 16385, so a cut at 16384 would fall inside it. The first
  // chunk has to stop at 16383 bytes, and the second gets 3 + 4 = 7.
  std::string threeByteAt16383(16383, 'a');
  threeByteAt16383 +=
      "\xE2\x82\xAC"
      "tail";
  // Bytes 16382 to 16385 belong to one character, so the first chunk gives up two bytes of its
  // limit and the second holds the character's 4 bytes.
  std::string fourByteAt16382(16382, 'a');
  fourByteAt16382 += "\xF0\x9F\x8E\xB2";
  const std::vector<Case> cases = {
      {"one byte", "x", {1}},
      {"exactly one chunk", std::string(16384, 'a'), {16384}},
      {"one byte more", std::string(16385, 'a'), {16384, 1}},
      {"three-byte character at 16383", threeByteAt16383, {16383, 7}},
      {"four-byte character ending at 16386", fourByteAt16382, {16382, 4}},
      {"three chunks", std::string(40000, 'a'), {16384, 16384, 7232}},
  };
  for (const auto& test : cases) {
    const auto chunks = splitPackageChunks(test.text, 77, 1, transition);
    // Must stop the test on a mismatch, because the loop below indexes sizes by chunk number.
    ASSERT_EQ(chunks.size(), test.sizes.size()) << test.name;
    std::string joined;
    for (std::size_t index = 0; index < chunks.size(); ++index) {
      const PackageChunk& chunk = chunks[index];
      EXPECT_EQ(chunk.data.size(), test.sizes[index]) << test.name;
      // joined holds everything before this chunk, so its length is the offset the chunk must
      // carry. This rules out gaps and overlaps: for 40000 bytes the offsets are 0, 16384 and
      // 32768.
      EXPECT_EQ(chunk.offset, joined.size()) << test.name;
      EXPECT_EQ(chunk.totalBytes, test.text.size());
      EXPECT_EQ(chunk.session, 77u);
      EXPECT_EQ(chunk.revision, 1u);
      // The receiver learns the base revision and affected packages from the first chunk; on a
      // later one the chunk rule would refuse them.
      EXPECT_EQ(chunk.transition.has_value(), index == 0) << test.name;
      EXPECT_EQ(decodePackageChunk(encodePackageChunk(chunk)), chunk) << test.name;
      joined += chunk.data;
    }
    EXPECT_EQ(joined, test.text) << test.name;
  }
  EXPECT_EQ(*splitPackageChunks("x", 77, 1, transition)[0].transition, transition);
  // A single chunk can be cut straight from an offset, without the ones before it. Offset 16383 is
  // where the second chunk of this text begins.
  EXPECT_EQ(makePackageChunk(threeByteAt16383, 77, 1, 16383, transition).data,
            "\xE2\x82\xAC"
            "tail");
}

TEST(PackageTransferSender, RefusesTextsThatCannotBeSent) {
  const PackageTransition transition;
  // An empty text, a stray continuation byte, a character cut after its lead byte, and one byte
  // more than 8 MiB.
  for (const std::string& text :
       {std::string(), std::string("ab\x80"), std::string("\xC3"), std::string(8388609, 'a')}) {
    // Labels a failure with the length, since the texts hold invalid UTF-8 or millions of
    // characters.
    EXPECT_EQ(refusalOf([&] { splitPackageChunks(text, 1, 1, transition); }), kInvalidPackageTransfer) << text.size();
  }
  // Offset 3 is the end of "abc", so the chunk would hold no data.
  EXPECT_EQ(refusalOf([&] { makePackageChunk("abc", 1, 1, 3, transition); }), kInvalidPackageTransfer);
  // The arguments after the text are session, revision and offset, so this is session 0 with an
  // otherwise sendable text.
  EXPECT_EQ(refusalOf([&] { makePackageChunk("abc", 0, 1, 0, transition); }), kInvalidPackageTransfer);
  // A chunk cannot begin inside a character.
  EXPECT_EQ(refusalOf([&] { makePackageChunk("\xC3\xA9", 1, 1, 1, transition); }), kInvalidPackageTransfer);
  // 8 MiB of text travels in exactly 512 full chunks.
  EXPECT_EQ(splitPackageChunks(std::string(8388608, 'a'), 1, 1, transition).size(), 512u);
}

// ---- receiving side ----

// A client projection package set, padded with blanks to a length that needs many chunks.
std::string projectionText(std::size_t paddedLength) {
  // A package is given as a client projection without its source; play() checks that the finished
  // registry has that representation.
  Json package = minimalPackage("alpha");
  package["runtime"].erase("source");
  std::string text = packageSet(Json::array({package})).dump();
  // Blanks after a JSON value are legal, so padding changes the number of chunks but not the
  // content. A length below the natural one, such as 0, leaves the text as it is.
  if (text.size() < paddedLength) text.append(paddedLength - text.size(), ' ');
  return text;
}

// The first four come from feeding a chunk, the last two from a tick. A refusal is the transfer
// rule's own message, while readerError is any other invalid-argument error.
enum class Outcome { pending, registry, refused, readerError, lost, kept };
enum class State { idle, receiving, complete };

// One event and what must hold after it. A tick uses just the time and the expectations; transfer
// and chunk are ignored.
struct Step {
  bool expire = false;  // an expiry tick rather than a chunk
  std::string transfer;
  std::size_t chunk = 0;
  std::int64_t now = 0;
  Outcome outcome = Outcome::pending;
  State after = State::receiving;
};

Step give(std::string transfer, std::size_t chunk, std::int64_t now, Outcome outcome, State after) {
  return {false, std::move(transfer), chunk, now, outcome, after};
}
Step tick(std::int64_t now, Outcome outcome, State after) { return {true, "", 0, now, outcome, after}; }

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// SetUp() cuts a set of named transfers, and play() feeds their chunks to a fresh receiver as a
// scenario directs. Time is passed in with every step, so limits of minutes are tested without
// waiting.
class PackageTransferReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string longText = projectionText(16 * 16384);  // 16 chunks
    const std::string shortText = projectionText(0);          // 1 chunk
    // Revision 1 on base 0, affecting "alpha". The other transfers vary one or more of session,
    // revision, base, affected set and length against this one.
    transfers_["long1"] = splitPackageChunks(longText, 77, 1, {0, {"alpha"}});
    transfers_["one1"] = splitPackageChunks(shortText, 77, 1, {0, {"alpha"}});
    transfers_["other1"] = splitPackageChunks(shortText, 78, 1, {0, {"alpha"}});
    // Can take over from an unfinished long1: same session, higher revision, same base 0, and an
    // affected set that still contains "alpha".
    transfers_["long2"] = splitPackageChunks(longText, 77, 2, {0, {"alpha", "beta"}});
    // Lacks "alpha", which the interrupted long1 had announced, so its takeover is refused.
    transfers_["long2narrow"] = splitPackageChunks(longText, 77, 2, {0, {}});
    // Built on revision 1, so it is refused while long1 is still arriving and accepted once one1
    // has completed that revision.
    transfers_["long2on1"] = splitPackageChunks(longText, 77, 2, {1, {"alpha"}});
    transfers_["one2on1"] = splitPackageChunks(shortText, 77, 2, {1, {}});
    transfers_["one3"] = splitPackageChunks(shortText, 77, 3, {0, {"alpha"}});
    // Valid as a chunk, but its package set names the base world "elsewhere" while the fixture
    // host is "brindle". The failure therefore comes from reading the completed text, not from the
    // transfer rule.
    transfers_["broken1"] = splitPackageChunks(R"({"schema":1,"baseWorld":"elsewhere","packages":[]})", 77, 1, {});
  }

  // Chunks 0..last of a transfer at now, now + gap, ...; every one pending.
  std::vector<Step> run(const std::string& transfer, std::size_t first, std::size_t last, std::int64_t now,
                        std::int64_t gap) {
    // Both ends are included: run("long1", 0, 14, 0, 10) gives 15 steps at 0 to 140 ms. Each step
    // expects a pending result, so the chunk that completes a transfer has to be appended with
    // give().
    std::vector<Step> steps;
    for (std::size_t index = first; index <= last; ++index, now += gap) {
      steps.push_back(give(transfer, index, now, Outcome::pending, State::receiving));
    }
    return steps;
  }

  // The receiver lives through the whole scenario, so each step depends on the state left by the
  // ones before it. Outcome, state and buffer are checked after each step, refusals included,
  // which shows that a refusal also drops the transfer under way.
  void play(const Scenario& scenario) {
    PackageTransferReceiver receiver;
    const auto contract = testContract();
    std::size_t number = 0;
    for (const Step& step : scenario.steps) {
      ++number;
      const std::string where = std::string(scenario.name) + ", step " + std::to_string(number);
      Outcome outcome;
      if (step.expire) {
        // Expiry reports true just for a loss. An idle receiver and a completed transfer that
        // lapses both count as kept, and the expected state tells them apart.
        outcome = expirePackageTransfer(receiver, step.now) ? Outcome::lost : Outcome::kept;
      } else {
        // Looked up outside the try block, and at() throws out_of_range, so a misspelled transfer
        // name or bad index cannot pass for an expected refusal.
        const PackageChunk& chunk = transfers_.at(step.transfer).at(step.chunk);
        try {
          const auto registry = acceptPackageChunk(receiver, chunk, contract, step.now);
          // A null registry means that more chunks are needed.
          outcome = registry ? Outcome::registry : Outcome::pending;
          if (registry) {
            EXPECT_EQ(registry->representation(), PackageRepresentation::clientProjection) << where;
            EXPECT_NE(registry->findPackage("alpha"), nullptr) << where;
          }
        } catch (const std::invalid_argument& error) {
          // Both kinds arrive as invalid_argument, so only the message separates a broken transfer
          // rule from a package set the reader turned down.
          outcome = std::string(error.what()) == kInvalidPackageTransfer ? Outcome::refused : Outcome::readerError;
        }
      }
      EXPECT_EQ(outcome, step.outcome) << where;
      EXPECT_EQ(stateOf(receiver), step.after) << where;
      checkInvariants(receiver, where);
    }
  }

  static State stateOf(const PackageTransferReceiver& receiver) {
    if (!receiver.transfer) return State::idle;
    // The transfer record outlives completion. The receiver needs it to judge what follows, such
    // as a resend of the same revision or one built upon it.
    return receiver.transfer->complete ? State::complete : State::receiving;
  }

  static void checkInvariants(const PackageTransferReceiver& receiver, const std::string& where) {
    // Once the text has been read, or the transfer dropped, nothing may stay buffered.
    if (!receiver.transfer || receiver.transfer->complete) {
      EXPECT_TRUE(receiver.buffer.empty()) << where;
      // A default string's capacity is the small inline storage, so emptying the buffer without
      // releasing its allocation would fail here.
      EXPECT_LE(receiver.buffer.capacity(), std::string().capacity()) << where;  // storage released
      return;
    }
    // Strictly less, because a buffer that reaches the total must already have been turned into a
    // registry.
    EXPECT_LT(receiver.buffer.size(), receiver.transfer->totalBytes) << where;
    // Space for the full text is reserved from the first chunk on, so later appends need not
    // reallocate.
    EXPECT_GE(receiver.buffer.capacity(), receiver.transfer->totalBytes) << where;
  }

  std::map<std::string, std::vector<PackageChunk>> transfers_;
};

// Lets a scenario be written as runs of pending chunks followed by the steps that matter; left is
// a copy and can be extended in place.
std::vector<Step> operator+(std::vector<Step> left, const std::vector<Step>& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

TEST_F(PackageTransferReceiverTest, Scenarios) {
  using O = Outcome;
  using S = State;
  // The limits are 30000 ms between chunks and 300000 ms in total, and reaching either one already
  // counts as too late. To isolate the total, runs use gaps of 29000: eleven chunks end at 290000,
  // and the next is accepted at 299999 but refused at 300000. A takeover does not restart that
  // clock: long2 begins at 58000 and is refused at 300000, after only 242000 ms of its own,
  // because long1 began at 0.
  const std::vector<Scenario> scenarios = {
      {"single chunk completes at once", {give("one1", 0, 0, O::registry, S::complete)}},
      {"all chunks in order",
       run("long1", 0, 14, 0, 10) + std::vector{give("long1", 15, 200, O::registry, S::complete)}},
      {"idle refuses a later chunk", {give("long1", 1, 0, O::refused, S::idle)}},
      {"duplicate chunk", {give("long1", 0, 0, O::pending, S::receiving), give("long1", 0, 5, O::refused, S::idle)}},
      {"duplicate of a later chunk", run("long1", 0, 2, 0, 1) + std::vector{give("long1", 2, 9, O::refused, S::idle)}},
      {"out-of-order offset",
       {give("long1", 0, 0, O::pending, S::receiving), give("long1", 2, 1, O::refused, S::idle)}},
      {"chunk after a refusal needs a new first chunk",
       {give("long1", 0, 0, O::pending, S::receiving), give("long1", 2, 1, O::refused, S::idle),
        give("long1", 1, 2, O::refused, S::idle), give("long1", 0, 3, O::pending, S::receiving)}},
      {"another session mid-transfer",
       {give("long1", 0, 0, O::pending, S::receiving), give("other1", 0, 1, O::refused, S::idle)}},
      {"gap just inside the limit",
       {give("long1", 0, 0, O::pending, S::receiving), give("long1", 1, 29999, O::pending, S::receiving)}},
      {"gap at the limit",
       {give("long1", 0, 0, O::pending, S::receiving), give("long1", 1, 30000, O::refused, S::idle)}},
      {"clock running backwards",
       {give("long1", 0, 1000, O::pending, S::receiving), give("long1", 1, 999, O::refused, S::idle)}},
      {"negative time refused even when idle", {give("long1", 0, -1, O::refused, S::idle)}},
      {"total time just inside the limit",
       run("long1", 0, 10, 0, 29000) + std::vector{give("long1", 11, 299999, O::pending, S::receiving)}},
      {"total time at the limit",
       run("long1", 0, 10, 0, 29000) + std::vector{give("long1", 11, 300000, O::refused, S::idle)}},
      {"total time counts from before a takeover", run("long1", 0, 1, 0, 29000) + run("long2", 0, 8, 58000, 29000) +
                                                       std::vector{give("long2", 9, 290000, O::pending, S::receiving),
                                                                   give("long2", 10, 300000, O::refused, S::idle)}},
      {"newer revision takes over", run("long1", 0, 3, 0, 10) + run("long2", 0, 14, 100, 10) +
                                        std::vector{give("long2", 15, 300, O::registry, S::complete)}},
      {"takeover then an old chunk",
       run("long1", 0, 3, 0, 10) +
           std::vector{give("long2", 0, 100, O::pending, S::receiving), give("long1", 4, 110, O::refused, S::idle)}},
      {"takeover whose affected set lacks a package",
       run("long1", 0, 1, 0, 10) + std::vector{give("long2narrow", 0, 100, O::refused, S::idle)}},
      {"takeover with another base",
       run("long1", 0, 1, 0, 10) + std::vector{give("long2on1", 0, 100, O::refused, S::idle)}},
      {"older revision cannot take over",
       run("long2", 0, 1, 0, 10) + std::vector{give("long1", 0, 100, O::refused, S::idle)}},
      {"same revision restarted mid-transfer",
       run("long1", 0, 2, 0, 10) + std::vector{give("long1", 0, 100, O::refused, S::idle)}},
      {"completed revision sent again",
       {give("one1", 0, 0, O::registry, S::complete), give("one1", 0, 10, O::refused, S::idle)}},
      {"revision built on the completed one",
       {give("one1", 0, 0, O::registry, S::complete), give("long2on1", 0, 10, O::pending, S::receiving)}},
      {"built on the completed one, completes",
       {give("one1", 0, 0, O::registry, S::complete), give("one2on1", 0, 10, O::registry, S::complete)}},
      {"newer revision with the completed base takes over a completed transfer",
       {give("one1", 0, 0, O::registry, S::complete), give("one3", 0, 20000, O::registry, S::complete)}},
      {"reader failure resets and reports the reader's error", {give("broken1", 0, 0, O::readerError, S::idle)}},
      {"stalled transfer is lost at the gap limit",
       {give("long1", 0, 0, O::pending, S::receiving), tick(29999, O::kept, S::receiving),
        tick(30000, O::lost, S::idle), tick(30001, O::kept, S::idle)}},
      {"stalled transfer is lost at the total limit",
       run("long1", 0, 10, 0, 29000) +
           std::vector{tick(299999, O::kept, S::receiving), tick(300000, O::lost, S::idle)}},
      {"clock backwards at a tick drops the transfer",
       {give("long1", 0, 100, O::pending, S::receiving), tick(99, O::lost, S::idle)}},
      // A completed transfer lost nothing: it lapses quietly instead of reporting a lost connection.
      {"completed transfer is never reported lost",
       {give("one1", 0, 0, O::registry, S::complete), tick(29999, O::kept, S::complete),
        tick(30000, O::kept, S::idle)}},
      {"completed transfer lapses quietly before the next first chunk",
       {give("one1", 0, 0, O::registry, S::complete), give("long2", 0, 45000, O::pending, S::receiving)}},
      {"a lapsed completed transfer takes no later chunk",
       {give("one1", 0, 0, O::registry, S::complete), give("long2", 1, 45000, O::refused, S::idle)}},
      {"idle tick", {tick(0, O::kept, S::idle)}},
  };
  for (const auto& scenario : scenarios) play(scenario);
}

TEST_F(PackageTransferReceiverTest, ResetReleasesEverything) {
  PackageTransferReceiver receiver;
  const auto contract = testContract();
  // The first of 16 chunks, so no registry yet, but the buffer already has room for the whole
  // text.
  EXPECT_EQ(acceptPackageChunk(receiver, transfers_.at("long1")[0], contract, 0), nullptr);
  EXPECT_GE(receiver.buffer.capacity(), transfers_.at("long1")[0].totalBytes);
  resetPackageTransfer(receiver);
  EXPECT_FALSE(receiver.transfer.has_value());
  EXPECT_TRUE(receiver.buffer.empty());
  // Reset has to give the allocation back, not just set the length to zero.
  EXPECT_LE(receiver.buffer.capacity(), std::string().capacity());
  resetPackageTransfer(receiver);  // resetting an idle receiver leaves it idle
  EXPECT_FALSE(receiver.transfer.has_value());
}

TEST_F(PackageTransferReceiverTest, ChunksThroughTheirMessagesGiveTheSameRegistry) {
  // The smoke test's path: encode every chunk, decode it on the other side, acknowledge it.
  PackageTransferReceiver receiver;
  const auto contract = testContract();
  std::shared_ptr<const scriptPackages::PackageRegistry> registry;
  std::int64_t now = 0;
  for (const PackageChunk& sent : transfers_.at("long1")) {
    const PackageChunk chunk = decodePackageChunk(encodePackageChunk(sent));
    // Checked before each chunk is fed, so none of the chunks ahead of the last may have produced
    // a registry.
    EXPECT_EQ(registry, nullptr);
    // Steps of 5 ms bring the last of the 16 chunks to 80 ms, far inside both time limits.
    registry = acceptPackageChunk(receiver, chunk, contract, now += 5);
    // An acknowledgement names the end of the bytes received so far, not the start of the chunk:
    // 16384 after the first chunk and 262144, the full length, after the last.
    const PackageAck ack =
        decodePackageAck(encodePackageAck({chunk.session, chunk.revision, chunk.offset + chunk.data.size()}));
    EXPECT_EQ(ack.offset, chunk.offset + chunk.data.size());
  }
  // Stops the test if the last chunk gave no registry, since the next check dereferences it.
  ASSERT_NE(registry, nullptr);
  EXPECT_EQ(registry->baseWorld(), "brindle");
  // The completed transfer is still held here, so its revision can serve as the base of a later
  // one.
  EXPECT_EQ(receiver.transfer->revision, 1u);
  EXPECT_TRUE(receiver.transfer->complete);
}

}  // namespace
}  // namespace yorl
