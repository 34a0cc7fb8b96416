// eSpeak NG location: the bundled copy wins, otherwise the system's program.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/espeak_location.h"

namespace yorl::platform {
namespace {

// Asks for the program three times while the bundled path goes from absent to a folder to a file,
// and expects the system's path until the file is there.
TEST(EspeakLocation, PrefersTheBundledCopy) {
  std::random_device device;
  const auto folder = std::filesystem::temp_directory_path() / ("orvane-espeak-" + std::to_string(device()));
  std::filesystem::create_directories(folder / "speech" / "espeak-ng");
  EXPECT_EQ(espeakExecutable(folder), "/usr/bin/espeak-ng");
  std::filesystem::create_directory(folder / "speech" / "espeak-ng" / "espeak-ng");
  EXPECT_EQ(espeakExecutable(folder), "/usr/bin/espeak-ng") << "a folder of that name is not the program";
  std::filesystem::remove(folder / "speech" / "espeak-ng" / "espeak-ng");
  // The folder had to go first, since a file cannot be created over it. This file has no execute
  // permission, yet the lookup accepts it.
  std::ofstream(folder / "speech" / "espeak-ng" / "espeak-ng") << "#!/bin/sh\n";
  EXPECT_EQ(espeakExecutable(folder), folder / "speech" / "espeak-ng" / "espeak-ng");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace yorl::platform
