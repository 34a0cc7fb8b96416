// The Link Battle command screens, the status line and the move lists.
#include "online/link_battle_screens.h"
#include "game/links/party_links.h"
#include "game/links/zevuduz_links.h"
#include "online/online_session_impl.h"

#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_event.h"
#include "game/base/feature_groups.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/battle/rules/usable_moves.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/links/move_rules.h"

namespace yorl {

namespace {

// The sound and the controller pattern of a won Link Battle.
constexpr AudioEvent kVictoryCue = AudioEvent::GymVictory;
constexpr std::int32_t kVictoryVibration = 6;

// Exchanges the focused row with its neighbour in the display order and in the menu; the focus follows. False when
// the neighbour lies outside the list or the menu does not show one row per entry.
bool exchangeRows(std::vector<std::int32_t>& order, MenuStack& menu, int step) {
  // The checks below run before either swap, so a false return leaves the order, the rows and the
  // focus as they were.
  const std::int32_t i = menu.selection();
  const std::int32_t j = i + step;
  if (i < 0 || j < 0 || static_cast<std::size_t>(j) >= order.size() || menu.rows().size() != order.size()) return false;
  // With order {0,1,2,3}, row 1 focused and step 1, the order becomes {0,2,1,3} and the focus
  // lands on row 2. Order and rows must change together, because a chosen row is looked up in the
  // order by its index.
  std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
  menu.swapRows(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
  menu.select(j);
  return true;
}

// The saved party member that stands at the team position: eggs do not travel, so they are not counted. Only the
// same Zevuduz (personality value and trainer id) counts; anyone else gives nothing.
Zevuduz* savedMemberAt(std::vector<Zevuduz>& party, std::int32_t position, const Zevuduz& teamMember) {
  // Counts the members that are not eggs. In a party of A, an egg and B, position 1 means B: A
  // raises the count to 1, the egg is skipped, and B is met while the count equals 1.
  std::int32_t seen = 0;
  for (Zevuduz& member : party) {
    if (member.eggSteps != 0) continue;
    if (seen++ != position) continue;
    // The position alone is not trusted, since the saved party may hold someone else there. A
    // mismatch ends the search instead of looking further. The pointer refers into the party
    // vector, so it must not be kept across changes to that vector.
    if (member.personality == teamMember.personality && member.trainerId == teamMember.trainerId) return &member;
    return nullptr;
  }
  return nullptr;
}

// The display position that shows the move of the own position, when there is one.
std::optional<std::uint64_t> displayPositionOf(const std::vector<std::int32_t>& order, std::uint64_t own) {
  // The reverse lookup of an order: with {2,0,1,3}, own position 0 is shown at display position 1.
  // A position missing from the order gives nothing.
  for (std::size_t d = 0; d < order.size(); ++d) {
    if (static_cast<std::uint64_t>(order[d]) == own) return d;
  }
  return std::nullopt;
}

}  // namespace

LinkBattleScreens::LinkBattleScreens(OnlineSession::Impl& session) : s_(session) {}

// Orders and last moves are stored by team position, not by member. Without this reset a new
// team's member with the same number of moves would inherit the previous one's order, because
// orderedMember starts over only when the counts differ.
void LinkBattleScreens::forgetBattle() {
  moveOrders_.clear();
  lastMoves_.clear();
  profileSlot_ = 0;
  resultAnnounced_ = false;
}

// Returns a copy, and an empty list for a negative or unknown position.
std::vector<std::int32_t> LinkBattleScreens::moveOrder(std::int32_t position) const {
  if (position < 0 || static_cast<std::size_t>(position) >= moveOrders_.size()) return {};
  return moveOrders_[static_cast<std::size_t>(position)];
}

std::string LinkBattleScreens::lastMove(std::int32_t position) const {
  // Looks the entry up without creating one; a member without an entry and one with an empty entry
  // both read as an empty string.
  const auto found = lastMoves_.find(position);
  return found == lastMoves_.end() ? std::string() : found->second;
}

// ---- the shown team ----

const std::vector<Zevuduz>& LinkBattleScreens::shownTeam(std::uint32_t forSide) const {
  // The snapshot wins over the battle, so the screens agree with the message being presented even
  // when the battle is already further on. The returned reference points into whichever source was
  // used and must not outlive it; combatMenu drops the snapshot.
  if (s_.teamSnapshot) {
    if (forSide > 1) throw std::out_of_range("array::at");
    return forSide == 0 ? s_.teamSnapshot->party : s_.teamSnapshot->opponents;
  }
  if (!s_.battle) throw std::logic_error("No Link Battle is running");
  return s_.battle->party(forSide);
}

std::int32_t LinkBattleScreens::shownActiveIndex(std::uint32_t forSide) const {
  // Picks its source by the same rule as shownTeam. The two must stay in step, or an index from
  // one state would be applied to the team of another.
  if (s_.teamSnapshot) {
    if (forSide > 1) throw std::out_of_range("array::at");
    return forSide == 0 ? s_.teamSnapshot->playerActive : s_.teamSnapshot->opponentActive;
  }
  if (!s_.battle) throw std::logic_error("No Link Battle is running");
  return s_.battle->activeIndex(forSide);
}

const Zevuduz& LinkBattleScreens::ownActive() const {
  return shownTeam(s_.side).at(static_cast<std::size_t>(shownActiveIndex(s_.side)));
}

const Zevuduz& LinkBattleScreens::opponentActive() const {
  // The sides are 0 and 1, so 1 minus the own side names the opponent: side 0 gives 1 and side 1
  // gives 0.
  return shownTeam(1 - s_.side).at(static_cast<std::size_t>(shownActiveIndex(1 - s_.side)));
}

std::string LinkBattleScreens::profileSectionText(std::int32_t position, std::int32_t section) const {
  // With a snapshot the text is built from the member in it; otherwise the battle supplies the
  // text itself.
  if (s_.teamSnapshot)
    return s_.game.featureContext().links.get<ZevuduzTexts>().profileSectionText(
        shownTeam(s_.side).at(static_cast<std::size_t>(position)), section);
  if (!s_.battle) throw std::logic_error("No Link Battle is running");
  return s_.battle->zevuduzText(s_.side, position, section);
}

// nameA belongs to side 0 and nameB to side 1, so the player on side 0 faces nameB.
const std::string& LinkBattleScreens::opponentName() const { return s_.side == 0 ? s_.nameB : s_.nameA; }

// ---- the command menu and its neighbours ----

void LinkBattleScreens::combatMenu() {
  // The checks from here on are ordered: each state that forbids a command returns before the next
  // is looked at, and the menu is built only when none applies.
  if (!s_.battle) {
    s_.waiting();
    return;
  }
  // Queued messages come first. If some are still left after presenting, the menu waits; if the
  // queue has emptied, control falls through to the current state.
  if (!s_.narration.empty()) {
    s_.presentNarration();
    if (!s_.narration.empty()) return;
  }
  // The messages are done, so the frozen team is released. This must precede the menus below,
  // which would otherwise show the team as it was during the message.
  s_.teamSnapshot.reset();
  // Tested before the battle's own result, because the result screen reads the session's winner. A
  // battle that has ended locally but is not finished for the session goes to the waiting screen
  // instead.
  if (s_.finished) {
    result();
    return;
  }
  if (s_.battle->result >= 0) {
    // Played to its end here; the server has not confirmed it yet.
    s_.view.screen = "turnwait";
    s_.view.clearMenu();
    s_.view.present(onlineText("online_flow.result_wait", "The battle result is being confirmed."));
    return;
  }
  // A command for this turn is already out, so no menu is offered that could send a second one.
  if (s_.submitted) {
    s_.view.screen = "turnwait";
    s_.view.clearMenu();
    s_.view.present(onlineText("online_flow.opponent_wait", "Waiting for your opponent."));
    return;
  }
  // Tested before the opponent's replacement: when both sides must replace, the player still gets
  // the choice.
  if (s_.battle->mustReplace(s_.side)) {
    switchMenu(true);
    return;
  }
  if (s_.battle->mustReplace(1 - s_.side)) {
    // Only the opponent chooses this turn.
    s_.submitCommand(OnlineCommand{3, 0});
    return;
  }
  const Zevuduz& active = ownActive();
  // The screen name is set before the menu is opened because it becomes part of the menu key,
  // "online:forced" or "online:combat". refreshRenderer and shiftMove also decide by this name.
  s_.view.screen = mustContinueMove(active) ? "forced" : "combat";
  s_.view.rowActions.clear();
  s_.game.menus().activateLanguageRenderer(s_.view.rendererHandle);
  s_.game.menus().keyNext("online:" + s_.view.screen);
  s_.game.feature<BattleTurnMenus>().battleMainMenu(active, true, "online");
  s_.view.prefixTitle(s_.game.localize("battle_menu.link_heading", "Link Battle"));
  if (s_.view.screen == "forced") {
    // A continued move leaves nothing to choose, so this screen gets a single action, which sends
    // a move command with index 0.
    s_.view.rowActions.push_back([this] { s_.submitCommand(OnlineCommand{0, 0}); });
    return;
  }
  // Actions are matched to rows by their position, so these four must be added in the order of the
  // menu's rows: moves, team, Bag, giving up.
  s_.view.rowActions.push_back([this] { attackMenu(false); });
  s_.view.rowActions.push_back([this] { switchMenu(true); });
  s_.view.rowActions.push_back([this] {
    s_.view.present(
        onlineText("battle_menu.link_bag", "You cannot use Bag items in Link Battles. Held items work as usual."));
  });
  s_.view.rowActions.push_back([this] { confirmQuit(); });
}

void LinkBattleScreens::result() {
  s_.view.screen = "result";
  const LocalizedText opponent(opponentName());
  LocalizedText text;
  // A winner of 2 is a draw, the own side a win, a negative value an end without a winner, and
  // anything else a loss. For side 1, winner 1 reads as victory and winner 0 as defeat. The
  // negative case must stay ahead of the final branch, or it would be told as a loss.
  if (s_.winner == 2) {
    text = onlineText("online_flow.draw", "A draw against {opponent}!", {{"opponent", opponent}});
  } else if (s_.winner == static_cast<std::int32_t>(s_.side)) {
    text = onlineText("online_flow.win", "Victory! You defeated {opponent}!", {{"opponent", opponent}});
  } else if (s_.winner < 0) {
    text = onlineText("online_flow.ended", "The Link Battle is over.");
  } else {
    text = onlineText("online_flow.lose", "You lost the Link Battle against {opponent}.", {{"opponent", opponent}});
  }
  s_.view.clearMenu();
  s_.view.present(text);
  OutputQueue& outputs = s_.game.outputQueue();
  // The cues are attached to the output at the end of the queue, so the text has to be presented
  // first. An empty queue has no last output to change.
  if (!outputs.outputs().empty()) {
    GameOutput& spoken = outputs.last();
    // The victory cue replaces whatever cues the output carried. A repeated victory, a draw or a
    // loss has its cues cleared, so only the text remains.
    if (!resultAnnounced_ && s_.winner == static_cast<std::int32_t>(s_.side)) {
      spoken.cues = {kVictoryCue};
      spoken.vibrations = {kVictoryVibration};
    } else {
      spoken.cues.clear();
    }
  }
  // Set after every outcome, not just a win; forgetBattle clears it for the next battle.
  resultAnnounced_ = true;
}

void LinkBattleScreens::status() {
  if (!s_.battle) return;
  s_.view.present(
      onlineText("online_flow.status", "{battle} Your team: {own} {opponent}: {other}",
                 {textArgument("battle", s_.game.featureContext().links.get<ZevuduzWording>().battleOverviewLine(
                                             ownActive(), opponentActive())),
                  textArgument("own", s_.readyCount(s_.side)), textArgument("opponent", opponentName()),
                  textArgument("other", s_.readyCount(1 - s_.side))}));
}

void LinkBattleScreens::switchMenu(bool choose) {
  const std::vector<Zevuduz>& team = shownTeam(s_.side);
  const std::int32_t active = shownActiveIndex(s_.side);
  // Only a choice can be forced. The roster stays a plain list even while a replacement is due.
  const bool forced = choose && s_.battle && s_.battle->mustReplace(s_.side);
  s_.view.screen = choose ? "switch" : "roster";
  s_.view.rowActions.clear();
  s_.game.menus().activateLanguageRenderer(s_.view.rendererHandle);
  s_.game.menus().keyNext("online:" + s_.view.screen);
  s_.game.feature<BattleTurnMenus>().switchMenu(team, active, "online", forced);
  if (!choose) {
    s_.view.prefixTitle(s_.game.localize("battle.switch.title.party", "Your party"));
  } else if (forced) {
    s_.view.prefixTitle(s_.game.localize("battle.switch.title.required", "Choose a Dizirud to battle"));
  } else {
    s_.view.prefixTitle(s_.game.localize("battle.switch.title.choose", "Switch Dizirud"));
  }
  // One action per team member in team order, so the row index equals the team position that the
  // command or the profile uses. The position is captured by value because the actions run after
  // this loop has ended.
  for (std::size_t i = 0; i < team.size(); ++i) {
    const auto position = static_cast<std::int32_t>(i);
    if (choose) {
      // Whether this is a replacement is decided when the row is chosen, not when the list was shown.
      s_.view.rowActions.push_back([this, position] {
        const bool replacing = s_.battle && s_.battle->mustReplace(s_.side);
        // Kind 2 is a replacement and kind 1 an ordinary switch; both carry the team position as
        // the index.
        s_.submitCommand(OnlineCommand{replacing ? 2 : 1, position});
      });
    } else {
      s_.view.rowActions.push_back([this, position] { showProfile(position); });
    }
  }
}

void LinkBattleScreens::showProfile(std::int32_t position) {
  // Stored before the profile opens, since the menu key, the sections and the inspected move list
  // all read the member from this slot.
  profileSlot_ = position;
  profile();
}

void LinkBattleScreens::profile() {
  s_.view.screen = "profile";
  s_.view.rowActions.clear();
  // The slot is part of the key, so slot 2 opens as "online:profile:2" and differs from another
  // member's profile.
  s_.game.menus().keyNext("online:profile:" + std::to_string(profileSlot_));
  s_.game.featureContext().links.get<ZevuduzTexts>().openZevuduzProfile("online", false);
  // Sections 0 to 7; the nickname section is never offered in a Link Battle.
  for (int section = 0; section < 8; ++section) {
    s_.view.rowActions.push_back([this, section] { profileSection(section); });
  }
}

void LinkBattleScreens::profileSection(int section) {
  // A copy: the table outlives this s_.screen and the s_.battle may move on meanwhile.
  const Zevuduz member = shownTeam(s_.side).at(static_cast<std::size_t>(profileSlot_));
  // The moves open as a list of their own instead of a table, through attackMenu, which throws
  // when no battle is running.
  if (section == 3) {
    attackMenu(true);
    return;
  }
  // This section only queues the cry; the profile menu and its actions stay in place.
  if (section == 7) {
    GameOutput cry;
    cry.sounds.push_back(cryCueKeyFor(member.species, isShiny(member)));
    s_.game.outputQueue().push(std::move(cry));
    return;
  }
  // The table is produced by a callback that can run after this method returns, so it holds the
  // context pointer and its own copy of the member, not references to locals.
  FeatureContext* context = &s_.game.featureContext();
  s_.game.table().openTableView(
      [context, member, section] { return context->links.get<ZevuduzTexts>().zevuduzProfileTable(member, section); });
}

void LinkBattleScreens::confirmQuit() {
  s_.view.screen = "quit";
  std::vector<OnlineSession::Impl::Row> rows;
  // Going back runs the whole sequence of combatMenu again, so anything that changed while the
  // question was open, such as a finished battle, is shown instead of an outdated menu.
  rows.push_back({onlineText("online_flow.keep_battling", "Keep battling"), [this] { combatMenu(); }});
  // Giving up ends the s_.battle through the server; it never sends a forfeit command.
  rows.push_back({onlineText("online_flow.forfeit", "Give up"), [this] { s_.cancelMatch(); }});
  s_.view.showMenu(onlineText("online_flow.quit_title", "End the Link Battle?"), std::move(rows));
}

// ---- the move lists ----

Zevuduz LinkBattleScreens::orderedMember(std::int32_t position) {
  // Builds a display copy and leaves the team itself untouched. Every slot number in the copy is
  // translated to display positions, so callers must translate a row back through moveOrders_
  // before sending it.
  const std::vector<Zevuduz>& team = shownTeam(s_.side);
  Zevuduz copy = team.at(static_cast<std::size_t>(position));
  // Makes room for the whole team, so callers can index moveOrders_ by this position afterwards.
  // The at() above has already thrown for a position outside the team.
  moveOrders_.resize(team.size());
  std::vector<std::int32_t>& order = moveOrders_[static_cast<std::size_t>(position)];
  if (order.size() != copy.moves.size()) {
    // A member that learned or lost a move starts over in its own order.
    order.resize(copy.moves.size());
    std::iota(order.begin(), order.end(), 0);
  }
  std::vector<ZevuduzMove> moves;
  moves.reserve(order.size());
  // The order lists own positions by row: with {2,0,1,3}, moves A, B, C, D are shown as C, A, B,
  // D.
  for (const std::int32_t own : order) moves.push_back(copy.moves.at(static_cast<std::size_t>(own)));
  copy.moves = std::move(moves);
  // The marks run parallel to the moves and must be rearranged with them. When their count differs
  // they cannot be matched and stay as they are.
  if (copy.temporarySlots.size() == order.size()) {
    std::vector<bool> marks;
    for (const std::int32_t own : order) marks.push_back(copy.temporarySlots[static_cast<std::size_t>(own)]);
    copy.temporarySlots = std::move(marks);
  }
  // With order {2,0,1,3}, a lock on own slot 0 becomes display slot 1. Left untranslated, it would
  // point at a different move of the rearranged list. A slot that no row shows drops the lock from
  // the copy.
  if (copy.lockedMove) {
    const std::optional<std::uint64_t> shown = displayPositionOf(order, copy.lockedMove->slot);
    if (shown) {
      copy.lockedMove->slot = *shown;
    } else {
      copy.lockedMove.reset();
    }
  }
  // The Encore slot names a move as well; the usable record of the copy must point at the same move.
  if (copy.encoreSlot) copy.encoreSlot = displayPositionOf(order, *copy.encoreSlot);
  if (s_.game.state.flags.count("setting:remember-moves") > 0) {
    const Zevuduz& teamMember = team.at(static_cast<std::size_t>(position));
    // The preference comes from the saved party, where writeBackPreferredMove stores it. If no
    // matching member stands there, the copy keeps its own value.
    if (const Zevuduz* saved = savedMemberAt(s_.game.state.party, position, teamMember)) {
      copy.preferredMove = saved->preferredMove;
    }
  }
  return copy;
}

void LinkBattleScreens::openMoveList(const Zevuduz& member, bool inspect, std::int32_t position) {
  // The member arrives already in display order, so the usable flags line up with the rows.
  // Reading a profile is checked without the battle, while choosing asks the battle for the rules
  // in force for this side.
  const gen4::BattleMoveSelection usable =
      inspect ? usableBattleMoves(member, nullptr, nullptr, 0) : s_.battle->usableMoves(member, s_.side);
  s_.game.menus().activateLanguageRenderer(s_.view.rendererHandle);
  s_.game.menus().keyNext("online:" + s_.view.screen + ":" + std::to_string(position));
  MenuSelectionMemory last;
  // The last move is remembered by id, so it is still found after the rows change places. A member
  // that has not chosen yet gets an empty entry.
  if (!inspect) last.move = lastMoves_[position];
  s_.game.feature<BattleTurnMenus>().attackMenu(member, !inspect, "online", &usable, inspect ? nullptr : &last);
}

void LinkBattleScreens::attackMenu(bool inspect) {
  if (!s_.battle) throw std::logic_error("No Link Battle is running");
  const std::int32_t position = inspect ? profileSlot_ : s_.battle->activeIndex(s_.side);
  const Zevuduz member = orderedMember(position);
  s_.view.screen = inspect ? "moves" : "attack";
  s_.view.rowActions.clear();
  openMoveList(member, inspect, position);
  // Counted from the opened menu and not from the member's moves, because the list may show a
  // different number of rows, as when only Struggle is left. The list must therefore be opened
  // first.
  for (std::size_t row = 0; row < s_.game.menus().rows().size(); ++row) {
    s_.view.rowActions.push_back([this, row, inspect, position] { chooseMove(row, inspect, position); });
  }
}

void LinkBattleScreens::chooseMove(std::size_t row, bool inspect, std::int32_t position) {
  // The order of this moment: a shift after the list was shown moved the moves, not the rows' actions.
  const Zevuduz member = orderedMember(position);
  if (inspect) {
    const Toolbox tools = s_.game.toolbox();
    const int index = static_cast<int>(row);
    s_.game.table().openTableView([tools, member, index] { return moveDetailTable(tools, member, index); });
    return;
  }
  // Computed from the same ordered copy as the row, so entry and row name the same move.
  const gen4::BattleMoveSelection usable = s_.battle->usableMoves(member, s_.side);
  // Struggle and unusable moves are not remembered, which keeps the last real choice for the next
  // time the list opens.
  if (!usable.mustStruggle && usable.usable.at(row)) lastMoves_[position] = member.moves.at(row).id;
  // Commands name the move by its own position, never by where the player put it.
  s_.submitCommand(OnlineCommand{0, moveOrders_.at(static_cast<std::size_t>(position)).at(row)});
}

void LinkBattleScreens::shiftMove(int step) {
  if (!s_.battle || (s_.view.screen != "attack" && s_.view.screen != "moves")) {
    s_.view.present(onlineText("battle_menu.open_moves", "Open a move list first."));
    return;
  }
  const bool inspect = s_.view.screen == "moves";
  const std::int32_t position = inspect ? profileSlot_ : s_.battle->activeIndex(s_.side);
  // Taken before the exchange for two reasons: it still has the moved move at the old row for the
  // message, and the call sizes moveOrders_, so the at() on the next line finds an entry.
  const Zevuduz before = orderedMember(position);
  std::vector<std::int32_t>& order = moveOrders_.at(static_cast<std::size_t>(position));
  MenuStack& menu = s_.game.menus();
  // A list that does not show one row per move holds Struggle in their place, and there is nothing
  // to rearrange.
  if (menu.rows().size() != order.size()) {
    s_.view.present(onlineText("battle_menu.struggle_fixed", "Struggle cannot be moved."));
    return;
  }
  // Read before the exchange, which moves the focus along with the row.
  const std::int32_t old = menu.selection();
  if (!exchangeRows(order, menu, step)) {
    s_.view.present(onlineText("battle_menu.edge", "Already at the end of the list."));
    return;
  }
  OutputQueue& outputs = s_.game.outputQueue();
  // The number of outputs before the rebuild; whatever the reopened list adds beyond it is dropped
  // again below, leaving the message about the move as the one thing said.
  const std::size_t spoken = outputs.outputs().size();
  MoveListOrigin& origin = s_.game.feature<MoveListOrigin>();
  // Kept across the reopening, so that a list opened from a profile still counts as such
  // afterwards.
  const bool fromProfile = origin.moveListFromProfile();
  // The list is built again silently; the rows keep their actions, which look the order up when chosen.
  openMoveList(orderedMember(position), inspect, position);
  // The reopened list may focus the last chosen move, so the focus is put back on the row that was
  // moved.
  menu.select(old + step);
  origin.setMoveListFromProfile(fromProfile);
  if (outputs.outputs().size() > spoken) outputs.keepFirst(spoken);
  const std::string moved = localizedMoveName(s_.game.localization, before.moves.at(static_cast<std::size_t>(old)).id);
  // Positions are spoken from 1: moving row 1 by one step lands on row 2 and is announced as
  // position 3.
  s_.view.present(onlineText("battle_menu.moved", "Moved {move} to position {position}.",
                             {textArgument("move", moved), textArgument("position", std::to_string(old + step + 1))}));
}

void LinkBattleScreens::writeBackPreferredMove(const OnlineCommand& command) {
  // Only move commands carry a preference; switches, replacements and the empty command pass by.
  if (command.kind != 0 || !s_.battle) return;
  if (s_.game.state.flags.count("setting:remember-moves") == 0) return;
  const Zevuduz& active = s_.battle->active(s_.side);
  // A continued move or Struggle was not the player's choice and must not overwrite the
  // preference.
  if (mustContinueMove(active) || s_.battle->usableMoves(active, s_.side).mustStruggle) return;
  const std::int32_t position = s_.battle->activeIndex(s_.side);
  Zevuduz* saved = savedMemberAt(s_.game.state.party, position, active);
  if (saved == nullptr) return;
  // The command's index is an own position, so it is looked up in the unordered team. Using
  // orderedMember here would store the wrong move once the player has rearranged the list.
  saved->preferredMove = ownActive().moves.at(static_cast<std::size_t>(command.index)).id;
}

// ---- the "online" renderer ----

void OnlineSession::Impl::refreshRenderer() {
  if (battle) battle->setLocalization(game.localization);
  const bool onlineMenu = game.menus().current() == "online";
  // Each kind of menu is redrawn by whoever built it. The profile gets new section labels in
  // place, the battle menus go through the language feature, and the rest, such as the quit
  // question, are rendered by the view.
  if (view.open && onlineMenu && view.screen == "profile") {
    game.menus().updateRows(
        game.featureContext().links.get<ZevuduzWording>().profileSectionLabels(game.localization, false), {}, 0);
    return;
  }
  if (view.open && onlineMenu &&
      (view.screen == "moves" || view.screen == "attack" || view.screen == "combat" || view.screen == "forced" ||
       view.screen == "switch" || view.screen == "roster")) {
    game.language().refreshOnlineMenu();
    return;
  }
  view.renderMenu(true);
}

std::optional<MenuZevuduzEntry> LinkBattleScreens::rowEntry(std::uint64_t row) const {
  // The battle check also keeps shownTeam from throwing when neither a snapshot nor a battle
  // exists. A row beyond the team gives nothing.
  if (!s_.view.open || !s_.battle || (s_.view.screen != "switch" && s_.view.screen != "roster")) return std::nullopt;
  const std::vector<Zevuduz>& team = shownTeam(s_.side);
  if (row >= team.size()) return std::nullopt;
  return menuZevuduzEntryOf(team[static_cast<std::size_t>(row)]);
}

int LinkBattleScreens::horizontalBehaviour() const {
  // Gives 1 for the two move lists, the same screens in which shiftMove accepts a move, and 0
  // elsewhere.
  return s_.view.screen == "moves" || s_.view.screen == "attack" ? 1 : 0;
}

}  // namespace yorl
