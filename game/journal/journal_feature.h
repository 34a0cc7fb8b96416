// The journal: the people the player has talked to who gave a task, a hint, a gift story or a story step, the four
// lists made of them, the text of each entry and the menus that read them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/localized_text.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/journal_links.h"

namespace yorl {

struct Actor;

// The journal's lists, numbered as the rows of its root menu.
enum class JournalCategory : std::int32_t { Open = 0, Completed = 1, Hints = 2, Story = 3 };

// One row of a journal list: the entry, the room it was found in (or where a package character stands), the
// person's name and whether the entry is done.
struct JournalRow {
  std::string id;
  std::string room;
  LocalizedText name;
  bool done = false;
};

class JournalFeature final : public Feature, public MainMenuDestinations, public JournalRecords {
 public:
  // MainMenuDestinations: the main menu's "journal" entry, right after the status row.
  std::vector<MainMenuEntry> mainMenuEntries() const override;
  bool openMainMenuDestination(const std::string& entry) override;
  explicit JournalFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  // Every content character talked to is noted before any feature answers it.
  bool converse(ConversationTurn turn, const Actor& actor) override {
    if (turn == ConversationTurn::Noting) noteJournalActor(actor);
    return false;
  }
  bool choose(const std::string& menuId, int row) override;
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;

  // ---- records (journal_records.cpp) ----
  // Notes a person of a journal kind; talking to the giver of a brief or request notes its listed report step too.
  void noteJournalActor(const Actor& actor) override;
  bool isJournalTask(const Actor& actor) const;
  bool isJournalEntryDone(const Actor& actor) const;
  // The entry's person (a package entry's character, else the character of the id), or null when there is none or
  // it is hidden; the room where it stands now goes to `room` only when one is found.
  const Actor* journalActor(const std::string& id, std::string* room) const override;
  // Done tasks by id, each counted once however many rooms list it, and the completed package entries.
  std::int32_t completedJournalTaskCount() const override;
  // The rows of one list: content characters by room and room order, then package entries in declaration order.
  std::vector<JournalRow> journalRows(JournalCategory category) const;

  // ---- entry texts (journal_entry_text.cpp) ----
  // Who and where, then what the person said with what is still needed, or that the task is finished.
  std::string journalEntryText(const std::string& id) const;

  // ---- menus (journal_menus.cpp) ----
  void journalMenu() override;
  // Opens the list of one category, or says that it is empty and leaves the open menu as it is.
  void journalList(std::int32_t category);

  // The category last listed, the entry chosen in it and the entries behind the rows of the list last built.
  std::int32_t journalCategory = 0;
  std::string journalEntryId;
  std::vector<std::string> journalEntryIds;

 private:
  // The content character noted, or its listed report step noted through the step before it.
  bool noted(const Actor& actor) const;
  bool giftOrHint(const Actor& actor) const;
  bool listed(const Actor& actor, JournalCategory category) const;
  std::string roleText(const Actor& actor) const;
  bool conditionHolds(const std::string& condition) const;
  void present(const std::string& text);

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
};

}  // namespace yorl
