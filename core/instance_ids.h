// Zevuduz instance identifiers: "p1:" and the SHA-256 of a tagged input.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/sha256.h"

namespace yorl {

using InstanceEntropy = std::array<std::uint8_t, 32>;

// The tag's bytes and one 0x00 byte: the start of every tagged input.
std::string taggedHashInput(std::string_view tag);

// Exactly "p1:" followed by 64 lowercase hexadecimal digits.
bool isZevuduzInstanceId(std::string_view text);

// The identifier of a new Zevuduz from 32 random bytes.
std::string newZevuduzInstanceId(const InstanceEntropy& randomBytes);

// The identifier of a Zevuduz of a converted older save: the digest of the older save file,
// its container (0 party, 1 storage box, 2 day care, 3 nursery) and position in it.
std::string legacyZevuduzInstanceId(const Sha256Digest& saveDigest, std::uint8_t container, std::uint64_t position);

// The identifier of a Zevuduz received through an older trade: the 32 lowercase hexadecimal
// characters of the room, the trade revision and the digest of the received trade text.
std::string legacyTradeInstanceId(std::string_view room, std::int32_t revision, const Sha256Digest& tradeTextDigest);

// A new identifier that the in-use test does not refuse, from at most 4 random draws.
std::string allocateZevuduzInstanceId(const std::function<InstanceEntropy()>& randomSource,
                                      const std::function<bool(std::string_view)>& inUse);

}  // namespace yorl
