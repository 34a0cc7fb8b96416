// The Trade Center: its command, and every action while its screens are open.
#pragma once

#include <memory>
#include <string_view>

#include "app/screens/screen.h"
#include "shell/shell_services.h"

namespace yorl {

class ScreenHost;

class TradeScreen : public Screen {
 public:
  explicit TradeScreen(ScreenHost& host);
  ~TradeScreen() override;

  // The Trade Center's menus are its own: while it is open it takes every key, their rows among them.
  std::span<const std::string_view> menuIds() const override { return {}; }
  // The trade command (the interaction command, or the account command during a trade), and every action while the
  // Trade Center is open; the table view keeps the keys while it shows its details.
  bool takeFirst(Action action) override;
  bool takeAction(Action) override { return false; }
  // The game's request for the trade command (after a talk at the counter): as the key, without what only a key does.
  bool takeRequestFirst(Action request) override;
  void rowChosen(std::string_view, int) override {}
  void refresh() override {}
  // The trade's poll.
  void tick(bool attentive) override;

  // The Trade Center the window made for this screen (its inert form in a window without one).
  void install(std::unique_ptr<shell::TradeScreens> trade) { trade_ = std::move(trade); }
  // Ends the Trade Center; the window does so before the sessions and payload formats it reads go.
  void close() { trade_.reset(); }
  // The installed Trade Center; null before the window installed it and after the close.
  shell::TradeScreens* center() { return trade_.get(); }

 private:
  bool take(Action action, bool key);

  ScreenHost& host_;
  std::unique_ptr<shell::TradeScreens> trade_;
};

}  // namespace yorl
