// The number of fields each table file of the data folder gives its rows, declared once for every table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace yorl {

// The fields of one table file's rows, counted as a row is written: one more than its "|", so that empty trailing
// fields count as well. A table whose rows may leave out trailing fields names each count it allows.
struct TableFields {
  std::string_view file;
  // The counts allowed, the largest first; 0 ends the list.
  std::array<std::uint8_t, 3> counts{};

  bool allows(std::size_t fields) const;
  // "14", "4 or 5", "4, 5 or 8".
  std::string allowedText() const;
};

// The declaration of the table file of this name ("rooms.txt"); null for a file that is not one of the tables.
const TableFields* declaredTableFields(std::string_view fileName);
// Every declared table, in the order of their names.
std::span<const TableFields> declaredTables();

}  // namespace yorl
