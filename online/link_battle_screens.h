// The Link Battle command screens: the command menu, the team and profile screens, the move lists with their
// player-chosen order, the status line and the result. They show the battle the online session holds and hand the
// chosen command back to it; what they keep of their own is the move order per team member, the last move chosen
// per member, the profile on display and whether the result was announced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "game/base/menu_types.h"
#include "online/online_battle.h"
#include "online/online_session.h"

namespace yorl {

class LinkBattleScreens {
 public:
  // The screens of the session's battle; the session outlives them.
  explicit LinkBattleScreens(OnlineSession::Impl& session);
  LinkBattleScreens(const LinkBattleScreens&) = delete;
  LinkBattleScreens& operator=(const LinkBattleScreens&) = delete;

  // ---- the screens ----
  // The command menu, or what stands before it: the queued battle messages, the result, the wait for the opponent
  // or a replacement to choose.
  void combatMenu();
  void status();
  // The team as a choice of the next active member (true) or as a roster that opens profiles (false).
  void switchMenu(bool choose);
  // The profile of the team member at the position, as the roster's row opens it.
  void showProfile(std::int32_t position);
  void confirmQuit();
  // The moves of the active member to choose from (false), or of the profile's member to read (true).
  void attackMenu(bool inspect);
  // Moves the focused move one row earlier (-1) or later (1) in the open move list.
  void shiftMove(int step);
  // The result text by winner; a victory sounds and vibrates only the first time.
  void result();

  // ---- what the screens show ----
  // The team of a side as the screens show it: the snapshot of the message on display, else the battle.
  const std::vector<Zevuduz>& shownTeam(std::uint32_t forSide) const;
  std::int32_t shownActiveIndex(std::uint32_t forSide) const;
  const Zevuduz& ownActive() const;
  const Zevuduz& opponentActive() const;
  std::string profileSectionText(std::int32_t position, std::int32_t section) const;
  // The own team member at the position with its moves in the player's order.
  Zevuduz orderedMember(std::int32_t position);
  // The Zevuduz entry of a row on the team screens, and how the open list takes left and right.
  std::optional<MenuZevuduzEntry> rowEntry(std::uint64_t row) const;
  int horizontalBehaviour() const;

  // ---- what the screens keep ----
  // The display order of the member's moves (their own positions); empty before its list was first shown.
  std::vector<std::int32_t> moveOrder(std::int32_t position) const;
  // How many members have an order: it follows the team's size once a list was shown.
  std::size_t orderedMembers() const { return moveOrders_.size(); }
  // The id of the move chosen last for the member in this battle; empty when none.
  std::string lastMove(std::int32_t position) const;
  std::int32_t profileSlot() const { return profileSlot_; }
  bool resultAnnounced() const { return resultAnnounced_; }
  // A new battle starts with the moves in their own order, nothing chosen and its result not yet announced.
  void forgetBattle();

  // The chosen move becomes the saved party member's preferred move (only with "setting:remember-moves").
  void writeBackPreferredMove(const OnlineCommand& command);

 private:
  const std::string& opponentName() const;
  void profile();
  // One section of the profile of the own team member at profileSlot.
  void profileSection(int section);
  // Opens the move list of the member as it is ordered now (no row actions).
  void openMoveList(const Zevuduz& member, bool inspect, std::int32_t position);
  // A row of a move list: the details of the move ("moves") or its command ("attack").
  void chooseMove(std::size_t row, bool inspect, std::int32_t position);

  OnlineSession::Impl& s_;
  // Per own team position, the move positions in display order.
  std::vector<std::vector<std::int32_t>> moveOrders_;
  // Per own team position, the id of the move chosen last in this battle.
  std::map<std::int32_t, std::string> lastMoves_;
  std::int32_t profileSlot_ = 0;
  bool resultAnnounced_ = false;
};

}  // namespace yorl
