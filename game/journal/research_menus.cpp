// Talking to researchers and research stations, the research menus, and the one evaluation that completes a
// research task and pays its reward.
#include <algorithm>
#include <limits>

#include "content/database.h"
#include "core/localization.h"
#include "core/scope_restore.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/journal/journal_feature.h"
#include "game/journal/research_feature.h"
#include "game/links/items_links.h"
#include "game/links/journal_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

constexpr std::string_view kResearchMenu = "research";
constexpr std::string_view kLocationsMenu = "research_locations";
constexpr std::string_view kSubmitMenu = "research_submit";

constexpr MenuIdPattern kResearchMenus[] = {
    menuNamed(kResearchMenu),
    menuNamed(kLocationsMenu),
    menuNamed(kSubmitMenu, MenuRole::Question),
};

// True also for an empty list, as all_of finds nothing that contradicts it. A station id without
// an observation makes at() throw.
bool allStations(const Database& database, const std::vector<std::string>& stations, std::string_view method) {
  return std::all_of(stations.begin(), stations.end(), [&database, method](const std::string& station) {
    return database.researchObservations.at(station).method == method;
  });
}

}  // namespace

std::span<const MenuIdPattern> ResearchFeature::menuIds() const { return kResearchMenus; }

// The research menus look up their stations by this id, so after a reset a conversation has to set
// it again before one of them is opened.
void ResearchFeature::reset() { currentResearcher.clear(); }

void ResearchFeature::say(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

// Reads the flag of the current researcher, so currentResearcher must be set before anything here
// asks. evaluate sets the flag, and the journal reads the same one to call the task completed.
bool ResearchFeature::evaluated() const { return tools_.state.flags.contains("research:done:" + currentResearcher); }

bool ResearchFeature::interact(const Actor& actor) { return researchInteraction(actor); }

// Stations and researchers take separate paths. A station speaks and is done, leaving
// currentResearcher as it was; a researcher becomes the current one, is noted in the journal,
// speaks and then gets the menu.
bool ResearchFeature::researchInteraction(const Actor& actor) {
  if (actor.role != "research_station" && actor.role != "research") return false;
  // The character is claimed, but nothing is said while a battle or a tower challenge holds the player.
  if (core_.playerHeld()) return true;
  const Database& database = tools_.database;
  const Localization& localization = tools_.localization;
  const auto& flags = tools_.state.flags;
  const std::string name = actor.name.render(localization);
  if (actor.role == "research_station") {
    const ResearchObservation& observation = database.researchObservations.at(actor.id);
    // Either flag is enough: the note for this station, or the completed task of its researcher.
    // After the evaluation all stations of that researcher therefore read as recorded.
    const bool recorded =
        flags.contains("research:done:" + observation.researcher) || flags.contains("research:note:" + actor.id);
    // A recorded station gives its plain description, followed below by its response. An open one
    // gets the full hint, which already begins with the description.
    tools_.present(name + ". " +
                       (recorded ? researchObservationText(localization, actor.id, "description")
                                 : researchHintText(tools_.state, database, localization, actor.id, observation)),
                   AudioEvent::NPCInteract, true);
    if (recorded) {
      say(tools_.localize("research.station.done", "This observation is already recorded. {response}",
                          {{"response", researchObservationText(localization, actor.id, "response")}}));
    }
    return true;
  }
  // Must be set before the menu is queued, because the menu's rows, choices and help read this
  // field and not the actor.
  currentResearcher = actor.id;
  // From this conversation on, the researcher's observations can be recorded.
  links_.get<JournalRecords>().noteJournalActor(actor);
  // The completed branch speaks the reply for afterwards; the other joins the task's dialogue with
  // one instruction. Each instruction text starts with a space because it is appended directly to
  // the dialogue.
  std::string speech = name + ": ";
  if (flags.contains("research:done:" + actor.id)) {
    speech += tools_.localize("research.actor.complete", "This research task is complete. {reply}",
                              {{"reply", actor.afterDialogue.render(localization)}});
  } else {
    const std::vector<std::string>& stations = database.researcherStations.at(actor.id);
    std::string instruction;
    // Tested first, so that a finished set of observations is announced as ready whatever its
    // methods are. The method texts follow from the narrowest fit: two ordinary stations and one
    // walking station match neither uniform case and get the mixed text.
    if (researchObservationsComplete(actor.id)) {
      instruction = tools_.localize("research.instructions.ready",
                                    " All observations are recorded. Let us evaluate your results.");
    } else if (allStations(database, stations, "ordinary")) {
      instruction = tools_.localize("research.instructions.ordinary",
                                    " Wild encounters count from our first conversation, in the specified areas and at "
                                    "the specified times.");
    } else if (allStations(database, stations, "walking")) {
      instruction = tools_.localize("research.instructions.walk",
                                    " Wild encounters while walking at the specified places and times are enough.");
    } else {
      instruction = tools_.localize("research.instructions.mixed",
                                    " Note the stated place, time of day and encounter method for each observation.");
    }
    speech += actor.dialogue.render(localization) + instruction;
  }
  tools_.present(speech, AudioEvent::NPCInteract, true);
  // Queued after the speech instead of opened at once, so that the menu follows what the
  // researcher says. The step captures this object alone and finds the researcher through
  // currentResearcher.
  tools_.queueStep([this] { researchMenu(); });
  return true;
}

// The three rows keep their places, 0 to read, 1 to discuss and 2 to mark, and only the wording
// follows the progress. choose and help depend on those numbers.
void ResearchFeature::researchMenu() {
  std::vector<std::string> rows = tools_.bindMenuRenderer(std::string(kResearchMenu), [this] {
    // Evaluated inside the callback, so each rendering reads the flags anew and the rows match the
    // progress at that time.
    const bool done = evaluated();
    std::vector<std::string> rendered;
    rendered.push_back(done ? tools_.localize("research.menu.read_done", "Read the task and observations, completed")
                            : tools_.localize("research.menu.read", "Read the task and observations"));
    // The completed state is asked before the readiness, since a finished task would otherwise be
    // able to read as merely ready for discussion.
    if (done) {
      rendered.push_back(tools_.localize("research.menu.submit_done", "Discuss the results, already completed"));
    } else if (researchObservationsComplete(currentResearcher)) {
      rendered.push_back(
          tools_.localize("research.menu.submit_ready", "Discuss the results, all observations recorded"));
    } else {
      rendered.push_back(tools_.localize("research.menu.submit", "Discuss the results"));
    }
    rendered.push_back(tools_.localize("research.menu.mark", "Mark an observation location as a destination"));
    return rendered;
  });
  tools_.openMenu(std::string(kResearchMenu), std::move(rows), AudioEvent::MenuMove);
}

void ResearchFeature::researchLocationsMenu() {
  std::vector<std::string> rows = tools_.bindMenuRenderer(std::string(kLocationsMenu), [this] {
    const Database& database = tools_.database;
    const Localization& localization = tools_.localization;
    const bool done = evaluated();
    std::vector<std::string> rendered;
    // One row per station in the order of researcherStations. choose and help use the row as an
    // index into that same list, so leaving out or sorting rows here would mark the wrong place.
    for (const std::string& station : database.researcherStations.at(currentResearcher)) {
      const ResearchObservation& observation = database.researchObservations.at(station);
      const std::map<std::string, std::string> arguments{
          {"zevuduz", localizedSpeciesName(localization, observation.species)},
          {"location", localizedRoomName(localization, observation.room)}};
      // The completed task covers every station, even one without a note of its own. An observed
      // place stays in the list and can still be marked.
      rendered.push_back(
          done || tools_.state.flags.contains("research:note:" + station)
              ? tools_.localize("research.location.done", "{zevuduz}: {location}, observed", arguments)
              : tools_.localize("research.location.missing", "{zevuduz}: {location}, sighting missing", arguments));
    }
    return rendered;
  });
  tools_.openMenu(std::string(kLocationsMenu), std::move(rows), AudioEvent::MenuMove);
}

// Row 0 confirms and row 1 keeps researching; choose and help tell them apart by number.
void ResearchFeature::openSubmitMenu() {
  std::vector<std::string> rows = tools_.bindMenuRenderer(std::string(kSubmitMenu), [this] {
    return std::vector<std::string>{
        tools_.localize("research.submit.confirm", "Evaluate the results and complete the task now"),
        tools_.localize("research.submit.continue", "Keep researching")};
  });
  tools_.openMenu(std::string(kSubmitMenu), std::move(rows), AudioEvent::MenuMove);
}

// All conditions are tested before anything is changed, so a refusal leaves flag, money and bag
// untouched. Only after that are the three changed together and the reward announced.
void ResearchFeature::evaluate() {
  State& state = tools_.state;
  std::string room;
  // Gives the researcher and the room they are in now, which must be the player's map: the results
  // cannot be handed in from elsewhere. Completeness and the done flag are tested again here, so
  // confirming twice cannot pay twice.
  const Actor* researcher = links_.get<JournalRecords>().journalActor(currentResearcher, &room);
  if (researcher == nullptr || researcher->role != "research" || room != state.map ||
      !researchObservationsComplete(currentResearcher) || evaluated()) {
    say(tools_.localize("research.visit", "Visit the researcher again to evaluate your results."));
    researchMenu();
    return;
  }
  const std::string& item = researcher->giftItem;
  // A researcher without an item needs no space in the bag; otherwise one free place for that item
  // is enough.
  const bool itemFits = item.empty() || bagRoom(state, item) >= 1;
  // Asks whether the reward still fits below the 32-bit limit, calculating in 64 bits so the test
  // itself cannot overflow. With a reward of 500, money up to 2147483147 passes and 2147483148 is
  // refused.
  const bool moneyFits = static_cast<std::int64_t>(state.money) <=
                         static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) - researcher->reward;
  if (!itemFits || !moneyFits) {
    // Nothing changes: the evaluation can be confirmed again once there is room.
    say(tools_.localize("research.no_reward_room",
                        "There is not enough room for the reward yet. Your records will be kept."));
    return;
  }
  // From here on evaluated() is true for this researcher, and the journal moves the task from the
  // open list to the completed one.
  state.flags.insert("research:done:" + currentResearcher);
  state.money += researcher->reward;
  // An item not yet in the bag gets an entry starting at zero, which the increment raises to one.
  if (!item.empty()) ++state.inventory[item];
  const Localization& localization = tools_.localization;
  std::map<std::string, std::string> arguments{{"person", researcher->name.render(localization)},
                                               {"reply", researcher->afterDialogue.render(localization)},
                                               {"money", std::to_string(researcher->reward)}};
  if (item.empty()) {
    tools_.present(
        tools_.localize("research.reward.money", "{person}: {reply} You receive {money} Riredorided.", arguments),
        AudioEvent::ItemPickup, true);
  } else {
    // The item's name is added just for the sentence that has a place for it.
    arguments["item"] = localizedItemName(localization, item);
    tools_.present(tools_.localize("research.reward.item",
                                   "{person}: {reply} You receive {money} Riredorided and {item}.", arguments),
                   AudioEvent::ItemPickup, true);
  }
  // Queued behind the reward message. When the menu is rendered, the done flag is already set, so
  // its first two rows say completed.
  tools_.queueStep([this] { researchMenu(); });
}

bool ResearchFeature::choose(const std::string& menuId, int row) {
  if (menuId == kResearchMenu) {
    // The rows for reading and marking are handled before the state of the task is asked, so both
    // still work after completion. What is left is the discussion row: already finished, ready for
    // the confirmation, or still incomplete, in which case the progress is read out.
    if (row == 0) {
      say(researchProgressText(currentResearcher));
    } else if (row == 2) {
      researchLocationsMenu();
    } else if (evaluated()) {
      say(tools_.localize("research.already_submitted", "You have already finished this evaluation."));
    } else if (researchObservationsComplete(currentResearcher)) {
      openSubmitMenu();
    } else {
      say(tools_.localize("research.not_ready", "Some observations are still missing for the evaluation. {progress}",
                          {{"progress", researchProgressText(currentResearcher)}}));
    }
    return true;
  }
  if (menuId == kSubmitMenu) {
    if (row == 1) {
      // Keeping on researching is a way back: the research menu comes back on the row that asked, as by Back.
      const auto declining = tools_.menus.backNavigationWhile(true);
      // The named local above lives until the end of this branch and so spans this call; as an
      // unnamed temporary it would be gone before the menu opens.
      researchMenu();
    } else {
      // Confirming does not rely on the test made when this menu was opened; evaluate checks all
      // conditions itself.
      evaluate();
    }
    return true;
  }
  if (menuId == kLocationsMenu) {
    // Both at() calls check their argument. A negative row becomes a huge unsigned index, so it
    // throws just like one past the end.
    const std::string& station =
        tools_.database.researcherStations.at(currentResearcher).at(static_cast<std::size_t>(row));
    // The target is the observation's own room, the one named in the row, even if its habitats
    // accept sightings in further rooms.
    links_.get<NavigationTargets>().setNavigationTarget(tools_.database.researchObservations.at(station).room);
    return true;
  }
  return false;
}

// Explains the row without acting on it: no menu is opened, no target is set and nothing is
// evaluated. For row 0 the explanation is the same progress text that choosing it gives.
bool ResearchFeature::help(const std::string& menuId, int row) {
  if (menuId == kResearchMenu) {
    if (row == 0) {
      say(researchProgressText(currentResearcher));
    } else if (row == 1) {
      say(tools_.localize("research.help.results", "Discusses your wild sightings. A final confirmation is required."));
    } else {
      say(tools_.localize("research.help.location",
                          "Marks a starting point in the observation area as a navigation destination."));
    }
    return true;
  }
  if (menuId == kSubmitMenu) {
    // Any row but 0 is explained as keeping on, while choose treats any row but 1 as the
    // confirmation; with the two rows of this menu both agree.
    say(row == 0 ? tools_.localize("research.help.submit",
                                   "Confirms the one-time evaluation of your complete records and completes the "
                                   "research task.")
                 : tools_.localize("research.help.continue", "Leaves all observations and rewards unchanged."));
    return true;
  }
  if (menuId == kLocationsMenu) {
    // Uses the same index into the station list as choose, so the description belongs to the row
    // the player is on.
    const std::string& station =
        tools_.database.researcherStations.at(currentResearcher).at(static_cast<std::size_t>(row));
    say(tools_.localize("research.help.mark", "{description} Confirm to mark this observation location for navigation.",
                        {{"description", researchObservationText(tools_.localization, station, "description")}}));
    return true;
  }
  return false;
}

bool ResearchFeature::back(const std::string& menuId) {
  if (menuId == kResearchMenu) {
    // The menu opened after the researcher spoke, so no room list is left behind it to return to: the room opens
    // afresh, on the researcher's row the player chose.
    const auto afresh = tools_.menus.backNavigationWhile(false);
    links_.get<WorldOperations>().showRoom();
    return true;
  }
  // Both menus below the research menu return to it, and its rows are rendered anew from the
  // current flags.
  if (menuId == kLocationsMenu || menuId == kSubmitMenu) {
    researchMenu();
    return true;
  }
  return false;
}

}  // namespace yorl
