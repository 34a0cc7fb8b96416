// Deterministic mutations of valid transfer messages: the decoders refuse or accept, never crash, and
// whatever they accept survives a round trip unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "script/packages/package_transfer.h"

namespace yorl {
namespace {

std::vector<std::string> seedMessages() {
  PackageChunk first;
  first.session = 77;
  first.revision = 2;
  first.totalBytes = 40;
  first.offset = 0;
  first.data = "{\"k\":\"\xC3\xA9\\n\"}";
  first.totalBytes = 40;
  first.transition = PackageTransition{1, {"alpha", "beta", "z9_"}};
  PackageChunk later = first;
  later.offset = 20;
  later.data = "\xF0\x9F\x8E\xB2 tail";
  later.transition.reset();
  return {encodePackageChunk(first), encodePackageChunk(later), encodePackageAck({77, 2, 20})};
}

// One random edit: flip a bit, overwrite, insert or delete a byte, duplicate or cut a span.
std::string mutate(std::string text, std::mt19937& random) {
  using namespace std::string_literals;
  static const std::string interesting = "{}[]\",:0123456789-.eE\\u \x00\x80\xC3\xED\xF4\xFF"s;
  auto pick = [&](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound)(random); };
  const std::size_t edits = 1 + pick(3);
  for (std::size_t edit = 0; edit < edits; ++edit) {
    const std::size_t at = text.empty() ? 0 : pick(text.size() - 1);
    switch (pick(5)) {
      case 0:
        if (!text.empty()) text[at] = static_cast<char>(text[at] ^ (1 << pick(7)));
        break;
      case 1:
        if (!text.empty()) text[at] = interesting[pick(interesting.size() - 1)];
        break;
      case 2:
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), interesting[pick(interesting.size() - 1)]);
        break;
      case 3:
        if (!text.empty()) text.erase(at, 1);
        break;
      case 4:
        text.insert(at, text.substr(at, pick(16)));
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

TEST(PackageTransferMutation, DecodersNeverCrash) {
  std::mt19937 random(20240611);
  std::size_t chunksAccepted = 0;
  std::size_t acksAccepted = 0;
  for (const std::string& seed : seedMessages()) {
    for (int round = 0; round < 4000; ++round) {
      const std::string text = mutate(seed, random);
      try {
        const PackageChunk chunk = decodePackageChunk(text);
        ++chunksAccepted;
        ASSERT_EQ(decodePackageChunk(encodePackageChunk(chunk)), chunk) << text;
      } catch (const std::exception&) {
      }
      try {
        const PackageAck ack = decodePackageAck(text);
        ++acksAccepted;
        ASSERT_EQ(decodePackageAck(encodePackageAck(ack)), ack) << text;
      } catch (const std::exception&) {
      }
    }
  }
  // Some mutations (a changed digit, say) keep a message valid, so both accept paths are exercised.
  EXPECT_GT(chunksAccepted, 0u);
  EXPECT_GT(acksAccepted, 0u);
}

}  // namespace
}  // namespace yorl
