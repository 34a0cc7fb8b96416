// The phone: saved numbers of trainers met in the world, their rematches with teams that grow with every win, the
// calls that invite the player back, the contact list and each contact's menus, and the Vs. Seeker that calls the
// beaten route trainers of the room to a rematch.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/phone_links.h"
#include "game/links/world_links.h"

namespace yorl {

class State;
class Zevuduz;
struct Actor;
struct PhoneContact;

// The number kept as the single tag "phone:" + key + ":" + value; 0 when there is none or it is not a number.
std::int64_t phoneValue(const State& state, const std::string& key);
// Replaces every tag of the key by one holding the value.
void setPhoneValue(State& state, const std::string& key, std::int64_t value);

// Both texts, rendered one after the other in the language asked for; each must hold a text.
LocalizedText operator+(LocalizedText first, LocalizedText second);

class PhoneFeature final : public Feature,
                           public MainMenuDestinations,
                           public PhoneCalls,
                           public ContactWins,
                           public PhoneSteps,
                           public VsSeekerUse,
                           public ContactWinCounts,
                           public ContactServices {
 public:
  // MainMenuDestinations: the main menu's "phone" entry, right after the region map.
  std::vector<MainMenuEntry> mainMenuEntries() const override;
  bool openMainMenuDestination(const std::string& entry) override;
  explicit PhoneFeature(FeatureContext& context) : tools_(context.tools), links_(context.links), core_(context.core) {}

  // Feature
  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return phoneInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return contactMenuChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override { return contactHelp(menuId, row); }
  bool back(const std::string& menuId) override { return phoneBack(menuId); }
  // The phone clock starts now, active play from zero, and the contact list is forgotten.
  void reset() override { resetPhoneState(); }

  // ---- contacts and their tags (phone_contacts.cpp) ----
  // The contact's actor; std::out_of_range "Unknown contact actor" for an identifier that is not a contact.
  const Actor& contactActor(const std::string& id) const;
  // Saves the number: Registered, AlreadyRegistered, or Unavailable when the contact is not here now.
  ContactOutcome registerContact(const std::string& id) override;
  // The weekdays of a schedule in words, joined by ", ".
  std::string scheduleWords(const std::string& days) const;
  // The contact's story, room, schedule, team strength, prize and status; with the members when withRoster.
  // std::out_of_range for an identifier that is not a contact.
  std::string contactDescription(const std::string& id, bool withRoster) const;
  void resetPhoneState();
  // Whether the contact's rematch invitation runs now.
  bool invitationRunning(const std::string& id) const;

  // ---- rematches (contact_rematch.cpp) ----
  ContactOutcome contactRematchState(const std::string& id) const override;
  // The contact's team grown by its wins and the party's strength, with fresh moves, full HP and Berries.
  std::vector<Zevuduz> contactTeam(const std::string& id) const;
  // std::invalid_argument "Contact battle unavailable" unless the rematch state is Ready.
  void startContactBattle(const std::string& id) override;
  void recordContactWin(const std::string& contact) override;
  std::int64_t contactWins(const std::string& contact) const override;
  void phoneStep() override;

  // ---- calls (phone_calls.cpp) ----
  void phoneTick() override;
  // Direction actions' short gaps counted since the game was started or loaded.
  std::int64_t activePlaySeconds() const { return activePlaySeconds_; }

  // ---- menus (phone_menus.cpp) ----
  bool phoneInteraction(const Actor& actor);
  void openContactMenu(const std::string& id);
  // The saved numbers, or the text that there are none.
  void contactListMenu();
  // "contact:", "phonecontact:", "phone_delete:" or "seekerconfirm:" menus; std::invalid_argument otherwise.
  void openPhoneMenu(const std::string& id, std::vector<LocalizedText> rows);
  bool contactMenuChoice(const std::string& menuId, int row);
  bool contactHelp(const std::string& menuId, int row);
  bool phoneBack(const std::string& menuId);
  // The contact identifiers behind the rows of the contact list.
  const std::vector<std::string>& contactRows() const { return contactRows_; }

  // ---- the Vs. Seeker (vs_seeker.cpp) ----
  void useVsSeeker() override;
  // Whether the actor answers the Vs. Seeker in the player's room now; std::out_of_range for a room the content lacks.
  bool seekerRoomAllowed(const Actor& actor) const;
  bool seekerChoice(const std::string& menuId, int row);
  const std::vector<std::string>& seekerRows() const { return seekerRows_; }

 private:
  WorldActors& world() const;
  // Whether some party member is no Egg and can still battle.
  bool partyCanBattle() const;
  // A battle, a challenge, a practice battle or a partner contest runs.
  bool activityRunning(bool withPractice) const;
  std::string actorName(const Actor& actor) const;
  void say(const std::string& text) const;
  void sayDescription(const std::string& id, bool withRoster, bool withCue) const;
  void openContactEntry(const std::string& id);
  void openDeleteConfirmation(const std::string& id);
  void seekerBack();

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  std::int64_t activePlaySeconds_ = 0;
  std::vector<std::string> contactRows_;
  std::vector<std::string> seekerRows_;
};

}  // namespace yorl
