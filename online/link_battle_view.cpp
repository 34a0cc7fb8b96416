// The lockstep battle view, the waiting screen, command submission, narration and the actions of the online screens.
#include "game/links/party_links.h"
#include "online/online_session_impl.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/audio_event.h"
#include "core/localized_text.h"
#include "core/scope_restore.h"
#include "game/base/neighbour_rules.h"
#include "game/base/terms.h"
#include "game/game_parts.h"
#include "game/links/move_rules.h"
#include "game/links/session_links.h"
#include "game/session/session_feature.h"
#include "game/tables/controls_table.h"
#include "online/battle_state_text.h"
#include "online/link_battle_reading.h"

namespace yorl {

namespace {

// Keeps a local copy of a two-player battle in step with the server and turns server views and key
// presses into menus, commands and messages. acceptView builds the battle from teams and seed,
// plays a turn once both commands are there, reports the result through sendAck and fills
// narration. submitCommand sends the player's choice, or holds it in queuedCommand while the
// server's turn differs from the local one. presentNarration hands the waiting messages to the
// output queue, and a finished battle stays active until narration is empty. The action handler
// picks its response from the screen name, the battle pointer and cancelPending.
constexpr std::uint64_t kWaitingPollPeriod = 2000;
// The opening message of a battle: the battle-start cue and its vibration pattern.
constexpr std::int32_t kOpeningVibration = 8;

// A member set to null counts as absent, so a view with "commands": null is treated like one
// without commands and never reaches the code that reads them.
bool hasMember(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && !it->is_null();
}

}  // namespace

// Brings the local state in line with one server view. The phase is settled first: finished and
// pending return early, and any other phase builds the battle if there is none and then compares
// turns. Missing required members make at() throw, so id, side and phase must be in every view.
void OnlineSession::Impl::acceptView(const Json& battleView) {
  if (battle) battle->setLocalization(game.localization);
  battleId = battleView.at("id").get<std::string>();
  side = battleView.at("side") == "a" ? 0U : 1U;
  const std::string phase = battleView.at("phase").get<std::string>();

  // Ends the battle locally. The flags and the held command are cleared first, so that nothing is
  // sent later for a battle the server has closed.
  if (phase == "finished") {
    submitted = false;
    finished = true;
    cancelPending = false;
    queuedCommand.reset();
    const std::string reason = jsonStringOr(battleView, "reason", std::string());
    // The winner is a side number: when a cancels, side 1 wins, and when b cancels, side 0 wins. A
    // completed battle takes the result of the local simulation, and -1 stands for no known
    // winner.
    if (reason == "cancelled_a") {
      winner = 1;
    } else if (reason == "cancelled_b") {
      winner = 0;
    } else if (reason == "complete") {
      winner = battle ? battle->result : -1;
    } else {
      winner = -1;
    }
    // An ending by anything but completion makes the unread messages pointless, so they are
    // dropped and the player hears why the battle stopped instead.
    if (reason != "complete") {
      narration.clear();
      if (reason == "desync") {
        view.present(onlineText("online_flow.desync",
                                "The battle was stopped because the two games no longer agree on its progress. Your "
                                "travelling team is unchanged."));
      } else if (winner < 0) {
        // The negative case has to be tested before the comparison with side, because the cast
        // there would turn -1 into 4294967295 and the battle would be announced as given up by the
        // player.
        view.present(
            onlineText("online_flow.ended_safe", "The Link Battle has ended. Your travelling team is unchanged."));
      } else if (static_cast<std::uint32_t>(winner) == side) {
        view.present(onlineText("online_flow.opponent_forfeit", "Your opponent gave up."));
      } else {
        view.present(onlineText("online_flow.you_forfeit", "You gave up."));
      }
    }
    if (!battle) {
      finishBattle();
    } else if (reason != "complete" || narration.empty()) {
      // With the turn's messages still queued, the result follows once they have been read.
      screens.combatMenu();
    }
    return;
  }

  if (phase == "pending") {
    finished = false;
    // Views keep arriving while the room is open. The menu is built only on entering the screen,
    // so a further pending view does not rebuild it under the player.
    if (view.screen != "waiting") waiting();
    return;
  }

  if (!battle) {
    // A battle is built below from teams and seed alone, without replaying earlier turns. A view
    // that already stands at turn 3, say, can therefore not be joined from here, and the player
    // chooses whether to leave it or end it.
    if (readViewNumber(battleView, "turn") != 0) {
      // The battle runs elsewhere (another device, or this game lost it).
      view.screen = "interrupted";
      std::vector<Row> rows;
      rows.push_back({onlineText("online_flow.keep_match", "Keep the battle open"), [this] {
                        // Only forgets the battle on this side; unlike the row below, it does not
                        // call cancelMatch.
                        battleId.clear();
                        account.root();
                      }});
      rows.push_back({onlineText("online_flow.end_match", "End this battle"), [this] { cancelMatch(); }});
      view.showMenu(onlineText("online_flow.interrupted",
                               "This battle has already started on another device. Keep it running there?"),
                    std::move(rows));
      return;
    }
    // A view without the teams is not enough to build from. The same battle is requested again
    // with details, and this pass ends with no battle created.
    if (!battleView.contains("teamA")) {
      request({{"id", battleId}, {"details", true}}, "battle.get");
      return;
    }
    checkRulesTag(battleView);
    battle.reset();
    // Both teams go in as a and b whichever side the player is on, together with the shared seed;
    // side only tells which of them is the player's. Swapping them by side would make the two
    // games simulate different battles.
    battle = buildOnlineBattle(context.tools.database, battleView.at("teamA").get<std::string>(),
                               battleView.at("teamB").get<std::string>(), readViewNumber(battleView, "seed"), side,
                               &game.localization);
    nameA = battleView.at("nameA").get<std::string>();
    nameB = battleView.at("nameB").get<std::string>();
    // State left from an earlier battle is cleared before the first message is queued. In
    // particular, narrationPresented must be false, or the opening would be taken for a repeat and
    // lose its sounds.
    submitted = false;
    finished = false;
    queuedCommand.reset();
    serverTurn = 0;
    winner = -1;
    narrationPresented = false;
    screens.forgetBattle();

    // Sides are 0 and 1, so the subtraction gives the opposite one. For side 0 the opponent is
    // side 1 and carries nameB.
    const std::uint32_t other = 1 - side;
    const std::string& opponent = side == 0 ? nameB : nameA;
    const Zevuduz& ownLead = battle->active(side);
    const Zevuduz& otherLead = battle->active(other);
    // Gives each opening message the same starting snapshot and the current language, so
    // presentNarration can update teamSnapshot when it reaches the message.
    const auto opening = [&](std::string text) {
      GameOutput output;
      output.text = std::move(text);
      output.language = language();
      output.battleSnapshot = battle->presentation;
      return output;
    };
    GameOutput first = opening(
        render(onlineText(
            "online_flow.opening", "{opponent} wants to battle! You have {own} Dizirud; {opponent} has {other}.",
            {textArgument("opponent", opponent), textArgument("own", std::to_string(battle->party(side).size())),
             textArgument("other", std::to_string(battle->party(other).size()))})) +
        " " +
        render(onlineText("online_flow.send_opponent", "{opponent} sends out {zevuduz}, level {level}!",
                          {textArgument("opponent", opponent),
                           textArgument("zevuduz", localizedZevuduzName(game.localization, otherLead, false)),
                           textArgument("level", std::to_string(otherLead.level))})));
    first.cues = {AudioEvent::BattleStart};
    first.vibrations = {kOpeningVibration};
    first.sounds = {cryCueKeyFor(otherLead.species, isShiny(otherLead))};
    narration.push_back(std::move(first));
    GameOutput second =
        opening(render(onlineText("online_flow.send_own", "Go, {zevuduz}, level {level}!",
                                  {textArgument("zevuduz", localizedZevuduzName(game.localization, ownLead, false)),
                                   textArgument("level", std::to_string(ownLead.level))})));
    second.sounds = {cryCueKeyFor(ownLead.species, isShiny(ownLead))};
    narration.push_back(std::move(second));
    // Messages the battle produced while being built are taken over last, so the two send-out
    // lines come before them.
    for (GameOutput& output : battle->game().takeOutputs()) narration.push_back(std::move(output));

    // If the first view already carries commands, the code below may play the turn at once and
    // opens the menu itself; opening it here as well would show it before that turn's messages.
    if (!hasMember(battleView, "commands")) screens.combatMenu();
  }

  const std::uint32_t viewTurn = readViewNumber(battleView, "turn");
  // Read before any turn is played, because the placement below has to compare the server's turn
  // with the one the local battle stood on when the view arrived.
  const std::uint32_t localTurn = battle->turn;
  serverTurn = viewTurn;
  const bool hasCommands = hasMember(battleView, "commands");
  // Sorts the view into play, just played or current. Any other placement falls through all three
  // branches and changes nothing but serverTurn.
  const ViewTurn place = placeViewTurn(viewTurn, localTurn, hasCommands);
  if (place == ViewTurn::Play) {
    const Json& commands = battleView.at("commands");
    // Commands are read and passed in the order a, b, not own and opponent. Both games must feed
    // the simulation the same order to reach the same state.
    const OnlineCommand a = readOnlineCommand(commands.at(0));
    const OnlineCommand b = readOnlineCommand(commands.at(1));
    playOnlineTurn(*battle, a, b);
    // The turn is over, so the next choice must be free again. A command still held belonged to
    // the old turn and must not be sent for the new one.
    submitted = false;
    queuedCommand.reset();
    for (GameOutput& output : battle->game().takeOutputs()) narration.push_back(std::move(output));
    // Called after the turn has been played, so the digest describes the new state, while the turn
    // number is that of the commands just used.
    sendAck(viewTurn);
    view.screen = "narration";
    screens.combatMenu();
    return;
  }
  if (place == ViewTurn::JustPlayed) {
    // The server still shows the turn this game has just played: repeat the report until it holds it.
    if (!battleView.value("acknowledged", false)) sendAck(viewTurn);
    return;
  }
  if (place == ViewTurn::Current) {
    // The server has reached the local turn, so the held command can go out. submitted is cleared
    // first, since submitCommand would otherwise refuse it as a second decision; false keeps it
    // from being announced twice.
    if (queuedCommand) {
      const OnlineCommand command = *queuedCommand;
      queuedCommand.reset();
      submitted = false;
      submitCommand(command, false);
    } else if (submitted) {
      // The server's word replaces the local flag, and a missing member reads as not submitted.
      // The menu is not forced open over messages being read or over the quit screen.
      submitted = battleView.value("submitted", false);
      // The server lost the command: the player chooses again.
      if (!submitted && view.screen != "narration" && view.screen != "quit") screens.combatMenu();
    }
  }
}

// Reports a played turn with a digest of the whole local battle as it stands now, so it must be
// called after the turn and before another one is played. A result of -1 sends done 0; a result of
// 0 or above sends done 1.
void OnlineSession::Impl::sendAck(std::uint32_t turn) {
  request(
      {{"id", battleId}, {"turn", turn}, {"digest", battleStateDigest(*battle)}, {"done", battle->result >= 0 ? 1 : 0}},
      "battle.ack");
}

// Builds the waiting menu and sets the time of the next poll, which is also returned: with now at
// 10000 it is 12000.
std::uint64_t OnlineSession::Impl::waiting() {
  view.screen = "waiting";
  std::vector<Row> rows;
  rows.push_back({onlineText("online_flow.wait", "Wait"), [this] {
                    // Choosing this row only speaks; it sends nothing and leaves the poll time
                    // alone.
                    view.present(
                        onlineText("online_flow.room_open",
                                   "Your battle room is open. Your opponent can choose it from the room list."));
                  }});
  rows.push_back({onlineText("online_flow.close_room", "Close battle room"), [this] { cancelMatch(); }});
  view.showMenu(onlineText("online_flow.waiting_title", "Waiting for your opponent"), std::move(rows));
  nextPoll = now + kWaitingPollPeriod;
  return nextPoll;
}

// Takes one decision per turn. It is checked against the local battle before anything changes, so
// after a refusal the player can choose again; once accepted, submitted blocks further choices
// until the turn is played or the server reports the command as lost.
void OnlineSession::Impl::submitCommand(const OnlineCommand& command, bool announce) {
  if (submitted || finished || cancelPending) {
    view.present(onlineText("online_flow.submitted_already", "Your decision has already been submitted."));
    return;
  }
  if (!battle) throw std::logic_error("No Link Battle to command");
  // An empty text means the command is allowed; otherwise the text is the reason and is shown as
  // it is.
  const std::string refusal = validateOnlineCommand(*battle, side, command);
  if (!refusal.empty()) {
    view.present(LocalizedText(refusal));
    return;
  }
  // Done only after validation, so a refused command never changes the preferred move.
  if (command.kind == 0) screens.writeBackPreferredMove(command);
  submitted = true;
  // Two cases hold the command back: a request is still running, or the server has not reached the
  // local turn. With the local battle at turn 4 and the last view at turn 3, it waits for a view
  // of turn 4.
  if (busy || serverTurn != battle->turn) {
    // Sent by the next battle view whose turn matches the local one.
    queuedCommand = command;
  } else {
    request(
        {{"id", battleId}, {"turn", battle->turn}, {"kind", onlineCommandWord(command.kind)}, {"index", command.index}},
        "battle.command");
  }
  // The menu is emptied so that no row can be chosen while the opponent decides.
  view.screen = "turnwait";
  view.clearMenu();
  if (announce)
    view.present(onlineText("online_flow.submitted_wait", "Decision submitted. Waiting for your opponent."));
}

// Hands over the first message with text and stops there, leaving it at the front of narration;
// calling again therefore presents the same message, this time without sounds. Entries without
// text are sent on and removed along the way. If none has text, the queue ends up empty.
void OnlineSession::Impl::presentNarration() {
  view.screen = "narration";
  view.clearMenu();
  OutputQueue& queue = game.outputQueue();
  while (!narration.empty()) {
    GameOutput& front = narration.front();
    if (!front.text.empty()) {
      // Works on a copy, because the original must keep its sounds and text for repeats and for
      // narrationHasCue, which reads the cues from the front.
      GameOutput copy = front;
      if (copy.battleSnapshot) teamSnapshot = copy.battleSnapshot;
      if (narrationPresented) {
        // A message spoken again does not sound again.
        copy.cues.clear();
        copy.vibrations.clear();
        copy.sounds.clear();
        copy.cries.clear();
        copy.cueSound.clear();
      }
      narrationPresented = true;
      copy.interrupt = true;
      queue.amendLast(copy.text, copy.language);
      queue.push(std::move(copy));
      return;
    }
    // Sounds alone go out at once, with the next text message.
    GameOutput sound = std::move(front);
    narration.pop_front();
    if (sound.battleSnapshot) teamSnapshot = sound.battleSnapshot;
    // An entry without text gives the player nothing to read, so it must neither hold up the queue
    // nor cut off the speech in progress.
    sound.waits = false;
    sound.interrupt = false;
    queue.push(std::move(sound));
    // The next entry is a new message, so its own sounds must play.
    narrationPresented = false;
  }
}

// Speaks the front message again in the language it was written in, without removing it or
// touching narrationPresented.
void OnlineSession::Impl::repeatNarration() {
  if (narration.empty()) return;
  const GameOutput& front = narration.front();
  game.outputQueue().presentInLanguage(front.text, front.language);
  game.outputQueue().last().interrupt = true;
}

// Returns false only while the online view is closed, leaving the key to the caller; otherwise the
// key counts as handled, even when it is refused. The order matters: an open table comes first,
// then rereading the waiting message, then a pending cancellation, and only then the key's own
// meaning.
bool OnlineSession::action(Action action) {
  Impl& s = *impl_;
  if (!s.view.open) return false;
  if (s.game.table().tableAction(action)) return true;
  if (s.view.screen == "narration" && !s.narration.empty() &&
      s.game.keys().rereadWaitingMessage(action, s.narration.front().text, s.narration.front().language)) {
    return true;
  }
  if (s.battle) s.battle->setLocalization(s.game.localization);
  // While the cancellation is being settled, every remaining key only reads out the status, so no
  // menu or command can be started.
  if (s.cancelPending) {
    s.screens.status();
    return true;
  }
  const bool inBattle = s.battle != nullptr;
  const bool moveList = s.view.screen == "attack" || s.view.screen == "moves";
  // A key of the game waits for the battle to end; without a battle it waits for the open menu to close.
  const auto refuse = [&s] {
    if (s.battle != nullptr) {
      s.view.present(onlineText("online_flow.leave", "Please leave online battles first."));
    } else if (s.view.linkBattleMode) {
      s.view.present(
          onlineText("online_flow.close_battle_menu", "Please close the Link Battle menu first: Escape goes back."));
    } else {
      s.view.present(onlineText("online_flow.close_account_menu",
                                "Please close the online account menu first: Escape goes back."));
    }
  };
  // Forwards the key to the game only when a menu has rows; on an empty screen such as the one
  // after a submitted command it does nothing.
  const auto passOn = [&s, action] {
    if (!s.game.menus().rows().empty()) s.game.action(action);
  };
  switch (action) {
    case Action::Confirm:
    case Action::AccountChoice:
      choose(s.game.menus().selection());
      break;
    case Action::Back:
      back();
      break;
    case Action::Help: {
      GameParts& game = s.game;
      game.table().openTableView([&game] {
        return controlsHelpTable(game.localization, ControlsTableContext::Online,
                                 {.multiplayer = game.feature<SessionMenuRecord>().menus().multiplayerRooms});
      });
      break;
    }
    case Action::Explain:
      describe();
      break;
    case Action::StatusAlt:
    case Action::Status:
    case Action::BattleStatus:
    case Action::QuickAction:
      if (inBattle)
        s.view.present(LocalizedText(
            s.game.featureContext().links.get<ZevuduzTexts>().battleStatusLine(s.screens.opponentActive(), false)));
      else
        refuse();
      break;
    case Action::MainMenu:
      if (inBattle)
        s.screens.combatMenu();
      else
        refuse();
      break;
    case Action::Party:
      if (inBattle)
        s.screens.switchMenu(false);
      else
        refuse();
      break;
    case Action::Bag:
      if (inBattle)
        s.view.present(
            onlineText("battle_menu.link_bag", "You cannot use Bag items in Link Battles. Held items work as usual."));
      else
        refuse();
      break;
    // During narration this key repeats the message itself instead of giving the status, since
    // that is what the player is listening to.
    case Action::DescribeLocation:
      if (!inBattle)
        refuse();
      else if (s.view.screen == "narration" && !s.narration.empty())
        s.repeatNarration();
      else
        s.screens.status();
      break;
    case Action::Repeat:
      if (inBattle)
        s.screens.status();
      else
        passOn();
      break;
    case Action::Guidance:
      if (inBattle)
        s.screens.status();
      else
        refuse();
      break;
    case Action::MoveEarlier:
    case Action::MoveLater:
      if (inBattle)
        s.screens.shiftMove(action == Action::MoveEarlier ? -1 : 1);
      else
        refuse();
      break;
    case Action::Up:
    case Action::Down:
    case Action::KeyUp:
    case Action::KeyDown:
    case Action::MenuFirst:
    case Action::MenuLast:
      passOn();
      break;
    case Action::Left:
    case Action::KeyLeft:
    case Action::Right:
    case Action::KeyRight:
      // In the two move screens left and right reorder moves, left by -1 and right by 1. Elsewhere
      // they are ordinary menu keys.
      if (inBattle && moveList)
        s.screens.shiftMove(action == Action::Left || action == Action::KeyLeft ? -1 : 1);
      else
        passOn();
      break;
    default:
      refuse();
      break;
  }
  return true;
}

// Explains the selected row. Without a battle it uses the row's explanation, or the row text
// itself; with one, the screen name decides whether a move, a team member, a profile section or
// the opponent is described.
void OnlineSession::describe() {
  Impl& s = *impl_;
  GameParts& game = s.game;
  // Every text here interrupts speech and never becomes the screen's lasting text.
  const auto waitingMode = game.outputQueue().helpModeWhile(1);
  if (game.table().tableAction(Action::Explain)) return;
  const std::int32_t selection = game.menus().selection();
  if (!s.battle) {
    if (std::optional<std::string> explanation = s.view.explanationOf(selection)) {
      game.outputQueue().present(std::move(*explanation), AudioEvent::MenuMove, false);
      return;
    }
    const auto& rows = game.menus().rows();
    // The selection may be -1 or lie beyond the rows, in which case nothing is said.
    if (selection >= 0 && static_cast<std::size_t>(selection) < rows.size()) {
      game.outputQueue().present(rows[static_cast<std::size_t>(selection)], AudioEvent::MenuMove, false);
    }
    return;
  }
  s.battle->setLocalization(game.localization);
  std::string text;
  if (s.view.screen == "moves" || s.view.screen == "attack") {
    const bool attack = s.view.screen == "attack";
    const Zevuduz member = s.screens.orderedMember(attack ? s.battle->activeIndex(s.side) : s.screens.profileSlot());
    // When no move is usable, the attack screen has no ordinary move to look up, so Struggle is
    // explained before the selection is used as a move index.
    if (attack && s.battle->usableMoves(member, s.side).mustStruggle) {
      s.view.present(onlineText("battle_menu.struggle_help",
                                "Struggle. A last-resort move when no other move can be used. Causes recoil."));
      return;
    }
    text = moveFullDetail(game.toolbox(), member, selection);
    if (attack) {
      // Only the attack screen adds why a move cannot be chosen now; the move overview describes
      // it without the battle's restrictions.
      const std::string refusal = s.battle->moveRefusal(member, static_cast<std::uint64_t>(selection), s.side);
      if (!refusal.empty()) text += " " + refusal;
    }
  } else if (s.view.screen == "switch" || s.view.screen == "roster") {
    text = game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(
        s.screens.shownTeam(s.side).at(static_cast<std::size_t>(selection)));
  } else if (s.view.screen == "profile") {
    static constexpr std::array<std::int32_t, 9> kSections = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // at() throws for a selection outside the nine sections instead of reading past the array.
    const std::int32_t section = kSections.at(static_cast<std::size_t>(selection));
    text = section == 7 ? s.render(onlineText("online_flow.cry", "Plays this Dizirud’s cry."))
                        : s.screens.profileSectionText(s.screens.profileSlot(), section);
  } else {
    text = game.featureContext().links.get<ZevuduzTexts>().foeProfile(s.screens.opponentActive(), false);
  }
  game.outputQueue().present(std::move(text), AudioEvent::MenuMove, false);
}

bool OnlineSession::linkBattleActive() const {
  const Impl& s = *impl_;
  // A finished battle still counts while messages remain, so the player can read the last turn to
  // its end.
  return s.battle != nullptr && (!s.finished || !s.narration.empty());
}

bool OnlineSession::narrationHasCue() const {
  const Impl& s = *impl_;
  // The cue counts only once the front message has been handed to the output queue; before that it
  // has not been started.
  if (!linkBattleActive() || s.view.screen != "narration" || !s.narrationPresented || s.narration.empty()) return false;
  const std::vector<AudioEvent>& cues = s.narration.front().cues;
  return std::any_of(cues.begin(), cues.end(),
                     [](AudioEvent cue) { return cue == AudioEvent::WildEncounter || cue == AudioEvent::BattleStart; });
}

OnlineBattle* OnlineSession::linkBattle() { return impl_->battle.get(); }

const OnlineBattle* OnlineSession::linkBattle() const { return impl_->battle.get(); }

void OnlineSession::cancelLinkBattle() {
  if (!impl_->battleId.empty()) impl_->cancelMatch();
}

// Opens the online screen for an existing battle. All checks come before the first change, so a
// failed call leaves the session as it was. The battle itself is not built here but in acceptView,
// from the detailed view requested at the end.
void OnlineSession::startEncounterBattle(const std::string& encounterId, int mode) {
  Impl& s = *impl_;
  // Exactly 32 lowercase hexadecimal digits are accepted; "A" to "F" are refused.
  const bool wellFormed = encounterId.size() == 32 && std::all_of(encounterId.begin(), encounterId.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                          });
  if (!wellFormed) throw std::invalid_argument("Invalid encounter ID");
  if (s.view.open || s.busy || !s.game.isSafePoint()) {
    throw LocalizedError<std::runtime_error>(
        onlineText("account.access.finish", "Please finish the battle or dialogue first."));
  }
  if (!s.account.signedIn()) {
    throw LocalizedError<std::runtime_error>(
        onlineText("account.form.sign_in_again", "Please sign in again before continuing."));
  }
  s.view.openMode = mode;
  s.view.linkBattleMode = false;
  s.view.open = true;
  s.game.screen().onlineScreenActive = true;
  s.battleId = encounterId;
  s.finished = false;
  s.cancelPending = false;
  // The old battle must go, because acceptView builds a new one only when none is held.
  s.battle.reset();
  s.narration.clear();
  s.queuedCommand.reset();
  s.view.screen = "loading";
  // A menu without rows is not rendered: nothing is spoken until the battle view arrives.
  s.view.showMenu(onlineText("account.request.wait", "The request is still running. Please wait a moment."), {});
  s.request({{"id", encounterId}, {"details", true}}, "battle.get");
}

}  // namespace yorl
