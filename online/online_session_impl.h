// The online session's private state and operations, shared by the files of its parts: the request cycle, opening
// and closing (online_session.cpp), the account screens (online_account_screens.cpp), the Link Battle rooms
// (link_battle_rooms.cpp), the command screens (link_battle_screens.cpp) and the lockstep view, narration and actions
// (link_battle_view.cpp). Only the online library and its tests include it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/zevuduz.h"
#include "core/localized_text.h"
#include "game/base/feature_context.h"
#include "game/base/menu_types.h"
#include "game/base/online_hooks.h"
#include "game/base/output.h"
#include "game/game_parts.h"
#include "online/link_battle_rooms.h"
#include "online/link_battle_screens.h"
#include "online/online_account_screens.h"
#include "online/online_battle.h"
#include "online/online_request_slot.h"
#include "online/online_session.h"
#include "online/online_session_view.h"

namespace yorl {

class Game;

using Json = nlohmann::json;

// A text of the game server's (a reply, a stored sign-in, a form's answer) parsed within the byte limit and the
// replies' nesting limit.
Json parseReply(const std::string& text, std::uint64_t limit);
// The value of a member as text, or the empty text when it is missing (or of another type).
std::string replyText(const Json& object, const char* key);
// Whether the member is the boolean true.
bool replyFlag(const Json& object, const char* key);
// "The request is still running. Please wait a moment."
LocalizedText requestWaitText();

// It answers the game's online hooks while the session lives.
struct OnlineSession::Impl final : OnlineHooks {
  using Row = OnlineSessionView::Row;

  explicit Impl(Game& g);

  GameParts game;
  // The game's feature context: its toolbox, links and core requests, for the parts that need no more of the game.
  FeatureContext& context;
  // What the session shows: the open screen and its menu.
  OnlineSessionView view{game, context};
  // The account's screens, forms and sign-in.
  OnlineAccountScreens account{*this};
  // The one request to the game server, until its reply or failure.
  OnlineRequestSlot requestSlot;
  std::uint64_t now = 0;
  std::uint64_t nextPoll = 0;
  bool busy = false;

  // ---- Link Battles ----
  // The team confirmation, the room list and the room prompts.
  LinkBattleRooms rooms{*this};
  std::string battleId;
  bool submitted = false;
  bool finished = false;
  std::uint32_t side = 0;
  std::int32_t winner = -1;
  bool cancelPending = false;
  bool narrationPresented = false;
  std::uint32_t serverTurn = 0;
  std::optional<OnlineCommand> queuedCommand;
  std::unique_ptr<OnlineBattle> battle;
  std::deque<GameOutput> narration;
  std::shared_ptr<const BattlePresentationState> teamSnapshot;
  std::string nameA;
  std::string nameB;
  // The command screens of the battle, with the move orders and choices they keep.
  LinkBattleScreens screens{*this};

  std::string render(const LocalizedText& text) const { return view.render(text); }
  std::string language() const { return context.tools.localization.language(); }
  bool accountSignedIn() const override { return account.signedIn(); }

  // ---- closing ----
  void close();
  // The screen closed without the way back; answers how it was opened (its open mode).
  std::int32_t leaveScreen();
  // The battle of an encounter could not start: the screen closes, the player hears why, and the way back to the
  // multiplayer screens waits until the player has heard it.
  void closeToRoomAfter(const LocalizedText& reason);
  // Closes the screen a report form opened from outside it, once nothing more waits for the player or the server.
  void closeWhenIdle();

  // ---- the request cycle ----
  // Holds the request for the window to take; throws the localized refusal while one runs.
  void request(Json body, const std::string& action);
  void response(std::uint32_t status, const std::string& body);
  void succeeded(const std::string& action, const Json& data);
  void failed(std::uint32_t status, const std::string& action, const Json& reply, bool currentSignIn);

  // ---- ending a Link Battle (link_battle_rooms.cpp) ----
  void cancelMatch();
  // "{ready} out of {total} Dizirud can battle." for the side, over the shown team.
  std::string readyCount(std::uint32_t forSide);
  void finishBattle();
  // After a notice: the battle message on display is said again, so the player knows where the battle stands.
  void repeatNarrationOnScreen();

  // ---- the "online" renderer (link_battle_screens.cpp) ----
  // The "online" renderer's refresh.
  void refreshRenderer();

  // ---- the lockstep view, waiting, submission, narration (link_battle_view.cpp) ----
  void acceptView(const Json& battleView);
  void sendAck(std::uint32_t turn);
  std::uint64_t waiting();
  // A held command sent again by the battle view is not announced again: the player heard it when choosing.
  void submitCommand(const OnlineCommand& command, bool announce = true);
  void presentNarration();
  void repeatNarration();
};

}  // namespace yorl
