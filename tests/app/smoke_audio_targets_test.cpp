// The opening check of the battle group: the audio levels count as reached only when every one of the five controls
// stands at its target and the mix keeps no members beyond the four levels.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/smoke/debug_path.h"
#include "game/base/state.h"

namespace yorl::smoke {
namespace {

TEST(SmokeAudioTargetsTest, EveryControlMustStandAtItsTarget) {
  struct Case {
    const char* name;
    int volume;
    AudioMix mix;
    bool extraMember;
    bool reached;
  };
  const std::vector<Case> cases = {
      {"all five at their targets", 70, {90, 90, 90, 62}, false, true},
      {"a new game's levels", 80, {100, 100, 100, 72}, false, false},
      {"master volume left alone", 80, {90, 90, 90, 62}, false, false},
      {"music left alone", 70, {100, 90, 90, 62}, false, false},
      {"effects left alone", 70, {90, 100, 90, 62}, false, false},
      {"ambience left alone", 70, {90, 90, 100, 62}, false, false},
      {"ducking left alone", 70, {90, 90, 90, 72}, false, false},
      {"lowered twice", 60, {80, 80, 80, 52}, false, false},
      {"targets with a preserved mix member", 70, {90, 90, 90, 62}, true, false},
  };
  for (const Case& c : cases) {
    State state;
    state.volume = c.volume;
    state.mix = c.mix;
    if (c.extraMember) {
      state.mixRetained =
          checkExtensionFields(nlohmann::json{{"balance", 5}}, {"music", "effects", "ambience", "ducking"});
    }
    EXPECT_EQ(audioControlsAtTargets(state), c.reached) << c.name;
  }
}

}  // namespace
}  // namespace yorl::smoke
