// Hostile modules whose instructions each do much work (long strings, colliding keys, rehashing, the collector,
// the compiler), shared by the sandbox's time-bound tests and the script benchmark that shows their CPU time.
#pragma once

#include <string>
#include <vector>

namespace yorl::test {

inline constexpr const char* kInstructionLimit = "Script instruction limit exceeded";

// Lua that leaves a string of 2^doublings copies of `seed` in `s`.
inline std::string doubled(const char* seed, int doublings) {
  return "local s = '" + std::string(seed) + "' for i = 1, " + std::to_string(doublings) + " do s = s .. s end\n";
}

// Keys that are multiples of (nodes - 1) all fall into one chain of a hash part of `nodes` nodes; the
// loop then looks up a missing key of that chain forever.
inline std::string collidingKeys(int nodes) {
  const std::string step = std::to_string(nodes - 1);
  return "local t = {} for i = 1, " + std::to_string(nodes) + " do t[i * " + step +
         "] = true end\n"
         "local k = " +
         std::to_string(nodes + 1) + " * " + step + " local n = 0 while true do if t[k] then n = n + 1 end end";
}

// A table whose array part is full, then keys that come and go so that nearly every insertion rehashes
// it (a rehash counts the whole array part).
inline std::string rehashingTable(int elements) {
  std::string list;
  for (int i = 0; i < elements; ++i) list += "1,";
  return "local t = {" + list +
         "} local i = 0 t[-1] = 1\n"
         "while true do i = i + 1 t[-i - 1] = 1 t[-i] = nil end";
}

// A module whose top level is one expression of `terms` `or` terms; compiling it takes time that grows
// with the square of its length.
inline std::string orChainModule(int terms) {
  std::string source = "local a = false local x = a";
  for (int i = 0; i < terms; ++i) source += " or a";
  return source + "\nreturn {handle = function() return {} end, describe = function() return {key = 'k'} end}";
}

struct CpuBoundCase {
  std::string label;
  std::string body;        // handle body; empty when `module` is the whole source
  std::string module;      // whole source, registered as it is
  const char* error;       // the refusal that ends the call
  bool mayFinish = false;  // the call may also end normally (work whose length depends on the machine)
};

inline std::vector<CpuBoundCase> hostileCases() {
  std::vector<CpuBoundCase> cases = {
      {"concatenation past the string limit", doubled("x", 17) + "while true do local t = s .. s end", "",
       "not enough memory"},
      {"concatenation below the string limit", doubled("x", 16) + "while true do local t = s .. 'y' end", "",
       kInstructionLimit},
      {"comparison",
       doubled("x", 16) + "local a, b = s .. 'a', s .. 'b' local n = 0\n"
                          "while true do if a < b then n = n + 1 end end",
       "", kInstructionLimit},
      {"equality",
       doubled("x", 16) + "local a, b = s .. 'a', s .. 'a' local n = 0\n"
                          "while true do if a == b then n = n + 1 end end",
       "", kInstructionLimit},
      {"equality just below the charged length",
       doubled("x", 11) + "s = s .. string.sub(s, 1, 2000) local a, b = s .. 'a', s .. 'a' local n = 0\n"
                          "while true do if a == b then n = n + 1 end end",
       "", kInstructionLimit},
      {"tonumber at its length limit",
       doubled(" ", 11) + "s = string.sub(s, 2) .. '1'\n"
                          "while true do tonumber(s) tonumber(s) end",
       "", kInstructionLimit},
      {"substring of the largest input", doubled("x", 16) + "while true do local t = string.sub(s, 1, -1) end", "",
       kInstructionLimit},
      {"long keys",
       doubled("k", 16) + "local t = {} local i = 0\n"
                          "while true do i = i + 1 t[s .. i] = i t[s .. i] = nil end",
       "", kInstructionLimit},
      {"doubling up to the string limit", "local s = 'x' while true do s = s .. s end", "", "not enough memory"},
  };
  // Strings of NUL bytes compare one byte at a time through the C library.
  for (const int doublings : {11, 12, 13, 16, 17}) {
    cases.push_back({"comparison of 2^" + std::to_string(doublings) + " NUL bytes",
                     doubled("\\0", doublings) + "local a, b = s .. 'a', s .. 'b' local n = 0\n"
                                                 "while true do if a < b then n = n + 1 end end",
                     "", kInstructionLimit});
  }
  for (const int nodes : {128, 1024, 8192}) {
    cases.push_back({"integer keys in one chain of " + std::to_string(nodes) + " nodes", collidingKeys(nodes), "",
                     kInstructionLimit});
  }
  for (const int elements : {256, 8192, 32000}) {
    cases.push_back({"rehash of a full array part of " + std::to_string(elements), rehashingTable(elements), "",
                     kInstructionLimit});
  }
  // Many small objects, then a stream of new short strings: the collector walks them again and again.
  cases.push_back({"collection of many small objects",
                   "local keep = {} for i = 1, 20000 do keep[i] = {i} end local j = 0\n"
                   "while true do j = j + 1 local x = 'z' .. j end",
                   "", kInstructionLimit});
  cases.push_back({"memory filled with blocks just below the charged size",
                   "local base = '" + std::string(4000, 'x') +
                       "' local keep = {} for i = 1, 3900 do keep[i] = base .. i end\n"
                       "local small = {} for i = 1, 12000 do small[i] = 'k' .. i end local j = 0\n"
                       "while true do j = j + 1 local x = 'z' .. j end",
                   "", kInstructionLimit});
  cases.push_back({"compile of a long or chain", "", orChainModule(13000), kInstructionLimit, true});
  return cases;
}

}  // namespace yorl::test
