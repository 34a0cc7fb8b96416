// What the journal group offers the other feature groups: the people the journal notes, the entry behind an
// identifier, the count of finished tasks and the journal's menu; and the wild sightings field research counts.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

struct Actor;

// The journal's records of the people the player has talked to.
class JournalRecords {
 public:
  virtual ~JournalRecords() = default;
  // Notes a person of a journal kind; talking to the giver of a brief or request notes its listed report step too.
  virtual void noteJournalActor(const Actor& actor) = 0;
  // The entry's person (a package entry's character, else the character of the id), or null when there is none or
  // it is hidden; the room where it stands now goes to `room` only when one is found.
  virtual const Actor* journalActor(const std::string& id, std::string* room) const = 0;
  // Done tasks by id, each counted once however many rooms list it, and the completed package entries.
  virtual std::int32_t completedJournalTaskCount() const = 0;
  // Opens the journal's root menu.
  virtual void journalMenu() = 0;
};

// Field research: the observations a wild sighting fulfils and what a researcher still asks for.
class ResearchObservations {
 public:
  virtual ~ResearchObservations() = default;
  // A wild sighting with its place: notes and announces every open observation it fulfils.
  virtual void recordResearchObservation(std::int32_t species, const std::string& room, const std::string& method,
                                         std::int32_t period) = 0;
  // Each station's label with its hint or "observed."; begins with the completion sentence once evaluated.
  virtual std::string researchProgressText(const std::string& researcher) const = 0;
};

}  // namespace yorl
