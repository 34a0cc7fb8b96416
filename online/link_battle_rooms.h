// The Link Battle's rooms: the team confirmation before a room, the list of open rooms with its paging and quiet
// refresh, and the one-line prompts for a room's name and password that the window asks. The online session owns
// one; a room created or joined goes out as the session's request and comes back as its battle view.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/online_session.h"

namespace yorl {

class LinkBattleRooms {
 public:
  // The rooms of the session's Link Battles; the session outlives them.
  explicit LinkBattleRooms(OnlineSession::Impl& session);
  LinkBattleRooms(const LinkBattleRooms&) = delete;
  LinkBattleRooms& operator=(const LinkBattleRooms&) = delete;

  // ---- the screens ----
  // Checks the team and shows its confirmation; true creates a room, false joins the one in roomId.
  void prepare(bool host);
  // The list of open rooms; shown again while on display, it keeps the focused room and says only its loss.
  void roomMenu();
  // Empties the room list and asks for its first page.
  void requestRooms();
  // A page of the room list: the next page is asked for, or the list is shown after the last.
  void listed(const nlohmann::json& data);

  // ---- the prompts the window asks ----
  // A prompt waits for its answer: no automatic request runs meanwhile.
  bool asking() const { return !prompt.empty(); }
  // Drops the prompt and the password typed into it.
  void forgetPrompt();
  // The server refused the room: the window asks again for its name ("room" field) or else its password.
  void refused(const std::string& field);
  // The entered text, nothing when cancelled.
  void submitRoomForm(const std::optional<std::string>& answer);
  // The pending prompt rendered in the current language, and the text it starts with; empty when none.
  std::string roomPromptText() const;
  std::string roomPromptValue() const;

  // The one-line prompt the window must ask: "room", "roomPassword" or empty.
  std::string prompt;
  std::string roomName;
  std::string roomId;
  std::string roomPassword;
  // The player's online team text, sent with the room.
  std::string teamText;
  bool hosting = false;
  // The rooms listed so far and the server's cursor of the next page.
  std::vector<nlohmann::json> listedRooms;
  std::string roomsCursor;
  // Per row of the room list: "refresh", then the ids of the rooms.
  std::vector<std::string> rowIds;

 private:
  OnlineSession::Impl& s_;
};

}  // namespace yorl
