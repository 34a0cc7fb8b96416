// The Trade Center: the room list, creating or joining a password room, offering a Zevuduz, both offers heard,
// the confirmation that saves the game, and the narrated end of the trade. The session touches neither the network
// nor the disk: it leaves one request or one save at a time, and its driver (trade_poll.h) carries it out and hands
// the outcome back on the same thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/localized_text.h"
#include "online/trade_poll.h"
#include "online/trade_traffic.h"
#include "shell/shell_services.h"

namespace yorl {

class Database;
class Game;
class OnlineSession;
class TradePayloads;
class TradeProgress;

// The text of a failure as the Trade Center speaks it: its own localized text, else "The trade could not
// continue: {detail}".
LocalizedText tradeErrorText(const std::exception& error);

// What the window adds to the trade poll: its text prompts and its clock.
struct TradeSessionHooks {
  TradePollHooks poll;
  // Asks the question in a modal dialog; nothing when the player cancelled it.
  std::function<std::optional<std::string>(const std::string& question, const std::string& preset, bool password)>
      askText;
  // True while another modal dialog is open: the prompt waits for it.
  std::function<bool()> modalOpen;
  // Milliseconds of a monotonic clock.
  std::function<std::uint64_t()> now;
  // Speaks and shows what a step of the trade changed; may be empty.
  std::function<void()> refresh;
};

class TradeSession final : public shell::TradeScreens, public TradeTraffic {
 public:
  // The trade payloads are the window's one set, shared with its saves; they must outlive the session.
  TradeSession(Game& game, const Database& database, OnlineSession& online, const TradePayloads& payloads);
  ~TradeSession() override;
  TradeSession(const TradeSession&) = delete;
  TradeSession& operator=(const TradeSession&) = delete;

  // ---- the window's road in ----
  bool isOpen() const override;
  // Opens at a trade reception, or anywhere on a stored trade; throws the access text otherwise.
  void open() override;
  // Opens the Trade Center straight on the trade two players of a multiplayer room agreed on (32 lower-case hex
  // digits). Throws the localized "The request is still running." while open or busy, and the trade's own refusal
  // (not at a safe point, a malformed id) without opening. With return mode 1 the Trade Center hands the player
  // back to the multiplayer screen when it closes; with 2 to the room she stood in, which is said; with 0 to the
  // field, as after the counter.
  void openEncounterTrade(const std::string& tradeId, std::int32_t returnMode);
  // Every action while open; nothing while closed.
  void action(Action action) override;
  // One step of the attached driver: reopens a stored trade, exchanges requests and saves, ticks and prompts.
  void poll() override;
  void attachDriver(TradeSessionHooks hooks);

  // ---- the session ----
  bool handle(Action action);
  bool isBusy() const;
  bool isTradeActive() const;
  void tick(std::uint64_t now);
  std::string promptText() const;
  std::string promptDefault() const;
  bool promptIsPassword() const;
  void submitPrompt(const std::optional<std::string>& answer);
  // The screen shown ("root", "rooms", "room", "team", "profile", "cancel", "confirm-save", "error", "request").
  const std::string& screen() const;
  TradeProgress& progress();
  // The payload formats the trades are read and written with.
  const TradePayloads& payloads() const;

  // ---- the driver's contract ----
  std::string takeRequest() override;
  void applyResponse(std::int32_t status, const std::string& body) override;
  void requestFailed(const LocalizedText& detail) override;
  std::string takeCheckpoint() override;
  void checkpointResult(const std::string& digest, bool success, const LocalizedText& error) override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<TradePoll> driver_;
  TradeSessionHooks hooks_;
  bool prompting_ = false;
};

}  // namespace yorl
