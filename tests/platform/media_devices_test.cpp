// SDL2-backed layers without hardware: the wave output writes exactly what it is given (disk
// driver), and the controller services start, answer "not connected" and shut down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/game_controller.h"
#include "platform/wave_output.h"
#include "support/scoped_env.h"
#include "support/wait_until.h"

namespace yorl::platform {
namespace {

using test::ScopedEnv;

TEST(WaveOutputDevice, DiskDriverPlaysTheSamplesUnchanged) {
  std::random_device device;
  const auto file = std::filesystem::temp_directory_path() / ("orvane-wave-" + std::to_string(device()) + ".raw");
  std::vector<std::int16_t> written;
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
    auto output = openWaveOutput();
    ASSERT_NE(output, nullptr);
    std::vector<std::int16_t> buffer(WaveOutput::kBufferFrames * 2);
    for (int pass = 0; pass < 6; ++pass) {
      for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::int16_t>(pass * 1000 + static_cast<int>(i % 700) + 1);
      ASSERT_TRUE(test::waitUntil([&] { return output->ready(); })) << "the device never took buffer " << pass;
      output->write(buffer);
      written.insert(written.end(), buffer.begin(), buffer.end());
    }
    // Closing the device drops what is still queued, so it stays open until every written sample has reached the
    // file. The file is read on from where the last look ended; the silence between writes does not count. The
    // device writes silence as fast as it can after the last sample, so reading stops at the last written sample.
    std::size_t arrived = 0;
    std::streamoff offset = 0;
    const bool drained = test::waitUntil([&] {
      std::ifstream in(file, std::ios::binary);
      in.seekg(offset);
      for (std::int16_t sample = 0;
           arrived < written.size() && in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
        offset += static_cast<std::streamoff>(sizeof sample);
        if (sample != 0) ++arrived;
      }
      return arrived >= written.size();
    });
    EXPECT_TRUE(drained) << arrived << " of " << written.size() << " samples reached the file";
  }
  // The device plays silence whenever the queue runs dry between two writes; apart from that it
  // must play exactly the samples written, in order.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> played;
  for (std::int16_t sample = 0; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) {
    if (sample != 0) played.push_back(sample);
  }
  std::filesystem::remove(file);
  EXPECT_EQ(played, written);
}

TEST(ControllerDevicesHeadless, StartWithoutControllersAndShutDown) {
  auto devices = systemControllerDevices();
  SlotPadState state;
  EXPECT_EQ(devices->slotState(0, state), ControllerDevices::kNotConnected) << "before the library starts";
  devices->setHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
  ASSERT_TRUE(devices->initGamepads()) << devices->error();
  devices->disableGamepadEvents();
  devices->updateGamepads();
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(devices->slotState(slot, state), ControllerDevices::kNotConnected);
  EXPECT_EQ(devices->setSlotMotors(0, 1, 1), ControllerDevices::kNotConnected);
  EXPECT_EQ(devices->slotState(7, state), ControllerDevices::kNotConnected);
  auto ids = devices->gamepadIds();
  ASSERT_TRUE(ids.has_value());
  EXPECT_EQ(devices->openGamepad(123456), 0u);
  devices->quitGamepads();
}

}  // namespace
}  // namespace yorl::platform
