// Tests of SHA-256, instance identifiers, secure random requests and extension fields.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/extension_fields.h"
#include "core/instance_ids.h"
#include "core/secure_random.h"
#include "core/sha256.h"

namespace {

// Pins digests, identifiers, random requests and extension fields to fixed values and exact error
// texts, so a changed format or message fails here. Known digests come first because the
// identifier tests build their inputs with the same digest function. Two helpers carry the rest:
// one turns a refusal into comparable text, the other supplies repeatable entropy in place of
// random bytes. Requests to the generator are observed through a replaceable source, which a
// fixture swaps in before a test and puts back afterwards.
struct DigestCase {
  std::string input;
  std::string hex;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Printing the length keeps the million-byte case out of the output.
void PrintTo(const DigestCase& param, std::ostream* out) { *out << param.input.size() << " bytes"; }

class Sha256Vectors : public ::testing::TestWithParam<DigestCase> {};

// The one-step hex call and the digest-then-hex route must both give the expected text, so neither
// can drift from the other.
TEST_P(Sha256Vectors, MatchesKnownDigest) {
  EXPECT_EQ(yorl::sha256Hex(GetParam().input), GetParam().hex);
  EXPECT_EQ(yorl::sha256ToHex(yorl::sha256Digest(GetParam().input)), GetParam().hex);
}

// Lengths around the padding boundary: 55 fits one block, 56 needs a second.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sha256Vectors,
    ::testing::Values(
        DigestCase{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestCase{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // Its fourth word begins with a zero digit.
        DigestCase{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        DigestCase{std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        DigestCase{std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        DigestCase{std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        DigestCase{std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        DigestCase{std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        DigestCase{std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        DigestCase{std::string("\0", 1), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
        DigestCase{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}));

// Gives "no error" when the action returns, so a missing refusal shows up as a text mismatch.
// Other exception types pass through and fail the calling test.
std::string invalidArgumentOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

TEST(ParseSha256Digest, StrictLowercaseHex) {
  const std::string hex = "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1";
  const auto digest = yorl::parseSha256Digest(hex);
  // The first pair "24" becomes byte 0 and the last pair "c1" byte 31, which fixes the byte order.
  EXPECT_EQ(digest[0], 0x24);
  EXPECT_EQ(digest[31], 0xc1);
  EXPECT_EQ(yorl::sha256ToHex(digest), hex);
  EXPECT_EQ(invalidArgumentOf([&] { yorl::parseSha256Digest(hex.substr(1)); }), "Invalid SHA-256 digest length");
  EXPECT_EQ(invalidArgumentOf([&] { yorl::parseSha256Digest(hex + "0"); }), "Invalid SHA-256 digest length");
  // Index 3 of "248d" is the letter d, so this text differs from a valid one in case alone.
  std::string upper = hex;
  upper[3] = 'D';
  EXPECT_EQ(invalidArgumentOf([&] { yorl::parseSha256Digest(upper); }), "Invalid lowercase SHA-256 digest");
  std::string other = hex;
  // The length stays 64, so the refusal must come from the character check, here at the very last
  // position.
  other[63] = 'g';
  EXPECT_EQ(invalidArgumentOf([&] { yorl::parseSha256Digest(other); }), "Invalid lowercase SHA-256 digest");
}

// Bytes 0, 1, 2 and so on, the same on every call, so identifiers made from them can be compared
// with fixed text.
yorl::InstanceEntropy counting() {
  yorl::InstanceEntropy bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

TEST(InstanceIds, TaggedInputsGiveKnownIdentifiers) {
  // The tag is followed by one zero byte. The explicit length 4 is needed because a string built
  // from the bare literal would stop at that zero.
  EXPECT_EQ(yorl::taggedHashInput("tag"), std::string("tag\0", 4));
  // Comparing with fixed text catches a change in the derivation, which comparing two calls with
  // each other would miss.
  EXPECT_EQ(yorl::newZevuduzInstanceId(counting()),
            "p1:1bc1e0c1ce4fd10869aaee671b1c082103280dff41137fb7c4a207b39c47d428");
  const auto save = yorl::sha256Digest("older save");
  EXPECT_EQ(yorl::legacyZevuduzInstanceId(save, 1, 5),
            "p1:111bc6224d7184b6c3f8b37bfdfb855d6f1d43ee694d56d1e1cd9a4298a6c830");
  EXPECT_EQ(yorl::legacyTradeInstanceId("0123456789abcdef0123456789abcdef", -2, yorl::sha256Digest("trade text")),
            "p1:afbe2dfb4b018e80723e167211e5af79899575feb77f6a48be11ba963ac42041");
}

TEST(InstanceIds, LegacyIdentifiersAreStableAndDistinct) {
  const auto save = yorl::sha256Digest("older save");
  EXPECT_EQ(yorl::legacyZevuduzInstanceId(save, 0, 3), yorl::legacyZevuduzInstanceId(save, 0, 3));
  EXPECT_NE(yorl::legacyZevuduzInstanceId(save, 0, 3), yorl::legacyZevuduzInstanceId(save, 1, 3));
  // Container 3 is the highest accepted value; 4 is refused below.
  EXPECT_NO_THROW(yorl::legacyZevuduzInstanceId(save, 3, 0));
  EXPECT_EQ(invalidArgumentOf([&] { yorl::legacyZevuduzInstanceId(save, 4, 0); }), "Invalid legacy Zevuduz container");

  const std::string room = "0123456789abcdef0123456789abcdef";
  const auto text = yorl::sha256Digest("trade text");
  EXPECT_NE(yorl::legacyTradeInstanceId(room, 1, text), yorl::legacyTradeInstanceId(room, 2, text));
  EXPECT_NE(yorl::legacyTradeInstanceId(room, 1, text),
            yorl::legacyTradeInstanceId(room, 1, yorl::sha256Digest("other")));
  // One character short, one too long, then the right length of 32 but with uppercase digits.
  for (const std::string& bad :
       std::vector<std::string>{room.substr(1), room + "0", "0123456789ABCDEF0123456789abcdef"}) {
    EXPECT_EQ(invalidArgumentOf([&] { yorl::legacyTradeInstanceId(bad, 1, text); }), "Invalid legacy trade room");
  }
}

TEST(InstanceIds, IdentifierForm) {
  const std::string id = yorl::newZevuduzInstanceId(counting());
  EXPECT_TRUE(yorl::isZevuduzInstanceId(id));
  // A full identifier has 67 characters, the prefix of 3 and 64 digits; this one has 66.
  EXPECT_FALSE(yorl::isZevuduzInstanceId(id.substr(1)));
  EXPECT_FALSE(yorl::isZevuduzInstanceId(id + "0"));
  // Dropping the first 3 characters keeps all 64 digits, so here and in the next two checks only
  // the prefix is wrong.
  EXPECT_FALSE(yorl::isZevuduzInstanceId("P1:" + id.substr(3)));
  EXPECT_FALSE(yorl::isZevuduzInstanceId("p2:" + id.substr(3)));
  EXPECT_FALSE(yorl::isZevuduzInstanceId("p1;" + id.substr(3)));
  // 63 digits and one "A" make the right length, so only the uppercase digit can cause the
  // refusal.
  EXPECT_FALSE(yorl::isZevuduzInstanceId("p1:" + std::string(63, 'a') + "A"));
  EXPECT_TRUE(yorl::isZevuduzInstanceId("p1:" + std::string(64, 'f')));
}

TEST(AllocateInstanceId, DrawsUntilFreeAtMostFourTimes) {
  int draws = 0;
  // Byte 0 carries the draw number, starting at 0, so an identifier reveals which draw produced
  // it.
  const auto source = [&] {
    auto bytes = counting();
    bytes[0] = static_cast<std::uint8_t>(draws++);
    return bytes;
  };
  int asked = 0;
  // Returning true means the identifier is taken. Only the first question gets true, so the second
  // draw is accepted.
  const auto id = yorl::allocateZevuduzInstanceId(source, [&](std::string_view) { return asked++ == 0; });
  EXPECT_EQ(draws, 2);
  auto second = counting();
  second[0] = 1;
  EXPECT_EQ(id, yorl::newZevuduzInstanceId(second));

  // The source captures this counter by reference, so it must restart before the second scenario.
  draws = 0;
  try {
    yorl::allocateZevuduzInstanceId(source, [](std::string_view) { return true; });
    FAIL() << "allocated";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Zevuduz instance ID collision limit exceeded");
  }
  EXPECT_EQ(draws, 4);
}

TEST(AllocateInstanceId, MissingServices) {
  int draws = 0;
  const std::function<yorl::InstanceEntropy()> source = [&] {
    ++draws;
    return counting();
  };
  EXPECT_EQ(invalidArgumentOf([&] { yorl::allocateZevuduzInstanceId(source, nullptr); }),
            "Missing Zevuduz ID allocation service");
  EXPECT_EQ(
      invalidArgumentOf([&] { yorl::allocateZevuduzInstanceId(nullptr, [](std::string_view) { return false; }); }),
      "Missing Zevuduz ID allocation service");
  // Neither call may consume entropy, so the missing predicate has to be noticed before the source
  // is used.
  EXPECT_EQ(draws, 0);
}

// Counts the requests that reach the generator, which fails when told to.
class SecureRandomRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source captures this fixture, so it must not stay installed once the fixture is gone.
    // The replaced source is kept for TearDown.
    previous_ = yorl::replaceSecureRandomSource([this](std::span<std::byte> buffer) {
      ++calls_;
      // A nonzero fill differs from a zeroed buffer, so a test can tell that a byte was really
      // written.
      for (auto& byte : buffer) byte = std::byte{0xA5};
      return !failing_;
    });
  }
  void TearDown() override { yorl::replaceSecureRandomSource(previous_); }

  int calls_ = 0;
  // Read at the time of the request, so a test can set it after SetUp has installed the source.
  bool failing_ = false;
  yorl::SecureRandomSource previous_;
};

TEST_F(SecureRandomRequests, SizeBoundAndEmptyRequest) {
  // One byte more than the largest accepted request, so the same buffer serves the empty, full and
  // oversized cases.
  std::vector<std::uint8_t> buffer(65537);
  yorl::fillSecureRandom(std::span(buffer).first(0));
  EXPECT_EQ(calls_, 0);
  yorl::fillSecureRandom(std::span(buffer).first(65536));
  EXPECT_EQ(calls_, 1);
  // The last byte of the accepted range was filled, in a single call to the source.
  EXPECT_EQ(buffer[65535], 0xA5);
  try {
    yorl::fillSecureRandom(std::span(buffer));
    FAIL() << "filled";
  } catch (const std::length_error& error) {
    EXPECT_EQ(std::string(error.what()), "Secure random request exceeds 65536 bytes.");
  }
  // Still 1, so the oversized request was refused before reaching the source.
  EXPECT_EQ(calls_, 1);
}

TEST_F(SecureRandomRequests, GeneratorFailure) {
  // The source still fills the buffer but reports failure, and that report alone must raise the
  // error.
  failing_ = true;
  std::array<std::byte, 16> buffer{};
  try {
    yorl::fillSecureRandom(buffer);
    FAIL() << "filled";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Windows secure random generation failed.");
  }
}

// Runs without the fixture, so the source already installed is used. Two equal draws of 32 random
// bytes have a chance of 1 in 2^256.
TEST(SecureRandom, SystemGeneratorFillsTheBuffer) {
  std::array<std::uint8_t, 32> a{};
  std::array<std::uint8_t, 32> b{};
  yorl::fillSecureRandom(a);
  yorl::fillSecureRandom(b);
  EXPECT_NE(a, b);
}

TEST(ExtensionFields, Check) {
  EXPECT_TRUE(yorl::checkExtensionFields(nlohmann::json::object(), {"id"}).empty());
  const auto fields = yorl::checkExtensionFields(nlohmann::json{{"extra", 1}}, {"id", "pp"});
  EXPECT_EQ(fields.get(), (nlohmann::json{{"extra", 1}}));
  // The default holds an empty object, not a JSON null.
  EXPECT_EQ(yorl::ExtensionFields().get(), nlohmann::json::object());
  EXPECT_EQ(yorl::ExtensionFields(), yorl::checkExtensionFields(nlohmann::json::object(), {}));
  EXPECT_FALSE(fields == yorl::ExtensionFields());

  // Values that are not objects come first, then objects with the names "version" and "requires",
  // which are refused although the list of own names is empty.
  for (const auto& bad : {nlohmann::json(), nlohmann::json::array(), nlohmann::json("x"), nlohmann::json(1),
                          nlohmann::json(true), nlohmann::json{{"version", 1}}, nlohmann::json{{"requires", {}}}}) {
    EXPECT_EQ(invalidArgumentOf([&] { yorl::checkExtensionFields(bad, {}); }), "Invalid extension fields") << bad;
  }
  const std::vector<std::string_view> own = {"id", "pp"};
  EXPECT_EQ(invalidArgumentOf([&] {
              yorl::checkExtensionFields(nlohmann::json{{"pp", 1}}, own);
            }),
            "Known name in extension fields");
  // With both kinds of bad name present, the message for "version" wins, even though "pp" comes
  // first in the key order of the JSON object.
  EXPECT_EQ(invalidArgumentOf([&] {
              yorl::checkExtensionFields(nlohmann::json{{"pp", 1}, {"version", 1}}, own);
            }),
            "Invalid extension fields");
}

}  // namespace
