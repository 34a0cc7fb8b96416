// The portrait studio's menus (root, party and Box lists, scenes, album slots, confirmation) and the album list
// with its entries. Nothing is stored before the final confirmation, which checks that the Zevuduz, the scene and
// the album slot are still those the player chose.
#include "game/records/memory_feature.h"

#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/journal_links.h"
#include "game/links/party_links.h"
#include "game/links/town_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

constexpr std::string_view kRoot = "memory_root";
constexpr std::string_view kParty = "memory_party";
constexpr std::string_view kBox = "memory_box";
constexpr std::string_view kScenes = "memory_scenes";
constexpr std::string_view kSlots = "memory_slots";
constexpr std::string_view kConfirm = "memory_confirm";
// Lacks the "memory_" start of the other ids, so memoryChoice and help have to test for it
// separately.
constexpr std::string_view kAlbum = "memories";
constexpr std::string_view kEntry = "memory_entry";
// The confirmation also matches the prefix pattern; its own entry gives it the question role.
constexpr MenuIdPattern kMemoryMenus[] = {menuNamed(kAlbum), menuPrefix("memory_"),
                                          menuNamed(kConfirm, MenuRole::Question)};
// Slots run from 0 to 11, the range validateAlbumSnapshot accepts; the two must change together.
constexpr std::int32_t kAlbumSlots = 12;
// Must equal the start that encodeAlbumSnapshot writes, because confirm finds a slot's stored tag
// by it.
constexpr std::string_view kTagPrefix = "memory:v1:";

bool isMemoryMenu(std::string_view id) {
  return id == kRoot || id == kParty || id == kBox || id == kScenes || id == kSlots || id == kConfirm || id == kAlbum ||
         id == kEntry;
}

// A scene's world text ("label" or "description") of the studio, rendered in the language of the moment.
LocalizedText memorySceneText(const std::string& actor, const std::string& scene, const std::string& field) {
  // For actor "a", scene "b" and field "label" the key is "world.memory.a.b.label".
  const std::string key = checkWorldTextContext("world.memory." + actor + "." + scene + "." + field);
  // The key is captured by value because the text may be rendered long after this call, once per
  // language if need be.
  return LocalizedText([key](const Localization& localization) { return localizeKey(key, localization); });
}

// The portrait stored in the slot, if any.
const AlbumSnapshot* portraitIn(const std::vector<AlbumSnapshot>& album, std::int32_t slot) {
  // The result points into the given vector and is valid only while that vector lives unchanged.
  for (const AlbumSnapshot& snapshot : album) {
    if (snapshot.slot == slot) return &snapshot;
  }
  return nullptr;
}

}  // namespace

// Builds the spoken portrait from the stored texts, so names and places stay as they were at
// capture while the sentence around them follows the current language. Slots are stored from 0 and
// spoken from 1.
std::string memorySnapshotText(const Localization& localization, const AlbumSnapshot& snapshot) {
  // A Dizirud without a nickname was stored under its species name: its species is named once.
  if (snapshot.name == snapshot.speciesName) {
    return localization.text("memories.snapshot_unnamed",
                             "Album slot {slot}: {species}, level {level} at the time. Taken at: {place}. {text}",
                             {{"slot", std::to_string(snapshot.slot + 1)},
                              {"species", snapshot.speciesName},
                              {"level", std::to_string(snapshot.level)},
                              {"place", snapshot.place},
                              {"text", snapshot.text}});
  }
  return localization.text("memories.snapshot",
                           "Album slot {slot}: {name}, {species}, level {level} at the time. Taken at: {place}. {text}",
                           {{"slot", std::to_string(snapshot.slot + 1)},
                            {"name", snapshot.name},
                            {"species", snapshot.speciesName},
                            {"level", std::to_string(snapshot.level)},
                            {"place", snapshot.place},
                            {"text", snapshot.text}});
}

std::span<const MenuIdPattern> MemoryFeature::menuIds() const { return kMemoryMenus; }

void MemoryFeature::say(const std::string& text) { tools_.present(text, AudioEvent::MenuMove, false); }

// Drops the copied pick and the prepared portrait but leaves the indices. chooseSlot and confirm
// test the optionals as well, so a leftover index alone cannot lead to a capture.
void MemoryFeature::forgetPick() {
  zevuduz_.reset();
  pending_.reset();
}

// Returns every choice to its starting value; -1 marks an index or slot as not chosen. The menu to
// return to becomes the journal.
void MemoryFeature::reset() {
  actor_.clear();
  room_.clear();
  returnMenu_ = "journal";
  slotTag_.clear();
  fromBox_ = false;
  zevuduzIndex_ = -1;
  sceneIndex_ = -1;
  slot_ = -1;
  forgetPick();
  album_.clear();
}

// Null when the database has no scenes for the current studio; callers either test it or rely on
// studioHolds having done so.
const std::vector<MemoryScene>* MemoryFeature::scenes() const {
  const auto found = tools_.database.memoryScenes.find(actor_);
  return found == tools_.database.memoryScenes.end() ? nullptr : &found->second;
}

// Refers to the live party or Box, not to a copy, so a stored index may point at something else
// after the list has changed.
const std::vector<Zevuduz>& MemoryFeature::chosenList() const {
  return fromBox_ ? tools_.state.storage : tools_.state.party;
}

// True while the player is still in the room where the conversation began, the studio is still
// there and nothing blocks the pastime. It also proves that scenes() is not null, which chooseSlot
// and confirm rely on when they dereference it.
bool MemoryFeature::studioHolds() const {
  if (pastimeBlocked(core_, links_) || tools_.state.map != room_ || scenes() == nullptr) return false;
  const Actor* studio = links_.get<WorldActors>().actorHere(actor_, false);
  return studio != nullptr && studio->role == "memory_studio";
}

// Starts a visit: the actor and room noted here are what studioHolds later compares against, and
// any pick from an earlier visit is dropped. Returns true for a studio even if the visit is
// refused.
bool MemoryFeature::memoryInteraction(const Actor& actor) {
  if (actor.role != "memory_studio") return false;
  if (pastimeBlocked(core_, links_)) {
    say(tools_.localize("memories.battle", "Come back for a portrait after your battle."));
    return true;
  }
  actor_ = actor.id;
  room_ = tools_.state.map;
  forgetPick();
  tools_.present(actor.name.render(tools_.localization) + ": " + actor.dialogue.render(tools_.localization),
                 AudioEvent::NPCInteract, true);
  // Queued so that the menu opens as a step of its own after the greeting.
  tools_.queueStep([this] { openMemoryRoot(); });
  return true;
}

// All menus of this feature open through here; an id outside the known set is a programming error
// and throws.
void MemoryFeature::openMemoryMenu(const std::string& menuId, std::vector<LocalizedText> rows) {
  if (!isMemoryMenu(menuId)) throw std::invalid_argument("Unsupported memory menu");
  tools_.openLocalizedMenu(menuId, std::move(rows));
}

// memoryChoice reads these rows by position: 0 team, 1 Box, 2 album.
void MemoryFeature::openMemoryRoot() {
  openMemoryMenu(std::string(kRoot), {LocalizedMessage{"memories.team", "Take a team Dizirud’s portrait"},
                                      LocalizedMessage{"memories.box", "Take a Box Dizirud’s portrait"},
                                      LocalizedMessage{"memories.album", "Open the memory album"}});
}

// Choosing a list starts the pick over, so the source is switched and the earlier pick dropped
// together. An empty list leads back to the root menu with a message.
void MemoryFeature::openMemoryZevuduzList(bool box) {
  fromBox_ = box;
  forgetPick();
  const std::vector<Zevuduz>& list = chosenList();
  if (list.empty()) {
    openMemoryRoot();
    say(box ? tools_.localize("memories.box_empty", "Your Box is empty.")
            : tools_.localize("memories.party_empty", "Your team is empty."));
    return;
  }
  openMemoryMenu(std::string(box ? kBox : kParty), collectionSlotLabels(list, box));
}

// One row per scene in database order, so the row number serves as the scene index. Without scenes
// the player lands back in the root menu.
void MemoryFeature::openMemoryScenes() {
  const std::vector<MemoryScene>* list = scenes();
  if (list == nullptr || list->empty()) {
    openMemoryRoot();
    say(tools_.localize("memories.unavailable", "Portrait scenes are not available right now."));
    return;
  }
  std::vector<LocalizedText> rows;
  for (const MemoryScene& scene : *list) rows.push_back(memorySceneText(actor_, scene.id, "label"));
  openMemoryMenu(std::string(kScenes), std::move(rows));
}

// Lists free and taken slots alike, which makes the row number equal to the slot number. The album
// is read from the flags each time, so the labels show what is stored now.
void MemoryFeature::openMemorySlots() {
  const std::vector<AlbumSnapshot> album = readAlbumSnapshots(tools_.state);
  std::vector<LocalizedText> rows;
  for (std::int32_t slot = 0; slot < kAlbumSlots; ++slot) {
    const AlbumSnapshot* stored = portraitIn(album, slot);
    const LocalizedText number(std::to_string(slot + 1));
    rows.push_back(stored != nullptr
                       ? localizedText("memories.slot.replace", "Album slot {slot}, replace {name}",
                                       {{"slot", number}, {"name", LocalizedText(stored->name)}})
                       : localizedText("memories.slot.empty", "Album slot {slot}, empty", {{"slot", number}}));
  }
  openMemoryMenu(std::string(kSlots), std::move(rows));
}

// Keeps its own copy of the album for the entry menu and help. Rows exist for filled slots only,
// so a row is an index into album_ and not a slot: with slots 2 and 7 filled, row 1 is slot 7,
// spoken as 8.
void MemoryFeature::openMemoryAlbum(const std::string& returnMenu) {
  if (pastimeBlocked(core_, links_)) {
    say(tools_.localize("memories.album_battle", "You can open the album after your battle."));
    return;
  }
  returnMenu_ = returnMenu;
  album_ = readAlbumSnapshots(tools_.state);
  std::vector<LocalizedText> rows;
  for (const AlbumSnapshot& snapshot : album_) {
    rows.push_back(localizedText("memories.entry", "Album slot {slot}: {name} – {place}",
                                 {{"slot", LocalizedText(std::to_string(snapshot.slot + 1))},
                                  {"name", LocalizedText(snapshot.name)},
                                  {"place", LocalizedText(snapshot.place)}}));
  }
  // This placeholder has no entry in album_, which is how memoryChoice and help tell it from a
  // portrait.
  if (rows.empty()) rows.emplace_back(LocalizedMessage{"memories.empty", "No memories captured yet"});
  openMemoryMenu(std::string(kAlbum), std::move(rows));
}

// Looks in the copy made by openMemoryAlbum, by the slot that memoryChoice noted when the row was
// picked.
const AlbumSnapshot* MemoryFeature::viewedPortrait() const { return portraitIn(album_, slot_); }

// Routes a chosen row by menu id; false means the menu belongs to another feature. The album and
// its entries come first because they also open from the journal, where there is no studio to
// check; everything after them requires studioHolds.
bool MemoryFeature::memoryChoice(const std::string& menuId, int row) {
  if (menuId != kAlbum && !menuId.starts_with("memory_")) return false;
  if (menuId == kAlbum) {
    if (row < 0 || static_cast<std::size_t>(row) >= album_.size()) {
      say(tools_.localize("memories.visit", "Visit a portrait spot to capture a memory."));
      return true;
    }
    // Keeps the slot rather than the row, since viewedPortrait searches by slot.
    slot_ = album_[static_cast<std::size_t>(row)].slot;
    openMemoryMenu(std::string(kEntry), {LocalizedMessage{"memories.describe", "Describe the portrait"},
                                         LocalizedMessage{"memories.cry", "Listen to the species’ cry"}});
    return true;
  }
  if (menuId == kEntry) {
    const AlbumSnapshot* portrait = viewedPortrait();
    if (portrait == nullptr) {
      openMemoryAlbum(returnMenu_);
    } else if (row == 0) {
      say(memorySnapshotText(tools_.localization, *portrait));
    } else {
      say(tools_.localize("memories.cry_name", "Species cry: {species}.",
                          {{"species", localizedSpeciesName(tools_.localization, portrait->species)}}));
      // The cry is attached to the output that say has just produced, so it has to follow that
      // call.
      tools_.outputs.last().sounds = {cryCueKeyFor(portrait->species, false)};
    }
    return true;
  }
  // From here on each choice needs the studio. If it no longer holds, the menus and the pick are
  // dropped and the player is asked to return.
  if (!studioHolds()) {
    tools_.menus.clear();
    forgetPick();
    say(tools_.localize("memories.return", "Please visit the portrait spot again."));
    return true;
  }
  if (menuId == kRoot) {
    if (row == 2) {
      openMemoryAlbum(std::string(kRoot));
    } else {
      openMemoryZevuduzList(row == 1);
    }
  } else if (menuId == kParty || menuId == kBox) {
    const std::vector<Zevuduz>& list = chosenList();
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return true;
    const Zevuduz& chosen = list[static_cast<std::size_t>(row)];
    if (chosen.eggSteps != 0) {
      say(tools_.localize("memories.egg", "An Egg must hatch before it can have its portrait taken."));
      return true;
    }
    // Both the position and a copy are kept, so that confirm can tell whether the same one still
    // stands in that place.
    zevuduzIndex_ = row;
    zevuduz_ = chosen;
    openMemoryScenes();
  } else if (menuId == kScenes) {
    if (row >= 0 && static_cast<std::size_t>(row) < scenes()->size()) {
      sceneIndex_ = row;
      openMemorySlots();
    }
  } else if (menuId == kSlots) {
    chooseSlot(row);
  } else if (menuId == kConfirm) {
    // Row 1 is the capture; any other row goes back to the slots, matching the order in which
    // chooseSlot opens the menu.
    if (row == 1) {
      confirm();
    } else {
      openMemorySlots();
    }
  }
  return true;
}

// Turns the pick, the scene and the slot into a finished portrait and asks for confirmation.
// Nothing is written to the flags here. A row or selection that does not fit ends the call without
// a message.
void MemoryFeature::chooseSlot(int row) {
  const std::vector<MemoryScene>& list = *scenes();
  if (row < 0 || row >= kAlbumSlots || !zevuduz_ || sceneIndex_ < 0 ||
      static_cast<std::size_t>(sceneIndex_) >= list.size()) {
    return;
  }
  const Localization& localization = tools_.localization;
  const MemoryScene& scene = list[static_cast<std::size_t>(sceneIndex_)];
  // All texts are rendered now in the current language, because the record stores plain text and
  // not keys.
  AlbumSnapshot snapshot;
  snapshot.slot = row;
  snapshot.species = zevuduz_->species;
  snapshot.level = zevuduz_->level;
  snapshot.name = localizedZevuduzName(localization, *zevuduz_, false);
  snapshot.speciesName = localizedSpeciesName(localization, zevuduz_->species);
  snapshot.roomId = room_;
  snapshot.place = localizedRoomName(localization, room_);
  snapshot.sceneId = scene.id;
  snapshot.text = memorySceneText(actor_, scene.id, "description").render(localization);
  // The tag is discarded; encoding serves as a trial, so a portrait that breaks a limit is refused
  // here instead of after the confirmation. pending_ is set only once it passes.
  try {
    encodeAlbumSnapshot(snapshot);
  } catch (const std::invalid_argument&) {
    say(tools_.localize("memories.invalid",
                        "This portrait is too long or contains unreadable characters. Please choose another scene."));
    return;
  }
  pending_ = snapshot;
  slot_ = row;
  // Remembers who occupies the slot while the question is open; an empty string stands for a free
  // slot. Re-encoding gives back the stored flag exactly, since the decoder accepts only one
  // spelling of each number and byte, so confirm can compare plain strings.
  slotTag_.clear();
  const std::vector<AlbumSnapshot> album = readAlbumSnapshots(tools_.state);
  const AlbumSnapshot* stored = portraitIn(album, row);
  if (stored != nullptr) slotTag_ = encodeAlbumSnapshot(*stored);
  const LocalizedText number(std::to_string(row + 1));
  const LocalizedText capture =
      stored != nullptr
          ? localizedText("memories.confirm.replace", "Replace the existing memory, album slot {slot}",
                          {{"slot", number}})
          : localizedText("memories.confirm.take", "Capture the memory, album slot {slot}", {{"slot", number}});
  // The confirmation opens on Cancel: its question comes first.
  tools_.askToConfirm(capture.render(tools_.localization));
  openMemoryMenu(std::string(kConfirm), {LocalizedMessage{"memories.cancel", "Cancel"}, capture});
}

// Checks the pick first, then the slot, and changes the flags only when both still match what the
// question was about.
void MemoryFeature::confirm() {
  const std::vector<Zevuduz>& list = chosenList();
  const std::vector<MemoryScene>& sceneList = *scenes();
  // The order matters: the optionals and the index range are tested before the list is accessed.
  // Comparing fingerprints catches a different one that has moved into the same position.
  const bool holds =
      pending_ && zevuduz_ && zevuduzIndex_ >= 0 && static_cast<std::size_t>(zevuduzIndex_) < list.size() &&
      list[static_cast<std::size_t>(zevuduzIndex_)].eggSteps == 0 &&
      zevuduzFingerprint(list[static_cast<std::size_t>(zevuduzIndex_)]) == zevuduzFingerprint(*zevuduz_) &&
      sceneIndex_ >= 0 && static_cast<std::size_t>(sceneIndex_) < sceneList.size() &&
      sceneList[static_cast<std::size_t>(sceneIndex_)].id == pending_->sceneId;
  if (!holds) {
    // Reopens the list the pick came from, which also clears the outdated pick and portrait.
    openMemoryZevuduzList(fromBox_);
    say(tools_.localize("memories.changed", "The selection has changed. Please choose again."));
    return;
  }
  const std::string tag = encodeAlbumSnapshot(*pending_);
  // The closing colon keeps slot 1 apart from slots 10 and 11: "memory:v1:1:" is no prefix of
  // "memory:v1:10:".
  const std::string prefix = std::string(kTagPrefix) + std::to_string(pending_->slot) + ":";
  auto& flags = tools_.state.flags;
  // The first flag not less than the prefix is the slot's tag if it has one; otherwise current
  // stays empty, which equals slotTag_ for a slot that was free.
  const auto first = flags.lower_bound(prefix);
  const std::string current = first != flags.end() && first->starts_with(prefix) ? *first : std::string();
  if (current != slotTag_) {
    openMemorySlots();
    say(tools_.localize("memories.slot_changed", "This album slot has changed. Please select it again."));
    return;
  }
  // The old tag must go before the new one is added: two tags for one slot would make
  // readAlbumSnapshots throw. erase returns the next flag, so the walk goes on without using an
  // erased iterator.
  for (auto flag = flags.lower_bound(prefix); flag != flags.end() && flag->starts_with(prefix);) {
    flag = flags.erase(flag);
  }
  flags.insert(tag);
  // Rendered before forgetPick, which empties pending_.
  const std::string description = memorySnapshotText(tools_.localization, *pending_);
  openMemoryRoot();
  forgetPick();
  tools_.present(tools_.localize("memories.saved", "Portrait saved. {description}", {{"description", description}}),
                 AudioEvent::MenuConfirm, true);
}

// Goes one step back along root, list, scenes, slots and confirmation, dropping what was chosen at
// the step being undone where a later step would not overwrite it. False means the menu is not one
// of these.
bool MemoryFeature::back(const std::string& menuId) {
  if (menuId == kRoot) {
    forgetPick();
    tools_.menus.clear();
    tools_.present(tools_.localize("memories.back", "Back."), AudioEvent::MenuCancel, true);
  } else if (menuId == kParty || menuId == kBox) {
    zevuduz_.reset();
    openMemoryRoot();
  } else if (menuId == kScenes) {
    openMemoryZevuduzList(fromBox_);
  } else if (menuId == kSlots) {
    openMemoryScenes();
  } else if (menuId == kConfirm) {
    pending_.reset();
    openMemorySlots();
  } else if (menuId == kAlbum) {
    // The album has two ways in: from the studio's root it returns there, and any other return
    // menu leads to the journal.
    if (returnMenu_ == kRoot) {
      openMemoryRoot();
    } else {
      links_.get<JournalRecords>().journalMenu();
    }
  } else if (menuId == kEntry) {
    // Reads the album again and passes the same return menu on, so the way out is unchanged.
    openMemoryAlbum(returnMenu_);
  } else {
    return false;
  }
  return true;
}

// Explains the focused row without choosing it: no selection, index or flag is changed. The
// branches run from particular rows to the general text at the end, which also serves rows out of
// range.
bool MemoryFeature::help(const std::string& menuId, int row) {
  if (menuId != kAlbum && !menuId.starts_with("memory_")) return false;
  const auto& rows = tools_.menus.rows();
  // The row's displayed text, or an empty string if the row does not exist; the help sentences
  // insert it as {entry}.
  const std::string entry =
      row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : std::string();
  const Localization& localization = tools_.localization;
  if (menuId == kEntry) {
    if (const AlbumSnapshot* portrait = viewedPortrait()) say(memorySnapshotText(localization, *portrait));
    return true;
  }
  if (menuId == kAlbum) {
    if (row >= 0 && static_cast<std::size_t>(row) < album_.size()) {
      say(memorySnapshotText(localization, album_[static_cast<std::size_t>(row)]));
    } else {
      say(tools_.localize("memories.empty_help", "{entry}. The album keeps the memories you capture.",
                          {{"entry", entry}}));
    }
    return true;
  }
  // Tested for null here because help does not pass through studioHolds.
  const std::vector<MemoryScene>* sceneList = scenes();
  if (menuId == kScenes && sceneList != nullptr && row >= 0 && static_cast<std::size_t>(row) < sceneList->size()) {
    say(memorySceneText(actor_, (*sceneList)[static_cast<std::size_t>(row)].id, "description").render(localization));
    return true;
  }
  const std::vector<Zevuduz>& list = chosenList();
  if ((menuId == kParty || menuId == kBox) && row >= 0 && static_cast<std::size_t>(row) < list.size()) {
    say(links_.get<ZevuduzTexts>().describeZevuduz(list[static_cast<std::size_t>(row)]));
    return true;
  }
  // Describes the prepared portrait, so the player can hear exactly what would be stored before
  // deciding.
  if (menuId == kConfirm && pending_) {
    say(tools_.localize("memories.confirm_help", "{portrait} {entry}. Only confirmation changes this album slot.",
                        {{"portrait", memorySnapshotText(localization, *pending_)}, {"entry", entry}}));
    return true;
  }
  say(tools_.localize("memories.help",
                      "{entry}. A Dizirud portrait is free. Only the final confirmation captures the memory; "
                      "describing or cancelling does not change the album.",
                      {{"entry", entry}}));
  return true;
}

}  // namespace yorl
