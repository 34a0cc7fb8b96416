// Readers of the "|"-separated content tables, their splitting rule, number conversions and type names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_lines.h"

namespace yorl {

// A Zevuduz type 0..17: normal, fire, water, electric, grass, ice, fighting, poison, ground, flying,
// psychic, bug, rock, ghost, dragon, dark, steel, mystery.
using Type = std::int32_t;

using TableRow = std::vector<std::string>;
using Table = std::vector<TableRow>;

// Rows split with split(), so a trailing "|" adds no empty last field.
Table readPipeTable(const std::filesystem::path& path);
// Rows cut at every "|": a row always has one field more than it has "|".
Table readPipeTableWithText(const std::filesystem::path& path);
// As readPipeTableWithText, and every row must have `count` or `alternativeCount` fields
// (an alternative of 0 allows only `count`).
Table readContentTable(const std::filesystem::path& path, std::uint64_t count, std::uint64_t alternativeCount);

// The pieces between delimiters as a stream reads them: no piece for the empty text, no empty
// piece after a trailing delimiter.
std::vector<std::string> split(const std::string& text, char delimiter);

// Column `index` counted from 1, or the empty text when the row is shorter.
const std::string& columnText(const TableRow& row, std::size_t index);

// The default for the empty text, else std::stoi of the text (its own errors pass through).
std::int32_t toIntOr(const std::string& text, std::int32_t fallback);

// The position of the name in the type name table; "Unknown type: " otherwise.
Type typeFromName(const std::string& name);

// Throws "Invalid content: " + detail unless the condition holds.
void contentError(bool condition, const std::string& detail);

// An optional "-" and decimal digits, nothing else, within [minimum, maximum]; else "Invalid content number".
std::int32_t parseContentNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum);

// Well-formed UTF-8 of at most maxBytes bytes without control, bidirectional-override or
// non-character code points.
bool isValidUtf8Text(std::string_view text, std::size_t maxBytes, bool allowEmpty);

}  // namespace yorl
