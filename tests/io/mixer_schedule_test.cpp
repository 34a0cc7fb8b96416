// Mixer scheduling: serialized and immediate cues, replacement rules, limits, jingles and refusals.
#include <gtest/gtest.h>

#include <stdexcept>

#include "io/audio/audio_event.h"
#include "io/audio/audio_mixer.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::constantWave;

// Exercises how the mixer turns requested cues into voices, each with a start frame and a length.
// Tests ask for cues by kind through schedule() or by pack key through playNamed(), then read back
// voices(), nextFree() and jinglePlaying(). Time is counted in frames and moves on only while
// mix() runs, so cues requested without mixing in between share one current frame. Serialized cues
// queue behind nextFree(), which is why the order of the calls decides the expected starts.
constexpr std::uint32_t kAttack = 11;

class MixerScheduleTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test begins with a mixer at frame 0
  // and no pack loaded. Until pack() is called, the cues are synthesized.
  iotest::TempFolder folder;
  AudioMixer mixer;

  // Writes one constant sample file per key and loads the pack.
  void pack(const std::vector<std::pair<std::string, std::size_t>>& sounds) {
    // File names come from a counter, so keys with dots or repeated keys never decide a file name.
    // The frame count given for a key becomes the voice length, which lets a test tell which sound
    // is playing.
    std::string index;
    int n = 0;
    for (const auto& [key, frames] : sounds) {
      const std::string file = "s" + std::to_string(n++) + ".wav";
      folder.write(file, constantWave(frames, 8192));
      index += key + "|" + file + "\n";
    }
    folder.write("pack.txt", index);
    mixer.loadSoundPack(folder.path());
  }

  std::vector<std::uint64_t> starts() const {
    std::vector<std::uint64_t> result;
    for (const SoundVoice& voice : mixer.voices()) result.push_back(voice.start);
    return result;
  }

  // Moves the mixer's clock on by `frames` and drops the mixed output, as these tests look at
  // voices and not at samples.
  void mix(std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) mixer.mixFrame(false, true, true, false, MixLevels{});
  }
};

TEST_F(MixerScheduleTest, SynthesizedCuesFollowEachOtherWithAShortPause) {
  for (int i = 0; i < 3; ++i) mixer.schedule(kAttack, "", 1.0);
  // One synthesized attack lasts 9922 frames and is followed by 441 frames of pause, so the starts
  // are 0, 10363 and 20726.
  EXPECT_EQ(starts(), (std::vector<std::uint64_t>{0, 9922 + 441, 2 * (9922 + 441)}));
  EXPECT_EQ(mixer.voices()[0].length, 9922);
}

TEST_F(MixerScheduleTest, NamedSoundsSetTheirOwnGaps) {
  pack({{"ball.shake", 8000}, {"cry.alpha", 30000}, {"long.sound", 20000}});
  mixer.playNamed("ball.shake", 1.0);
  mixer.schedule(kAttack, "", 1.0);
  EXPECT_EQ(starts().back(), 8000u + 11025u) << "a shake pauses a quarter second";

  // A second mixer starts again at frame 0 with an empty queue, so the first one's cues don't
  // shift these starts. It reads the same folder.
  AudioMixer second;
  second.loadSoundPack(folder.path());
  second.playNamed("cry.alpha", 1.0);
  second.playNamed("long.sound", 1.0);
  second.schedule(kAttack, "", 1.0);
  ASSERT_EQ(second.voices().size(), 3u);
  EXPECT_EQ(second.voices()[1].start, 30000u + 441u) << "a cry is waited for in full";
  // long.sound has 20000 frames, but its successor waits for only 11025 of them, so the two
  // overlap. The start is 30441 + 11025 + 441 = 41907.
  EXPECT_EQ(second.voices()[2].start, 30441u + 11025u + 441u) << "other sounds wait at most half a second";
}

TEST_F(MixerScheduleTest, FootstepsAlternateSidesAndNeverWait) {
  mixer.schedule(kAttack, "", 1.0);
  mixer.schedule(kAttack, "", 1.0);
  for (int i = 0; i < 3; ++i) mixer.schedule(static_cast<std::uint32_t>(AudioEvent::FootstepGrass), "", 1.0);
  const auto& voices = mixer.voices();
  ASSERT_EQ(voices.size(), 5u);
  EXPECT_EQ(voices[2].start, 0u);
  EXPECT_DOUBLE_EQ(voices[2].pan, -0.24);
  EXPECT_DOUBLE_EQ(voices[3].pan, 0.24);
  EXPECT_DOUBLE_EQ(voices[4].pan, -0.24);
  // The two attacks alone account for 2 * 10363 = 20726. If a footstep moved this value, walking
  // would delay every later serialized cue.
  EXPECT_EQ(mixer.nextFree(), 2u * (9922 + 441)) << "footsteps leave the serialization alone";
}

TEST_F(MixerScheduleTest, NewerMenuMoveReplacesTheOlderOne) {
  mixer.schedule(5, "", 1.0);
  // The first voice must still be playing for this to test replacement. Kind 5 lasts more than 991
  // frames, so after 10 frames it can't have ended by itself.
  mix(10);
  mixer.schedule(5, "", 1.0);
  ASSERT_EQ(mixer.voices().size(), 1u);
  EXPECT_EQ(mixer.voices()[0].start, 10u);
}

TEST_F(MixerScheduleTest, PoisonStepStartsAfterAThirdOfASecond) {
  // The delay applies even with nothing queued before the cue.
  mixer.schedule(46, "", 1.0);
  EXPECT_EQ(starts(), (std::vector<std::uint64_t>{6615}));
}

TEST_F(MixerScheduleTest, KeepsAtMost21VoicesAndFourSecondsOfLookAhead) {
  for (int i = 0; i < 25; ++i) mixer.schedule(0, "", 1.0);
  // Only the number of voices is fixed here, not which of the 25 cues are kept.
  EXPECT_EQ(mixer.voices().size(), AudioMixer::kMaxVoices);

  AudioMixer queued;
  for (int i = 0; i < 12; ++i) queued.schedule(kAttack, "", 1.0);
  // The ninth cue starts at 8 * 10363 = 82904, within the limit of 88200. The tenth would start at
  // 93267, so it and the two after it add no voice.
  ASSERT_EQ(queued.voices().size(), 9u) << "the tenth cue would start more than 88200 frames ahead";
  EXPECT_EQ(queued.voices().back().start, 8u * 10363u);
}

// A line's departure and ride, by train or by ship, start at once and replace the one playing.
TEST_F(MixerScheduleTest, TrainAndShipSoundsReplaceEachOtherAtOnce) {
  pack({{"train.depart", 30000}, {"train.arrive", 100}, {"ship.depart", 20000}, {"ship.ride", 300}});
  mixer.schedule(kAttack, "", 1.0);
  mixer.playNamed("train.depart", 1.0);
  mixer.playNamed("train.arrive", 1.0);
  // The attack stays and only the earlier train sound is dropped. The lengths differ on purpose:
  // 100 means that the arrival replaced the 30000-frame departure.
  ASSERT_EQ(mixer.voices().size(), 2u);
  EXPECT_TRUE(mixer.voices()[1].train);
  EXPECT_EQ(mixer.voices()[1].start, 0u);
  EXPECT_EQ(mixer.voices()[1].length, 100);
  mixer.playNamed("ship.depart", 1.0);
  mixer.playNamed("ship.ride", 1.0);
  ASSERT_EQ(mixer.voices().size(), 2u);
  // Ship sounds carry the `train` flag too, and this shared flag goes with their replacing a train
  // sound as well as each other.
  EXPECT_TRUE(mixer.voices()[1].train);
  EXPECT_EQ(mixer.voices()[1].start, 0u);
  EXPECT_EQ(mixer.voices()[1].length, 300);
}

TEST_F(MixerScheduleTest, JinglesReplaceTheirCuesOnlyWhenThePackHasThem) {
  // The pack holds an event sample for one cue and a jingle for another, so the three cues below
  // each take a different path: event sample, jingle, synthesis.
  pack({{"event.GymVictory", 700}, {"music.badge", 5000}});
  mixer.playNamed("music.victory", 1.0);
  EXPECT_FALSE(mixer.jinglePlaying());
  EXPECT_TRUE(mixer.voices().empty()) << "a named sound never falls back to synthesis";

  mixer.schedule(23, "", 1.0);
  ASSERT_EQ(mixer.voices().size(), 1u);
  EXPECT_EQ(mixer.voices()[0].length, 700) << "GymVictory plays its event sample";
  mixer.schedule(24, "", 1.0);
  EXPECT_TRUE(mixer.jinglePlaying()) << "BadgeReceived becomes the badge jingle";
  // A jingle is not counted among the voices, so the GymVictory sample is still the only one.
  EXPECT_EQ(mixer.voices().size(), 1u);
  mixer.schedule(17, "", 1.0);
  EXPECT_EQ(mixer.voices().back().length, 24255) << "ZevuduzCaught without its jingle is synthesized";
}

TEST_F(MixerScheduleTest, NamedCueFallsBackToItsEventSample) {
  pack({{"event.Damage", 300}});
  mixer.schedule(12, "unknown.name", 1.0);
  ASSERT_EQ(mixer.voices().size(), 1u);
  // A length of 300 can only come from event.Damage, as the given name is not in the pack.
  EXPECT_EQ(mixer.voices()[0].length, 300);
}

TEST_F(MixerScheduleTest, UnknownKindIsRefusedUnlessItsNameIsInThePack) {
  pack({{"cry.alpha", 100}});
  // 46 is scheduled elsewhere in these tests, so 47 checks the edge just past an accepted kind,
  // and 0xFFFFFFFF the largest value the type can hold.
  for (std::uint32_t kind : {47u, 1000u, 0xFFFFFFFFu}) {
    // EXPECT_THROW checks the type alone. Catching by hand also lets the exact text be compared.
    try {
      mixer.schedule(kind, "", 1.0);
      ADD_FAILURE() << kind << " was accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "array::at");
    }
    EXPECT_THROW(mixer.schedule(kind, "missing.name", 1.0), std::out_of_range);
  }
  EXPECT_TRUE(mixer.voices().empty());
  // The name is looked up before the kind matters, so the same kind 47 plays once its name is
  // found.
  mixer.schedule(47, "cry.alpha", 1.0);
  EXPECT_EQ(mixer.voices().size(), 1u);
}

TEST_F(MixerScheduleTest, SilencingDropsVoicesJingleAndSerialization) {
  pack({{"music.victory", 5000}});
  mixer.schedule(kAttack, "", 1.0);
  mixer.schedule(kAttack, "", 1.0);
  mixer.schedule(23, "", 1.0);
  mix(50);
  mixer.silenceEffects();
  EXPECT_TRUE(mixer.voices().empty());
  EXPECT_FALSE(mixer.jinglePlaying());
  // The two attacks had moved nextFree() to 20726. Silencing brings it back to the current frame,
  // 50, and not to 0, because the clock itself keeps its count.
  EXPECT_EQ(mixer.nextFree(), 50u);
  mixer.schedule(kAttack, "", 1.0);
  EXPECT_EQ(mixer.voices()[0].start, 50u);
}

TEST_F(MixerScheduleTest, VoicesEndAtTheirLength) {
  mixer.schedule(5, "", 1.0);
  // The voice is still there after 991 frames and gone after 993, which leaves the exact frame of
  // its removal open by one.
  mix(991);
  EXPECT_EQ(mixer.voices().size(), 1u);
  mix(2);
  EXPECT_TRUE(mixer.voices().empty());
}

}  // namespace
}  // namespace yorl
