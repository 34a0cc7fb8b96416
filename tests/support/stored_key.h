// Fixtures for files sealed as players' disks hold them: the bytes written as hexadecimal digits, and the key they
// were sealed under.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace yorl::test {

// Bytes written as hexadecimal digits.
inline std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// The key 00 01 … 1f in a file only its owner may read (its folder made when missing).
inline void writeCountingKey(const std::filesystem::path& file) {
  std::string key;
  for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i));
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << key;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace yorl::test
