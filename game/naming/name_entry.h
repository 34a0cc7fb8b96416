// The spoken name editor: the "nickname" menu with its draft, the character menu and the rules of a typed name.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/localized_message.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/links/name_rules.h"
#include "game/links/naming_links.h"

namespace yorl {

// Owns the menus "nickname" and "nickname_letters" and the entry they edit.
class NameEntryFeature final : public Feature, public NameEntries {
 public:
  explicit NameEntryFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core), coreMenus_(context.coreMenus) {}

  std::span<const MenuIdPattern> menuIds() const override;
  // A name being chosen refuses a save.
  std::optional<LocalizedMessage> refuseSave() const override {
    if (!entersPlayerName()) return std::nullopt;
    LocalizedMessage refusal;
    refusal.key = "persistence.save.naming";
    refusal.fallback = "Finish choosing your name first.";
    return refusal;
  }
  bool choose(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  bool help(const std::string& menuId, int row) override;
  void reset() override;

  // Opens the name entry for the player's name and asks the window for its dialog; refused at the start screen
  // and away from a safe point.
  void startPlayerRename() override;
  // The text of a journey stage ("prompt", "welcome", "ready") from the package module that introduces the journey;
  // none without such a module. Throws for another stage, a failing module or a text the catalogs lack.
  std::optional<LocalizedMessage> journeyIntroduction(const std::string& stage);
  // Resets to a new game and opens the entry for the player's name; on a failing introduction the start menu opens
  // and the error passes to the caller.
  void startJourney(const std::string& proposedName) override;
  // Opens the name entry for the nickname of the Zevuduz at the index of the Box (fromBox) or the party, returning to
  // the menu named; refused during battles and challenges, for a Zevuduz that is gone and for an Egg.
  void startNickname(bool fromBox, int at, const std::string& menuToReturn) override;
  // The six rows of "nickname" for the mode and the draft, focused on the row given (the first: the name as it
  // stands).
  void openNameEntry(int focused = 0);
  std::string nameEntryTitle() const override;
  std::string nameEntryPrompt() const override;
  std::string nameDraft() const override { return draft; }
  void finishRename(const std::optional<std::string>& name) override;
  // Leaves the entry and reopens the menu it was started from; none when it was started in the room.
  void closeNameEntry();
  // After a rename that went back to the room, its name: the player hears where they stand.
  void sayPlaceInRoom();
  // True while the player's name (the journey's or a rename) is being entered.
  bool entersPlayerName() const override { return kind != 0; }
  // NameEntries: an entry in progress is dropped as at a reset.
  void cancelNameEntry() override { reset(); }

  // 0 none or a nickname, 1 the journey's player name, 2 renaming the player.
  int kind = 0;
  // A nickname's Zevuduz: in the Box (else the party) at the index; -1 for the player's name or no entry.
  bool inBox = false;
  std::int32_t index = -1;
  std::string draft;
  // The menu the entry returns to: "settings_game", "profile:" and an index, or a storage menu; empty for the room or
  // the screen kept below.
  std::string returnMenu;
  // The screen a rename of the player was started over (its key pressed on an open menu), given back as it was when
  // the entry ends; none when the entry returns to a menu of its own.
  std::optional<KeptMenu> screenBelow;
  // The journey introduction's question shown with the entry of a new journey's name; none without one.
  std::optional<LocalizedMessage> journeyPrompt;

 private:
  void chooseEntryRow(int row);
  void chooseCharacter(int row);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
};

}  // namespace yorl
