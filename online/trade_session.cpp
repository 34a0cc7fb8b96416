// The Trade Center's state, its screens, the room requests and replies, and what the player hears after each step
// of the trade.
#include "online/trade_session.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/moves_links.h"
#include "game/links/party_links.h"
#include "game/tables/controls_table.h"
#include "online/game_trade_host.h"
#include "online/online_session.h"
#include "online/system_menu_return.h"
#include "online/trade_ending.h"
#include "online/trade_progress.h"
#include "online/trade_rooms.h"
#include "saves/trade_checkpoint.h"
#include "saves/trade_payloads.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// A Trade Center reply holds no more than this, at most this deep.
constexpr std::size_t kCenterReplyByteLimit = 262144;
// The sixteenth nested level is still read and the seventeenth refuses the reply, because the
// check compares the depth before counting the new level.
constexpr int kCenterReplyDepthLimit = 16;
// Both intervals are in the unit of the time handed to tick(), and are added to it to give
// nextPollAt.
constexpr std::uint64_t kTradePollInterval = 2000;
constexpr std::uint64_t kRoomListInterval = 5000;

LocalizedText text(const char* key, const char* english, std::map<std::string, LocalizedText> arguments = {}) {
  return localizedText(key, english, std::move(arguments));
}

// Throws with the localized text inside the exception, so tradeErrorText can give it back word for
// word instead of wrapping it as a detail. Being noreturn, it can stand as the last statement of a
// branch.
[[noreturn]] void fail(LocalizedText message) { throw LocalizedError<std::runtime_error>(std::move(message)); }

// Passes the service's own words on only when the reply is an object whose "error" is a string.
// Anything else, such as an array or a numeric error, gets the general text, so a malformed reply
// never throws here.
LocalizedText serviceText(const Json& reply) {
  const auto error = reply.is_object() ? reply.find("error") : reply.end();
  if (reply.is_object() && error != reply.end() && error->is_string()) {
    return text("trade.service.detail", "The trade service reported: {detail}",
                {{"detail", LocalizedText(error->get<std::string>())}});
  }
  return text("trade.service.unavailable", "The trade service is unavailable.");
}

// The text a refused create or join gets by its code.
LocalizedText roomRefusalText(const Json& reply) {
  // A reply that is no object gives an empty code and falls through to serviceText. An "errorCode"
  // that is present but no string makes value() throw, which centerResponse turns into the error
  // menu.
  const std::string code = reply.is_object() ? reply.value("errorCode", std::string()) : std::string();
  if (code == "room_password_too_short") {
    return text("account.room.password_short", "A room password needs at least four characters.");
  }
  if (code == "invalid_room_password") {
    return text("account.form.password_invalid", "The password contains an unsupported character.");
  }
  if (code == "room_password_too_long") {
    return text("account.form.password_long", "This password is too long. Use no more than 72 UTF-8 bytes.");
  }
  return serviceText(reply);
}

// Refuses a reply nested deeper than the limit before it is read into values. A filtering parse would do it in one
// pass, but it looks through the whole enclosing array at the end of each object: a page of thousands of rooms took
// time that grew with the square of their count.
struct CenterReplyDepth final : nlohmann::json_sax<Json> {
  int depth = 0;
  // Objects and arrays share one counter. The exception leaves sax_parse at the first level too
  // many, before the rest of the text is looked at.
  bool opened() {
    if (depth >= kCenterReplyDepthLimit) fail(text("trade.response.invalid", "Invalid response."));
    ++depth;
    return true;
  }
  bool closed() {
    --depth;
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return opened(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return closed(); }
  bool start_array(std::size_t) override { return opened(); }
  bool end_array() override { return closed(); }
  // A text that is no JSON stops the check; the parse after it says why.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// The checks run from cheap to costly: size first, then a pass that builds no values, then the
// real parse. A body of exactly 262144 bytes passes the first one. The result of sax_parse is
// ignored on purpose: for broken JSON it only returns false, and Json::parse then throws with the
// reason.
Json parseCenterReply(const std::string& body) {
  if (body.size() > kCenterReplyByteLimit) fail(text("trade.response.large", "The trade room list is too large."));
  CenterReplyDepth depth;
  Json::sax_parse(body, &depth);
  return Json::parse(body);
}

// The own and the partner's seat of a trade state document; the last match counts.
struct Seats {
  const Json* own = nullptr;
  const Json* partner = nullptr;
};

// The seats point into the document passed in, so it has to outlive them; calling this with a
// temporary would leave both pointers dangling. A seat stays nullptr when no player matches it, as
// with the partner before anyone has joined. A missing "side" or "players" throws.
Seats seatsOf(const Json& document) {
  Seats seats;
  const Json& side = document.at("side");
  for (const Json& seat : document.at("players")) {
    if (seat.at("side") == side)
      seats.own = &seat;
    else
      seats.partner = &seat;
  }
  return seats;
}

}  // namespace

// The cast goes sideways from the exception to the interface that carries a localized text. Errors
// thrown by fail() come back unchanged, while others, such as those of the JSON parser, are put
// into the general sentence as its detail.
LocalizedText tradeErrorText(const std::exception& error) {
  if (const auto* localized = dynamic_cast<const LocalizedErrorInfo*>(&error)) return localized->text;
  return text("trade.error.detail", "The trade could not continue: {detail}", {{"detail", exceptionText(error)}});
}

// Holds the whole state behind TradeSession. Two sources of requests share it: `requests` for the
// Trade Center's own calls (rooms, list, create, join) and `progress` for the steps of one trade.
// busy() covers both, so that neither starts while the other waits.
struct TradeSession::Impl {
  using RowAction = std::function<void()>;
  // One menu row before showMenu splits it into the parallel lists rowTexts, rowActions and
  // rowHelps.
  struct Row {
    LocalizedText label;
    RowAction action;
    // What E says of the row; without one E reads the row's label.
    std::optional<LocalizedText> help = std::nullopt;
  };

  Impl(Game& game, const Database& database, OnlineSession& online, const TradePayloads& payloads)
      : game(game),
        database(database),
        online(online),
        host(game, online),
        payloads(payloads),
        progress(host, database, payloads) {
    // The renderer calls back with this object on a language change, so the destructor has to
    // release it. The member is named through this-> because the constructor's parameter of the
    // same name hides it here.
    rendererHandle = this->game.menus().registerLanguageRenderer("trade", [this] { render(true); }, {});
  }
  ~Impl() { game.menus().releaseLanguageRenderer(rendererHandle); }

  GameParts game;
  const Database& database;
  OnlineSession& online;
  // Declared before `progress`, as is `payloads`, because members are built in the order of
  // declaration and progress is given references to both.
  GameTradeHost host;
  const TradePayloads& payloads;
  TradeProgress progress;

  bool opened = false;
  // Where closing leads: 0 the field, 1 the multiplayer screen (a trade arranged there), 2 the room the player stood
  // in (a trade arranged over the world).
  std::int32_t returnMode = 0;
  // Decides what a typed password is for: true sends trade.create under a fresh id, false sends
  // trade.join for the chosen roomId.
  bool creatingRoom = false;
  // True while the end of the running trade still has to be told. update() clears it before
  // closing, so the same ending is not told twice.
  bool watchingTrade = false;
  // The name of the screen shown, which also steers behaviour: tick() refreshes only on "rooms"
  // and "room", Back chooses its way by it, and Explain treats "team" apart.
  std::string screen;
  // Empty when nothing is to be asked, otherwise "room" or "password". Setting it is enough to
  // ask: the next poll() finds promptText() no longer empty and calls the askText hook. While it
  // is set, tick() sends no refresh.
  std::string promptKind;
  TradeCenterRequests requests;
  std::string roomName;
  std::string roomId;
  // The state text the room menu was last built from. A refresh that brings the same text leaves
  // the menu and the player's focus alone.
  std::string shownState;
  TradeRoomList rooms;
  // The ids behind the rows of the room list, index for index, with "refresh" last for the row
  // that reloads it. Empty outside that list until it is built, so another menu's focus is not
  // taken for a room.
  std::vector<std::string> roomRowIds;
  std::vector<RowAction> rowActions;
  std::vector<std::optional<LocalizedText>> rowHelps;
  std::uint64_t tickNow = 0;
  // The earliest time for the next automatic refresh. It starts at 0, so the first tick() on a
  // refreshing screen asks at once.
  std::uint64_t nextPollAt = 0;
  // The party position of the traded Dizirud, or -1 when unknown. It is noted while the trade is
  // stored in the game state, because the ending needs it afterwards.
  std::int32_t tradedIndex = -1;
  // What the partner gave, read from the trade's state once the trade is applied, and kept with
  // partnerName until the ending has been told.
  std::optional<Zevuduz> partnerZevuduz;
  std::string partnerName;
  std::uint64_t rendererHandle = 0;
  LocalizedText title = LocalizedText(std::string());
  std::vector<LocalizedText> rowTexts;

  bool busy() const { return requests.isPending() || progress.isBusy(); }
  std::string render(const LocalizedText& value) const { return value.render(game.localization); }

  void announce(const LocalizedText& notice) {
    game.outputQueue().present(render(notice), AudioEvent::MenuConfirm, true);
  }

  // Replaces the three row lists, which must stay equally long because a row's index is used in
  // all of them. Since this destroys the old actions, a row's action may only call it while
  // running from a copy, as handle() does.
  void showMenu(LocalizedText menuTitle, std::vector<Row> rows) {
    title = std::move(menuTitle);
    rowTexts.clear();
    rowActions.clear();
    rowHelps.clear();
    for (Row& row : rows) {
      rowTexts.push_back(std::move(row.label));
      rowActions.push_back(std::move(row.action));
      rowHelps.push_back(std::move(row.help));
    }
    game.menus().activateLanguageRenderer(rendererHandle);
    render(false);
  }

  // With `again` set, a language change redraws the rows in place, and only if the trade menu is
  // still the current one. Otherwise the menu is opened anew. Nothing is shown while the session
  // is closed, so `opened` must be set before the first menu is built.
  void render(bool again) {
    if (!opened || (again && game.menus().current() != "trade")) return;
    std::vector<std::string> rows;
    for (const LocalizedText& row : rowTexts) rows.push_back(render(row));
    if (rows.empty()) return;
    if (again) {
      game.menus().updateRows(std::move(rows), render(title), 0);
      return;
    }
    game.startScreen().openSelectionMenu("trade", std::move(rows), 0, render(title));
  }

  // The one way a Trade Center request is queued. It throws while any request, a save or another
  // step keeps the session busy; callers therefore change the screen after it, not before, where a
  // refusal would leave them on the wrong one.
  void request(const std::string& action, Json body) {
    if (busy()) fail(text("trade.request.busy", "The request is still running."));
    requests.queue(action, std::move(body));
  }

  void close() {
    // Arranged on the multiplayer screen: the window brings it back after its next refresh.
    if (leave() == 1) game.requests().receive(Action::Multiplayer);
  }

  // Leaves the trade screens; the way back (1 the multiplayer screen, 2 the room), which the caller takes when it is
  // time, or 0 when the field was shown already.
  std::int32_t leave() {
    // From here on handle() takes no keys, tick() asks nothing and render() shows nothing.
    opened = false;
    promptKind.clear();
    rowActions.clear();
    game.screen().onlineScreenActive = false;
    // The mode is taken and reset in one step, so a later trade opened at the reception does not
    // inherit the way back of this one.
    const std::int32_t mode = std::exchange(returnMode, 0);
    if (mode != 0) return mode;
    // The room is shown only if no other return was pending.
    if (!game.featureContext().core.consumePendingReturn()) game.feature<WorldOperations>().showRoom();
    return 0;
  }

  // After the end of a trade arranged in a multiplayer room, once the player has taken in what was said: the
  // multiplayer screen, or the room she stood in, said as on arriving; she is free in the room again.
  void queueWayBack(std::int32_t mode) {
    // Both steps run later, when the session is already closed. The words for the room are
    // therefore made inside the step and describe the room as it is then. Callers pass only a mode
    // other than 0.
    OutputQueue& queue = game.outputQueue();
    if (mode == 1) {
      queue.queueStep([this] { game.requests().receive(Action::Multiplayer); });
    } else {
      // Said as the last step: it holds no one, the keys walk again.
      queue.queueStep([this] { game.outputQueue().presentPersistent(roomWords(game), AudioEvent::MenuMove, false); });
    }
  }

  // The end's words wait for Enter; Escape takes them in as well and goes the same way on.
  void endWordsTakenByEitherKey() {
    OutputQueue& queue = game.outputQueue();
    if (queue.waiting()) queue.answerWaitingWith([](bool) {});
  }

  // The followed trade ended with nothing received: the Trade Center closes and the player hears why. Arranged in a
  // multiplayer room, the way back waits for her Enter or Escape: handed back at once, the next screen would speak
  // over the reason.
  void closeSaying(const LocalizedText& reason) {
    const std::int32_t mode = leave();
    if (mode == 0) {
      announce(reason);
      return;
    }
    // No screen shows the Trade Center's menu any more: none is open while the reason waits.
    game.menus().clear();
    OutputQueue& queue = game.outputQueue();
    // Counted before the reason is announced, since the number marks where the ending's own output
    // begins. Counted afterwards, it would treat the reason as something older.
    const std::size_t before = queue.outputs().size();
    announce(reason);
    queueWayBack(mode);
    queue.deferAfter(before);
    queue.releasePending();
    endWordsTakenByEitherKey();
  }

  LocalizedText accountHelp() const {
    return text("trade.account.help",
                "Enter leaves the Trade Center and opens your online account, where you sign in. Trading needs an "
                "account you are signed in to.");
  }

  // A key of the game the Trade Center holds back while no trade runs: what it really needs, the refused cue and the
  // focused row, instead of asking to finish a trade that does not exist.
  void refuseWithoutTrade() {
    const LocalizedText reason =
        online.token().empty()
            ? text("trade.sign_in_first",
                   "No trade is running, and you are not signed in. To trade, sign in first: Open online account "
                   "takes you there. Escape leaves the Trade Center.")
            : text("trade.close_first", "No trade is running. Please close the Trade Center first: Escape goes back.");
    // Without an open menu there is no focused row to repeat, so the reason is spoken alone.
    if (game.menus().current().empty() || game.menus().rows().empty()) {
      game.outputQueue().present(render(reason), AudioEvent::InvalidAction, true);
      return;
    }
    game.menus().announceFocused(AudioEvent::InvalidAction, render(reason));
  }

  // ---- screens ----
  void root() {
    screen = "root";
    promptKind.clear();
    // The root menu has no rooms. If old ids stayed here, choosing "Open trade rooms" would let
    // roomList take the focused root row for a room to return to.
    roomRowIds.clear();
    game.screen().onlineScreenActive = true;
    // Without a token only the way to the account is offered, as every request of the other rows
    // needs a signed-in player. The menu is not rebuilt by signing in; root() has to run again.
    if (online.token().empty()) {
      showMenu(text("trade.welcome.login", "Welcome to the Trade Center. Please sign in to your online account"),
               {{text("trade.account", "Open online account"),
                 [this] {
                   close();
                   game.requests().receive(Action::AccountMenu);
                 },
                 accountHelp()}});
      return;
    }
    std::vector<Row> rows;
    // No request goes out yet. The prompt asks for the name first and then for the password, and
    // submitPrompt sends both together. roomName is left as it was, so the last name is offered as
    // the preset.
    rows.push_back({text("trade.create", "Create trade room"), [this] {
                      creatingRoom = true;
                      roomId.clear();
                      promptKind = "room";
                    }});
    rows.push_back({text("trade.rooms", "Open trade rooms"), [this] {
                      request("trade.rooms", Json::object());
                      screen = "rooms";
                      rooms.clear();
                    }});
    rows.push_back({text("trade.own", "Open your trade"), [this] { request("trade.list", Json::object()); }});
    rows.push_back({text("trade.help", "How does trading work?"), [this] {
                      announce(text("trade.help.description",
                                    "Create a password-protected room or choose your partner’s room. Each Trainer "
                                    "offers a Dizirud from their team. You can inspect both offers before deciding to "
                                    "trade. Your game is saved during the trade. Held items travel with the Dizirud. B "
                                    "or Escape closes the selection."));
                    }});
    showMenu(text("trade.welcome", "Welcome to the Trade Center"), std::move(rows));
  }

  // Rebuilds the list after its last page and keeps the player on her room even if rows moved.
  // With B focused in A, B, refresh and a new list C, A, B, refresh, the id B is found at index 2
  // and selected there. If B is gone, she is told so.
  void roomList() {
    std::optional<std::string> remembered;
    const int focused = game.menus().selection();
    if (screen == "rooms" && game.menus().current() == "trade" && focused >= 0 &&
        static_cast<std::size_t>(focused) < roomRowIds.size()) {
      remembered = roomRowIds[static_cast<std::size_t>(focused)];
    }
    roomRowIds.clear();
    std::vector<Row> rows;
    for (const Json& room : rooms.rooms()) {
      const std::string id = room.at("id").get<std::string>();
      const std::string name = room.at("room").get<std::string>();
      const std::string hostName = room.at("host").get<std::string>();
      roomRowIds.push_back(id);
      // The id and name are captured as copies, because the page data they come from is cleared by
      // the next refresh while this row may still be on screen.
      rows.push_back({text("trade.room.caption", "{room} – {host}",
                           {{"room", LocalizedText(name)}, {"host", LocalizedText(hostName)}}),
                      [this, id, name] {
                        creatingRoom = false;
                        roomId = id;
                        roomName = name;
                        promptKind = "password";
                      }});
    }
    roomRowIds.push_back("refresh");
    rows.push_back({text("trade.refresh", "Refresh list"), [this] {
                      request("trade.rooms", Json::object());
                      rooms.clear();
                    }});
    // Taken before the menu is opened, so that keepFirst can go back to this count: a refresh that
    // leaves the focused room in place should not speak the whole menu again every few seconds.
    const std::size_t before = game.outputQueue().outputs().size();
    screen = "rooms";
    showMenu(rooms.rooms().empty() ? text("trade.rooms.empty", "No open trade rooms")
                                   : text("trade.rooms", "Open trade rooms"),
             std::move(rows));
    if (remembered) {
      const auto found = std::find(roomRowIds.begin(), roomRowIds.end(), *remembered);
      if (found == roomRowIds.end()) {
        announce(text("trade.room.unavailable", "The selected room is no longer available."));
      } else {
        game.menus().select(static_cast<std::int32_t>(found - roomRowIds.begin()));
        game.outputQueue().keepFirst(before);
      }
    }
    // Set again here, because the tick that asked for the list had already planned the shorter
    // interval. With 10000 as the last tick, the next request goes out at 15000 at the earliest.
    nextPollAt = tickNow + kRoomListInterval;
  }

  // Takes the online screen flag off for the running trade and puts it back if the start fails,
  // since the Trade Center then stays open and its caller shows the error. watchingTrade is set
  // only after a successful start.
  void enterTrade(const std::string& id) {
    game.screen().onlineScreenActive = false;
    try {
      progress.start(id);
    } catch (...) {
      game.screen().onlineScreenActive = true;
      throw;
    }
    watchingTrade = true;
    statusMenu();
  }

  void statusMenu() {
    screen = "room";
    // Forgetting the shown state makes update() build the room menu with the next state text that
    // is not empty, even if that text equals the one shown before this status.
    shownState.clear();
    showMenu(
        progress.isSaving() ? text("trade.saving", "Saving the trade") : text("trade.preparing", "Preparing the trade"),
        {{text("trade.status", "Trade status"), [this] {
            announce(progress.isSaving() ? text("trade.saving.wait", "Please wait until the trade has been saved.")
                                         : text("trade.connection.check", "Checking the connection."));
          }}});
  }

  Zevuduz offered(const Json& seat) const { return payloads.readTradeText(seat.at("zevuduz").get<std::string>()); }

  // The text is made each time it is rendered, so it follows a change of language. It holds its
  // own copy of the Dizirud; the feature context is only pointed to and has to live as long as the
  // text.
  LocalizedText summary(const Zevuduz& zevuduz) const {
    const FeatureContext* shown = &game.featureContext();
    return LocalizedText(
        [shown, zevuduz](const Localization&) { return shown->links.get<ZevuduzTexts>().describeZevuduz(zevuduz); });
  }

  // Builds the menu from the latest state document. Before the first one arrives there is nothing
  // to parse, so the status is shown instead. Seats without an offer have null and get no row, and
  // the row to confirm appears only when the progress allows it.
  void roomMenu() {
    const std::string stateText = progress.stateText();
    if (stateText.empty()) {
      statusMenu();
      return;
    }
    shownState = stateText;
    const Json document = Json::parse(stateText);
    const Seats seats = seatsOf(document);
    // A trade stored in the game state means the player has agreed: the row for a new offer
    // disappears and the title and status speak of waiting for the partner.
    const bool stored = game.state.trade.has_value();
    std::vector<Row> rows;
    if (!stored) rows.push_back({text("trade.offer", "Offer a Dizirud"), [this] { team(); }});
    if (seats.own != nullptr && !seats.own->at("zevuduz").is_null()) {
      const Zevuduz own = offered(*seats.own);
      rows.push_back({text("trade.offer.own", "Your offer: {zevuduz}", {{"zevuduz", summary(own)}}),
                      [this, own] { profile(own); }});
    }
    if (seats.partner != nullptr && !seats.partner->at("zevuduz").is_null()) {
      const Zevuduz other = offered(*seats.partner);
      rows.push_back({text("trade.offer.other", "{trainer} offers: {zevuduz}",
                           {{"trainer", LocalizedText(seats.partner->at("username").get<std::string>())},
                            {"zevuduz", summary(other)}}),
                      [this, other] { profile(other); }});
    }
    if (progress.canConfirm())
      rows.push_back({text("trade.confirm", "Trade these Dizirud"), [this] { confirmTrade(); }});
    rows.push_back({text("trade.status", "Trade status"), [this] {
                      announce(
                          game.state.trade
                              ? text("trade.confirmed", "You agreed to the trade. Waiting for your partner.")
                              : text("trade.status.choose", "Both Trainers choose a Dizirud and confirm the trade."));
                    }});
    screen = "room";
    showMenu(stored                     ? text("trade.waiting.partner", "Waiting for your partner")
             : seats.partner != nullptr ? text("trade.offers", "Trade offers")
                                        : text("trade.waiting", "Waiting for a trade partner"),
             std::move(rows));
  }

  void team() {
    screen = "team";
    std::vector<Row> rows;
    for (std::size_t i = 0; i < game.state.party.size(); ++i) {
      // The row keeps the party position, not the Dizirud, because that position is what offer()
      // takes. The party must therefore not be reordered while this menu is open.
      rows.push_back({summary(game.state.party[i]), [this, i] {
                        progress.offer(static_cast<std::int32_t>(i));
                        statusMenu();
                      }});
    }
    showMenu(text("trade.offer.choose", "Which Dizirud would you like to offer?"), std::move(rows));
  }

  void profile(const Zevuduz& zevuduz) {
    screen = "profile";
    // The position in this list is the section number handed to the profile table, and 7 is the
    // cry. Moving an entry changes what its row opens, so the order has to agree with
    // zevuduzProfileTable.
    static constexpr std::pair<const char*, const char*> kSections[] = {
        {"zevuduz.menu.identity", "General information"},
        {"zevuduz.menu.nature", "Nature and origin"},
        {"zevuduz.menu.stats", "Stats and Ability"},
        {"zevuduz.menu.moves", "Moves"},
        {"zevuduz.menu.item", "Held item"},
        {"zevuduz.menu.appearance", "Appearance and behaviour"},
        {"zevuduz.menu.evolution", "Evolution and upcoming moves"},
        {"zevuduz.menu.cry", "Listen to cry"}};
    std::vector<Row> rows;
    for (int section = 0; section < 8; ++section) {
      rows.push_back({text(kSections[section].first, kSections[section].second), [this, zevuduz, section] {
                        // The cry is played only when no egg steps are left; otherwise this
                        // section opens a table like the other seven.
                        if (section == 7 && zevuduz.eggSteps == 0) {
                          GameOutput cry;
                          cry.sounds = {cryCueKeyFor(zevuduz.species, isShiny(zevuduz))};
                          game.outputQueue().push(std::move(cry));
                          return;
                        }
                        const FeatureContext* shown = &game.featureContext();
                        game.table().openTableView([shown, zevuduz, section] {
                          return shown->links.get<ZevuduzTexts>().zevuduzProfileTable(zevuduz, section);
                        });
                      }});
    }
    showMenu(text("trade.profile.title", "Dizirud profile"), std::move(rows));
  }

  void confirmTrade() {
    screen = "confirm-save";
    showMenu(text("trade.save.question", "Trading will save your current game progress. Continue?"),
             {{text("trade.save.back", "Go back without saving"), [this] { returnToRoom(); }},
              {text("trade.save.confirm", "Save and trade"), [this] {
                 // The update directly afterwards shows the state that confirming led to, such as
                 // the save, without waiting for the next reply.
                 progress.confirm();
                 update();
               }}});
  }

  // Rebuilds the prompt from the last request, which still has the room's id and name. When a room
  // is created, submitPrompt replaces this id with a new one; when joining, it is used again.
  void askPasswordAgain() {
    creatingRoom = requests.action() == "trade.create";
    const Json& last = requests.lastRequest();
    roomId = last.value("id", std::string());
    roomName = last.value("room", std::string());
    promptKind = "password";
  }

  void errorMenu(LocalizedText message) {
    screen = "error";
    showMenu(std::move(message), {{text("trade.retry", "Try again"),
                                   [this] {
                                     // Trying again depends on how far things got. A running trade
                                     // repeats its step. Without a stored trade, the last request
                                     // is sent again, or the root is shown if there was none, or
                                     // the password is asked. A stored trade that is not running
                                     // is resumed, so an agreed trade is not abandoned here.
                                     if (progress.isActive()) {
                                       progress.retry();
                                       statusMenu();
                                     } else if (!game.state.trade) {
                                       if (requests.lastRequest().is_null()) {
                                         root();
                                       } else if (requests.retry()) {
                                         screen = "request";
                                       } else {
                                         // The password went out with the request and is not kept.
                                         askPasswordAgain();
                                       }
                                     } else {
                                       progress.resumeStoredTrade();
                                       watchingTrade = true;
                                       statusMenu();
                                     }
                                   }},
                                  {text("trade.account", "Open online account"),
                                   [this] {
                                     close();
                                     game.requests().receive(Action::AccountMenu);
                                   },
                                   accountHelp()}});
  }

  // The way back from the side screens. An error that is still there is shown again rather than
  // hidden behind the room menu.
  void returnToRoom() {
    if (const std::optional<LocalizedText> error = progress.error()) {
      errorMenu(text("trade.error.detail", "The trade could not continue: {detail}", {{"detail", *error}}));
      return;
    }
    roomMenu();
  }

  void cancelQuestion() {
    screen = "cancel";
    showMenu(text("trade.cancel.question", "Cancel the trade?"),
             {{text("trade.cancel.stay", "Stay in the trade"), [this] { returnToRoom(); }},
              {text("trade.cancel", "Cancel trade"), [this] {
                 progress.cancel();
                 statusMenu();
               }}});
  }

  // ---- after every step of the trade ----
  void update() {
    // An error with the trade no longer active means the trade is over, so the session closes with
    // the reason. This has to come before the next check, which would offer to try again something
    // that has ended.
    if (watchingTrade && !progress.isActive() && progress.error()) {
      watchingTrade = false;
      closeSaying(*progress.error());
      return;
    }
    if (const std::optional<LocalizedText> error = progress.error()) {
      errorMenu(text("trade.error.detail", "The trade could not continue: {detail}", {{"detail", *error}}));
      return;
    }
    if (game.state.trade) {
      // Noted at each step while the trade is stored, because the ending is told from these values
      // and not from the stored trade.
      tradedIndex = static_cast<std::int32_t>(tradeCheckpointZevuduzIndex(game.state));
      const std::string stateText = progress.stateText();
      if (game.state.trade->applied && !stateText.empty()) {
        const Json document = Json::parse(stateText);
        const Json& side = document.at("side");
        for (const Json& seat : document.at("players")) {
          // The player's own seat and seats without an offer are passed over, so what remains is
          // the partner's Dizirud.
          if (seat.at("side") == side || seat.at("zevuduz").is_null()) continue;
          partnerZevuduz = offered(seat);
          partnerName = seat.at("username").get<std::string>();
        }
      }
    }
    if (!watchingTrade || progress.isActive()) {
      if (progress.isSaving()) {
        statusMenu();
        return;
      }
      // An offer that crossed the partner's is read anew and sent again: the status stays until it is in.
      if (progress.offerUnderWay()) return;
      // An unchanged state leaves the menu alone so that the focus is not lost. After an error or
      // a repeated request the room menu has to come back even if the state text is the same.
      if (progress.stateText() != shownState || screen == "error" || screen == "request") roomMenu();
      nextPollAt = tickNow + kTradePollInterval;
      return;
    }
    watchingTrade = false;
    const std::string stateText = progress.stateText();
    // An empty text is not parsed, as that would throw, and does not count as cancelled.
    const bool cancelled = !stateText.empty() && Json::parse(stateText).value("phase", std::string()) == "cancelled";
    if (cancelled) {
      // Cancelled by either player: nothing arrived, and the end is told as that of a trade that could not go on.
      closeSaying(tradeEnding(true, std::nullopt, nullptr, {}).text);
    } else {
      closeReceived();
    }
    // Cleared only after closeReceived has used these values. Left in place, they would be told as
    // part of the next trade.
    tradedIndex = -1;
    partnerZevuduz.reset();
    partnerName.clear();
  }

  // The followed trade is complete: the Trade Center closes, and the player hears what arrived, its cry or its trade
  // evolution, and the moves it may learn.
  void closeReceived() {
    // The way back to the multiplayer screen or the room waits until the end has been told.
    const std::int32_t wayBack = leave();
    // No screen shows the Trade Center's menu any more: none is open while the end is told.
    if (wayBack != 0) game.menus().clear();
    // Points into the party itself, so the party must not be changed before the ending has used
    // it. An index of -1, or one past the end, gives nullptr, and then no evolution is started.
    const Zevuduz* placed = tradedIndex >= 0 && static_cast<std::size_t>(tradedIndex) < game.state.party.size()
                                ? &game.state.party[static_cast<std::size_t>(tradedIndex)]
                                : nullptr;
    const TradeEnding ending = tradeEnding(false, partnerZevuduz, placed, partnerName);
    OutputQueue& queue = game.outputQueue();
    const std::size_t before = queue.outputs().size();
    announce(ending.text);
    if (ending.cryCue) {
      GameOutput cry;
      cry.sounds = {*ending.cryCue};
      // A cue alone never holds the player: there is nothing to acknowledge.
      cry.waits = false;
      game.outputQueue().push(std::move(cry));
    } else if (ending.evolvedFrom && placed != nullptr) {
      Zevuduz before = *placed;
      before.species = *ending.evolvedFrom;
      if (partnerZevuduz) before = *partnerZevuduz;
      game.featureContext().links.get<MoveLearning>().beginEvolution(before, *placed);
    }
    // Runs whether or not there was an evolution, since moves may be waiting either way, and after
    // it, so that the evolution's steps are queued first.
    game.featureContext().links.get<MoveLearning>().runPendingLearning();
    // Back only after the received Zevuduz evolved and learned its moves.
    if (wayBack != 0) queueWayBack(wayBack);
    // With steps of an evolution or a move to learn waiting, the end narration goes before them in the game's own
    // order: released one output at a time, never spoken over the steps that follow.
    if (!queue.deferredSteps().empty()) {
      queue.deferAfter(before);
      queue.releasePending();
      if (wayBack != 0) endWordsTakenByEitherKey();
    }
  }

  // ---- the Trade Center's own replies ----
  void centerResponse(std::int32_t status, const std::string& body) {
    // Has to come first: while the request counts as pending, request() would refuse the next page
    // of the room list. The action and the request's values are still read afterwards.
    requests.finish();
    try {
      const Json reply = parseCenterReply(body);
      const bool ok = status == 200 && reply.is_object() && reply.value("ok", false);
      // A copy, because asking for the next page queues a new request while this reply is being
      // handled.
      const std::string action = requests.action();
      if (ok) {
        const Json& data = reply.at("data");
        if (action == "trade.list") {
          // Opens the first trade in the service's order that is not cancelled; the ones after it
          // are not looked at. With the phases cancelled, open, open, the second is entered.
          for (const Json& trade : data.at("trades")) {
            if (trade.at("phase") != "cancelled") {
              enterTrade(trade.at("id").get<std::string>());
              return;
            }
          }
          root();
          announce(text("trade.none", "You have no open trade."));
        } else if (action == "trade.rooms") {
          // The list may come in several pages. As long as a page names a next one, that is
          // requested and nothing is shown yet; the menu is built once the last page is in.
          if (const std::optional<std::string> next = rooms.addPage(data)) {
            request("trade.rooms", {{"after", *next}});
          } else {
            roomList();
          }
        } else {
          enterTrade(data.at("id").get<std::string>());
        }
        return;
      }
      if (action == "trade.create" || action == "trade.join") {
        // A refusal that names the field "room" asks for the name again, with the old one as
        // preset. For any other refusal the name stays and only the password is asked. Either way
        // no error menu opens; the prompt follows in the next poll().
        const bool roomRefused = reply.is_object() && reply.value("field", std::string()) == "room";
        creatingRoom = action == "trade.create";
        const Json& last = requests.lastRequest();
        roomId = last.value("id", std::string());
        roomName = last.value("room", std::string());
        promptKind = roomRefused ? "room" : "password";
        announce(roomRefusalText(reply));
        return;
      }
      fail(serviceText(reply));
    } catch (const std::exception& failure) {
      errorMenu(tradeErrorText(failure));
    }
  }
};

TradeSession::TradeSession(Game& game, const Database& database, OnlineSession& online, const TradePayloads& payloads)
    : impl_(std::make_unique<Impl>(game, database, online, payloads)) {}

TradeSession::~TradeSession() {
  // The worker of a request in flight ends before the session it reports to.
  driver_.reset();
}

void TradeSession::attachDriver(TradeSessionHooks hooks) {
  // The hooks are stored first, because the driver is given the poll hook from the stored copy;
  // the parameter is empty after the move.
  hooks_ = std::move(hooks);
  driver_ = std::make_unique<TradePoll>(*this, hooks_.poll);
}

bool TradeSession::isOpen() const { return impl_->opened; }
bool TradeSession::isBusy() const { return impl_->busy(); }
bool TradeSession::isTradeActive() const { return impl_->progress.isActive(); }
const std::string& TradeSession::screen() const { return impl_->screen; }
TradeProgress& TradeSession::progress() { return impl_->progress; }
const TradePayloads& TradeSession::payloads() const { return impl_->payloads; }

void TradeSession::open() {
  Impl& s = *impl_;
  if (s.opened) return;
  s.returnMode = 0;
  GameParts& game = s.game;
  // A trade stored in the save is resumed wherever the player stands, without the checks for the
  // reception below, because it has to be brought to an end.
  if (game.state.trade) {
    s.tradedIndex = static_cast<std::int32_t>(tradeCheckpointZevuduzIndex(game.state));
    // Set before resuming so that the error menu can be shown if resuming fails; render() draws
    // nothing while the session is closed.
    s.opened = true;
    game.screen().onlineScreenActive = true;
    try {
      s.progress.resumeStoredTrade();
      s.watchingTrade = true;
      s.statusMenu();
    } catch (const std::exception& failure) {
      s.errorMenu(tradeErrorText(failure));
    }
    return;
  }
  // The start screen and a room the content lacks have no trade reception either.
  const auto room = s.database.maps.find(game.state.map);
  const bool counter = !game.screen().atStartScreen && room != s.database.maps.end() &&
                       std::any_of(room->second.actors.begin(), room->second.actors.end(),
                                   [](const Actor& actor) { return actor.role == "link_trade"; });
  // Both conditions give the same refusal: the room needs an actor with the role "link_trade", and
  // the game must be at a safe point.
  if (!counter || !game.isSafePoint()) {
    throw LocalizedError<std::runtime_error>(localizedText(
        "trade.access", "You can trade Dizirud at the trade reception upstairs in a Dizirud Center.", {}));
  }
  s.opened = true;
  s.root();
}

void TradeSession::openEncounterTrade(const std::string& tradeId, std::int32_t returnMode) {
  Impl& s = *impl_;
  if (s.opened || s.busy() || s.progress.isActive()) fail(text("trade.request.busy", "The request is still running."));
  // Started before any other value changes. If it throws, the session is still closed and the
  // caller gets the error.
  s.progress.start(tradeId);
  s.returnMode = returnMode;
  s.opened = true;
  s.watchingTrade = true;
  s.statusMenu();
}

void TradeSession::action(Action action) { handle(action); }

// Answers false only while the session is closed. Once open it takes every key, including those it
// refuses. An open table gets the key first, so closing a profile table does not also leave the
// menu beneath it.
bool TradeSession::handle(Action action) {
  Impl& s = *impl_;
  if (!s.opened) return false;
  GameParts& game = s.game;
  if (game.table().tableAction(action)) return true;
  switch (action) {
    case Action::Up:
    case Action::Down:
    case Action::Left:
    case Action::Right:
    case Action::Repeat:
    case Action::KeyUp:
    case Action::KeyDown:
    case Action::KeyLeft:
    case Action::KeyRight:
    case Action::MenuFirst:
    case Action::MenuLast:
      game.action(action);
      break;
    case Action::Confirm:
    case Action::AccountChoice: {
      if (s.busy()) {
        s.announce(text("trade.wait", "Please wait a moment."));
        break;
      }
      const int row = game.menus().selection();
      if (row < 0 || static_cast<std::size_t>(row) >= s.rowActions.size()) break;
      // A copy, because most actions open another menu, and showMenu then destroys the stored
      // function while it is still running.
      const Impl::RowAction chosen = s.rowActions[static_cast<std::size_t>(row)];
      try {
        chosen();
      } catch (const std::exception& failure) {
        s.announce(tradeErrorText(failure));
      }
      break;
    }
    case Action::Back: {
      const auto restore = game.menus().backNavigationWhile(true);
      if (s.busy()) {
        // Back does not interrupt a request or a save; the player has to wait for its outcome.
        s.announce(text("trade.wait", "Please wait a moment."));
      } else if (!game.state.trade || s.progress.isActive()) {
        // In a running trade, Back goes from a side screen to the room, and from the room or an
        // error to the question whether to cancel. Without one it goes to the root, and from there
        // out. A stored trade that is not running cannot be left this way.
        if (s.progress.isActive()) {
          if (s.screen == "profile" || s.screen == "team" || s.screen == "cancel" || s.screen == "confirm-save")
            s.returnToRoom();
          else
            s.cancelQuestion();
        } else if (s.screen == "root") {
          s.close();
        } else {
          s.root();
        }
      } else {
        s.announce(text("trade.resume.login", "Please sign in and reopen the pending trade."));
      }
      break;
    }
    case Action::Help:
      game.table().openTableView([&game] { return controlsHelpTable(game.localization, ControlsTableContext::Trade); });
      break;
    case Action::Explain: {
      const auto waiting = game.outputQueue().waitingWhile(true);
      const auto& rows = game.menus().rows();
      const int row = game.menus().selection();
      if (s.screen == "team") {
        game.outputQueue().present(game.featureContext().links.get<ZevuduzTexts>().describeZevuduz(
                                       game.state.party.at(static_cast<std::size_t>(row))),
                                   AudioEvent::MenuMove, false);
      } else if (row >= 0 && static_cast<std::size_t>(row) < s.rowHelps.size() &&
                 s.rowHelps[static_cast<std::size_t>(row)]) {
        game.outputQueue().present(s.render(*s.rowHelps[static_cast<std::size_t>(row)]), AudioEvent::MenuMove, false);
      } else if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
        game.outputQueue().present(rows[static_cast<std::size_t>(row)], AudioEvent::MenuMove, false);
      }
      break;
    }
    default:
      if (!game.state.trade && !s.progress.isActive()) {
        s.refuseWithoutTrade();
      } else {
        s.announce(text("trade.finish", "Please finish the trade first."));
      }
      break;
  }
  return true;
}

void TradeSession::tick(std::uint64_t now) {
  Impl& s = *impl_;
  s.tickNow = now;
  // An open prompt or online screen holds the refresh back, so the list does not change beneath
  // it.
  if (!s.opened || s.busy() || !s.promptKind.empty() || now < s.nextPollAt || s.online.isOpen()) return;
  // Only the room list and the trade's main screen are refreshed. In a profile, the team or a
  // question nothing is asked, so no reply replaces the menu the player is reading.
  if (s.screen == "rooms") {
    s.rooms.clear();
    s.request("trade.rooms", Json::object());
  } else if (s.progress.isActive() && s.screen == "room" && !s.progress.error()) {
    s.progress.refresh();
  }
  // For a room list this is only provisional: the finished list sets its own, longer interval.
  s.nextPollAt = now + kTradePollInterval;
}

// An empty text means that nothing is to be asked; poll() relies on this.
std::string TradeSession::promptText() const {
  const Impl& s = *impl_;
  if (s.promptKind == "room") return s.game.localize("trade.prompt.room", "Name of your trade room");
  if (s.promptKind != "password") return {};
  if (s.creatingRoom) return s.game.localize("trade.prompt.password", "Password for your trade room");
  return s.game.localize("trade.prompt.join_password", "Password for {room}", {{"room", s.roomName}});
}

std::string TradeSession::promptDefault() const {
  // The password is never offered again as a preset: it is typed anew each time.
  return impl_->promptKind == "room" ? impl_->roomName : std::string();
}

bool TradeSession::promptIsPassword() const { return impl_->promptKind == "password"; }

void TradeSession::submitPrompt(const std::optional<std::string>& answer) {
  Impl& s = *impl_;
  if (!answer) {
    s.promptKind.clear();
    s.root();
    return;
  }
  // The kind is cleared before the answer is handled, so an answered question is not asked again.
  // The branches that need another answer set it anew.
  const std::string kind = std::exchange(s.promptKind, {});
  if (kind == "room") {
    s.roomName = *answer;
    s.promptKind = "password";
    return;
  }
  if (kind != "password") return;
  // Checked here, before anything is sent. The refusal is spoken and the same question comes back
  // with the next poll().
  if (const std::optional<LocalizedText> refusal = tradeRoomPasswordRefusal(*answer)) {
    s.promptKind = "password";
    s.announce(*refusal);
    return;
  }
  // Each attempt to create a room gets a fresh id, also after a refusal, while joining keeps the
  // id of the chosen room.
  if (s.creatingRoom) s.roomId = newTradeRoomId(s.game.random);
  try {
    s.request(s.creatingRoom ? "trade.create" : "trade.join",
              {{"id", s.roomId}, {"room", s.roomName}, {"roomPassword", *answer}});
  } catch (const std::exception& failure) {
    s.announce(tradeErrorText(failure));
  }
}

std::string TradeSession::takeRequest() {
  Impl& s = *impl_;
  // The Trade Center's own request goes before those of the trade. Replies and failures are
  // matched the same way: as long as `requests` is pending they belong to it, otherwise to the
  // progress.
  if (s.requests.isPending()) return s.requests.take();
  return s.progress.takeRequest();
}

void TradeSession::applyResponse(std::int32_t status, const std::string& body) {
  Impl& s = *impl_;
  if (!s.requests.isPending()) {
    s.progress.applyResponse(status, body);
    s.update();
    return;
  }
  s.centerResponse(status, body);
}

void TradeSession::requestFailed(const LocalizedText& detail) {
  Impl& s = *impl_;
  if (!s.requests.isPending()) {
    s.progress.requestFailed(detail);
    s.update();
    return;
  }
  s.requests.finish();
  // A failed request of the Trade Center leads to the menu from which it can be repeated, while a
  // failure within a trade is judged by update(), which also knows whether the trade has ended.
  s.errorMenu(text("trade.error.detail", "The trade could not continue: {detail}", {{"detail", detail}}));
}

std::string TradeSession::takeCheckpoint() { return impl_->progress.takeCheckpoint(); }

void TradeSession::checkpointResult(const std::string& digest, bool success, const LocalizedText& error) {
  impl_->progress.checkpointResult(digest, success, error);
  // The outcome of the save can move the trade on or end it, so the screens are brought up to date
  // at once instead of at the next refresh.
  impl_->update();
}

void TradeSession::poll() {
  Impl& s = *impl_;
  try {
    // A game that holds a stored trade opens the Trade Center by itself as soon as it has left the
    // start screen and the online screen is closed.
    if (s.game.state.trade && !s.opened && !s.online.isOpen() && !s.game.screen().atStartScreen) {
      open();
      if (hooks_.refresh) hooks_.refresh();
    }
    // Replies are handled before tick(), so a session that has just become free can refresh in the
    // same call.
    bool changed = driver_ && driver_->poll();
    if (s.opened && hooks_.now) tick(hooks_.now());
    if (!prompting_ && hooks_.askText && !promptText().empty() && !(hooks_.modalOpen && hooks_.modalOpen())) {
      const std::string question = promptText();
      const std::string preset = promptDefault();
      const bool password = promptIsPassword();
      // A poll() that runs while askText has not returned yet finds this set and does not ask a
      // second time. It is reset on an exception as well; otherwise no question would ever be
      // asked again.
      prompting_ = true;
      std::optional<std::string> answer;
      try {
        answer = hooks_.askText(question, preset, password);
      } catch (...) {
        prompting_ = false;
        throw;
      }
      prompting_ = false;
      submitPrompt(answer);
      changed = true;
    }
    if (changed && hooks_.refresh) hooks_.refresh();
  } catch (const std::exception& failure) {
    // Errors end here and are spoken, so none reaches the caller of poll(), and the window is
    // refreshed because part of the work may already have changed the screen.
    s.announce(tradeErrorText(failure));
    if (hooks_.refresh) hooks_.refresh();
  }
}

}  // namespace yorl
