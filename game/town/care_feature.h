// The grooming salons: a free grooming every day, or a haircut by the older or the younger hairdresser on their
// weekdays, each once a day, raising the friendship of one hatched party Zevuduz.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/zevuduz.h"
#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/links/town_links.h"

namespace yorl {

class Localization;
struct Actor;
struct CareService;

// The friendship a haircut adds: by hairdresser, roll band and friendship, at most up to 255.
// std::invalid_argument "Ungültiger Pflegewert" for a roll or friendship above 255.
std::int32_t careFriendshipGain(bool older, std::uint32_t roll, std::uint32_t friendship);

// Whether the service works on the weekday digit ('0' Monday to '6' Sunday).
bool careOpensOn(const CareService& service, char weekday);

class CareFeature final : public Feature {
 public:
  explicit CareFeature(FeatureContext& context) : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return careInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return careChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override { resetCareSession(); }

  bool careInteraction(const Actor& actor);
  // Opens the salon's main menu for the salon last talked to.
  void careOffer();
  bool careChoice(const std::string& menuId, int row);
  // "care_root", "care_party" or "care_confirm"; std::invalid_argument "Unsupported service menu" otherwise.
  void openCareMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  // The names of the weekday digits, joined by ", ".
  static std::string careWeekdayName(const Localization& localization, const std::string& digits);
  void resetCareSession();

  const std::string& salonActor() const { return salonActor_; }
  std::int32_t selectedSlot() const { return selectedSlot_; }

 private:
  // The salon's record when its character is still here and present now; nullptr otherwise.
  const CareService* findSalon() const;
  std::int32_t price(const CareService& service) const;
  void confirm(const CareService& service);
  void openPartyMenu();
  void dropMenu();
  void say(const std::string& text);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  std::string salonActor_;
  std::string planDate_;
  bool olderToday_ = false;
  std::int32_t selectedSlot_ = -1;
  std::optional<Zevuduz> storedCopy_;
};

}  // namespace yorl
