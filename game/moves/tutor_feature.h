// The move tutors: talking to a person whose role is "tutor", the lessons menu, the choice of a party member, the
// move to forget when its list is full, the confirmation, learning and paying, and back and help on every step.
#pragma once

#include <map>
#include <string>

#include "game/base/feature.h"
#include "game/base/feature_context.h"

namespace yorl {

struct TutorMenuId;

// Owns every "tutor:" menu. It keeps nothing between steps: each step reads the open menu's identifier and checks
// it again against the room, the lesson, the party member and the Bag.
class TutorFeature final : public Feature {
 public:
  explicit TutorFeature(FeatureContext& context) : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  // A "tutor" greets and then opens its lessons; during a battle or a challenge it only says when to come back.
  bool interact(const Actor& actor) override;
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  // Opens the party list of one lesson; std::invalid_argument "Invalid tutor menu" or "Unknown tutor service" for
  // an identifier that does not name a lesson. An empty party keeps the open menu and says so.
  void openPartyMenu(const std::string& menuId);

 private:
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  void say(const std::string& spoken) const;
  void closeWith(const std::string& spoken) const;
  bool tutorHere(const std::string& actor) const;
  // The lessons menu after the greeting: stops at the first lesson whose service or move is missing.
  void openLessons(const std::string& actor);
  // The lessons menu again on back: lessons without a service row are left out.
  void reopenLessons(const std::string& actor);
  void openConfirmation(const TutorMenuId& step);
  void learn(const TutorMenuId& step);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
