#include "doubles/programs/live_smoke_partner.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/game.h"
#include "net/http_transport.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/room_protocol.h"
#include "online/trade_progress.h"
#include "saves/save_writer.h"

namespace yorl::test {

namespace {

using namespace std::chrono_literals;

// A weak first member: the window's level-40 Zevuduz ends the battle in a turn or two.
constexpr int kPartnerSpecies = 1;
constexpr int kPartnerLevel = 5;

// The save services of a game in this process: fixed, since its saves are never kept.
Save10GameServices partnerSaveServices() {
  Save10GameServices services;
  services.entropy = [counter = std::uint8_t{0}]() mutable {
    InstanceEntropy bytes{};
    bytes[0] = ++counter;
    return bytes;
  };
  services.calendarZone = [] { return std::string("Europe/Berlin"); };
  services.calendarDay = [](std::string_view) { return CalendarDay{2024, 5, 17, 4}; };
  services.writer = kSaveWriter;
  services.worldRevision = kWorldRevision;
  return services;
}

MultiplayerNeighbours tradeNeighbours(TradeSession& trade) {
  MultiplayerNeighbours neighbours;
  neighbours.tradeActive = [&trade] { return trade.isTradeActive(); };
  neighbours.tradeBusy = [&trade] { return trade.isOpen() || trade.isBusy(); };
  neighbours.abandonTrade = [&trade] { trade.progress().abandon(); };
  // As in the window: the Trade Center hands the player back to the multiplayer screen when it closes.
  neighbours.openEncounterTrade = [&trade](const std::string& id, bool backToTheRoom) {
    trade.openEncounterTrade(id, backToTheRoom ? 2 : 1);
  };
  return neighbours;
}

// The room protocol's word for an invitation's status.
const char* invitationWord(RoomInvitationStatus status) {
  switch (status) {
    case RoomInvitationStatus::offered:
      return "offered";
    case RoomInvitationStatus::accepted:
      return "accepted";
    case RoomInvitationStatus::declined:
      return "declined";
    case RoomInvitationStatus::declined_busy:
      return "busy";
    case RoomInvitationStatus::cancelled:
      return "cancelled";
    case RoomInvitationStatus::moved:
      return "moved";
    case RoomInvitationStatus::disconnected:
      return "disconnected";
    case RoomInvitationStatus::expired:
      return "expired";
  }
  return "unknown";
}

std::uint64_t steadyMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

LivePartner::LivePartner(const Database& database, const std::string& endpoint, const std::string& account,
                         const std::string& token, std::string invitee, bool trade, bool invites, int species)
    : invitee_(std::move(invitee)),
      trading_(trade),
      inviting_(invites),
      random_(20261216),
      ownedGame_(std::make_unique<Game>(
          database, random_, [] { return 12; },
          [] {
            return CalendarDay{2024, 5, 13, 0};
          },
          [] { return std::int64_t{1700000000}; }, nullptr, partnerSaveServices())),
      game_(*ownedGame_),
      online_(game_),
      payloads_(database, [this] { return game_.clock().hour(); }),
      tradeSession_(game_, database, online_, payloads_),
      session_(
          game_, online_, [] { return std::chrono::steady_clock::now(); }, tradeNeighbours(tradeSession_)) {
  game_.localization.setLanguagePreference("en");
  game_.newGame();
  game_.state.map = "home";
  game_.state.x = 0;
  game_.state.y = 0;
  Zevuduz member = createZevuduz(database, trade ? species : kPartnerSpecies, kPartnerLevel, nullptr, 0);
  // What a caught Zevuduz carries once its game has saved it: a trade sends nothing less.
  member.instanceId = "p1:" + std::string(63, '0') + "7";
  member.caughtPlace = "home";
  member.metDate = "20240517";
  game_.state.party = {member};
  drainOutputs();
  online_.restoreSignIn(nlohmann::json{{"token", token}, {"username", account}}.dump());
  const auto transports = [endpoint]() -> std::unique_ptr<net::HttpTransport> {
    net::TransportEndpoints endpoints;
    endpoints.gameApi = endpoint;
    return std::make_unique<net::HttpsTransport>(net::kGameServerMode, endpoints);
  };
  MultiplayerDriverHooks rooms;
  rooms.endpoint = endpoint;
  rooms.makeTransport = transports;
  driver_ = std::make_unique<MultiplayerDriver>(session_, std::make_unique<TransportRoomLink>(), std::move(rooms));
  OnlinePollHooks hooks;
  hooks.showForm = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  hooks.announce = [](const std::string&) {};
  hooks.saveSignIn = [](const std::string&) {};
  hooks.removeSignIn = [] {};
  hooks.openBrowser = [](const std::string&) {};
  hooks.makeTransport = transports;
  hooks.clock = steadyMs;
  poll_ = std::make_unique<OnlinePoll>(game_, online_, endpoint, std::move(hooks));
  TradeSessionHooks tradeHooks;
  tradeHooks.poll.endpoint = endpoint;
  tradeHooks.poll.makeTransport = transports;
  tradeHooks.poll.token = [this] { return online_.token(); };
  tradeHooks.poll.currentSave = [this] {
    std::ostringstream out;
    game_.writeSave(out);
    return std::move(out).str();
  };
  // Nothing of this player is kept: its saves go nowhere.
  tradeHooks.poll.writeSave = [](const std::string&) {};
  tradeHooks.now = steadyMs;
  tradeSession_.attachDriver(std::move(tradeHooks));
}

void LivePartner::takeCommands(Tell tell) {
  tell_ = std::move(tell);
  inviting_ = false;
}

void LivePartner::command(const std::string& word) {
  if (word == "invite") {
    inviteAsked_ = true;
  } else if (word == "escape") {
    escapeAsked_ = true;
  } else if (word == "offer") {
    offerAsked_ = true;
  } else if (word == "busy" || word == "free") {
    menuAsked_ = word == "busy";
  } else if (word == "away" || word == "back") {
    away_ = word == "away";
  } else {
    throw std::invalid_argument("unknown partner command " + word);
  }
}

void LivePartner::tellChanges() {
  const RoomProtocol& room = session_.room();
  if (room.invitation) {
    const RoomInvitation& held = *room.invitation;
    if (!invitationTold_ || invitationTold_->first != held.id || invitationTold_->second != held.status) {
      invitationTold_ = std::pair{held.id, held.status};
      tell_({{"event", "invitation"}, {"from", held.from}, {"to", held.to}, {"status", invitationWord(held.status)}});
    }
  }
  const auto found = room.players.find(invitee_);
  if (found != room.players.end() && availabilityTold_ != found->second.availability) {
    availabilityTold_ = found->second.availability;
    tell_({{"event", "roster"}, {"player", invitee_}, {"availability", availabilityWord(found->second.availability)}});
  }
  const nlohmann::json& state = tradeSession_.progress().state();
  if (!offerTold_ && offered_ && state.is_object() &&
      !tradeSession_.progress().findTradeSeat(state).at("zevuduz").is_null()) {
    offerTold_ = true;
    tell_({{"event", "offered"}});
  }
}

LivePartner::~LivePartner() {
  // The room connection goes before the session it reports to.
  driver_.reset();
  poll_.reset();
}

void LivePartner::drainOutputs() {
  // What the game says is heard by nobody; the steps waiting for it run as the window runs them.
  for (int round = 0; round < 50; ++round) {
    (void)game_.takeOutputs();
    if (game_.outputQueue().deferredSteps().empty()) break;
    while (!game_.outputQueue().deferredSteps().empty()) game_.outputQueue().takeStep()();
  }
}

void LivePartner::poll() {
  // Away, the room's messages wait unread and its own wait unsent, as on a lagging connection.
  if (!away_) (void)driver_->poll();
  (void)poll_->poll();
  drainOutputs();
  if (!connecting_) {
    connecting_ = true;
    session_.connect();
  }
  if (session_.connectionState() != static_cast<int>(RoomConnectionState::connected)) return;
  if (!inWorld_) {
    // In the room and out in the world, with no screen open: where a player can invite and be invited.
    inWorld_ = true;
    MultiplayerMenus& menus = session_.menus();
    menus.screenOpen = false;
    menus.openedFromGame = false;
    game_.menus().clear();
  }
  if (menuAsked_) readMenu(*std::exchange(menuAsked_, std::nullopt));
  if (tell_) tellChanges();
  if (online_.isOpen() || tradeSession_.isOpen()) started_ = true;
  if (!started_) {
    arrange();
  } else if (trading_) {
    tradeSession_.poll();
    trade();
  } else {
    battle();
  }
  drainOutputs();
}

void LivePartner::arrange() {
  const RoomProtocol& room = session_.room();
  MultiplayerInvitations& invitations = session_.invitations();
  const Time now = std::chrono::steady_clock::now();
  if (room.invitation) {
    const RoomInvitation& held = *room.invitation;
    if (held.status == RoomInvitationStatus::accepted && !ready_) {
      ready_ = true;
      invitations.readyForEncounter(held.id);
      return;
    }
    const MultiplayerMenus& menus = session_.menus();
    if (held.status == RoomInvitationStatus::offered && held.to == room.account && held.id != accepted_ &&
        menus.screenOpen && menus.screen == "invitation") {
      // Asked in the world, as a player standing there is: the screen that opened offers the answer, or Escape
      // leaves it.
      accepted_ = held.id;
      if (std::exchange(escapeAsked_, false)) {
        session_.action(Action::Back);
      } else {
        invitations.respondToInvitation(held.id, true);
      }
      return;
    }
    if (held.status == RoomInvitationStatus::offered && held.from == room.account && now >= withdrawAt_) {
      // An offer nobody answers (the window's entry into the room closed it unseen) is taken back and made again,
      // but only after a minute: a sanitized window on busy cores may take many seconds to answer, and an offer
      // taken back just as it is accepted would leave the window waiting for a start that never comes.
      invitations.withdrawInvitation(held.id);
      return;
    }
    if (held.status == RoomInvitationStatus::offered || held.status == RoomInvitationStatus::accepted) return;
  }
  if (ready_ || !(inviting_ || inviteAsked_)) return;
  // The window's player, once it has been in the room and free for a moment, as a person would wait for someone who
  // just arrived; a declined or ended offer is made again after that same pause.
  const auto found = room.players.find(invitee_);
  if (found == room.players.end() || found->second.availability != RoomAvailability::available) {
    availableSince_.reset();
    return;
  }
  if (!availableSince_) availableSince_ = now;
  // Asked by its driver, it invites at once; by itself after a pause.
  if (!inviteAsked_ && now - *availableSince_ < 2s) return;
  availableSince_.reset();
  inviteAsked_ = false;
  withdrawAt_ = now + 60s;
  MultiplayerMenus& menus = session_.menus();
  menus.screenOpen = true;
  invitations.invitePlayer(invitee_, found->second.accountId, trading_);
  menus.screenOpen = false;
  game_.menus().clear();
}

void LivePartner::readMenu(bool open) {
  // The game menu, opened and closed by the keys a player presses; the room hears the availability it leaves. A
  // message still waiting (the end of the trade) is taken in first, as the game asks.
  for (int guard = 0; open && guard < 10 && game_.outputQueue().waiting(); ++guard) {
    game_.action(Action::Confirm);
    drainOutputs();
  }
  if (open && game_.menus().current().empty()) game_.action(Action::MainMenu);
  for (int guard = 0; !open && guard < 10 && !game_.menus().current().empty(); ++guard) game_.action(Action::Back);
  drainOutputs();
  if (tell_) tell_({{"event", "menu"}, {"menu", game_.menus().current()}});
}

void LivePartner::choose(int row) {
  for (int guard = 0; guard < 50 && game_.menus().selection() != row; ++guard) {
    if (!online_.action(Action::Down)) game_.action(Action::Down);
  }
  if (!online_.action(Action::Confirm)) game_.action(Action::Confirm);
}

void LivePartner::battle() {
  if (!online_.isOpen() || online_.isBusy()) return;
  const Time now = std::chrono::steady_clock::now();
  if (now < nextMove_) return;
  nextMove_ = now + 50ms;
  const std::string screen = online_.screen();
  // Every message read on, then "Fight" and the first move, each turn; the result read and left.
  if (screen == "narration" || screen == "result") {
    if (!online_.action(Action::Confirm)) game_.action(Action::Confirm);
  } else if (screen == "combat" || screen == "attack" || screen == "forced") {
    choose(0);
  }
}

int LivePartner::rowStarting(const std::string& text) const {
  const std::vector<std::string>& rows = game_.menus().rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].starts_with(text)) return static_cast<int>(i);
  }
  return -1;
}

void LivePartner::trade() {
  if (!tradeSession_.isOpen() || tradeSession_.isBusy()) return;
  const Time now = std::chrono::steady_clock::now();
  if (now < nextMove_) return;
  nextMove_ = now + 100ms;
  const auto chooseRow = [this](int row) {
    game_.menus().select(row);
    tradeSession_.action(Action::Confirm);
  };
  // Its one Zevuduz offered once the other player's offer stands (each offer is made on a state that shows the
  // step before it), then agreed to, saving as the game asks.
  if (const int save = rowStarting("Save and trade"); save >= 0) {
    agreed_ = true;
    chooseRow(save);
  } else if (const int agree = rowStarting("Trade these Dizirud"); agree >= 0 && !agreed_) {
    chooseRow(agree);
  } else if (tradeSession_.screen() == "team" && !offered_) {
    offered_ = true;
    chooseRow(0);
  } else if (const int offer = rowStarting("Offer a Dizirud");
             offer >= 0 && !offered_ && (tell_ ? offerAsked_ : rowStarting(invitee_ + " offers: ") >= 0)) {
    // Played by commands it offers when told, whatever the other player did meanwhile.
    chooseRow(offer);
  }
}

}  // namespace yorl::test
