// Reading table files line by line, with a failed read told apart from the end of the file.
#include "core/table_lines.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/data_file_error.h"

namespace yorl {

void readTableLines(const std::filesystem::path& path, const std::function<void(std::string& line)>& record) {
  readNumberedTableLines(path, [&record](std::string& line, std::size_t) { record(line); });
}

void readNumberedTableLines(const std::filesystem::path& path,
                            const std::function<void(std::string& line, std::size_t number)>& record) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    // A file that is not there is said as missing, not as damaged; one that is there but does not open is its fault.
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found) {
      throw MissingDataFile(path, "Cannot open " + path.string());
    }
    throw DataFileError(path, {}, "Cannot open " + path.string());
  }
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    record(line, number);
  }
  // A failed read must not pass for the end of the file: the rows after it would be lost silently.
  if (in.bad()) {
    throw DataFileError(path, {}, "Cannot read " + path.string());
  }
}

std::vector<std::string> cutAtEveryBar(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    if (bar == std::string::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, bar - start));
    start = bar + 1;
  }
}

}  // namespace yorl
