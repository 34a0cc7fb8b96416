// The Zevuduz lists of the older "YORL_SAVE 9" text save, and its quoting and identity-number rules.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// A quotation mark, the text with a backslash before every quotation mark and backslash, a quotation mark.
std::string quoteLegacyText(std::string_view text);
// Skips white space; a quoted text up to its unescaped closing mark, else one white-space delimited word.
std::string readLegacyText(std::istream& in);

// One white-space delimited word of decimal digits (leading zeros allowed) up to 4294967295;
// anything else throws "Invalid Zevuduz identity".
std::uint32_t readLegacyZevuduzIdentity(std::istream& in);

// A count line, then per Zevuduz its line of 43 fields and one line per move of its current list.
void writeLegacyZevuduzList(std::ostream& out, const std::vector<Zevuduz>& list);
// Appends the Zevuduz of one list, checking each field group as it is read. A failed stream is left
// for the document reader to report.
void readLegacyZevuduzList(std::istream& in, const Database& database, std::vector<Zevuduz>& list);

}  // namespace yorl
