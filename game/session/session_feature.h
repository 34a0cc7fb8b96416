// The start, slot, cloud, backup and debug menus as a feature: their choices and where back leads from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/multiplayer_links.h"
#include "game/links/session_links.h"

namespace yorl {

class SessionFeature final : public Feature,
                             public MultiplayerMenuEntry,
                             public SessionMenuRecord,
                             public MultiplayerSeat {
 public:
  // MultiplayerMenuEntry
  bool multiplayerEntryOffered() const override { return menus_.multiplayerEntry; }

  explicit SessionFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core), coreMenus_(context.coreMenus) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  // The debug menus are explained by the system menus, as their rows are chosen there.
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  // SessionMenuRecord
  SessionMenus& menus() override { return menus_; }

  // MultiplayerSeat: the sessions the window runs take it while they live.
  MultiplayerQuestions* multiplayerQuestions() const override { return multiplayer_; }
  void seatMultiplayer(MultiplayerQuestions* questions) override { multiplayer_ = questions; }
  void unseatMultiplayer(const MultiplayerQuestions* questions) override {
    if (multiplayer_ == questions) multiplayer_ = nullptr;
  }
  const OnlineHooks* onlineHooks() const override { return online_; }
  void seatOnline(const OnlineHooks* hooks) override { online_ = hooks; }
  void unseatOnline(const OnlineHooks* hooks) override {
    if (online_ == hooks) online_ = nullptr;
  }

 private:
  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  SessionMenus menus_;
  MultiplayerQuestions* multiplayer_ = nullptr;
  const OnlineHooks* online_ = nullptr;
};

}  // namespace yorl
