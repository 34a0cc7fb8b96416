// Multiplayer chat in the session: the text of a chat line, local lines, the characters chat allows, when writing is
// possible, the chat prompt on the game screen with its editing keys, the chat window's operations, the nickname and
// report prompts, the chat commands and the general mute.
#include <algorithm>
#include <utility>

#include "content/database.h"
#include "core/utf8.h"
#include "game/base/core_requests.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "online/multiplayer_screen/chat.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"

namespace yorl {
namespace {

// Counted in bytes, not characters, so a draft full of two-byte letters holds 1000 of them. Report
// descriptions share this limit.
constexpr std::size_t kChatBytes = 2000;

// The character at pos, or nothing at the end of the text or where the bytes there are not well-formed UTF-8.
std::optional<Utf8Sequence> chatCharacterAt(std::string_view text, std::size_t pos) {
  return pos < text.size() ? decodeUtf8(text, pos) : std::nullopt;
}

// UTF-8 bytes after the first have the bit pattern 10xxxxxx. In "ä", stored as C3 A4, the second
// byte matches and the first does not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Only spaces and tabs are removed, and only at the ends. Text made of nothing else gives an empty
// string.
std::string trimChatBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

LocalizedText channelName(ChatChannel channel) {
  return channel == ChatChannel::general ? localizedText("multiplayer.channel.general", "General", {})
                                         : localizedText("multiplayer.channel.room", "Current room", {});
}

LocalizedText usageText() {
  return localizedText("multiplayer.command.usage",
                       "Commands:\n/help shows this overview.\n/t Dizirud name or /translate Dizirud name translates "
                       "names.\n/who lists connected players.",
                       {});
}

}  // namespace

// Besides control characters this refuses the line and paragraph separators, the marks that change
// writing direction and the byte order mark, since they could break or reorder a line without
// being visible.
bool isAllowedChatCharacter(char32_t c) {
  if (isControlCharacter(c)) return false;
  if ((c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF) return false;
  // The last two code points of every Unicode plane are not characters. The mask ignores the
  // lowest bit and the plane: 0x1FFFF gives 0xFFFE and is refused, 0x1F600 gives 0xF600 and is
  // allowed.
  return (c & 0xFFFE) != 0xFFFE;
}

// One bad byte or refused character rejects the whole text. Empty text gives a count of 0, which
// still holds a value, so callers that only test for a result accept it and must check emptiness
// themselves.
std::optional<std::size_t> countAllowedCharacters(std::string_view text, const std::function<bool(char32_t)>& allowed) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto decoded = chatCharacterAt(text, pos);
    if (!decoded || !allowed(decoded->codePoint)) return std::nullopt;
    pos += decoded->length;
    ++count;
  }
  return count;
}

// Both the query and the stored names pass through here before they are compared. Only A to Z are
// lowered, since the bytes of other letters are left as they are; " DiZi " becomes "dizi".
std::string normalizeSpeciesQuery(std::string_view text) {
  std::string normal = trimChatBlanks(text);
  for (char& c : normal)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return normal;
}

// German comes first, English second and other codes after them. The stable sort keeps those
// others in the order given, and {"en", "de"} becomes {"de", "en"}.
std::vector<std::string> translationLanguageOrder(std::vector<std::string> codes) {
  const auto rank = [](const std::string& code) { return code == "de" ? 0 : code == "en" ? 1 : 2; };
  std::stable_sort(codes.begin(), codes.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  return codes;
}

// ---- chat lines ----

LocalizedText MultiplayerChat::chatLineText(const RoomChatMessage& line) const {
  // The most finished form wins: local lines and lines already rendered are taken as they stand, a
  // line with a speaker gets that name in front, and only the rest are composed from channel,
  // account and text.
  if (line.local) return LocalizedText(line.text);
  if (!line.rendered.empty()) return LocalizedText(line.rendered);
  if (line.npcLine) return LocalizedText(line.npcLine->speaker + ": " + line.npcLine->text);
  return localizedText("multiplayer.chat", "{channel}. {account}: {text}",
                       {{"channel", channelName(line.channel)},
                        {"account", LocalizedText(protocol.displayName(line.account, line.nickname))},
                        {"text", LocalizedText(line.text)}});
}

// The caller notes the queue's size before an operation and passes it here, so exactly the outputs
// added since are marked. If none were added, the loop does nothing.
void MultiplayerChat::markChatOutputs(std::size_t from) {
  OutputQueue& queue = context.tools.outputs;
  for (std::size_t index = from; index < queue.outputs().size(); ++index) queue.presentedAt(index).chat = true;
}

// The line goes into the history and the status line in every case. It is presented at once unless
// it is to be narrated later or the window state is 3; in state 2 it is presented but kept off the
// display.
void MultiplayerChat::addLocalLine(ChatChannel channel, const std::string& text, bool narrateLater) {
  protocol.addLocalChat(channel, text, narrateLater);
  statusLine = text;
  if (narrateLater || chatWindow == 3) return;
  context.tools.outputs.present(text, AudioEvent::MenuMove, false);
  // last() means the output presented just above, so nothing may be presented in between.
  context.tools.outputs.last().chat = true;
  if (chatWindow == 2) context.tools.outputs.last().excludedFromDisplay = true;
}

// Clears what belongs to one session's conversation. The mute, the automatic reading and the
// window state are not touched.
void MultiplayerChat::resetChat() {
  whoChannel.reset();
  prompt.reset();
  roomDraft.clear();
  roomDraftRoom.clear();
  generalDraft.clear();
  statusLine.clear();
}

// ---- the chat prompt ----

std::string& MultiplayerChat::draftOf(ChatChannel channel) {
  // The result refers to the stored draft itself, so clearing or editing it through this reference
  // changes what the next prompt shows.
  return channel == ChatChannel::general ? generalDraft : roomDraft;
}

MultiplayerChat::ChatPrompt* MultiplayerChat::chatPrompt() {
  // Gives null both without a prompt and when a nickname or report is being asked for. The pointer
  // leads into the stored prompt and must not be used after that is reset or replaced.
  return prompt ? std::get_if<ChatPrompt>(&*prompt) : nullptr;
}

const MultiplayerChat::ChatPrompt* MultiplayerChat::chatPrompt() const {
  return prompt ? std::get_if<ChatPrompt>(&*prompt) : nullptr;
}

bool MultiplayerChat::canChat() const {
  // Writing needs a connection to the room of the current map, a game at rest and no waiting
  // server request. The trade check is optional, so it is tested before it is called. An open chat
  // prompt is no obstacle, but a nickname or report prompt is.
  return protocol.state == RoomConnectionState::connected && protocol.room == context.tools.state.map &&
         context.core.isSafePoint() && !online.isOpen() && !(neighbours.tradeBusy && neighbours.tradeBusy()) &&
         session.requests.empty() && (!prompt || chatPrompt() != nullptr);
}

// The prompt remembers room, connection and generation as they are now, so that submitText can
// tell whether the line still goes where it was begun. An existing draft is continued with the
// caret at its end.
void MultiplayerChat::beginChatPrompt(ChatChannel channel) {
  prompt = ChatPrompt{
      channel,        context.tools.state.map, protocol.connection, protocol.generation, draftOf(channel).size(),
      windowFocused()};
  showPrompt(std::nullopt);
}

std::string MultiplayerChat::writeLabel(ChatChannel channel) const {
  return channel == ChatChannel::general
             ? context.tools.localize("multiplayer.write.general", "Write to the general channel")
             : context.tools.localize("multiplayer.write.room", "Write to the current room");
}

// Without an echo the label and the whole draft are presented; with one, only the echo, so that
// each key does not repeat the line. In the chat window a call without an echo presents nothing.
void MultiplayerChat::showPrompt(const std::optional<std::string>& echo) {
  const ChatPrompt* chat = chatPrompt();
  if (chat == nullptr) return;
  if (chat->inWindow) {
    if (!echo) return;
    statusLine = *echo;
    context.tools.outputs.present(*echo, AudioEvent::MenuMove, false);
    context.tools.outputs.last().chat = true;
    return;
  }
  const std::string label = writeLabel(chat->channel);
  const std::string draft = chat->channel == ChatChannel::general ? generalDraft : roomDraft;
  context.tools.outputs.present(echo ? *echo : label + ": " + draft, AudioEvent::MenuMove, false);
  // A caret beyond the end of the draft would make substr throw, so it is limited first.
  const std::size_t cursor = std::min(chat->cursor, draft.size());
  // The output just presented is amended with the full line and a bar at the caret: "Hello" with
  // the caret at 3 becomes "Hel|lo".
  context.tools.outputs.amendLast(label + ": " + draft.substr(0, cursor) + "|" + draft.substr(cursor));
}

void MultiplayerChat::insertText(const std::string& text) {
  if (!session.identityCurrent()) return;
  ChatPrompt* chat = chatPrompt();
  if (chat == nullptr || chat->inWindow || text.empty()) return;
  std::string& draft = draftOf(chat->channel);
  // The insertion is taken whole or not at all. With 1999 bytes in the draft, a two-byte letter
  // would make 2001 and is refused, leaving draft and caret unchanged.
  if (draft.size() + text.size() > kChatBytes || !countAllowedCharacters(text, isAllowedChatCharacter)) {
    session.notice(localizedText("multiplayer.send.failed",
                                 "Message not sent. Check the connection and enter a short, non-empty message.", {}));
    return;
  }
  const std::size_t cursor = std::min(chat->cursor, draft.size());
  draft.insert(cursor, text);
  chat->cursor = cursor + text.size();
  // The room draft is tagged with the room the prompt was opened in, which lets the chat window
  // notice later that the player has moved on.
  if (chat->channel == ChatChannel::room) roomDraftRoom = chat->room;
  showPrompt(text == " " ? context.tools.localize("multiplayer.chat.space", "Space") : text);
}

// The codes are 0 left, 1 right, 2 start, 3 end, 4 delete backwards, 5 delete forwards, 6 send, 7
// leave and 8 repeat. They work on the game screen's prompt only; the chat window brings its text
// through setChatDraft.
void MultiplayerChat::editText(int code) {
  if (!session.identityCurrent()) return;
  ChatPrompt* chat = chatPrompt();
  if (chat == nullptr || chat->inWindow || code < 0 || code > 8) return;
  std::string& draft = draftOf(chat->channel);
  if (code == 6) {
    // A copy is passed because submitText writes to the draft and may clear it while still using
    // the text.
    submitText(std::string(draft));
    return;
  }
  if (code == 7) {
    // Only the prompt is dropped and the draft stays for next time. The chat pointer is invalid
    // from here on. The player then hears the focused menu entry again or, without a menu, the
    // room's name.
    prompt.reset();
    if (!context.tools.menus.current().empty())
      context.tools.menus.announceFocused(AudioEvent::MenuMove, "");
    else
      context.tools.outputs.present(localizedRoomName(context.tools.localization, context.tools.state.map),
                                    AudioEvent::MenuMove, false);
    return;
  }
  if (code == 8) {
    showPrompt(std::nullopt);
    return;
  }
  // A reference into the prompt, so each movement below is stored at once.
  std::size_t& cursor = chat->cursor;
  cursor = std::min(cursor, draft.size());
  const std::size_t cursorBefore = cursor;
  // Finds the start of the character before the caret by stepping back over continuation bytes. In
  // "aä" with the caret at 3 it passes byte 2 and stops at 1. It goes back four bytes at most,
  // which bounds the step in malformed text.
  const auto previousStart = [&] {
    std::size_t at = cursor;
    if (at == 0) return at;
    --at;
    while (at > 0 && isContinuationByte(draft[at]) && cursor - at < 4) --at;
    return at;
  };
  std::optional<std::string> removed;
  switch (code) {
    case 0:
      cursor = previousStart();
      break;
    case 1:
      // At the end of the draft nothing is decoded and the caret stays where it is.
      if (const auto decoded = chatCharacterAt(draft, cursor)) cursor += decoded->length;
      break;
    case 2:
      cursor = 0;
      break;
    case 3:
      cursor = draft.size();
      break;
    case 4:
      if (cursor > 0) {
        const std::size_t start = previousStart();
        // The character is kept before it is erased, since deleting backwards echoes what was
        // removed and not what now follows the caret.
        removed = draft.substr(start, cursor - start);
        draft.erase(start, cursor - start);
        cursor = start;
      }
      break;
    default:
      // The caret does not move; the following text closes up to it, and the echo names the
      // character that is now there.
      if (const auto decoded = chatCharacterAt(draft, cursor)) draft.erase(cursor, decoded->length);
      break;
  }
  // The caret's new place is said as a text field says it: an empty draft, its end and Left at its start have words.
  std::string echo;
  // The order matters: deleting the last remaining character still echoes that character and not
  // the word for an empty draft.
  if (removed) {
    echo = *removed;
  } else if (draft.empty()) {
    echo = context.tools.localize("windows.dialog.blank", "Blank");
  } else if (cursor >= draft.size()) {
    echo = context.tools.localize("windows.dialog.text_end", "End of text");
  } else if (code == 0 && cursorBefore == 0) {
    echo = context.tools.localize("windows.dialog.text_start", "Start of text");
  } else if (const auto decoded = chatCharacterAt(draft, cursor)) {
    echo = draft.substr(cursor, decoded->length);
  }
  showPrompt(echo == " " ? context.tools.localize("multiplayer.chat.space", "Space") : echo);
}

// ---- the pending prompt's result ----

void MultiplayerChat::submitText(const std::optional<std::string>& text) {
  // One entry point finishes all three kinds of prompt, and the kind of the pending one decides
  // what the text is for. Text without a pending prompt is ignored.
  if (!session.identityCurrent() || !prompt) return;
  // The prompt is taken out before the text is handled, so the branches below can open a new one
  // or put this one back. Without a text the prompt is simply cancelled and the drafts stay.
  const TextPrompt taken = *std::exchange(prompt, std::nullopt);
  if (!text) return;
  if (std::holds_alternative<ReportPrompt>(taken)) {
    // A report already sent once keeps its description, so that a retry carries the same report.
    if (!session.menus.reportDraft || !session.menus.reportDraft->requestId.empty()) return;
    // A description of blanks and line breaks alone is refused. Line breaks within it are fine,
    // because the check below refuses only null characters and malformed UTF-8, unlike the one for
    // chat lines.
    const bool meaningful = text->find_first_not_of(" \t\r\n\v\f") != std::string::npos;
    if (!text->empty() && text->size() <= kChatBytes && meaningful &&
        countAllowedCharacters(*text, [](char32_t c) { return c != 0; })) {
      session.menus.reportDraft->description = *text;
      session.menus.reportMenu();
    } else {
      session.notice(
          localizedText("multiplayer.report.invalid", "Enter a short, non-empty description of what happened.", {}));
    }
    return;
  }
  if (std::holds_alternative<NicknamePrompt>(taken)) {
    if (!isValidRoomNickname(*text)) {
      session.notice(localizedText("multiplayer.nickname.invalid",
                                   "Use up to 32 visible characters, or leave the nickname empty.", {}));
      return;
    }
    // An empty nickname makes displayName fall back to the player name. The protocol is given the
    // new name when installActorSource next runs.
    context.tools.state.multiplayerName = *text;
    session.menus.root();
    return;
  }
  // A copy that can be changed and put back as the prompt if the line is a command or is not sent.
  ChatPrompt chat = std::get<ChatPrompt>(taken);
  if (text->size() > kChatBytes) {
    session.notice(localizedText("multiplayer.send.failed",
                                 "Message not sent. Check the connection and enter a short, non-empty message.", {}));
    return;
  }
  std::string& draft = draftOf(chat.channel);
  // The text is stored before any attempt to send it, so a failure leaves it in the draft.
  draft = *text;
  if (chat.channel == ChatChannel::room) roomDraftRoom = chat.room;
  // A command is answered locally and is not sent to the channel. The prompt returns without being
  // shown again, so the answer is not followed by a repeated draft.
  if (runChatCommand(chat.channel, *text)) {
    chat.cursor = draftOf(chat.channel).size();
    prompt = chat;
    return;
  }
  // The general channel does not depend on the place. A room line must still match the current
  // map, the protocol's room and its generation, so that text begun in one room is not sent to
  // another.
  const bool sameRoom =
      chat.channel == ChatChannel::general || (chat.room == context.tools.state.map && chat.room == protocol.room &&
                                               chat.roomGeneration == protocol.generation);
  // Sending is the last condition, so protocol.chat is called only once the connection, the room
  // and the characters are right. Its own result then decides whether the draft may be cleared.
  const bool sent = chat.connection == protocol.connection && sameRoom &&
                    countAllowedCharacters(*text, isAllowedChatCharacter) &&
                    protocol.chat(chat.channel == ChatChannel::general, *text);
  if (sent) {
    // Cleared first, because the new prompt places its caret at the draft's length.
    draft.clear();
    beginChatPrompt(chat.channel);
  }
  if (session.menus.screen == "draft") session.menus.root();
  if (!sent) {
    // The prompt comes back with its caret at the end, so the player can correct the line and try
    // again.
    chat.cursor = text->size();
    prompt = chat;
    showPrompt(
        context.tools.localize("multiplayer.draft.retained",
                               "Message not sent. Your draft is kept. Open the channel again to review and send it."));
  }
}

// ---- chat commands ----

bool MultiplayerChat::runChatCommand(ChatChannel channel, const std::string& text) {
  // Any line whose first character after blanks is a slash counts as a command, even an unknown
  // one, which gets the overview. "  /t  Abc " is split into "/t" and "Abc".
  const std::string trimmed = trimChatBlanks(text);
  if (trimmed.empty() || trimmed.front() != '/') return false;
  const std::size_t split = trimmed.find_first_of(" \t");
  const std::string command = trimmed.substr(0, split);
  const std::string argument = split == std::string::npos ? std::string() : trimChatBlanks(trimmed.substr(split));
  const auto localLine = [&](const LocalizedText& line) {
    addLocalLine(channel, line.render(context.tools.localization), false);
  };
  if (command == "/help" && argument.empty()) {
    // Each command clears the draft only when it succeeds. After a failed or unknown one the text
    // stays for correction.
    draftOf(channel).clear();
    localLine(usageText());
  } else if (command == "/who" && argument.empty()) {
    if (protocol.requestPlayers()) {
      // The list arrives later; the channel is remembered so that playersAnswered can put it where
      // the question was asked.
      whoChannel = channel;
      draftOf(channel).clear();
      localLine(localizedText("multiplayer.online_players.loading", "Loading connected players…", {}));
    } else {
      localLine(session.menus.statusLocalized());
    }
  } else if ((command == "/t" || command == "/translate") && !argument.empty()) {
    const std::string answer = speciesTranslation(argument);
    // An empty answer means that no name matched. The draft is then kept, so a misspelled name can
    // be corrected.
    if (!answer.empty()) {
      draftOf(channel).clear();
      addLocalLine(channel, answer, false);
    } else {
      localLine(localizedText("multiplayer.command.species_missing",
                              "No Dizirud with that name was found in the game's supported languages.", {}));
    }
  } else {
    localLine(usageText());
  }
  return true;
}

// The query may be a name in either language, and each match is answered with the names in both,
// one per line with the language code in front. If several species match, all are listed.
std::string MultiplayerChat::speciesTranslation(const std::string& query) const {
  const std::string wanted = normalizeSpeciesQuery(query);
  std::vector<std::pair<std::string, Localization>> languages;
  // The languages are prepared once before the loop, not for each species. Their order here is
  // also the order of the answer's lines.
  for (const std::string& code : translationLanguageOrder({"en", "de"}))
    languages.emplace_back(code, context.tools.localization.fixedLanguage(code));
  std::string answer;
  for (const auto& [number, species] : context.tools.database.species) {
    std::vector<std::string> names;
    bool match = false;
    for (const auto& [code, localization] : languages) {
      names.push_back(trimChatBlanks(localizedSpeciesName(localization, number)));
      // Every language is visited even after a match, so that names has one entry for each of them
      // when the lines are built.
      match = match || normalizeSpeciesQuery(names.back()) == wanted;
    }
    if (!match) continue;
    for (std::size_t i = 0; i < languages.size(); ++i) {
      if (!answer.empty()) answer += "\n";
      answer += languages[i].first + ": " + names[i];
    }
  }
  return answer;
}

// A waiting /who is served first and uses up the answer. Without one the list goes to the menu,
// and only if that still shows the connected players.
void MultiplayerChat::playersAnswered(const std::map<std::string, std::string>& list) {
  if (whoChannel) {
    const ChatChannel channel = *std::exchange(whoChannel, std::nullopt);
    std::string text = context.tools.localize("multiplayer.online_players.count",
                                              "Connected players ({count}):", {{"count", std::to_string(list.size())}});
    // A player without a nickname is listed by account, the key of the map.
    for (const auto& [account, nickname] : list) text += "\n" + (nickname.empty() ? account : nickname);
    addLocalLine(channel, text, false);
    return;
  }
  if (session.menus.screenOpen && session.menus.screen == "online-players")
    session.menus.onlinePlayers(list, std::nullopt);
}

void MultiplayerChat::toggleGeneralMute() {
  generalMuted = !generalMuted;
  const LocalizedText text = generalMuted ? localizedText("multiplayer.general.muted", "General chat: muted", {})
                                          : localizedText("multiplayer.general.audible", "General chat: audible", {});
  statusLine = text.render(context.tools.localization);
  // An open main menu is rebuilt in place of a separate announcement, so the output below is only
  // for the other cases.
  if (session.menus.screenOpen && session.menus.screen == "root") {
    session.menus.root();
    return;
  }
  context.tools.outputs.present(statusLine, AudioEvent::MenuMove, false);
  context.tools.outputs.last().chat = true;
  if (chatWindow >= 2) context.tools.outputs.last().excludedFromDisplay = true;
}

// ---- the session's public chat operations ----

MultiplayerSession::ChatView MultiplayerSession::chatView() const {
  const Impl& impl = *impl_;
  ChatView view;
  view.channel = impl.protocol.channel;
  view.room = impl.context.tools.state.map;
  view.draft = view.channel == ChatChannel::general ? impl.chatLines.generalDraft : impl.chatLines.roomDraft;
  // A non-empty room draft written elsewhere blocks sending until moveChatDraft assigns it to this
  // room or it is emptied.
  view.draftFromOtherRoom = view.channel == ChatChannel::room && !impl.chatLines.roomDraft.empty() &&
                            impl.chatLines.roomDraftRoom != view.room;
  const bool canChat = impl.chatLines.canChat();
  view.canSend = impl.chatLines.windowFocused() && canChat && !view.draftFromOtherRoom;
  view.readAutomatically = impl.chatLines.readAutomatically;
  // The last message takes precedence over the general hints. When connected and able to write,
  // with no message and no foreign draft, the status stays empty.
  if (!impl.chatLines.statusLine.empty()) {
    view.status = impl.chatLines.statusLine;
  } else if (impl.protocol.state == RoomConnectionState::connected) {
    if (view.draftFromOtherRoom)
      view.status =
          impl.context.tools.localize("multiplayer.draft.move", "Edit the previous room's draft for this room");
    else if (!canChat)
      view.status =
          impl.context.tools.localize("multiplayer.chat.busy", "Finish your current action before writing to chat.");
  } else {
    view.status =
        impl.context.tools.localize("multiplayer.chat.offline", "Connect to multiplayer before writing to chat.");
  }
  const auto& history = view.channel == ChatChannel::general ? impl.protocol.generalHistory : impl.protocol.roomHistory;
  view.lines.reserve(history.size());
  for (const RoomChatMessage& line : history)
    view.lines.push_back(impl.chatLines.chatLineText(line).render(impl.context.tools.localization));
  return view;
}

void MultiplayerSession::setChatWindowState(ChatWindowState state) {
  Impl& impl = *impl_;
  impl.identityCurrent();
  // This number is what addLocalLine and toggleGeneralMute compare with 2 and 3 when they decide
  // how a line is presented.
  impl.chatLines.chatWindow = static_cast<std::uint32_t>(state);
  MultiplayerChat::ChatPrompt* chat = impl.chatLines.chatPrompt();
  if (impl.chatLines.windowFocused()) {
    if (chat != nullptr) {
      // A prompt begun on the game screen is taken over with its draft, and the window switches to
      // that prompt's channel so that both show the same text.
      chat->inWindow = true;
      impl.protocol.channel = chat->channel;
    } else if (impl.chatLines.canChat()) {
      impl.chatLines.beginChatPrompt(impl.protocol.channel);
    }
  } else if (chat != nullptr && chat->inWindow) {
    // Losing the focus ends only the window's own prompt. The draft survives, and a prompt on the
    // game screen is left alone.
    impl.chatLines.prompt.reset();
  }
  impl.protocol.presence(static_cast<RoomAvailability>(impl.availability(false)));
}

void MultiplayerSession::setReadAutomatically(bool on) { impl_->chatLines.readAutomatically = on; }

void MultiplayerSession::setChatChannel(ChatChannel channel) {
  Impl& impl = *impl_;
  if (!impl.identityCurrent() || !impl.chatLines.windowFocused()) return;
  // The old prompt is tied to the previous channel, so it is dropped before the new one is begun.
  // The drafts of both channels are kept.
  if (const MultiplayerChat::ChatPrompt* chat = impl.chatLines.chatPrompt(); chat != nullptr && chat->inWindow)
    impl.chatLines.prompt.reset();
  impl.protocol.channel = channel;
  impl.chatLines.statusLine.clear();
  if (impl.chatLines.canChat()) impl.chatLines.beginChatPrompt(channel);
}

bool MultiplayerSession::setChatDraft(const std::string& text) {
  Impl& impl = *impl_;
  if (!impl.identityCurrent() || !impl.chatLines.windowFocused()) return false;
  // A refused text leaves the stored draft as it was; the window learns of it from the false
  // result.
  if (text.size() > kChatBytes || !countAllowedCharacters(text, isAllowedChatCharacter)) return false;
  const ChatChannel channel = impl.protocol.channel;
  if (channel == ChatChannel::general) {
    impl.chatLines.generalDraft = text;
  } else {
    // Text for this room must not overwrite a draft from another one. Empty text is allowed and so
    // discards the old draft, after which the new room is recorded.
    if (!impl.chatLines.roomDraft.empty() && impl.chatLines.roomDraftRoom != impl.context.tools.state.map &&
        !text.empty())
      return false;
    impl.chatLines.roomDraft = text;
    impl.chatLines.roomDraftRoom = impl.context.tools.state.map;
  }
  impl.chatLines.statusLine.clear();
  // The text was replaced as a whole, so the old caret could lie in the middle of a character or
  // past the end.
  if (MultiplayerChat::ChatPrompt* chat = impl.chatLines.chatPrompt(); chat != nullptr && chat->channel == channel)
    chat->cursor = impl.chatLines.draftOf(channel).size();
  if (!impl.chatLines.prompt && impl.chatLines.canChat()) impl.chatLines.beginChatPrompt(channel);
  return true;
}

void MultiplayerSession::moveChatDraft() {
  Impl& impl = *impl_;
  if (!impl.identityCurrent() || !impl.chatLines.windowFocused()) return;
  // Moving changes only the room recorded for the draft, not its text. The prompt is then begun
  // again, because the old one still carries the former room and generation.
  impl.chatLines.roomDraftRoom = impl.context.tools.state.map;
  impl.chatLines.statusLine.clear();
  if (const MultiplayerChat::ChatPrompt* chat = impl.chatLines.chatPrompt(); chat != nullptr && chat->inWindow)
    impl.chatLines.prompt.reset();
  if (impl.chatLines.canChat()) impl.chatLines.beginChatPrompt(impl.protocol.channel);
}

void MultiplayerSession::sendChatDraft() {
  Impl& impl = *impl_;
  if (!impl.identityCurrent() || !chatView().canSend) return;
  const MultiplayerChat::ChatPrompt* chat = impl.chatLines.chatPrompt();
  if (impl.chatLines.prompt && (chat == nullptr || !chat->inWindow)) return;
  // A fresh prompt takes the present connection and room, which are the values submitText
  // compares. The window has the focus here, so beginning it presents nothing.
  impl.chatLines.prompt.reset();
  impl.chatLines.beginChatPrompt(impl.protocol.channel);
  impl.chatLines.statusLine.clear();
  // What sending says (a refusal, a command's answer) answers the chat window's send.
  const std::size_t before = impl.context.tools.outputs.outputs().size();
  // A copy again, since the draft is cleared when the line has been sent.
  impl.chatLines.submitText(std::string(impl.chatLines.draftOf(impl.protocol.channel)));
  impl.chatLines.markChatOutputs(before);
}

bool MultiplayerSession::wantsAction() const {
  const MultiplayerChat::ChatPrompt* chat = impl_->chatLines.chatPrompt();
  // True only while a prompt on the game screen is taking the keys; the window's own prompt does
  // not count.
  return chat != nullptr && !chat->inWindow;
}

void MultiplayerSession::insertText(const std::string& text) { impl_->chatLines.insertText(text); }

void MultiplayerSession::editText(int code) { impl_->chatLines.editText(code); }

std::optional<std::string> MultiplayerSession::recentChatMessage(int n) const {
  const Impl& impl = *impl_;
  // Messages are numbered from 1. After another game was loaded or the account changed, the stored
  // history belongs to the earlier session and is withheld.
  if (n < 1 || impl.identityGeneration != impl.context.core.stateGeneration()) return std::nullopt;
  if (!impl.token.empty() && impl.token != impl.online.token()) return std::nullopt;
  // The room history is read only while the player is still on the map it belongs to; the general
  // history has no such condition.
  if (impl.protocol.channel == ChatChannel::room && impl.protocol.room != impl.context.tools.state.map)
    return std::nullopt;
  const std::optional<RoomChatMessage> line = impl.protocol.recentChat(static_cast<std::size_t>(n));
  if (!line) return std::nullopt;
  return impl.chatLines.chatLineText(*line).render(impl.context.tools.localization);
}

ChatChannel MultiplayerSession::chatChannel() const { return impl_->protocol.channel; }

void MultiplayerSession::changeChatChannel() {
  Impl& impl = *impl_;
  const ChatChannel other = impl.protocol.channel == ChatChannel::general ? ChatChannel::room : ChatChannel::general;
  // With the window focused the change goes through setChatChannel, so that its prompt follows.
  // Otherwise the channel is only toggled and a prompt on the game screen keeps its own.
  if (impl.chatLines.windowFocused())
    setChatChannel(other);
  else
    impl.protocol.toggleChannel();
}

void MultiplayerSession::switchChatChannel() {
  changeChatChannel();
  impl_->notice(channelName(impl_->protocol.channel));
}

void MultiplayerSession::readRecentChatMessage(int n) { impl_->notice(LocalizedText(recentChatAnswer(n))); }

std::string MultiplayerSession::recentChatAnswer(int n) const {
  const Impl& impl = *impl_;
  // Without a room there is no chat to read: the key says so, as the compose keys do.
  if (impl.protocol.state == RoomConnectionState::idle)
    return impl.context.tools.localize("multiplayer.history.offline",
                                       "Connect to multiplayer to read the chat history.");
  if (const std::optional<std::string> line = recentChatMessage(n)) return *line;
  return impl.context.tools.localize("multiplayer.history.empty", "No messages in this channel yet");
}

std::string MultiplayerSession::textPrompt() const {
  const Impl& impl = *impl_;
  if (!impl.chatLines.prompt) return {};
  if (std::holds_alternative<MultiplayerChat::NicknamePrompt>(*impl.chatLines.prompt))
    return impl.context.tools.localize(
        "multiplayer.nickname.prompt",
        "Nickname for this save, up to 32 characters. Leave empty to use your player name, or "
        "your account username if no player name is stored. Save your journey to keep the "
        "change.");
  if (std::holds_alternative<MultiplayerChat::ReportPrompt>(*impl.chatLines.prompt))
    return impl.context.tools.localize("multiplayer.report.prompt",
                                       "Describe what happened. Do not include passwords or private save contents.");
  // A chat prompt has no question to show; its label is presented by showPrompt.
  return {};
}

std::string MultiplayerSession::textPromptValue() const {
  const Impl& impl = *impl_;
  if (!impl.chatLines.prompt) return {};
  if (const MultiplayerChat::ChatPrompt* chat = impl.chatLines.chatPrompt())
    return chat->channel == ChatChannel::general ? impl.chatLines.generalDraft : impl.chatLines.roomDraft;
  if (std::holds_alternative<MultiplayerChat::NicknamePrompt>(*impl.chatLines.prompt))
    return impl.context.tools.state.multiplayerName;
  // What remains is the report prompt. Its draft may already be gone, in which case the field
  // starts empty.
  return impl.menus.reportDraft ? impl.menus.reportDraft->description : std::string();
}

// A missing text cancels the prompt, while an empty one is submitted and judged by the prompt's
// kind.
void MultiplayerSession::submitText(const std::optional<std::string>& text) { impl_->chatLines.submitText(text); }

}  // namespace yorl
