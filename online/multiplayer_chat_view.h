// What the chat window reads of the multiplayer session and how it reports its focus: the window holds no chat of
// its own, it shows this view on every refresh and hands every change back to the session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/room_chat_channel.h"

namespace yorl {

// Where the keyboard focus stands, as the chat window reports it.
enum class ChatWindowState : std::uint32_t {
  hidden = 0,
  // Shown, the focus elsewhere (in the game's main window).
  shown = 1,
  // The focus inside the window, not on its history.
  focused = 2,
  // The focus on the window's chat history.
  historyFocused = 3
};

struct MultiplayerChatView {
  ChatChannel channel = ChatChannel::room;
  // The current channel's draft.
  std::string draft;
  // The window's status line, in the player's language; empty when nothing needs saying.
  std::string status;
  // The player's current map.
  std::string room;
  // Sending is allowed now; the send button is enabled when this holds and the draft is not empty.
  bool canSend = false;
  // The room draft was written in another room; the window offers to take it over for this room
  // (MultiplayerSession::moveChatDraft).
  bool draftFromOtherRoom = false;
  // Whether new messages are read out while the focus is in the window outside the history.
  bool readAutomatically = true;
  // Every message of the current channel, oldest first, in the player's language.
  std::vector<std::string> lines;

  bool operator==(const MultiplayerChatView&) const = default;
};

}  // namespace yorl
