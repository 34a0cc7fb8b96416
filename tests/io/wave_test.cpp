// WAVE reading rules and the CW container: accepted variants, refusals and every container error.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "io/audio/wave.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::WaveFormat;
using iotest::waveImage;

TEST(Crc32, MatchesTheIeeeCheckValue) {
  const std::string check = "123456789";
  // The string's size leaves out its terminating zero byte; counting it would change the checksum.
  EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}), 0xCBF43926u);
}

// One row is parsed twice: strictValid is the expected result with parseWave's second argument
// true, looseValid with it false. Only the block alignment row differs between the two, as 16-bit
// mono naturally has 2 bytes per block, not 4.
struct WaveCase {
  const char* name;
  WaveFormat format;
  // Counts single 16-bit values, not frames. Ten values make five stereo frames, while eleven
  // leave half a frame over. The three-channel row uses twelve, four whole frames, so that its
  // channel count is the only thing wrong.
  std::size_t samples;
  bool strictValid;
  bool looseValid;
};

TEST(ParseWave, AcceptsOnlySixteenBitPcmAt22050Hz) {
  const WaveCase cases[] = {
      {"mono", {1, 1, 22050, 16, -1}, 10, true, true},
      {"stereo", {1, 2, 22050, 16, -1}, 10, true, true},
      {"mono with block alignment 4", {1, 1, 22050, 16, 4}, 10, false, true},
      {"8-bit samples", {1, 1, 22050, 8, -1}, 10, false, false},
      {"44100 Hz", {1, 1, 44100, 16, -1}, 10, false, false},
      {"three channels", {1, 3, 22050, 16, -1}, 12, false, false},
      {"float format tag", {3, 1, 22050, 16, -1}, 10, false, false},
      {"stereo data of an odd sample count", {1, 2, 22050, 16, -1}, 11, false, false},
      {"empty data", {1, 1, 22050, 16, -1}, 0, false, false},
  };
  for (const WaveCase& c : cases) {
    const auto image = waveImage(std::vector<std::int16_t>(c.samples, 100), c.format);
    EXPECT_EQ(parseWave(image, true).valid, c.strictValid) << c.name;
    EXPECT_EQ(parseWave(image, false).valid, c.looseValid) << c.name;
  }
}

// The LIST chunk has three bytes of content and one pad byte. A reader that skipped only the
// stated size would look for the next chunk one byte early and miss the format.
TEST(ParseWave, FindsTheDataAfterOtherChunksAndPadBytes) {
  std::vector<std::uint8_t> chunks;
  iotest::putChunk(chunks, "LIST", {1, 2, 3});  // odd size: a pad byte follows
  iotest::putChunk(chunks, "fmt ", iotest::fmtBody(WaveFormat{1, 2}));
  iotest::putChunk(chunks, "data", iotest::sampleBytes({1, 2, 3, 4}));
  // The RIFF size field is left at zero and the image must still be accepted, so the parser may
  // not depend on that field.
  std::vector<std::uint8_t> image{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  image.insert(image.end(), chunks.begin(), chunks.end());
  const WaveData wave = parseWave(image, true);
  // Stops here on failure, because the lines below read through wave.data.
  ASSERT_TRUE(wave.valid);
  EXPECT_EQ(wave.channels, 2);
  // Four samples of two bytes each. Samples are little-endian, so the fourth starts at offset 6
  // with its low byte, 4.
  EXPECT_EQ(wave.size, 8u);
  EXPECT_EQ(wave.data[0], 1);
  EXPECT_EQ(wave.data[6], 4);
}

TEST(ParseWave, RefusesDamagedImages) {
  auto good = waveImage({1, 2, 3, 4});
  auto oversizedChunk = good;
  oversizedChunk[16] = 0xFF;  // the "fmt " chunk claims more bytes than the image holds
  auto shortFormat = good;
  // Offset 16 is the low byte of the format chunk's size: 12 bytes of RIFF header, then the 4-byte
  // chunk name. A size of 14 is below the 16 bytes a PCM format needs.
  shortFormat[16] = 14;
  auto notRiff = good;
  notRiff[0] = 'X';
  auto notWave = good;
  notWave[8] = 'X';
  // Nineteen bytes end inside the format chunk's size field, which covers offsets 16 to 19, so not
  // even that size can be read.
  std::vector<std::uint8_t> tiny(good.begin(), good.begin() + 19);
  for (const auto* image : {&oversizedChunk, &shortFormat, &notRiff, &notWave, &tiny}) {
    EXPECT_FALSE(parseWave(*image, false).valid);
  }
  // The unedited image passes even the strict rules, which shows that the refusals above come from
  // the single edits.
  EXPECT_TRUE(parseWave(good, true).valid);
}

TEST(CwContainer, RoundTripsAWaveImage) {
  const auto wave = waveImage({10, -10, 20, -20});
  auto bytes = CwContainer::encode(wave);
  // The container adds a 16-byte header in front of the payload. The damage test below edits its
  // fields: signature at 0, version at 4, payload length at 8 and checksum at 12.
  ASSERT_EQ(bytes.size(), wave.size() + 16);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "YCWM");
  EXPECT_NE(std::vector<std::uint8_t>(bytes.begin() + 16, bytes.end()), wave) << "the payload is scrambled";
  // Decoding works in place: the same vector loses its header and becomes the plain wave image.
  CwContainer::decode(bytes, 1 << 20);
  EXPECT_EQ(bytes, wave);
}

TEST(CwContainer, RefusesEveryKindOfDamageWithItsMessage) {
  const auto wave = waveImage(std::vector<std::int16_t>(20, 7));
  const auto good = CwContainer::encode(wave);
  // Works on a fresh copy each time, so every case built with it carries one damaged byte and the
  // others stay untouched.
  auto withByte = [&](std::size_t offset, std::uint8_t value) {
    auto bytes = good;
    bytes[offset] = value;
    return bytes;
  };
  auto longer = good;
  longer.push_back(0);
  auto shortPayload = good;
  shortPayload[8] = 40;                                                    // payload length below 44
  auto notWave = CwContainer::encode(std::vector<std::uint8_t>(60, 'x'));  // checksum matches, payload is not WAVE
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // The largest payload decode may accept. The over-the-limit row sets it one byte below the
    // real payload size, while the other rows leave ample room.
    std::size_t limit;
    const char* message;
  } cases[] = {
      {"15 bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 15), 1 << 20, "Truncated CW header"},
      {"wrong magic", withByte(0, 'X'), 1 << 20, "Invalid CW signature"},
      {"version 2", withByte(4, 2), 1 << 20, "Unsupported CW version"},
      {"payload under 44 bytes", shortPayload, 1 << 20, "Invalid CW length"},
      {"payload over the limit", good, wave.size() - 1, "Invalid CW length"},
      {"one byte longer than the header says", longer, 1 << 20, "Invalid CW length"},
      {"wrong checksum", withByte(12, good[12] ^ 1), 1 << 20, "CW checksum mismatch"},
      {"damaged payload", withByte(40, good[40] ^ 0x10), 1 << 20, "CW checksum mismatch"},
      {"payload is not WAVE", notWave, 1 << 20, "Invalid CW audio payload"},
  };
  // The reference is not const because decode rewrites the bytes it is given.
  for (auto& c : cases) {
    try {
      CwContainer::decode(c.bytes, c.limit);
      // Reached only when decode did not throw. An exception of another type passes the handler
      // and fails the test as well.
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
}

}  // namespace
}  // namespace yorl
