// Transfer messages: the well-formed chunk rule, byte-exact encodings and the strict decoders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "package_test_support.h"
#include "script/packages/package_transfer.h"

namespace yorl {
namespace {

using scriptPackages::testing::refusalOf;

// One chunk that is also the whole text, since totalBytes is the length of data: "abc" gives 3.
// That length must be read before data is moved from. Offset 0 requires a transition, and its base
// revision 0 must stay below revision 1 or the chunk rule refuses it.
PackageChunk firstChunk(std::string data = "abc") {
  PackageChunk chunk;
  chunk.session = 77;
  chunk.revision = 1;
  chunk.totalBytes = data.size();
  chunk.offset = 0;
  chunk.data = std::move(data);
  chunk.transition = PackageTransition{0, {"alpha", "beta_2"}};
  return chunk;
}

// A chunk from the middle of a text: offset 4 plus 4 bytes ends at 8, inside the total of 10. The
// nonzero offset means it must carry no transition.
PackageChunk laterChunk() {
  PackageChunk chunk;
  chunk.session = 77;
  chunk.revision = 3;
  chunk.totalBytes = 10;
  chunk.offset = 4;
  chunk.data = "wxyz";
  return chunk;
}

TEST(PackageTransferMessages, ChunkEncodingIsCompactAndSorted) {
  // Members come out in alphabetical order without blanks, at both nesting levels, so the whole
  // string can be compared byte for byte.
  EXPECT_EQ(encodePackageChunk(firstChunk()),
            R"({"data":"abc","offset":0,"revision":1,"session":77,"totalBytes":3,)"
            R"("transition":{"affected":["alpha","beta_2"],"baseRevision":0},"type":"packages.chunk"})");
  // Without a transition the member is left out entirely rather than written as null, which leaves
  // six members instead of seven.
  EXPECT_EQ(encodePackageChunk(laterChunk()),
            R"({"data":"wxyz","offset":4,"revision":3,"session":77,"totalBytes":10,"type":"packages.chunk"})");
  // Non-ASCII stays UTF-8; quotation marks, backslashes and control characters are escaped.
  const std::string data = "\xC3\xA9\"\\\n\x01";
  // The total of 6 counts the raw bytes of data (two for the accented letter, one for each of the
  // other four), not the longer escaped form in the message.
  EXPECT_EQ(encodePackageChunk(firstChunk(data)),
            "{\"data\":\"\xC3\xA9\\\"\\\\\\n\\u0001\",\"offset\":0,\"revision\":1,\"session\":77,\"totalBytes\":6,"
            "\"transition\":{\"affected\":[\"alpha\",\"beta_2\"],\"baseRevision\":0},\"type\":\"packages.chunk\"}");
}

TEST(PackageTransferMessages, ChunksRoundTrip) {
  // The third chunk carries a four-byte character, so the round trip also covers text outside the
  // basic plane.
  for (const PackageChunk& chunk : {firstChunk(), laterChunk(), firstChunk("\xF0\x9F\x8E\xB2 x")}) {
    EXPECT_EQ(decodePackageChunk(encodePackageChunk(chunk)), chunk);
  }
  // An empty affected set differs from an absent transition: a first chunk may affect no package,
  // and the empty array must come back as a present transition.
  PackageChunk empty = firstChunk();
  empty.transition->affected.clear();
  EXPECT_EQ(decodePackageChunk(encodePackageChunk(empty)), empty);
}

TEST(PackageTransferMessages, WellFormedChunkRule) {
  struct Case {
    const char* name;
    // Applied to a fresh firstChunk(), so a case states only its deviation from session 77,
    // revision 1, offset 0, total 3 and data "abc". A case that lengthens data must raise
    // totalBytes too, or it would be refused for running past the total instead.
    std::function<void(PackageChunk&)> change;
    std::string refusal;  // empty: well formed
  };
  // The longest data a chunk may hold, in bytes. The two cases around this limit capture it by
  // reference, so it has to outlive the table.
  const std::string full(16384, 'q');
  const std::vector<Case> cases = {
      {"session 0", [](PackageChunk& c) { c.session = 0; }, kInvalidPackageTransfer},
      {"session above 2^53-1", [](PackageChunk& c) { c.session = kPackageTransferMaxInteger + 1; },
       kInvalidPackageTransfer},
      {"session at 2^53-1", [](PackageChunk& c) { c.session = kPackageTransferMaxInteger; }, ""},
      {"revision 0", [](PackageChunk& c) { c.revision = 0; }, kInvalidPackageTransfer},
      {"total 0", [](PackageChunk& c) { c.totalBytes = 0; }, kInvalidPackageTransfer},
      {"total above 8 MiB", [](PackageChunk& c) { c.totalBytes = 8388609; }, kInvalidPackageTransfer},
      {"total at 8 MiB", [](PackageChunk& c) { c.totalBytes = 8388608; }, ""},
      {"offset at total", [](PackageChunk& c) { c.offset = 10, c.transition.reset(), c.totalBytes = 10; },
       kInvalidPackageTransfer},
      {"empty data", [](PackageChunk& c) { c.data.clear(); }, kInvalidPackageTransfer},
      {"16384 bytes", [&](PackageChunk& c) { c.data = full, c.totalBytes = 20000; }, ""},
      {"16385 bytes", [&](PackageChunk& c) { c.data = full + "q", c.totalBytes = 20000; }, kInvalidPackageTransfer},
      {"data beyond total", [](PackageChunk& c) { c.totalBytes = 2; }, kInvalidPackageTransfer},
      {"cut character", [](PackageChunk& c) { c.data = "ab\xE2\x82", c.totalBytes = 4; }, kInvalidPackageTransfer},
      {"encoded surrogate", [](PackageChunk& c) { c.data = "\xED\xA0\x80", c.totalBytes = 3; },
       kInvalidPackageTransfer},
      {"overlong slash", [](PackageChunk& c) { c.data = "\xC0\xAF", c.totalBytes = 2; }, kInvalidPackageTransfer},
      {"above U+10FFFF", [](PackageChunk& c) { c.data = "\xF4\x90\x80\x80", c.totalBytes = 4; },
       kInvalidPackageTransfer},
      {"stray continuation",
       [](PackageChunk& c) {
         // The literal is split because a hex escape takes in as many hex digits as follow it:
         // written in one piece, the "a" would become part of the escape. The result is two bytes,
         // matching the total of 2.
         c.data =
             "\x80"
             "a",
         c.totalBytes = 2;
       },
       kInvalidPackageTransfer},
      {"first without transition", [](PackageChunk& c) { c.transition.reset(); }, kInvalidPackageTransfer},
      {"later with transition", [](PackageChunk& c) { c.totalBytes = 10, c.offset = 3; }, kInvalidPackageTransfer},
      {"base equals revision", [](PackageChunk& c) { c.transition->baseRevision = 1; }, kInvalidPackageTransfer},
      {"base 0 revision 1", [](PackageChunk& c) { c.transition->baseRevision = 0; }, ""},
      {"bad affected identity", [](PackageChunk& c) { c.transition->affected = {"Alpha"}; },
       "Invalid affected package identity"},
      {"too many affected",
       [](PackageChunk& c) {
         // Adds "p0" to "p128", which are valid identities, so the refusal can come from the count
         // alone. The two identities of firstChunk() are then erased to leave exactly 129 rather
         // than 131.
         for (int i = 0; i < 129; ++i) c.transition->affected.insert("p" + std::to_string(i));
         c.transition->affected.erase("alpha");
         c.transition->affected.erase("beta_2");
       },
       "Too many affected packages"},
  };
  for (const auto& test : cases) {
    PackageChunk chunk = firstChunk();
    test.change(chunk);
    // refusalOf returns an empty string when nothing is thrown, so one comparison serves both the
    // accepted and the refused cases.
    EXPECT_EQ(refusalOf([&] { checkPackageChunk(chunk); }), test.refusal) << test.name;
    if (test.refusal.empty()) {
      // Accepted boundary values must also survive the wire, for example a session of 2^53-1 or
      // 16384 bytes of data.
      EXPECT_EQ(decodePackageChunk(encodePackageChunk(chunk)), chunk) << test.name;
    } else {
      // The encoder applies the same rule with the same messages, so a malformed chunk is stopped
      // at the sender and does not become text.
      EXPECT_EQ(refusalOf([&] { encodePackageChunk(chunk); }), test.refusal) << test.name;
    }
  }
}

TEST(PackageTransferMessages, ChunkDecoderRefusals) {
  const std::string valid = encodePackageChunk(firstChunk());
  // Drops the closing brace of the valid message, appends one more member and closes it again. The
  // valid first chunk has seven members, so any addition makes eight.
  auto withMember = [&](std::string_view member) {
    return std::string(valid.substr(0, valid.size() - 1)) + "," + std::string(member) + "}";
  };
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;  // "json:" for the JSON layer's own errors, "parse" for the bounded reader
  };
  // An unfinished object that ends in a comma, so that a case can supply its own last member. The
  // case that adds a transition first strips this comma and brings its own.
  const std::string later = R"({"data":"wxyz","offset":4,"revision":3,"session":77,"totalBytes":10,)";
  // The expected layer matters as much as the refusal. A float, an integer above 2^53-1, a
  // repeated member and an array root fail in the reader, while a string session or negative
  // offset parses and then breaks the transfer rule. The 131073 blanks are no JSON value, yet
  // expect the transfer refusal, so the length has to be checked before parsing.
  const std::vector<Case> cases = {
      {"eighth member", withMember(R"("zz":1)"), kInvalidPackageTransfer},
      {"five members", R"({"data":"a","offset":0,"revision":1,"session":1,"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"wrong type", later + R"("type":"packages.ack"})", kInvalidPackageTransfer},
      {"absent type", later + R"("zype":"packages.chunk"})", kInvalidPackageTransfer},
      {"type not a string", later + R"("type":7})", "json:"},
      {"required member replaced",
       R"({"data":"wxyz","offset":4,"revision":3,"sessionX":77,"totalBytes":10,"type":"packages.chunk"})", "json:"},
      {"float session",
       R"({"data":"wxyz","offset":4,"revision":3,"session":1.0,"totalBytes":10,"type":"packages.chunk"})", "parse"},
      {"string session",
       R"({"data":"wxyz","offset":4,"revision":3,"session":"77","totalBytes":10,"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"session 0", R"({"data":"wxyz","offset":4,"revision":3,"session":0,"totalBytes":10,"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"negative offset",
       R"({"data":"wxyz","offset":-4,"revision":3,"session":7,"totalBytes":10,"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"total above 8 MiB before data",
       R"({"data":7,"offset":4,"revision":3,"session":77,"totalBytes":8388609,"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"data not a string",
       R"({"data":7,"offset":4,"revision":3,"session":77,"totalBytes":10,"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"integer above 2^53-1",
       R"({"data":"wxyz","offset":4,"revision":9007199254740992,"session":77,"totalBytes":10,"type":"packages.chunk"})",
       "parse"},
      {"transition with third member",
       R"({"data":"abc","offset":0,"revision":1,"session":77,"totalBytes":3,)"
       R"("transition":{"affected":[],"baseRevision":0,"x":1},"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"affected repeated",
       R"({"data":"abc","offset":0,"revision":1,"session":77,"totalBytes":3,)"
       R"("transition":{"affected":["a","a"],"baseRevision":0},"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"affected out of order",
       R"({"data":"abc","offset":0,"revision":1,"session":77,"totalBytes":3,)"
       R"("transition":{"affected":["b","a"],"baseRevision":0},"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"affected not strings",
       R"({"data":"abc","offset":0,"revision":1,"session":77,"totalBytes":3,)"
       R"("transition":{"affected":[1],"baseRevision":0},"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"affected identity rule",
       R"({"data":"abc","offset":0,"revision":1,"session":77,"totalBytes":3,)"
       R"("transition":{"affected":["A"],"baseRevision":0},"type":"packages.chunk"})",
       "Invalid affected package identity"},
      {"transition on later chunk",
       later.substr(0, later.size() - 1) + R"(,"transition":{"affected":[],"baseRevision":0},"type":"packages.chunk"})",
       kInvalidPackageTransfer},
      {"duplicate member", R"({"data":"a","data":"a","offset":0,"revision":1,"session":1,"type":"packages.chunk"})",
       "parse"},
      {"array root", "[1]", "parse"},
      {"too long", std::string(131073, ' '), kInvalidPackageTransfer},
  };
  for (const auto& test : cases) {
    std::string outcome;
    // parse_error derives from json::exception, so it has to be caught first or the "parse" cases
    // would be reported as "json:". Library errors are compared by class and not by wording; the
    // decoder's own refusals are compared word for word.
    try {
      decodePackageChunk(test.text);
      // No case expects an empty refusal, so a text that is wrongly accepted fails the comparison
      // below.
      outcome = "";
    } catch (const nlohmann::json::parse_error&) {
      outcome = "parse";
    } catch (const nlohmann::json::exception&) {
      outcome = "json:";
    } catch (const std::invalid_argument& error) {
      outcome = error.what();
    }
    EXPECT_EQ(outcome, test.refusal) << test.name;
  }
}

TEST(PackageTransferMessages, AcknowledgementsAreExactAndChecked) {
  // The braces list session, revision and offset in that order, whereas the message sorts its
  // members by name.
  EXPECT_EQ(encodePackageAck({77, 1, 3}), R"({"offset":3,"revision":1,"session":77,"type":"packages.ack"})");
  EXPECT_EQ(decodePackageAck(R"({"offset":8388608,"revision":2,"session":5,"type":"packages.ack"})"),
            (PackageAck{5, 2, 8388608}));
  // Session and revision at 2^53-1 together with offset 1, the smallest offset an acknowledgement
  // may carry.
  EXPECT_EQ(decodePackageAck(encodePackageAck({9007199254740991, 9007199254740991, 1})),
            (PackageAck{9007199254740991, 9007199254740991, 1}));

  // One broken field at a time: offset 0, session 0, revision 0, offset one above 8 MiB, session
  // one above 2^53-1.
  for (const PackageAck& ack : {PackageAck{77, 1, 0}, PackageAck{0, 1, 1}, PackageAck{1, 0, 1},
                                PackageAck{1, 1, 8388609}, PackageAck{9007199254740992, 1, 1}}) {
    EXPECT_EQ(refusalOf([&] { encodePackageAck(ack); }), kInvalidPackageTransfer);
  }
  // A valid acknowledgement, padded with blanks below to reach both sides of the length limit.
  const std::string base = R"({"offset":1,"revision":1,"session":1,"type":"packages.ack"})";
  struct Case {
    const char* name;
    std::string text;
  };
  // All of these share one refusal, including the string offset and the overlong text, so the case
  // name in the failure output is what tells them apart.
  const std::vector<Case> refused = {
      {"offset 0", R"({"offset":0,"revision":1,"session":77,"type":"packages.ack"})"},
      {"offset above 8 MiB", R"({"offset":8388609,"revision":1,"session":77,"type":"packages.ack"})"},
      {"session 0", R"({"offset":1,"revision":1,"session":0,"type":"packages.ack"})"},
      {"chunk type", R"({"offset":1,"revision":1,"session":1,"type":"packages.chunk"})"},
      {"five members", R"({"offset":1,"revision":1,"session":1,"type":"packages.ack","x":1})"},
      {"string offset", R"({"offset":"1","revision":1,"session":1,"type":"packages.ack"})"},
      {"513 bytes", base + std::string(513 - base.size(), ' ')},
  };
  for (const auto& test : refused) {
    EXPECT_EQ(refusalOf([&] { decodePackageAck(test.text); }), kInvalidPackageTransfer) << test.name;
  }
  // Exactly 512 bytes with trailing blanks still parses.
  const std::string padded = base + std::string(512 - base.size(), ' ');
  // The boundary check below means something only at this exact length. The same text with one
  // more blank, 513 bytes, is refused in the table above.
  ASSERT_EQ(padded.size(), 512u);
  EXPECT_EQ(decodePackageAck(padded), (PackageAck{1, 1, 1}));
}

}  // namespace
}  // namespace yorl
