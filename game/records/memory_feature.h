// The portrait album: portraits of a party or Box Zevuduz taken in a studio's scenes and kept in twelve album
// slots, and the album that reads them back from the studio and from the journal.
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
#include "game/links/records_links.h"
#include "game/records/album_snapshot.h"

namespace yorl {

class Localization;
struct Actor;
struct MemoryScene;

// "Album slot {slot}: {name}, {species}, level {level} at the time. Taken at: {place}. {text}" from the stored texts.
std::string memorySnapshotText(const Localization& localization, const AlbumSnapshot& snapshot);

class MemoryFeature final : public Feature, public MemoryAlbum {
 public:
  explicit MemoryFeature(FeatureContext& context) : tools_(context.tools), links_(context.links), core_(context.core) {}

  std::span<const MenuIdPattern> menuIds() const override;
  bool interact(const Actor& actor) override { return memoryInteraction(actor); }
  bool choose(const std::string& menuId, int row) override { return memoryChoice(menuId, row); }
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;
  void reset() override;

  bool memoryInteraction(const Actor& actor);
  bool memoryChoice(const std::string& menuId, int row);
  // One of the eight album menus; std::invalid_argument "Unsupported memory menu" otherwise.
  void openMemoryMenu(const std::string& menuId, std::vector<LocalizedText> rows);
  void openMemoryRoot();
  void openMemoryZevuduzList(bool box);
  void openMemoryScenes();
  void openMemorySlots();
  // Opens the album list; Back from it leads to the studio's root menu for "memory_root", else to the journal.
  void openMemoryAlbum(const std::string& returnMenu) override;

  const std::string& memoryReturnMenu() const { return returnMenu_; }

 private:
  // No battle, the player still in the studio's room and the studio here now, with its scenes.
  bool studioHolds() const;
  const std::vector<MemoryScene>* scenes() const;
  const std::vector<Zevuduz>& chosenList() const;
  void forgetPick();
  void say(const std::string& text);
  void chooseSlot(int row);
  void confirm();
  const AlbumSnapshot* viewedPortrait() const;

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  std::string actor_;
  std::string room_;
  std::string returnMenu_ = "journal";
  std::string slotTag_;
  bool fromBox_ = false;
  std::int32_t zevuduzIndex_ = -1;
  std::int32_t sceneIndex_ = -1;
  std::int32_t slot_ = -1;
  std::optional<Zevuduz> zevuduz_;
  std::optional<AlbumSnapshot> pending_;
  std::vector<AlbumSnapshot> album_;
};

}  // namespace yorl
