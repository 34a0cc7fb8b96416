// What the naming group offers the other feature groups: the name editor's starts and state, and the rules of a
// name, its texts and the opener of the storage and naming menus; found through the feature list.
#pragma once

#include <optional>
#include <string>

#include "game/links/name_rules.h"
#include "game/links/name_text.h"
#include "game/links/storage_menu.h"

namespace yorl {

// The name editor as other groups start and ask it.
class NameEntries {
 public:
  virtual ~NameEntries() = default;
  // True while the player's name (the journey's or a rename) is being entered.
  virtual bool entersPlayerName() const = 0;
  // Opens the name entry for the player's name; refused at the start screen and away from a safe point.
  virtual void startPlayerRename() = 0;
  // Opens the name entry for the nickname of the Zevuduz at the index of the Box (fromBox) or the party, returning to
  // the menu named; refused during battles and challenges, for a Zevuduz that is gone and for an Egg.
  virtual void startNickname(bool fromBox, int at, const std::string& menuToReturn) = 0;
  // Drops an entry in progress, as when the lists it points into change.
  virtual void cancelNameEntry() = 0;
  // Resets to a new game and opens the entry for the player's name; on a failing introduction the start menu opens
  // and the error passes to the caller.
  virtual void startJourney(const std::string& proposedName) = 0;
  // What the window's text dialog for the entry shows: its title, its prompt and the name typed so far.
  virtual std::string nameEntryTitle() const = 0;
  virtual std::string nameEntryPrompt() const = 0;
  virtual std::string nameDraft() const = 0;
  // Applies the name (a value) or cancels the entry (none); only while "nickname" is open.
  virtual void finishRename(const std::optional<std::string>& name) = 0;
};

}  // namespace yorl
