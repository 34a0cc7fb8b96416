// The battle state text: the whole state of a Link Battle as one canonical text, and the digest both games report
// after every turn, so the server can tell when the two games no longer agree.
#pragma once

#include <string>
#include <string_view>

namespace yorl {

class OnlineBattle;

// Heads the battle state text and travels with the team text; both games must have the same. Change it whenever
// the battle rules change: a 9-character prefix (generation, mechanics and rules versions) and 32 hex digits.
inline constexpr std::string_view kOnlineRulesTag = "g4-m1-r1-6d0c2a9e41f35b78c0e4a1d29f7b3c56";

// Reads the battle only; two calls without a turn between them give the same text.
std::string writeBattleStateText(const OnlineBattle& battle);
// The SHA-256 of the battle state text, 64 lower-case hexadecimal digits.
std::string battleStateDigest(const OnlineBattle& battle);

}  // namespace yorl
