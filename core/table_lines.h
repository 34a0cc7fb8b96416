// The one reader of the record lines of the data folder's "|"-separated table files.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace yorl {

// Calls `record` with each record line of the file, in order. The file is read as bytes; one carriage
// return at the end of a line is removed, empty lines and lines that begin with "#" are skipped, nothing
// is trimmed. The file is read in pieces through the one bounded reader, as a data table: a file that is not there
// throws the MissingDataFile "Cannot open " + path; one the reader refuses (not a regular file, larger than a data
// table's bound, unreadable, changed while it was read, or a quit signal arrived) the RefusedDataFile
// "Cannot read " + path + ": " + the fault, before any line when the file does not open, else after the lines read
// so far were handed over.
void readTableLines(const std::filesystem::path& path, const std::function<void(std::string& line)>& record);
// The same, with the line's number in the file (counted from 1, skipped lines included).
void readNumberedTableLines(const std::filesystem::path& path,
                            const std::function<void(std::string& line, std::size_t number)>& record);

// The fields between the "|" of a line, cut at every "|": a line always has one more field than "|".
std::vector<std::string> cutAtEveryBar(const std::string& line);

}  // namespace yorl
