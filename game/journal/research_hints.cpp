// The hint of an open research observation: its description, then what the stored sightings say — seen here at
// another time, seen elsewhere, seen only in a contest — whether the researcher still waits to be asked, and
// whether a Repel keeps wild Zevuduz away.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "core/term_keys.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/journal/research_feature.h"

namespace yorl {

namespace {

// Each digit serves twice: as the period part of a sighting flag and as the character searched for
// in the observation's periods.
constexpr const char* kPeriodDigits[] = {"0", "1", "2"};

// Any digit other than 0 and 1 is spoken as night; the callers here pass digits from
// kPeriodDigits.
std::string periodName(const Localization& localization, char digit) {
  if (digit == '0') return localization.text("research.time.morning", "in the morning");
  if (digit == '1') return localization.text("research.time.day", "during the day");
  return localization.text("research.time.night", "at night");
}

}  // namespace

// Builds one text in a fixed order: description, what was seen, contest remark, whether the
// researcher has been asked, general advice, Repel. The parts before the general advice bring
// their own trailing space, so a new part between them must do the same.
std::string researchHintText(const State& state, const Database& database, const Localization& localization,
                             const std::string& station, const ResearchObservation& observation) {
  const auto& flags = state.flags;
  const std::string species = std::to_string(observation.species);
  const std::string zevuduz = localizedSpeciesName(localization, observation.species);
  const std::vector<std::string> rooms = researchObservationRooms(observation);
  const std::vector<std::string> methods = researchObservationMethods(observation);
  // Species 12 seen walking in period 1 in room "r" gives "dexplace:12:walking:1:r". With an empty
  // room the result is the common beginning of such flags for every room, which the search further
  // down relies on.
  const auto placeTag = [&species](const std::string& method, const std::string& period, const std::string& room) {
    return "dexplace:" + species + ":" + method + ":" + period + ":" + room;
  };
  std::string text = researchObservationText(localization, station, "description") + " ";

  // What was seen in the accepted rooms: at other times of day by an accepted method, or in a contest or by a
  // special encounter at any time.
  std::set<char> otherPeriods;
  // Set by a contest or special encounter in an accepted room, at any of the three periods,
  // including the accepted ones.
  bool contest = false;
  for (const std::string& room : rooms) {
    for (const char* period : kPeriodDigits) {
      for (const std::string& method : methods) {
        // A sighting at an accepted time is passed over here, since this set collects just the
        // wrong times. With periods "0", flags for 1 and 2 are gathered and one for 0 is not.
        if (observation.periods.find(period) != std::string::npos) continue;
        if (flags.contains(placeTag(method, period, room))) otherPeriods.insert(period[0]);
      }
      for (const char* other : {"contest", "special"}) {
        if (flags.contains(placeTag(other, period, room))) contest = true;
      }
    }
  }
  if (!otherPeriods.empty()) {
    std::string periods;
    // The set is ordered and free of duplicates, so the times come as morning, day, night, each
    // once, even if several rooms or methods contributed the same period.
    for (const char digit : otherPeriods) {
      if (!periods.empty()) periods += ". ";
      periods += periodName(localization, digit);
    }
    text += localization.text("research.missing.time",
                              "You have already seen {zevuduz} here at another time of day: {periods}. The observation "
                              "at the stated time is still missing.",
                              {{"zevuduz", zevuduz}, {"periods", periods}}) +
            " ";
  } else {
    // Reached when no accepted room has a sighting at a wrong time. Only then are other rooms
    // searched, so a sighting elsewhere is not mentioned beside one that was right but for the
    // time.
    text +=
        (observation.method == "walking"
             ? localization.text("research.missing.walk",
                                 "You have not yet observed {zevuduz} here while walking for this task.",
                                 {{"zevuduz", zevuduz}})
             : localization.text("research.missing.encounter",
                                 "You have not yet observed {zevuduz} here for this task.", {{"zevuduz", zevuduz}})) +
        " ";
    // Elsewhere: the known room outside the accepted ones whose id sorts first.
    std::set<std::string> elsewhere;
    for (const std::string& method : methods) {
      for (const char* period : kPeriodDigits) {
        const std::string prefix = placeTag(method, period, "");
        // The flags are sorted, so those sharing the prefix lie next to each other: lower_bound
        // jumps to the first and the loop stops at the first that differs. The colon after each
        // part keeps species 12 from matching species 123.
        for (auto tag = flags.lower_bound(prefix); tag != flags.end() && tag->starts_with(prefix); ++tag) {
          const std::string room = tag->substr(prefix.size());
          // The room must still exist in the content, since its name is spoken below, and it must
          // not be an accepted one, because the sentence speaks of a place elsewhere.
          if (database.maps.contains(room) && std::find(rooms.begin(), rooms.end(), room) == rooms.end()) {
            elsewhere.insert(room);
          }
        }
      }
    }
    if (!elsewhere.empty()) {
      text +=
          localization.text("research.missing.elsewhere",
                            "You have seen {zevuduz} elsewhere, for example at {location}. The researcher can mark "
                            "a suitable observation area on your map.",
                            {{"zevuduz", zevuduz}, {"location", localizedRoomName(localization, *elsewhere.begin())}},
                            {{"location", roomTerm(*elsewhere.begin())}}) +
          " ";
    }
  }
  if (contest) {
    text += localization.text("research.missing.method",
                              "Look for free-living Dizirud while travelling here; encounters during a contest do not "
                              "count.") +
            " ";
  }
  // The same flag noteJournalActor sets when the player talks to the researcher, so this asks
  // whether that conversation has taken place.
  if (!flags.contains("journal:" + observation.researcher)) {
    const Actor* researcher = nullptr;
    // The first room that holds the researcher ends the search. If no map does, the pointer stays
    // null and the sentence without a name is used.
    for (const auto& [room, map] : database.maps) {
      const auto found = std::find_if(map.actors.begin(), map.actors.end(), [&observation](const Actor& actor) {
        return actor.id == observation.researcher;
      });
      if (found != map.actors.end()) {
        researcher = &*found;
        break;
      }
    }
    text += (researcher != nullptr
                 ? localization.text("research.missing.talk_named",
                                     "Speak to {person} first and ask about the research. Then you can begin your "
                                     "observations.",
                                     {{"person", researcher->name.render(localization)}})
                 : localization.text("research.missing.talk",
                                     "Speak to the researcher first and ask about the research. Then you can begin "
                                     "your observations.")) +
            " ";
  } else {
    text += localization.text("research.missing.accepted",
                              "For this task, encounters count from your first conversation with the researcher.") +
            " ";
  }
  text += localization.text("research.missing.look",
                            "Simply examining the spot is not enough; catching the Dizirud is not necessary.");
  // The advice before it ends without a space, so this last sentence brings its own in front.
  if (state.repel > 0) {
    text +=
        " " + localization.text("research.missing.repel",
                                "Your Repel keeps weaker wild Dizirud away. Wait for it to wear off while walking.");
  }
  return text;
}

}  // namespace yorl
