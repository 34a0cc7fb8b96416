// The Link Battle command screens, the status line and the move lists.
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
  const std::int32_t i = menu.selection();
  const std::int32_t j = i + step;
  if (i < 0 || j < 0 || static_cast<std::size_t>(j) >= order.size() || menu.rows().size() != order.size()) return false;
  std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
  menu.swapRows(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
  menu.select(j);
  return true;
}

// The saved party member that stands at the team position: eggs do not travel, so they are not counted. Only the
// same Zevuduz (personality value and trainer id) counts; anyone else gives nothing.
Zevuduz* savedMemberAt(std::vector<Zevuduz>& party, std::int32_t position, const Zevuduz& teamMember) {
  std::int32_t seen = 0;
  for (Zevuduz& member : party) {
    if (member.eggSteps != 0) continue;
    if (seen++ != position) continue;
    if (member.personality == teamMember.personality && member.trainerId == teamMember.trainerId) return &member;
    return nullptr;
  }
  return nullptr;
}

// The display position that shows the move of the own position, when there is one.
std::optional<std::uint64_t> displayPositionOf(const std::vector<std::int32_t>& order, std::uint64_t own) {
  for (std::size_t d = 0; d < order.size(); ++d) {
    if (static_cast<std::uint64_t>(order[d]) == own) return d;
  }
  return std::nullopt;
}

}  // namespace

// ---- the shown team ----

const std::vector<Zevuduz>& OnlineSession::Impl::shownTeam(std::uint32_t forSide) const {
  if (teamSnapshot) {
    if (forSide > 1) throw std::out_of_range("array::at");
    return forSide == 0 ? teamSnapshot->party : teamSnapshot->opponents;
  }
  if (!battle) throw std::logic_error("No Link Battle is running");
  return battle->party(forSide);
}

std::int32_t OnlineSession::Impl::shownActiveIndex(std::uint32_t forSide) const {
  if (teamSnapshot) {
    if (forSide > 1) throw std::out_of_range("array::at");
    return forSide == 0 ? teamSnapshot->playerActive : teamSnapshot->opponentActive;
  }
  if (!battle) throw std::logic_error("No Link Battle is running");
  return battle->activeIndex(forSide);
}

const Zevuduz& OnlineSession::Impl::ownActive() const {
  return shownTeam(side).at(static_cast<std::size_t>(shownActiveIndex(side)));
}

const Zevuduz& OnlineSession::Impl::opponentActive() const {
  return shownTeam(1 - side).at(static_cast<std::size_t>(shownActiveIndex(1 - side)));
}

std::string OnlineSession::Impl::profileSectionText(std::int32_t position, std::int32_t section) const {
  if (teamSnapshot)
    return game.featureContext().links.get<ZevuduzTexts>().profileSectionText(
        shownTeam(side).at(static_cast<std::size_t>(position)), section);
  if (!battle) throw std::logic_error("No Link Battle is running");
  return battle->zevuduzText(side, position, section);
}

const std::string& OnlineSession::Impl::opponentName() const { return side == 0 ? nameB : nameA; }

// ---- the command menu and its neighbours ----

void OnlineSession::Impl::clearMenu() {
  menuShown = false;
  rowActions.clear();
  game.menus().clearRows();
  game.menus().close();
  game.menus().select(0);
}

void OnlineSession::Impl::combatMenu() {
  if (!battle) {
    waiting();
    return;
  }
  if (!narration.empty()) {
    presentNarration();
    if (!narration.empty()) return;
  }
  teamSnapshot.reset();
  if (finished) {
    result();
    return;
  }
  if (battle->result >= 0) {
    // Played to its end here; the server has not confirmed it yet.
    screen = "turnwait";
    clearMenu();
    present(onlineText("online_flow.result_wait", "The battle result is being confirmed."));
    return;
  }
  if (submitted) {
    screen = "turnwait";
    clearMenu();
    present(onlineText("online_flow.opponent_wait", "Waiting for your opponent."));
    return;
  }
  if (battle->mustReplace(side)) {
    switchMenu(true);
    return;
  }
  if (battle->mustReplace(1 - side)) {
    // Only the opponent chooses this turn.
    submitCommand(OnlineCommand{3, 0});
    return;
  }
  const Zevuduz& active = ownActive();
  screen = mustContinueMove(active) ? "forced" : "combat";
  rowActions.clear();
  game.menus().activateLanguageRenderer(rendererHandle);
  game.menus().keyNext("online:" + screen);
  game.feature<BattleTurnMenus>().battleMainMenu(active, true, "online");
  prefixTitle(game.localize("battle_menu.link_heading", "Link Battle"));
  if (screen == "forced") {
    rowActions.push_back([this] { submitCommand(OnlineCommand{0, 0}); });
    return;
  }
  rowActions.push_back([this] { attackMenu(false); });
  rowActions.push_back([this] { switchMenu(true); });
  rowActions.push_back([this] {
    present(onlineText("battle_menu.link_bag", "You cannot use Bag items in Link Battles. Held items work as usual."));
  });
  rowActions.push_back([this] { confirmQuit(); });
}

void OnlineSession::Impl::result() {
  screen = "result";
  const LocalizedText opponent(opponentName());
  LocalizedText text;
  if (winner == 2) {
    text = onlineText("online_flow.draw", "A draw against {opponent}!", {{"opponent", opponent}});
  } else if (winner == static_cast<std::int32_t>(side)) {
    text = onlineText("online_flow.win", "Victory! You defeated {opponent}!", {{"opponent", opponent}});
  } else if (winner < 0) {
    text = onlineText("online_flow.ended", "The Link Battle is over.");
  } else {
    text = onlineText("online_flow.lose", "You lost the Link Battle against {opponent}.", {{"opponent", opponent}});
  }
  clearMenu();
  present(text);
  OutputQueue& outputs = game.outputQueue();
  if (!outputs.outputs().empty()) {
    GameOutput& spoken = outputs.last();
    if (!resultAnnounced && winner == static_cast<std::int32_t>(side)) {
      spoken.cues = {kVictoryCue};
      spoken.vibrations = {kVictoryVibration};
    } else {
      spoken.cues.clear();
    }
  }
  resultAnnounced = true;
}

void OnlineSession::Impl::status() {
  if (!battle) return;
  present(onlineText("online_flow.status", "{battle} Your team: {own} {opponent}: {other}",
                     {textArgument("battle", game.featureContext().links.get<ZevuduzWording>().battleOverviewLine(
                                                 ownActive(), opponentActive())),
                      textArgument("own", readyCount(side)), textArgument("opponent", opponentName()),
                      textArgument("other", readyCount(1 - side))}));
}

void OnlineSession::Impl::switchMenu(bool choose) {
  const std::vector<Zevuduz>& team = shownTeam(side);
  const std::int32_t active = shownActiveIndex(side);
  const bool forced = choose && battle && battle->mustReplace(side);
  screen = choose ? "switch" : "roster";
  rowActions.clear();
  game.menus().activateLanguageRenderer(rendererHandle);
  game.menus().keyNext("online:" + screen);
  game.feature<BattleTurnMenus>().switchMenu(team, active, "online", forced);
  if (!choose) {
    prefixTitle(game.localize("battle.switch.title.party", "Your party"));
  } else if (forced) {
    prefixTitle(game.localize("battle.switch.title.required", "Choose a Dizirud to battle"));
  } else {
    prefixTitle(game.localize("battle.switch.title.choose", "Switch Dizirud"));
  }
  for (std::size_t i = 0; i < team.size(); ++i) {
    const auto position = static_cast<std::int32_t>(i);
    if (choose) {
      // Whether this is a replacement is decided when the row is chosen, not when the list was shown.
      rowActions.push_back([this, position] {
        const bool replacing = battle && battle->mustReplace(side);
        submitCommand(OnlineCommand{replacing ? 2 : 1, position});
      });
    } else {
      rowActions.push_back([this, position] {
        profileSlot = position;
        profile();
      });
    }
  }
}

void OnlineSession::Impl::profile() {
  screen = "profile";
  rowActions.clear();
  game.menus().keyNext("online:profile:" + std::to_string(profileSlot));
  game.featureContext().links.get<ZevuduzTexts>().openZevuduzProfile("online", false);
  // Sections 0 to 7; the nickname section is never offered in a Link Battle.
  for (int section = 0; section < 8; ++section) {
    rowActions.push_back([this, section] { profileSection(section); });
  }
}

void OnlineSession::Impl::profileSection(int section) {
  // A copy: the table outlives this screen and the battle may move on meanwhile.
  const Zevuduz member = shownTeam(side).at(static_cast<std::size_t>(profileSlot));
  if (section == 3) {
    attackMenu(true);
    return;
  }
  if (section == 7) {
    GameOutput cry;
    cry.sounds.push_back(cryCueKeyFor(member.species, isShiny(member)));
    game.outputQueue().push(std::move(cry));
    return;
  }
  FeatureContext* context = &game.featureContext();
  game.table().openTableView(
      [context, member, section] { return context->links.get<ZevuduzTexts>().zevuduzProfileTable(member, section); });
}

void OnlineSession::Impl::confirmQuit() {
  screen = "quit";
  std::vector<Row> rows;
  rows.push_back({onlineText("online_flow.keep_battling", "Keep battling"), [this] { combatMenu(); }});
  // Giving up ends the battle through the server; it never sends a forfeit command.
  rows.push_back({onlineText("online_flow.forfeit", "Give up"), [this] { cancelMatch(); }});
  showMenu(onlineText("online_flow.quit_title", "End the Link Battle?"), std::move(rows));
}

// ---- the move lists ----

Zevuduz OnlineSession::Impl::orderedMember(std::int32_t position) {
  const std::vector<Zevuduz>& team = shownTeam(side);
  Zevuduz copy = team.at(static_cast<std::size_t>(position));
  moveOrders.resize(team.size());
  std::vector<std::int32_t>& order = moveOrders[static_cast<std::size_t>(position)];
  if (order.size() != copy.moves.size()) {
    // A member that learned or lost a move starts over in its own order.
    order.resize(copy.moves.size());
    std::iota(order.begin(), order.end(), 0);
  }
  std::vector<ZevuduzMove> moves;
  moves.reserve(order.size());
  for (const std::int32_t own : order) moves.push_back(copy.moves.at(static_cast<std::size_t>(own)));
  copy.moves = std::move(moves);
  if (copy.temporarySlots.size() == order.size()) {
    std::vector<bool> marks;
    for (const std::int32_t own : order) marks.push_back(copy.temporarySlots[static_cast<std::size_t>(own)]);
    copy.temporarySlots = std::move(marks);
  }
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
  if (game.state.flags.count("setting:remember-moves") > 0) {
    const Zevuduz& teamMember = team.at(static_cast<std::size_t>(position));
    if (const Zevuduz* saved = savedMemberAt(game.state.party, position, teamMember)) {
      copy.preferredMove = saved->preferredMove;
    }
  }
  return copy;
}

void OnlineSession::Impl::openMoveList(const Zevuduz& member, bool inspect, std::int32_t position) {
  const gen4::BattleMoveSelection usable =
      inspect ? usableBattleMoves(member, nullptr, nullptr, 0) : battle->usableMoves(member, side);
  game.menus().activateLanguageRenderer(rendererHandle);
  game.menus().keyNext("online:" + screen + ":" + std::to_string(position));
  MenuSelectionMemory last;
  if (!inspect) last.move = lastMoves[position];
  game.feature<BattleTurnMenus>().attackMenu(member, !inspect, "online", &usable, inspect ? nullptr : &last);
}

void OnlineSession::Impl::attackMenu(bool inspect) {
  if (!battle) throw std::logic_error("No Link Battle is running");
  const std::int32_t position = inspect ? profileSlot : battle->activeIndex(side);
  const Zevuduz member = orderedMember(position);
  screen = inspect ? "moves" : "attack";
  rowActions.clear();
  openMoveList(member, inspect, position);
  for (std::size_t row = 0; row < game.menus().rows().size(); ++row) {
    rowActions.push_back([this, row, inspect, position] { chooseMove(row, inspect, position); });
  }
}

void OnlineSession::Impl::chooseMove(std::size_t row, bool inspect, std::int32_t position) {
  // The order of this moment: a shift after the list was shown moved the moves, not the rows' actions.
  const Zevuduz member = orderedMember(position);
  if (inspect) {
    const Toolbox tools = game.toolbox();
    const int index = static_cast<int>(row);
    game.table().openTableView([tools, member, index] { return moveDetailTable(tools, member, index); });
    return;
  }
  const gen4::BattleMoveSelection usable = battle->usableMoves(member, side);
  if (!usable.mustStruggle && usable.usable.at(row)) lastMoves[position] = member.moves.at(row).id;
  // Commands name the move by its own position, never by where the player put it.
  submitCommand(OnlineCommand{0, moveOrders.at(static_cast<std::size_t>(position)).at(row)});
}

void OnlineSession::Impl::shiftMove(int step) {
  if (!battle || (screen != "attack" && screen != "moves")) {
    present(onlineText("battle_menu.open_moves", "Open a move list first."));
    return;
  }
  const bool inspect = screen == "moves";
  const std::int32_t position = inspect ? profileSlot : battle->activeIndex(side);
  const Zevuduz before = orderedMember(position);
  std::vector<std::int32_t>& order = moveOrders.at(static_cast<std::size_t>(position));
  MenuStack& menu = game.menus();
  if (menu.rows().size() != order.size()) {
    present(onlineText("battle_menu.struggle_fixed", "Struggle cannot be moved."));
    return;
  }
  const std::int32_t old = menu.selection();
  if (!exchangeRows(order, menu, step)) {
    present(onlineText("battle_menu.edge", "Already at the end of the list."));
    return;
  }
  OutputQueue& outputs = game.outputQueue();
  const std::size_t spoken = outputs.outputs().size();
  MoveListOrigin& origin = game.feature<MoveListOrigin>();
  const bool fromProfile = origin.moveListFromProfile();
  // The list is built again silently; the rows keep their actions, which look the order up when chosen.
  openMoveList(orderedMember(position), inspect, position);
  menu.select(old + step);
  origin.setMoveListFromProfile(fromProfile);
  if (outputs.outputs().size() > spoken) outputs.keepFirst(spoken);
  const std::string moved = localizedMoveName(game.localization, before.moves.at(static_cast<std::size_t>(old)).id);
  present(onlineText("battle_menu.moved", "Moved {move} to position {position}.",
                     {textArgument("move", moved), textArgument("position", std::to_string(old + step + 1))}));
}

void OnlineSession::Impl::writeBackPreferredMove(const OnlineCommand& command) {
  if (command.kind != 0 || !battle) return;
  if (game.state.flags.count("setting:remember-moves") == 0) return;
  const Zevuduz& active = battle->active(side);
  if (mustContinueMove(active) || battle->usableMoves(active, side).mustStruggle) return;
  const std::int32_t position = battle->activeIndex(side);
  Zevuduz* saved = savedMemberAt(game.state.party, position, active);
  if (saved == nullptr) return;
  saved->preferredMove = ownActive().moves.at(static_cast<std::size_t>(command.index)).id;
}

// ---- the "online" renderer ----

void OnlineSession::Impl::refreshRenderer() {
  if (battle) battle->setLocalization(game.localization);
  const bool onlineMenu = game.menus().current() == "online";
  if (open && onlineMenu && screen == "profile") {
    game.menus().updateRows(
        game.featureContext().links.get<ZevuduzWording>().profileSectionLabels(game.localization, false), {}, 0);
    return;
  }
  if (open && onlineMenu &&
      (screen == "moves" || screen == "attack" || screen == "combat" || screen == "forced" || screen == "switch" ||
       screen == "roster")) {
    game.language().refreshOnlineMenu();
    return;
  }
  renderMenu(true);
}

std::optional<MenuZevuduzEntry> OnlineSession::Impl::rowEntry(std::uint64_t row) const {
  if (!open || !battle || (screen != "switch" && screen != "roster")) return std::nullopt;
  const std::vector<Zevuduz>& team = shownTeam(side);
  if (row >= team.size()) return std::nullopt;
  return menuZevuduzEntryOf(team[static_cast<std::size_t>(row)]);
}

int OnlineSession::Impl::horizontalBehaviour() const { return screen == "moves" || screen == "attack" ? 1 : 0; }

}  // namespace yorl
