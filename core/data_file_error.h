// A program data file that does not read as it must, with the place in it where the reader stopped when known.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace yorl {

// A line and column of a text file, counted from 1; 0 where the reader does not know it.
struct TextPlace {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

// The place a JSON reader's text names ("... at line 9709, column 29: ..."); nothing when it names none.
TextPlace jsonErrorPlace(std::string_view readerText);

// what() is the reader's own words for whoever fixes the file.
class DataFileError : public std::runtime_error {
 public:
  DataFileError(std::filesystem::path file, TextPlace place, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)), place_(place) {}
  const std::filesystem::path& file() const { return file_; }
  TextPlace place() const { return place_; }

 private:
  std::filesystem::path file_;
  TextPlace place_;
};

}  // namespace yorl
