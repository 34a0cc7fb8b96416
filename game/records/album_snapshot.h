// The portrait record of the album and the text form of its progress tag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

class State;

// One portrait as rendered when it was taken; later changes of language or content leave it alone.
struct AlbumSnapshot {
  std::int32_t slot = 0;
  std::int32_t species = 1;
  std::int32_t level = 5;
  std::string name;
  std::string speciesName;
  std::string roomId;
  std::string place;
  std::string sceneId;
  std::string text;

  bool operator==(const AlbumSnapshot&) const = default;
};

// Throws std::invalid_argument "Ungültiger Album-Schnappschuss" when a field breaks its limit.
void validateAlbumSnapshot(const AlbumSnapshot& snapshot);
// The "memory:v1:" tag of a valid record.
std::string encodeAlbumSnapshot(const AlbumSnapshot& snapshot);
// The record of a tag; every refusal is a std::invalid_argument with a fixed German text.
AlbumSnapshot decodeAlbumSnapshot(std::string_view tag);
std::string encodeAlbumHex(std::string_view bytes);
std::string decodeAlbumHex(std::string_view piece);
// A plain decimal within [smallest, largest] that prints back as the same piece.
std::int32_t parseAlbumNumber(std::string_view piece, std::int32_t largest, std::int32_t smallest);
// Every "memory:" flag decoded, sorted by slot; a repeated slot throws "Doppelter Albumplatz".
std::vector<AlbumSnapshot> readAlbumSnapshots(const State& state);

}  // namespace yorl
