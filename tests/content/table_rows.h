// Table lines for the loader tests that leave a row's last columns empty, written out as the table file holds them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "content/table_fields.h"

namespace yorl::testing {

// The lines with empty fields added at the end of each row that is shorter than its table allows, up to the
// nearest count the table declares; other rows, empty lines and comments stay as they are.
inline std::string fullRows(std::string_view file, std::string_view lines) {
  const TableFields* fields = declaredTableFields(file);
  if (fields == nullptr) throw std::logic_error("no declared table " + std::string(file));
  std::string out;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    std::string line(lines.substr(0, end));
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    if (!line.empty() && line.front() != '#') {
      std::size_t count = 1;
      for (const char c : line) count += c == '|' ? 1 : 0;
      std::size_t target = count;
      for (const std::uint8_t allowed : fields->counts) {
        if (allowed > count && (target == count || allowed < target)) target = allowed;
      }
      if (!fields->allows(count)) line.append(target - count, '|');
    }
    out += line + (end == std::string_view::npos ? "" : "\n");
  }
  return out;
}

}  // namespace yorl::testing
