// SHA-256 digests as lower-case hexadecimal texts of strings, streams and chunk feeds, and new revision identifiers.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace yorl::onedrive {

using ChunkSink = std::function<void(std::string_view)>;

// The digest of everything the feeder passes to the sink it is given.
std::string hashChunks(const std::function<void(const ChunkSink&)>& feeder);
std::string sha256(const std::string& text);
// Reads from the current position to the end in 65,536-byte blocks; a read that fails before
// the end throws "Hash input read failed".
std::string sha256Stream(std::istream& stream);

}  // namespace yorl::onedrive

namespace yorl {

// A version-4 UUID from 16 secure random bytes, lower-case 8-4-4-4-12 hexadecimal.
std::string newRevisionId();

}  // namespace yorl
