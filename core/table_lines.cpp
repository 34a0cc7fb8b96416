// Reading table files line by line through the bounded reader, with a failed read told apart from the end of the file.
#include "core/table_lines.h"

#include <string_view>

#include "core/data_file_error.h"
#include "platform/bounded_file.h"

namespace yorl {

void readTableLines(const std::filesystem::path& path, const std::function<void(std::string& line)>& record) {
  readNumberedTableLines(path, [&record](std::string& line, std::size_t) { record(line); });
}

void readNumberedTableLines(const std::filesystem::path& path,
                            const std::function<void(std::string& line, std::size_t number)>& record) {
  std::string line;
  std::size_t number = 0;
  const auto take = [&] {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') record(line, number);
    line.clear();
  };
  // The file comes in pieces through the one bounded reader, so that a table is never held whole and what lies at
  // its name (a FIFO, a device, a file past the bound) is refused before a byte is taken.
  const platform::FileFault fault =
      platform::readFilePieces(path, platform::FileKind::dataTable, [&](std::string_view piece) {
        for (std::size_t at = 0; at < piece.size();) {
          const std::size_t end = piece.find('\n', at);
          if (end == std::string_view::npos) {
            line.append(piece.substr(at));
            break;
          }
          line.append(piece.substr(at, end - at));
          take();
          at = end + 1;
        }
        return true;
      });
  // A read that broke off must not pass for the end of the file: the rows after it would be lost silently.
  refuseDataFile(path, fault, platform::fileBound(platform::FileKind::dataTable));
  // The last line may lack its line end.
  if (!line.empty()) take();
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
