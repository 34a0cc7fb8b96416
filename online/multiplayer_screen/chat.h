// The multiplayer screen's chat: the drafts of both channels, the one-line prompts (a chat message, the player
// report, the nickname) with their editing keys, the chat commands, the general mute and what the chat window shows
// of them. The session owns one; the lines themselves arrive through the room protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/localized_text.h"
#include "online/multiplayer_part.h"
#include "online/multiplayer_session.h"
#include "online/room_protocol.h"

namespace yorl {

class MultiplayerChat : private MultiplayerPart {
 public:
  // A chat message being written: where and under which connection it began, and the cursor (a byte offset on a
  // character boundary of the channel's draft).
  struct ChatPrompt {
    ChatChannel channel = ChatChannel::room;
    std::string room;
    std::uint64_t connection = 0;
    std::uint64_t roomGeneration = 0;
    std::size_t cursor = 0;
    // The chat window owns the prompt.
    bool inWindow = false;
  };
  struct ReportPrompt {};
  struct NicknamePrompt {};
  using TextPrompt = std::variant<ChatPrompt, ReportPrompt, NicknamePrompt>;

  explicit MultiplayerChat(MultiplayerSession::Impl& owner) : MultiplayerPart(owner) {}

  // ---- chat lines ----
  LocalizedText chatLineText(const RoomChatMessage& line) const;
  // Marks the outputs presented from this index on as chat, for the chat window to speak.
  void markChatOutputs(std::size_t from);
  void addLocalLine(ChatChannel channel, const std::string& text, bool narrateLater);
  void playersAnswered(const std::map<std::string, std::string>& list);
  void toggleGeneralMute();

  // ---- the prompts ----
  bool canChat() const;
  // A prompt is open, the game is not at a safe point, or another session or request keeps the player busy.
  bool chatBusy() const;
  void beginChatPrompt(ChatChannel channel);
  void showPrompt(const std::optional<std::string>& echo);
  std::string writeLabel(ChatChannel channel) const;
  bool runChatCommand(ChatChannel channel, const std::string& text);
  std::string& draftOf(ChatChannel channel);
  ChatPrompt* chatPrompt();
  const ChatPrompt* chatPrompt() const;
  bool windowFocused() const { return chatWindow >= 2; }
  void submitText(const std::optional<std::string>& text);
  void insertText(const std::string& text);
  void editText(int code);
  std::string speciesTranslation(const std::string& query) const;
  // What a reset of the session clears of the chat.
  void resetChat();

  std::optional<TextPrompt> prompt;
  std::string roomDraft;
  // The room the room draft was written in.
  std::string roomDraftRoom;
  std::string generalDraft;
  std::string statusLine;
  bool readAutomatically = true;
  // The channel a "/who" answer is written into, while one is awaited.
  std::optional<ChatChannel> whoChannel;
  // The chat window's state (ChatWindowState).
  std::uint32_t chatWindow = 0;
  bool generalMuted = false;
};

// The characters chat allows: none of U+0000..U+001F, U+007F..U+009F, U+2028..U+202E, U+2066..U+2069, U+FEFF, and no
// code point ending in FFFE or FFFF.
bool isAllowedChatCharacter(char32_t c);
// The number of code points of strict UTF-8 text, each allowed by the predicate; nothing when the bytes are not
// well-formed or one character is refused.
std::optional<std::size_t> countAllowedCharacters(std::string_view text, const std::function<bool(char32_t)>& allowed);
// A species name as "/t" compares it: blanks and tabs trimmed, ASCII letters in lower case.
std::string normalizeSpeciesQuery(std::string_view text);
// The languages of a "/t" answer: German first, English second, any other after them in their given order.
std::vector<std::string> translationLanguageOrder(std::vector<std::string> codes);

}  // namespace yorl
