// The Link Battle preparation, the room list, the room prompts and ending a battle.
#include "online/link_battle_rooms.h"
#include "online/link_battle_reading.h"

#include "online/online_session_impl.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "game/base/core_requests.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "online/battle_state_text.h"
#include "online/online_team.h"

namespace yorl {

namespace {

// Added to the session's clock to set its next poll each time the room menu has been built.
constexpr std::uint64_t kRoomListPause = 5000;
constexpr std::size_t kRoomPasswordMinimum = 4;
// Counts the rooms of all pages of one listing together.
constexpr std::size_t kRoomLimit = 10000;

// A member of a listed room as text; a room without it reads as the empty text.
std::string roomText(const Json& room, const char* key) {
  if (!room.is_object()) return {};
  const auto it = room.find(key);
  return it != room.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LinkBattleRooms::LinkBattleRooms(OnlineSession::Impl& session) : s_(session) {}

// Writes the party as team text and reads it back, so the title names the team exactly as the text
// carries it. submitRoomForm later sends teamText and uses hosting to choose between creating and
// joining.
void LinkBattleRooms::prepare(bool host) {
  if (!s_.view.linkBattleMode || s_.context.core.atStartScreen()) {
    s_.view.present(
        onlineText("online_flow.center", "Start a Link Battle at the battle reception upstairs in a Dizirud Center."));
    return;
  }
  std::string text;
  std::vector<Zevuduz> team;
  try {
    // Both steps work on locals. A party that is refused leaves the earlier teamText, hosting and
    // screen untouched.
    text = writeOnlineTeam(s_.context.tools.database, s_.context.tools.state.party);
    team = readOnlineTeam(s_.context.tools.database, text);
  } catch (const std::invalid_argument&) {
    throw LocalizedError<std::invalid_argument>(
        onlineText("online_flow.team_invalid", "This team cannot enter a Link Battle."));
  }
  teamText = std::move(text);
  hosting = host;
  s_.view.screen = "team";
  // The title renders the team again in whatever language is current when it is spoken.
  LocalizedText title([team = std::move(team)](const Localization& localization) {
    std::string members;
    for (const Zevuduz& member : team) {
      const std::string line = onlineText("online_flow.team_member", "{zevuduz}, level {level}.",
                                          {textArgument("zevuduz", localizedZevuduzName(localization, member, true)),
                                           textArgument("level", std::to_string(member.level))})
                                   .render(localization);
      if (!members.empty()) members += ' ';
      members += line;
    }
    return onlineText("online_flow.team_summary", "Your team: {members}", {textArgument("members", members)})
        .render(localization);
  });
  std::vector<OnlineSessionView::Row> rows;
  // hosting is read when the row is chosen. A host is asked for a room name first; a guest already
  // has one from the room list and goes straight to the password.
  rows.push_back({onlineText("online_flow.team_confirm", "Battle with this team"),
                  [this] { prompt = hosting ? "room" : "roomPassword"; }});
  s_.view.showMenu(std::move(title), std::move(rows));
}

// Starts a listing from the first page. The replies go through listed(), which asks for further
// pages until there are none.
void LinkBattleRooms::requestRooms() {
  listedRooms.clear();
  // A new first page starts a new paging; a cursor left from an interrupted one must not refuse it.
  roomsCursor.clear();
  s_.request(Json::object(), "battle.rooms");
}

void LinkBattleRooms::listed(const Json& data) {
  // A reply that arrives after the player has left the room list is dropped, and no further page
  // is requested.
  if (s_.view.screen != "rooms") return;
  const Json& page = data.at("rooms");
  // An object is accepted beside an array; the loop then runs over its values and ignores the
  // keys.
  if (!page.is_array() && !page.is_object()) throw std::runtime_error("Invalid room list");
  for (const Json& room : page) {
    // Tested before each addition: the 10000th room is kept and the next one throws.
    if (listedRooms.size() >= kRoomLimit)
      throw FixedMessageError<std::runtime_error>(
          "Zu viele Räume. Bitte später erneut versuchen.",
          localizedText("online_flow.rooms_too_many", "Too many rooms. Please try again later.", {}));
    listedRooms.push_back(room);
  }
  const Json& next = data.at("next");
  // The menu is built only once the last page is in, so a partial list is never shown from here.
  if (next.is_null()) {
    roomsCursor.clear();
    roomMenu();
    return;
  }
  // The old cursor is compared with the new one before it is replaced, and the new one then asks
  // for the page after it.
  roomsCursor = readRoomsCursor(next, roomsCursor);
  s_.request({{"after", roomsCursor}}, "battle.rooms");
}

// Rebuilds the list and, on a refresh, puts the focus back by room id, because row numbers shift
// when rooms come and go.
void LinkBattleRooms::roomMenu() {
  std::optional<std::string> focused;
  bool refreshed = false;
  // The selection belongs to this list only while the online menu is on top and still shows rooms;
  // otherwise it would be an index into something else.
  if (s_.view.screen == "rooms" && s_.context.tools.menus.current() == "online") {
    const std::int32_t selection = s_.context.tools.menus.selection();
    if (selection >= 0 && static_cast<std::size_t>(selection) < rowIds.size()) {
      focused = rowIds[static_cast<std::size_t>(selection)];
    }
    refreshed = !rowIds.empty();
  }
  std::vector<OnlineSessionView::Row> rows;
  rows.push_back({onlineText("online_flow.refresh", "Refresh list"), [this] { requestRooms(); }});
  // Runs in step with rows: entry n is the id of row n, with "refresh" at 0. A row added without
  // its id would move the focus to the wrong room.
  std::vector<std::string> ids{"refresh"};
  for (const Json& room : listedRooms) {
    const std::string name = roomText(room, "room");
    const std::string id = roomText(room, "id");
    // The action keeps its own copies of name and id, since listedRooms is emptied when the next
    // refresh begins.
    rows.push_back({onlineText("online_flow.room_host", "{room} – hosted by {host}",
                               {textArgument("room", name), textArgument("host", roomText(room, "host"))}),
                    [this, name, id] {
                      roomName = name;
                      roomId = id;
                      prepare(false);
                    }});
    ids.push_back(id);
  }
  // Set only after the test at the top, which needs the screen as it was before.
  s_.view.screen = "rooms";
  LocalizedText title = listedRooms.empty() ? onlineText("online_flow.rooms_empty", "No open battle rooms")
                                            : onlineText("online_flow.rooms_title", "Open battle rooms");
  OutputQueue& outputs = s_.context.tools.outputs;
  // Taken before showMenu, so that what it puts out can be removed again and the last text
  // restored.
  const std::size_t before = outputs.outputs().size();
  const std::string lastText = s_.context.tools.outputs.lastText();
  s_.view.showMenu(std::move(title), std::move(rows));
  rowIds = std::move(ids);
  if (refreshed) {
    // A refresh of the list on display is silent: only a vanished focused room is worth a word.
    if (outputs.outputs().size() > before) outputs.keepFirst(before);
    s_.context.tools.outputs.restoreLast(lastText);
    // If the focus was on "b" in row 2 and the room above it has gone, "b" is found in row 1 and
    // selected there. If "b" itself has gone, the focus goes to row 0 with a message.
    const auto found = focused ? std::find(rowIds.begin(), rowIds.end(), *focused) : rowIds.end();
    if (found != rowIds.end()) {
      s_.context.tools.menus.select(static_cast<std::int32_t>(found - rowIds.begin()));
    } else {
      s_.context.tools.menus.select(0);
      s_.view.present(onlineText("online_flow.room_gone", "The selected room is no longer available."));
    }
  }
  s_.nextPoll = s_.now + kRoomListPause;
}

// Without a battle id there is nothing to end, and the account's root menu opens.
void OnlineSession::Impl::cancelMatch() {
  if (battleId.empty()) {
    account.root();
    return;
  }
  // Set before the busy test below, so the wish to end the battle is recorded even when no request
  // can go out yet. The waiting command is dropped along with it.
  cancelPending = true;
  queuedCommand.reset();
  // Owed again after a reply that still shows the battle running: the screen on display is not spoken again.
  const bool shown = view.screen == "cancelling" && view.showing("cancelling");
  view.screen = "cancelling";
  if (!shown) {
    std::vector<Row> rows;
    rows.push_back({onlineText("online_flow.read_status", "Read status"), [this] { screens.status(); }});
    view.showMenu(onlineText("online_flow.cancelling_title", "Ending the battle"), std::move(rows));
  }
  // One request is already under way; cancelPending remains set for later.
  if (busy) return;
  request({{"id", battleId}}, "battle.cancel");
}

// Counts members with more than 0 hp: values of 12, 0 and 5 give 2 out of 3.
std::string OnlineSession::Impl::readyCount(std::uint32_t forSide) {
  const std::vector<Zevuduz>& team = screens.shownTeam(forSide);
  const auto ready = std::count_if(team.begin(), team.end(), [](const Zevuduz& member) { return member.hp > 0; });
  return render(
      onlineText("online_flow.ready_count", "{ready} out of {total} Dizirud can battle.",
                 {textArgument("ready", std::to_string(ready)), textArgument("total", std::to_string(team.size()))}));
}

// Takes one answer for the open prompt. A host passes from "room" to "roomPassword" and then to
// the request; a guest starts at "roomPassword". No answer cancels the form and forgets the
// password, while the room name stays.
void LinkBattleRooms::submitRoomForm(const std::optional<std::string>& answer) {
  if (!answer) {
    prompt.clear();
    roomPassword.clear();
    s_.account.root();
    return;
  }
  if (prompt == "room") {
    roomName = *answer;
    prompt = "roomPassword";
    return;
  }
  // An answer that comes while no prompt is open is ignored.
  if (prompt != "roomPassword") return;
  // Stored before the check, so roomPromptValue can offer a refused password for correction.
  roomPassword = *answer;
  std::optional<LocalizedText> refusal;
  // 0 accepts the password, 1 means too short and 2 too long; any other result is reported as an
  // unsupported character.
  switch (checkPassword(*answer, kRoomPasswordMinimum)) {
    case 0:
      break;
    case 1:
      refusal = onlineText("account.room.password_short", "A room password needs at least four characters.");
      break;
    case 2:
      refusal = onlineText("account.form.password_long", "This password is too long. Use no more than 72 UTF-8 bytes.");
      break;
    default:
      refusal = onlineText("account.form.password_invalid", "The password contains an unsupported character.");
      break;
  }
  if (refusal) {
    // The prompt stays, so the window asks again holding what was refused.
    s_.view.present(*refusal);
    return;
  }
  // Only the prompt is closed. The password stays until forgetPrompt or a cancelled form clears
  // it, so refused() can reopen the prompt with its value.
  prompt.clear();
  s_.request({{"room", roomName},
              {"roomPassword", *answer},
              {"team", teamText},
              {"rules", std::string(kOnlineRulesTag)},
              {"roomId", roomId}},
             hosting ? "battle.create" : "battle.join");
}

void LinkBattleRooms::forgetPrompt() {
  prompt.clear();
  roomPassword.clear();
}

// Reopens the prompt for the field that was turned down. Any field other than "room" leads to the
// password.
void LinkBattleRooms::refused(const std::string& field) { prompt = field == "room" ? "room" : "roomPassword"; }

std::string LinkBattleRooms::roomPromptText() const {
  if (prompt == "room") return s_.render(onlineText("account.prompt.room", "Name of your battle room"));
  if (prompt != "roomPassword") return {};
  if (hosting) return s_.render(onlineText("account.prompt.room_password", "Password for your battle room"));
  return s_.render(onlineText("account.prompt.join_password", "Password for {room}", {textArgument("room", roomName)}));
}

std::string LinkBattleRooms::roomPromptValue() const {
  if (prompt == "room") return roomName;
  if (prompt == "roomPassword") return roomPassword;
  return {};
}

// The id is cleared before a menu opens, because cancelMatch takes an empty id to mean that no
// battle exists.
void OnlineSession::Impl::finishBattle() {
  battle.reset();
  battleId.clear();
  if (view.openMode == 1)
    close();
  else
    account.root();
}

std::string OnlineSession::roomPromptText() const { return impl_->rooms.roomPromptText(); }

std::string OnlineSession::roomPromptValue() const { return impl_->rooms.roomPromptValue(); }

// The values are matched to the struct by position, so their order must follow its fields.
// Narration, password and queued command are reported only as present or not.
OnlineSession::LinkBattleStanding OnlineSession::linkBattleStanding() const {
  const Impl& s = *impl_;
  return {s.battleId,
          s.battle != nullptr,
          s.finished,
          s.winner,
          s.cancelPending,
          !s.narration.empty(),
          !s.rooms.roomPassword.empty(),
          s.queuedCommand.has_value()};
}

LinkBattleScreens& OnlineSession::linkBattleScreens() { return impl_->screens; }

bool OnlineSession::isPasswordPrompt() const { return impl_->rooms.prompt == "roomPassword"; }

void OnlineSession::submitRoomForm(const std::optional<std::string>& answer) { impl_->rooms.submitRoomForm(answer); }

}  // namespace yorl
