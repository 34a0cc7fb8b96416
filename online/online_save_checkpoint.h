// The save of the running game to its online slot that a trade asks for: whether one runs, the digest of the running
// game it started from (the game must not change until it is stored), and its outcome until the trade takes it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/localized_text.h"

namespace yorl {

class OnlineSaveCheckpoint {
 public:
  bool running() const { return running_; }
  // The digest of the running game's save the last checkpoint started from; empty before the first.
  const std::string& digest() const { return digest_; }

  // Starts a checkpoint of the running game with the digest given; an outcome not taken yet is dropped.
  void start(std::string gameDigest) {
    result_.reset();
    digest_ = std::move(gameDigest);
    running_ = true;
  }
  // The start was refused before anything went out: nothing runs.
  void abandon() { running_ = false; }
  // The checkpoint ended: an empty text for success, else what went wrong.
  void finish(LocalizedText outcome) {
    running_ = false;
    result_ = std::move(outcome);
  }
  // The outcome of the last checkpoint, once; nothing while it runs.
  std::optional<LocalizedText> take() { return std::exchange(result_, {}); }

 private:
  bool running_ = false;
  std::string digest_;
  std::optional<LocalizedText> result_;
};

}  // namespace yorl
