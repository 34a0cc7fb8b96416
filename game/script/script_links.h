// What the script group offers the other feature groups: the package view of the world (the characters, shops and
// contacts the installed packages add) and the descriptions package scripts give.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/script/script_description_types.h"
#include "game/script/script_messages.h"
#include "script/script_types.h"
#include "script/script_view.h"

namespace yorl {

class ScriptRuntime;
struct Actor;
struct NpcPresence;
struct PhoneContact;
struct ScriptPackageView;
struct ShopOffer;
namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

class ScriptPackages {
 public:
  virtual ~ScriptPackages() = default;
  // The multiplayer room's projection when installed, else the offline view.
  virtual const ScriptPackageView& currentPackageView() const = 0;
  virtual const scriptPackages::PackageRegistry& packageRegistry() const = 0;
  virtual const scriptPackages::PackageHostContract& packageHostContract() const = 0;
  virtual const std::map<std::string, std::vector<std::string>>& packageShopStock() const = 0;
  virtual const std::map<std::string, std::vector<ShopOffer>>& packageShops() const = 0;
  virtual const std::map<std::string, PhoneContact>& packageContacts() const = 0;
  // The current view's character of the identifier, or null.
  virtual const Actor* packageActor(const std::string& id) const = 0;
  // True when the offline registry places a package character of this identifier (never the projection's).
  virtual bool isPackagePresence(const std::string& id) const = 0;
  // The room of the placed package character, else the content character's room, else "".
  virtual std::string packagePresenceRoom(const std::string& id) const = 0;
  // The placed characters of the room in registry order: order number and character (or null).
  virtual std::vector<std::pair<std::int32_t, const Actor*>> packagePresencesInRoom(const std::string& room) const = 0;
  // The current view's presence of the character; null for any other package character; else the content's.
  virtual const NpcPresence* npcPresence(const std::string& id) const = 0;
  // Whether the digging character stands here and offers its excavation site now.
  virtual bool excavationActorSite(const Actor& actor) const = 0;
  // False for a package character shown only in the player's personal view while the current view does not list it.
  virtual bool personalActorVisible(const std::string& actor) const = 0;
  // The context values a package character's script sees.
  virtual ScriptContext scriptActorContext(const std::string& actor) const = 0;
  // The descriptions a package gives of its character or item.
  virtual ScriptDescriptionResult describeScriptTarget(const Actor& actor) = 0;
  virtual ScriptDescriptionResult describeItemScript(const std::string& item) = 0;
};

// The journal entries the installed packages keep in the player's personal view.
class PersonalJournal {
 public:
  virtual ~PersonalJournal() = default;
  // The entry of the journal identifier in the personal view, if it holds one.
  virtual std::optional<ScriptJournalEntry> personalJournalEntry(const std::string& journal) const = 0;
  // True when the view's copy of the entry is out of date: kept for another state, or its package's values changed.
  virtual bool isPersonalJournalEntryStale(const std::string& journal) const = 0;
};

// The package modules the game runs for itself (the journey's introduction): the offline registry, whose modules
// carry their sources, and the runtime that runs them.
class PackageModules {
 public:
  virtual ~PackageModules() = default;
  virtual const scriptPackages::PackageRegistry& offlinePackageRegistry() const = 0;
  virtual ScriptRuntime& moduleRuntime() = 0;
};

}  // namespace yorl
