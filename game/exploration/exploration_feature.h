// The exploration services and the Travel Radio: landmark characters and site objects with their option menus
// ("explore:" + owner), and the radio's two menus ("radio" and "radio_swarm").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/exploration_links.h"

namespace yorl {

class RadioBroadcasts;
struct Actor;
struct ExplorationOption;
struct WorldObject;

class ExplorationFeature final : public Feature,
                                 public MainMenuDestinations,
                                 public ExplorationSites,
                                 public ExplorationQuests,
                                 public RadioShowSchedule,
                                 public ExcavationService {
 public:
  // MainMenuDestinations: the main menu's "radio" entry, right before the status row.
  std::vector<MainMenuEntry> mainMenuEntries() const override;
  bool openMainMenuDestination(const std::string& entry) override;
  // The radio's Ranger Report and password shows come from `broadcasts`.
  ExplorationFeature(FeatureContext& context, RadioBroadcasts& broadcasts)
      : tools_(context.tools), links_(context.links), core_(context.core), broadcasts_(broadcasts) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override { collecting_ = false; }

  // ---- exploration services (exploration_services.cpp) ----
  // A landmark character with exploration options; false when its step is done, its quest is ready (its own
  // handling answers) or it has no options.
  bool explorationInteraction(const Actor& actor);
  bool explorationCollectObject(const WorldObject& object) override;
  // Run as a deferred step after the greeting: nothing when the player has left the room; a single option runs at
  // once, several open the menu "explore:" + owner.
  void openExplorationMenu(const std::string& owner, const std::string& room);
  // False for a menu that is not "explore:"…; true otherwise, whatever it did.
  bool explorationChoice(const std::string& menuId, int row);
  // The focused option's description; std::out_of_range for a row beyond the options.
  bool explorationHelp();
  bool explorationBack();

  // ---- the Travel Radio (travel_radio.cpp) ----
  // Opens "radio": the report, today's events, the explanation and one row per open password show.
  void openTravelRadio();
  void openRadioMenu(const std::string& menuId);
  bool radioChoice(const std::string& menuId, int row);
  bool radioHelp();
  bool radioBack();
  // Whether the password show can be heard now: its data is sound and its condition holds.
  bool radioShowOpen(const std::string& show) const override;
  // The show that row 3 + k stands for now: the k-th open show in identifier order.
  std::optional<std::string> openShowAt(int row) const;

  // ExplorationQuests (exploration_quests.cpp)
  bool questReadyFor(const Actor& actor) const override;
  std::string questBlockedTextFor(const Actor& actor) const override;
  bool presenceHoldsFor(const Actor& actor) const override;

  // ExcavationService (exploration_feature.cpp)
  ScriptContext excavationValues(const Actor& actor, std::int64_t viewStep) const override;
  std::optional<std::string> excavationSignature(const std::string& actor) const override;
  ExcavationAnswer carryOutExcavation(const Actor& actor, const RequestExcavation& request,
                                      const ScriptInteractionToken& token,
                                      const std::optional<ExcavationView>& recorded, AudioEvent callerCue) override;

 private:
  bool conditionHolds(const std::string& condition) const;
  const std::vector<ExplorationOption>* optionsOf(const std::string& owner) const;
  // The option's world text of the name ("label", "description", …), rendered when shown.
  LocalizedText explorationText(const std::string& owner, const ExplorationOption& option,
                                const std::string& name) const;
  std::string render(const LocalizedText& text) const;
  void closeMenu();
  // After an answer that ends the visit, the Enter that takes it opens the room list again instead of falling silent.
  void leadBackToRoom(const std::string& room);
  // The checks of a chosen option, then carrying it out.
  void runOption(const std::string& owner, const ExplorationOption& option, const Actor* character,
                 const WorldObject* object);
  bool optionRefused(const std::string& owner, const ExplorationOption& option, const Actor* character,
                     const WorldObject* object);
  std::string eventsText() const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  RadioBroadcasts& broadcasts_;
  // Set only while an option collects its object, so that the object's ordinary collection runs.
  bool collecting_ = false;
};

}  // namespace yorl
