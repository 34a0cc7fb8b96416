// A program data file that does not read as it must, with the place in it where the reader stopped when known.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/bounded_file.h"

namespace yorl {

// A line and column of a text file, counted from 1; 0 where the reader does not know it.
struct TextPlace {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
};

// The place a JSON reader's text names ("... at line 9709, column 29: ..."); nothing when it names none.
TextPlace jsonErrorPlace(std::string_view readerText);

// Lets a handler find the data file an error arose in, whatever the error's standard type: the file, the place in it
// as far as the reader knows it, and whether the file (or folder) is not there at all.
class DataFileInfo {
 public:
  DataFileInfo(std::filesystem::path file, TextPlace place, bool missing)
      : file_(std::move(file)), place_(place), missing_(missing) {}
  virtual ~DataFileInfo();
  const std::filesystem::path& file() const { return file_; }
  TextPlace place() const { return place_; }
  bool missing() const { return missing_; }

 private:
  std::filesystem::path file_;
  TextPlace place_;
  bool missing_ = false;
};

// what() is the reader's own words for whoever fixes the file.
class DataFileError : public std::runtime_error, public DataFileInfo {
 public:
  DataFileError(std::filesystem::path file, TextPlace place, const std::string& message)
      : std::runtime_error(message), DataFileInfo(std::move(file), place, false) {}

 protected:
  struct Missing {};
  DataFileError(Missing, std::filesystem::path file, const std::string& message)
      : std::runtime_error(message), DataFileInfo(std::move(file), {}, true) {}
};

// A data file or folder that is not there; what() is the reader's words.
class MissingDataFile : public DataFileError {
 public:
  MissingDataFile(std::filesystem::path file, const std::string& message, bool folder = false)
      : DataFileError(Missing{}, std::move(file), message), folder_(folder) {}
  // Whether the folder is missing, not a file.
  bool folder() const { return folder_; }

 private:
  bool folder_ = false;
};

// A data file the one bounded reader refused: not a regular file, larger than its kind's bound, unreadable, changed
// while it was read, or not read to its end because the game is closing. what() is "Cannot read <file>: <the
// fault in the log's words>".
class RefusedDataFile : public DataFileError {
 public:
  RefusedDataFile(std::filesystem::path file, platform::FileFault fault, std::uintmax_t bound);
  platform::FileFault fault() const { return fault_; }
  // The bound the read held the file to.
  std::uintmax_t bound() const { return bound_; }

 private:
  platform::FileFault fault_;
  std::uintmax_t bound_;
};

// The whole data file of that kind, read through the one bounded reader; a file that is not there throws the
// MissingDataFile "Cannot open <file>" (or `missingWords` where given), any other fault the RefusedDataFile.
std::string readDataFile(const std::filesystem::path& file, platform::FileKind kind,
                         const std::string& missingWords = {});
// Throws what readDataFile throws for a read that ended with `fault` (none is not a fault and throws nothing).
void refuseDataFile(const std::filesystem::path& file, platform::FileFault fault, std::uintmax_t bound,
                    const std::string& missingWords = {});

// Another reader's error E met in a data file: its type and what() stay E's, so that its callers still tell it
// apart; the file is known beside it.
template <class E>
requires std::derived_from<E, std::exception>
class InDataFile : public E, public DataFileInfo {
 public:
  InDataFile(const E& error, std::filesystem::path file, TextPlace place = {})
      : E(error), DataFileInfo(std::move(file), place, false) {}
};

}  // namespace yorl
