// The League challenge: five battles in five halls behind the forecourt, its doors, its entry and abort menus, and
// its end by victory, defeat or the player's choice. Its whole state is the "league:" progress flags.
#pragma once

#include <span>
#include <string>

#include "content/tables/world_records.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/league_links.h"

namespace yorl {

class HallFeature;

class LeagueFeature final : public Feature, public MainMenuDestinations, public LeagueOperations {
 public:
  // MainMenuDestinations: the main menu's "league_abort" entry.
  bool openMainMenuDestination(const std::string& entry) override;
  LeagueFeature(FeatureContext& context, HallFeature& hall)
      : tools_(context.tools), links_(context.links), core_(context.core), hall_(hall) {}

  std::span<const MenuIdPattern> menuIds() const override;
  // The League's own doors come before the packages and every other feature.
  bool converse(ConversationTurn turn, const Actor& actor) override {
    return turn == ConversationTurn::Doors && leagueDoors(actor);
  }
  bool choose(const std::string& menuId, int row) override { return leagueChoice(menuId, row); }
  // Both menus explain the challenge, whatever the row.
  bool help(const std::string& menuId, int row) override;
  // Back on the entry menu keeps the player on the forecourt; on the abort menu it returns to the More menu.
  bool back(const std::string& menuId) override;

  // LeagueOperations
  bool trainerDefeated(const Actor& actor) const override { return trainerIdDefeated(actor.id); }
  bool trainerIdDefeated(const std::string& id) const override;
  bool leagueBattleAllowed(const Actor& actor) const override;
  void endLeagueChallenge() override;
  void leagueAnnounceVictory(const std::string& trainer) override;
  LocalizedText leagueHallDoor(const std::string& from, const std::string& to) const override;
  bool leagueEntryStep(const std::string& from, const std::string& to) override;
  bool leagueDoors(const Actor& actor) override;
  void openLeagueMenu(const std::string& kind) override;
  bool leagueChallengeActive() const override;

  // LeagueOperations

  // The rows of "leagueentry" and "leagueabort"; false for any other menu.
  bool leagueChoice(const std::string& menuId, int row);

 private:
  void chooseEntry(int row);
  void chooseAbort(int row);
  void say(const std::string& text);
  void closeMenu();

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  HallFeature& hall_;
};

}  // namespace yorl
