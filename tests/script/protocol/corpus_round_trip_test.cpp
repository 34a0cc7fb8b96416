// The corpus of valid messages (the fuzz seeds): each reads, writes back and reads again to the same record, and
// writing is stable byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "script/protocol/chat_and_views.h"
#include "script/protocol/environment_messages.h"
#include "script/protocol/script_event.h"
#include "script/protocol/script_input.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

// Runs the seed files of the corpus through their decoders and encoders. roundTrip joins such a
// pair into one function that takes a text, and the test maps each seed directory name to one of
// these functions. Codecs that need a registry, contract or keys get them through lambdas that
// refer to locals of the test, so the functions must not outlive it.
template <class Decode, class Encode>
std::function<void(const std::string&)> roundTrip(Decode decode, Encode encode) {
  // Both callables are copied into the result, since the parameters are gone by the time it is
  // called.
  return [decode, encode](const std::string& text) {
    const auto record = decode(text);
    const std::string written = encode(record);
    // The first check finds members lost in writing, the second a text that changes when written
    // again, the third a seed that decodes but has other spacing or key order.
    EXPECT_TRUE(decode(written) == record);
    EXPECT_EQ(encode(decode(written)), written);
    EXPECT_EQ(written, text) << "the corpus is written in the protocol's own text form";
  };
}

TEST(ScriptProtocolCorpus, EveryValidMessageRoundTrips) {
  // Declared first because registry and contract refer into it and the lambdas below hold those
  // references.
  const test::ProtocolRegistry fixture;
  const auto& registry = fixture.packages();
  const auto& contract = fixture.contract;
  const auto& keys = test::kAnyKey;
  const scriptPackages::PackageIdentitySet none;
  // The keys are directory names under the seeds path. Other directories there are not visited, so
  // a new message kind needs its own entry.
  const std::map<std::string, std::function<void(const std::string&)>> checks = {
      {"script_input", roundTrip([](const std::string& t) { return decodeScriptInput(t); },
                                 [](const ScriptInputMessage& m) { return encodeScriptInput(m); })},
      {"script_event", roundTrip([&](const std::string& t) { return decodeScriptEvent(t, keys); },
                                 [&](const ScriptEventMessage& m) { return encodeScriptEvent(m, keys); })},
      {"environment_snapshot",
       roundTrip([&](const std::string& t) { return decodeEnvironmentSnapshot(registry, t, none); },
                 [&](const EnvironmentSnapshot& m) { return encodeEnvironmentSnapshot(registry, m, none); })},
      {"environment_player", roundTrip([](const std::string& t) { return decodeEnvironmentPlayer(t); },
                                       [](const EnvironmentPlayer& m) { return encodeEnvironmentPlayer(m); })},
      {"environment_movement",
       roundTrip([&](const std::string& t) { return decodeEnvironmentMovement(registry, contract, t); },
                 [&](const EnvironmentMovement& m) { return encodeEnvironmentMovement(registry, contract, m); })},
      {"environment_encounter",
       roundTrip([&](const std::string& t) { return decodeEnvironmentEncounter(registry, t); },
                 [&](const EnvironmentEncounter& m) { return encodeEnvironmentEncounter(registry, m); })},
      {"npc_chat", roundTrip([&](const std::string& t) { return decodeNpcChat(registry, t); },
                             [&](const NpcChat& m) { return encodeNpcChat(registry, m); })},
      {"personal_view_request", roundTrip([](const std::string& t) { return decodePersonalViewRequest(t); },
                                          [](const PersonalViewRequest& m) { return encodePersonalViewRequest(m); })},
      {"personal_view_result",
       roundTrip([&](const std::string& t) { return decodePersonalViewResult(t, keys); },
                 [&](const PersonalViewResult& m) { return encodePersonalViewResult(m, keys); })},
  };
  const std::filesystem::path seeds = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests/script/fuzz/seeds";
  for (const auto& [name, check] : checks) {
    // Stops the test here, because directory_iterator throws for a missing directory.
    ASSERT_TRUE(std::filesystem::is_directory(seeds / name)) << name;
    for (const auto& entry : std::filesystem::directory_iterator(seeds / name)) {
      // Binary mode keeps line ends as they are on disk, which the byte comparison in roundTrip
      // needs.
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // roundTrip does not know the file, so the trace adds its path to any failure during this
      // pass of the loop.
      SCOPED_TRACE(entry.path().string());
      check(text.str());
    }
  }
}

}  // namespace
}  // namespace yorl::scriptProtocol
