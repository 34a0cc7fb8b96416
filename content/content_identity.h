// The identity of a loaded content: what a check of saved data against the database may be remembered under.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace yorl {

// Runs `load` (which reads the data folder) and answers the identity of what it read: 64 hexadecimal digits of a
// SHA-256 over the program's own file stamp and every file the content load reads (contentFiles: relative path, size
// and bytes, read in pieces through the bounded reader, or that it is not there), or the empty text when it cannot be
// vouched for: a file the reader refused, or anything below the folder changed while the load or the digest ran. No
// other file below the folder is opened. The digest is taken on a thread of its own beside the load.
std::string loadWithContentIdentity(const std::filesystem::path& dataFolder, const std::function<void()>& load);

// The digest alone, without the guard against changes during a load; empty when a file cannot be read.
std::string dataFolderDigest(const std::filesystem::path& dataFolder);

}  // namespace yorl
