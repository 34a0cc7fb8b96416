// What the smoke run listens for in everything the window says: overworld coordinates and the facing direction, which
// the game never speaks.
#pragma once

#include <functional>
#include <string_view>

namespace yorl::smoke {

// Whether the text holds "Feld " followed by a digit, or "Blickrichtung".
bool announcesPosition(std::string_view text);

// Watches every text as it joins the window's transcript, which itself keeps only the tail of a long run.
struct TranscriptScan {
  bool announced = false;
  std::function<void(std::string_view)> watcher() {
    return [this](std::string_view text) { announced = announced || announcesPosition(text); };
  }
};

}  // namespace yorl::smoke
