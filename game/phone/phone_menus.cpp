// The phone as the player meets it: talking to a contact and its menu, the contact list, each listed contact's menu
// and the confirmation before a number is deleted; the Vs. Seeker's menus share the choice, help and back.
#include <stdexcept>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "game/phone/phone_feature.h"

namespace yorl {

namespace {

// Each prefix is followed by a contact identifier. "phonecontact:" contains "contact:", so these
// must be tested at the start of a menu identifier and not searched for anywhere in it.
constexpr std::string_view kContact = "contact:";
constexpr std::string_view kListed = "phonecontact:";
constexpr std::string_view kDelete = "phone_delete:";
constexpr std::string_view kSeekerConfirm = "seekerconfirm:";

// "phone" and "seeker" are compared as whole names in the methods below: as prefixes they would
// also take in "phonecontact:", "phone_delete:" and "seekerconfirm:".
constexpr MenuIdPattern kPhoneMenus[] = {
    menuPrefix(kContact), menuNamed("phone", MenuRole::Root),
    menuPrefix(kListed),  menuPrefix(kDelete, MenuRole::Question),
    menuNamed("seeker"),  menuPrefix(kSeekerConfirm, MenuRole::Question),
};

// Cuts by length without looking at the text, so callers test starts_with first: "phonecontact:a"
// with kListed gives "a".
std::string suffix(const std::string& menuId, std::string_view prefix) { return menuId.substr(prefix.size()); }

// The order is shared with contactMenuChoice and contactHelp, which know these rows as 0, 1 and 2;
// moving one means changing both.
std::vector<LocalizedText> listedContactRows() {
  return {localizedText("phone.message", "Hear their message, team and schedule", {}),
          localizedText("phone.destination", "Mark location as destination", {}),
          localizedText("phone.delete", "Delete phone number", {})};
}

}  // namespace

// The span owns nothing; it views a constant array that lasts as long as the program.
std::span<const MenuIdPattern> PhoneFeature::menuIds() const { return kPhoneMenus; }

// One switch sets both the sound and the last argument of present: talking to a contact and
// choosing a row pass true, help passes false.
void PhoneFeature::sayDescription(const std::string& id, bool withRoster, bool withCue) const {
  tools_.present(contactDescription(id, withRoster), withCue ? AudioEvent::NPCInteract : AudioEvent::MenuMove, withCue);
}

// False means that the actor is no contact and the phone has done nothing. A contact gives true
// even when absent, since the text about its days is then the answer.
bool PhoneFeature::phoneInteraction(const Actor& actor) {
  const auto contact = links_.get<ScriptPackages>().packageContacts().find(actor.id);
  if (contact == links_.get<ScriptPackages>().packageContacts().end()) return false;
  if (world().actorAvailable(actor, false)) {
    sayDescription(actor.id, false, true);
    // The step runs later, so it takes its own copy of the identifier instead of holding on to the
    // actor reference.
    tools_.queueStep([this, id = actor.id] { openContactMenu(id); });
    return true;
  }
  say(tools_.localize("phone.absent", "{name} will be here again on {days}.",
                      {{"name", actorName(actor)}, {"days", scheduleWords(contact->second.weekdays)}}));
  return true;
}

// The third row stays in place once the number is saved and changes its words, so
// contactMenuChoice can count on 0 for battle, 1 for the talk and 2 for the number. Choosing it
// again ends in AlreadyRegistered.
void PhoneFeature::openContactMenu(const std::string& id) {
  const bool saved = tools_.state.flags.contains("phone_number:" + id);
  openPhoneMenu(std::string(kContact) + id,
                {localizedText("phone.battle", "Battle", {}),
                 localizedText("phone.discuss", "Ask about daily life, team and schedule", {}),
                 saved ? localizedText("phone.number_saved", "Phone number saved", {})
                       : localizedText("phone.accept_number", "Accept phone number", {})});
}

// Rebuilds the list from the tags at each opening, so a number saved or deleted since the last
// time shows up correctly. contactRows_ and the rows grow together, and a contact without a saved
// number enters neither.
void PhoneFeature::contactListMenu() {
  contactRows_.clear();
  std::vector<LocalizedText> rows;
  for (const auto& [id, contact] : links_.get<ScriptPackages>().packageContacts()) {
    if (!tools_.state.flags.contains("phone_number:" + id)) continue;
    const Actor& actor = contactActor(id);
    // These marks ignore the player's room and party.
    const bool rematch =
        invitationRunning(id) || (tools_.state.defeated.contains(id) && phoneValue(tools_.state, "walk:" + id) == 0);
    // A copy, so the marks added below do not reach the actor's own name. Both can apply, giving
    // the name, then ", rematch ready", then ", here today".
    LocalizedText row = actor.name;
    if (rematch) row = std::move(row) + localizedText("actors.list.rematch_ready", ", rematch ready", {});
    if (world().actorAvailable(actor, false)) {
      row = std::move(row) + localizedText("actors.list.present", ", here today", {});
    }
    // Keeps row n and contactRows_[n] on the same contact: with a, b and c known and b not saved,
    // row 1 is c.
    contactRows_.push_back(id);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) {
    // An empty list is said as a list of its own, which Enter or Escape closes back to the row that asked for it.
    tools_.outputs.presentClosable(tools_.localize("phone.empty",
                                                   "You have no phone numbers yet. Some experienced Trainers offer "
                                                   "you their number when you talk to them."),
                                   AudioEvent::MenuMove, false);
    return;
  }
  world().openActorListMenu("phone", std::move(rows));
}

// The check comes before the menu is opened, so a refused identifier changes nothing. The two
// lists, "phone" and "seeker", are refused here as well.
void PhoneFeature::openPhoneMenu(const std::string& id, std::vector<LocalizedText> rows) {
  if (!id.starts_with(kContact) && !id.starts_with(kListed) && !id.starts_with(kDelete) &&
      !id.starts_with(kSeekerConfirm)) {
    throw std::invalid_argument("Unsupported phone menu");
  }
  tools_.openLocalizedMenu(id, std::move(rows));
}

void PhoneFeature::openContactEntry(const std::string& id) {
  openPhoneMenu(std::string(kListed) + id, listedContactRows());
}

void PhoneFeature::openDeleteConfirmation(const std::string& id) {
  // The confirmation opens on keeping the number: its question, whose number goes, comes first.
  tools_.askToConfirm(
      tools_.localize("phone.delete_named", "Delete {name}’s number", {{"name", actorName(contactActor(id))}}));
  // Row 1 is the one that deletes in contactMenuChoice, so swapping these two would delete the
  // number of a player who chose to keep it.
  openPhoneMenu(std::string(kDelete) + id, {localizedText("phone.keep", "Keep number", {}),
                                            localizedText("phone.delete_confirm", "Delete number", {})});
}

// The Vs. Seeker is asked first, then the phone's own menus; false at the end leaves the menu to
// the caller.
bool PhoneFeature::contactMenuChoice(const std::string& menuId, int row) {
  if (seekerChoice(menuId, row)) return true;
  if (menuId == "phone") {
    // A row outside the list throws std::out_of_range; a negative one becomes a huge index and
    // does too.
    openContactEntry(contactRows_.at(static_cast<std::size_t>(row)));
    return true;
  }
  if (menuId.starts_with(kDelete)) {
    const std::string id = suffix(menuId, kDelete);
    // Row 0 changes nothing and goes on to the list like a deletion does.
    if (row == 1) {
      // The due time, the wins and a running invitation keep their tags, so saving the number
      // again later takes up the old due time.
      tools_.state.flags.erase("phone_number:" + id);
      say(tools_.localize("phone.deleted", "Phone number deleted. You can ask for it again when you meet."));
    }
    bool anyLeft = false;
    for (const auto& [contact, entry] : links_.get<ScriptPackages>().packageContacts()) {
      anyLeft = anyLeft || tools_.state.flags.contains("phone_number:" + contact);
    }
    if (!anyLeft) {
      // The last number is gone: the empty phone is said with the deletion, not as a list that waits, and the game
      // menu comes back on the row the phone was opened from.
      say(tools_.localize("phone.empty",
                          "You have no phone numbers yet. Some experienced Trainers offer you their number when you "
                          "talk to them."));
      // contactListMenu, which otherwise empties these rows, is not called on this path.
      contactRows_.clear();
      // The result is held in a local so that it lives until openMainMenu below has returned.
      const auto returning = tools_.menus.backNavigationWhile(true);
      links_.get<SystemMenuOperations>().openMainMenu();
      return true;
    }
    contactListMenu();
    return true;
  }
  if (menuId.starts_with(kListed)) {
    const std::string id = suffix(menuId, kListed);
    if (row == 0) {
      sayDescription(id, true, true);
    } else if (row == 1) {
      // The usual room becomes the target whether or not the contact is there today.
      links_.get<NavigationTargets>().setNavigationTarget(links_.get<ScriptPackages>().packageContacts().at(id).room);
    } else {
      openDeleteConfirmation(id);
    }
    return true;
  }
  if (!menuId.starts_with(kContact)) return false;
  const std::string id = suffix(menuId, kContact);
  const Actor& actor = contactActor(id);
  // Worked out before the row is looked at, because both the refused number and the refused battle
  // name the days.
  const std::string days = scheduleWords(links_.get<ScriptPackages>().packageContacts().at(id).weekdays);
  if (row == 2) {
    // registerContact checks room and presence anew, since the contact may have become unavailable
    // while the menu was open; that case ends in default.
    switch (registerContact(id)) {
      case ContactOutcome::AlreadyRegistered:
        say(tools_.localize("phone.already_saved", "This number is already in your phone."));
        break;
      case ContactOutcome::Registered:
        tools_.present(
            tools_.localize("phone.saved",
                            "{name}: Number saved! I will call for a rematch after at least seven days. Drop "
                            "by in person, too. My schedule is in your phone.",
                            {{"name", actorName(actor)}}),
            AudioEvent::MenuConfirm, true);
        break;
      default:
        say(tools_.localize("phone.absent", "{name} will be here again on {days}.",
                            {{"name", actorName(actor)}, {"days", days}}));
        break;
    }
    return true;
  }
  if (row == 1) {
    sayDescription(id, true, true);
    return true;
  }
  // What is left is the battle row. The state is asked first because startContactBattle throws for
  // anything but Ready.
  switch (contactRematchState(id)) {
    case ContactOutcome::NoZevuduz:
      say(tools_.localize("phone.need_zevuduz", "You need a Dizirud that can battle to take this challenge."));
      break;
    case ContactOutcome::Resting:
      say(tools_.localize("phone.need_rest", "{name}: My team needs a little more rest. Come back later.",
                          {{"name", actorName(actor)}}));
      break;
    case ContactOutcome::Ready:
      startContactBattle(id);
      break;
    default:
      say(tools_.localize("phone.no_battle_today", "No one is waiting there for a battle today. Schedule: {days}.",
                          {{"days", days}}));
      break;
  }
  return true;
}

// Tells about a row without carrying it out, and must follow the same row order as
// contactMenuChoice. False means that the menu is not one of the phone's or the Vs. Seeker's.
bool PhoneFeature::contactHelp(const std::string& menuId, int row) {
  const std::string describeDelete =
      tools_.localize("phone.describe_delete",
                      "Asks for confirmation before deleting the number. You can ask for it again when you meet.");
  if (menuId == "phone") {
    sayDescription(contactRows_.at(static_cast<std::size_t>(row)), true, false);
  } else if (menuId.starts_with(kContact)) {
    // The row is ignored: all three rows of a contact's menu are explained by the same
    // description, with the team.
    sayDescription(suffix(menuId, kContact), true, false);
  } else if (menuId.starts_with(kListed)) {
    if (row == 0) {
      sayDescription(suffix(menuId, kListed), true, false);
    } else if (row == 1) {
      say(tools_.localize("phone.describe_destination",
                          "Marks their usual location as your destination. Check which days they are there."));
    } else {
      say(describeDelete);
    }
  } else if (menuId.starts_with(kDelete)) {
    // Keeping and deleting share this text, so the row does not matter.
    say(describeDelete);
  } else if (menuId == "seeker" || menuId.starts_with(kSeekerConfirm)) {
    say(tools_.localize("phone.seeker_description", "{description} The charge is only used when you confirm a battle.",
                        {{"description", localizedItemDescription(tools_.localization, "vs_seeker")}}));
  } else {
    return false;
  }
  return true;
}

// Goes one level up: from the confirmation to the contact's entry, from there to the list, and
// from the list to the main menu. A "contact:" menu was opened by talking and has no level above
// it here, so it gives false.
bool PhoneFeature::phoneBack(const std::string& menuId) {
  if (menuId == "phone") {
    links_.get<SystemMenuOperations>().openMainMenu();
  } else if (menuId.starts_with(kListed)) {
    // The list is built anew rather than restored, so its marks fit the present time.
    contactListMenu();
  } else if (menuId.starts_with(kDelete)) {
    openContactEntry(suffix(menuId, kDelete));
  } else if (menuId.starts_with(kSeekerConfirm)) {
    useVsSeeker();
  } else if (menuId == "seeker") {
    seekerBack();
  } else {
    return false;
  }
  return true;
}

std::vector<MainMenuEntry> PhoneFeature::mainMenuEntries() const {
  // This "phone" is the name that openMainMenuDestination compares with, so the two must stay the
  // same.
  return {{"phone", tools_.localize("menu.phone", "Phone"), "atlas", false}};
}

bool PhoneFeature::openMainMenuDestination(const std::string& entry) {
  if (entry != "phone") return false;
  // The entry counts as handled even when no number is saved and a text is said instead of a menu
  // opening.
  contactListMenu();
  return true;
}

}  // namespace yorl
