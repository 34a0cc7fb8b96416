// Music player: track loading, the three-track cache, loop blending and crossfades.
#include "io/audio/music_player.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "io/audio/wave.h"

namespace yorl {
namespace {

// Plays looping tracks one stereo frame at a time. play() moves the current track to the fading
// slot, finds or decodes the new one and sets the crossfade to zero; nextFrame() then advances
// both tracks through trackFrame() and mixes them until the old one is released. Positions are
// stored per name, so a track left for another resumes where it stopped. loadPack() reads only the
// index; a track is decoded when first asked for and kept while it is among the most recently
// played.
constexpr std::size_t kRecentTracks = 3;
constexpr double kCrossfadeStep = 1.0 / 17640.0;  // 0.8 s
constexpr std::uint64_t kLongestBlend = 1102;
// A loop of this length still gets a blend of 2205 / 4 = 551 frames, so the divisor in
// trackFrame() is not zero for a loaded track.
constexpr std::uint64_t kShortestLoop = 2205;

std::int16_t pcmAt(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

}  // namespace

void MusicPlayer::loadPack(const std::filesystem::path& folder, std::shared_ptr<PackFiles> files,
                           const std::atomic<bool>& keepGoing) {
  error_.clear();
  folder_ = folder;
  files_ = std::move(files);
  // Only the address is kept, and loadTrack() reads through it later: the flag must outlive the
  // track loads, not just this call.
  keepGoing_ = &keepGoing;
  entries_.clear();
  cache_.clear();
  recent_.clear();
  positions_.clear();
  currentName_.clear();
  previousName_.clear();
  current_.reset();
  previous_.reset();
  crossfade_ = 1.0;
  try {
    const PackIndex index = readPackIndex(folder, *files_, keepGoing);
    error_ = index.error;
    for (const std::string& line : index.lines) {
      // A later line with the same name replaces the earlier one.
      if (auto entry = parseMusicIndexLine(line)) entries_[entry->first] = std::move(entry->second);
    }
  } catch (const std::bad_alloc&) {
    // The entries read so far stay; the names past them play the synthesized themes.
    error_ = "pack.txt: out of memory, the lines past it are skipped";
  }
}

MusicPlayer::TrackPtr MusicPlayer::loadTrack(const MusicPackEntry& entry) {
  error_.clear();
  const std::filesystem::path path = folder_ / entry.file;
  const bool container = path.extension().string() == ".cw";
  try {
    std::vector<std::uint8_t> bytes;
    const PackRead read = files_->read(path, container ? kMusicFileLimit + kContainerHeaderAllowance : kMusicFileLimit,
                                       false, bytes, *keepGoing_);
    if (read.refusal == PackRefusal::notRegular) error_ = packFileError(path, "not a regular file");
    if (read.refusal == PackRefusal::tooLarge) error_ = packFileError(path, "larger than 48 MiB");
    // A missing, unreadable or too short file gives no track and no error text.
    if (read.refusal != PackRefusal::none || bytes.size() < 44) return nullptr;
    if (container) {
      try {
        CwContainer::decode(bytes, kMusicFileLimit);
      } catch (const std::invalid_argument& e) {
        error_ = entry.file + ": " + e.what();
        return nullptr;
      }
    }
    WaveData wave = parseWave(bytes, false);
    if (!wave.valid) return nullptr;
    const std::size_t channels = static_cast<std::size_t>(wave.channels);
    const std::size_t frameCount = wave.size / (2 * channels);
    // A loop end of 0 stands for the end of the file.
    const std::uint64_t loopEnd = entry.loopEnd == 0 ? frameCount : entry.loopEnd;
    // The start is compared with the end first, because the unsigned difference would wrap to a
    // huge length if the start lay behind the end.
    if (!(entry.loopStart < loopEnd && loopEnd <= frameCount && loopEnd - entry.loopStart >= kShortestLoop)) {
      return nullptr;
    }
    auto track = std::make_shared<Track>();
    track->samples.resize(frameCount * channels);
    for (std::size_t i = 0; i < track->samples.size(); ++i) track->samples[i] = pcmAt(wave.data + 2 * i);
    track->channels = channels;
    track->loopStart = entry.loopStart;
    track->loopEnd = loopEnd;
    return track;
  } catch (const std::bad_alloc&) {
    // No room for this track: its name plays the synthesized theme, the player goes on.
    error_ = packFileError(path, "out of memory, the track is not played");
    return nullptr;
  }
}

bool MusicPlayer::play(const std::string& name) {
  // Asking again for the same name neither restarts the fade nor retries a failed load; that takes
  // another name in between.
  if (name == currentName_) return current_ != nullptr;
  // These two names start from the beginning each time they are switched to; others keep their
  // stored position.
  if (name == "rival_battle" || name == "rival_encounter") positions_[name] = 0;
  // A track still fading out from an earlier switch is dropped here, as there is one fading slot.
  previous_ = current_;
  previousName_ = currentName_;
  currentName_ = name;
  current_.reset();
  crossfade_ = 0.0;
  auto entry = entries_.find(name);
  // The name is already current, so the previous track fades out into silence.
  if (entry == entries_.end()) return false;
  TrackPtr track;
  if (auto cachedTrack = cache_.find(name); cachedTrack != cache_.end()) {
    track = cachedTrack->second;
  } else {
    track = loadTrack(entry->second);
  }
  if (!track) return false;
  current_ = track;
  cache_[name] = track;
  // Moves the name to the back, so the front is the least recently played. With A, B, C held,
  // playing A gives B, C, A, and D then evicts B.
  recent_.erase(std::remove(recent_.begin(), recent_.end(), name), recent_.end());
  recent_.push_back(name);
  while (recent_.size() > kRecentTracks) {
    cache_.erase(recent_.front());
    recent_.pop_front();
  }
  return true;
}

StereoFrame MusicPlayer::trackFrame(const TrackPtr& track, const std::string& name) {
  if (!track) return {};
  std::uint64_t& position = positions_[name];
  std::uint64_t pos = position;
  if (pos >= track->loopEnd) pos = track->loopStart;
  const std::uint64_t blend = std::min(kLongestBlend, (track->loopEnd - track->loopStart) / 4);
  StereoFrame frame = track->frame(pos);
  const std::uint64_t blendStart = track->loopEnd - blend;
  if (pos >= blendStart) {
    const float w = static_cast<float>(pos - blendStart) / static_cast<float>(blend);
    // The last frames of the loop fade into its first ones, so the jump back is not heard as a
    // step.
    const StereoFrame wrapped = track->frame(track->loopStart + (pos - blendStart));
    frame.left = frame.left * (1.0f - w) + wrapped.left * w;
    frame.right = frame.right * (1.0f - w) + wrapped.right * w;
  }
  ++pos;
  // The first `blend` frames were already heard in the mix, so they are skipped. For a loop from
  // 1000 to 11000 the blend is 1102: frame 10999 is mixed with 2101, and the next one is 2102.
  if (pos >= track->loopEnd) pos = track->loopStart + blend;
  position = pos;
  return frame;
}

StereoFrame MusicPlayer::nextFrame() {
  const StereoFrame c = trackFrame(current_, currentName_);
  const StereoFrame p = trackFrame(previous_, previousName_);
  // The weight moves before it is used, so the first frame after a switch already holds 1/17640 of
  // the new track.
  crossfade_ = std::min(1.0, crossfade_ + kCrossfadeStep);
  if (crossfade_ >= 1.0) {
    previous_.reset();
    previousName_.clear();
  }
  return StereoFrame{static_cast<float>(p.left * (1.0 - crossfade_) + c.left * crossfade_),
                     static_cast<float>(p.right * (1.0 - crossfade_) + c.right * crossfade_)};
}

void MusicPlayer::restartCurrent() {
  if (current_) positions_[currentName_] = 0;
  // Dropping the fading track and setting the weight to 1 makes the next frame the current track
  // alone.
  previous_.reset();
  previousName_.clear();
  crossfade_ = 1.0;
}

std::uint64_t MusicPlayer::position(const std::string& name) const {
  auto found = positions_.find(name);
  return found == positions_.end() ? 0 : found->second;
}

}  // namespace yorl
