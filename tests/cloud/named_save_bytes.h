// Save bytes of a small running game under a given save name, made once in their own file so the cloud tests that
// only pass the bytes around do not compile the whole game.
#pragma once

#include <string>

namespace yorl::test {

// The bytes of a new game in play saved under `saveName`; different names give different bytes.
std::string namedGameSaveBytes(const std::string& saveName);

}  // namespace yorl::test
