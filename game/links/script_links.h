// What the script group offers the other feature groups: the package view of the world (the characters, shops and
// contacts the installed packages add) and the descriptions package scripts give.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/audio_event.h"
#include "game/base/script_description_types.h"
#include "game/links/daily_prize.h"
#include "game/links/exploration_links.h"
#include "game/links/personal_view_entry.h"
#include "game/links/script_messages.h"
#include "game/links/script_service_outcomes.h"
#include "script/personal_transaction.h"
#include "script/script_effects.h"
#include "script/script_types.h"
#include "script/script_view.h"

namespace yorl {

class Localization;
class ScriptEnvironment;
class ScriptRuntime;
class State;
struct Actor;
struct PendingScriptShop;
struct ScriptPresentationContext;
using ScriptPresentationContextPtr = std::shared_ptr<const ScriptPresentationContext>;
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

// The first partner the player took where a package offers a choice of Zevuduz: the rival trainers who met that
// choice read it to pick the team they answer it with.
class FirstPartnerChoice {
 public:
  virtual ~FirstPartnerChoice() = default;
  // The species of the chosen partner: a package with two or more Zevuduz to give keeps the chosen one's identifier in
  // a text field and has marked it claimed. Nothing before the choice, without such a package or with a personal
  // state that cannot be read.
  virtual std::optional<std::int32_t> chosenFirstPartner() const = 0;
};

// The package views the game installs: the content's own from its start, a multiplayer room's projection while the
// room lasts. Each installation answers the view it installed, whose localization the game takes as its own.
class PackageViewInstallation {
 public:
  virtual ~PackageViewInstallation() = default;
  // A view of the registry built against the views installed now (see yorl::buildScriptPackageView).
  virtual std::shared_ptr<const ScriptPackageView> buildScriptPackageView(
      std::shared_ptr<const scriptPackages::PackageRegistry> registry) const = 0;
  // The view of the content's package registry, else of the empty package set; std::invalid_argument "Offline
  // packages require executable representation".
  virtual const ScriptPackageView& installOfflinePackageView() = 0;
  // A multiplayer room's package set; std::invalid_argument "Invalid online package projection" for an absent or
  // executable registry or another base world, changing nothing. The restarted packages lose their personal views.
  virtual const ScriptPackageView& installOnlinePackageProjection(
      std::shared_ptr<const scriptPackages::PackageRegistry> registry) = 0;
  // Back to the offline view, rebuilt; ends the conversation and drops every personal view. Null, changing nothing,
  // without a projection.
  virtual const ScriptPackageView* dropOnlinePackageProjection() = 0;
};

// The journal entries the installed packages keep in the player's personal view.
class PersonalJournal {
 public:
  virtual ~PersonalJournal() = default;
  // The entry of the journal identifier in the personal view, if it holds one.
  virtual std::optional<ScriptJournalEntry> personalJournalEntry(const std::string& journal) const = 0;
  // True when the view's copy of the entry is out of date: kept for another state, or its package's values changed.
  virtual bool isPersonalJournalEntryStale(const std::string& journal) const = 0;
  // The sentences of the packages whose view's code stopped in this state, one each, in package order: their entries
  // are missing until a new journey or a load reads the code afresh.
  virtual std::vector<LocalizedText> stoppedPersonalViews() const = 0;
};

// The package modules the game runs for itself (the journey's introduction): the offline registry, whose modules
// carry their sources, and the runtime that runs them.
class PackageModules {
 public:
  virtual ~PackageModules() = default;
  virtual const scriptPackages::PackageRegistry& offlinePackageRegistry() const = 0;
  virtual ScriptRuntime& moduleRuntime() = 0;
};

// The script group's entries the core calls besides the interaction operations: the ambient environment's steps and
// the local conversation's session, which goes with the environment's state.
class ScriptEnvironmentSteps {
 public:
  virtual ~ScriptEnvironmentSteps() = default;
  // One step of the environment at `now` milliseconds with the window's speech state (2 idle, 1 speaking, 0 not
  // attentive); true when a line was shown or an encounter started.
  virtual bool tickScriptEnvironment(std::uint64_t now, std::int32_t speechState) = 0;
  // A wild battle against the encounter an environment character offered the player in this room; false when the
  // offer no longer fits.
  virtual bool startEnvironmentEncounter(const std::string& actor, const std::string& room, std::int32_t species,
                                         std::int32_t level) = 0;
  virtual void dropLocalSession() = 0;
  // The game's script environment, made on first use, then brought up to date with the current package registry:
  // modules registered once, environment characters installed once.
  virtual ScriptEnvironment& scriptEnvironment() = 0;
  // Ends a running conversation and empties the environment (actors, participants, clock); new game and load.
  virtual void resetScriptState() = 0;
  // Milliseconds the ambient tick has advanced the environment; 0 after a reset.
  virtual std::int64_t environmentNow() const = 0;
  // True while the local player's conversation with the character is open: the environment then neither moves nor
  // re-routes it.
  virtual bool talkingToLocalPlayer(std::string_view actor) const = 0;
  // A rest of the state's party in its room, as a healer gives it; true when the rest was applied.
  virtual bool restPartyAsHealer(State& state) = 0;
};

// What a multiplayer room's session drives of the script group: the conversation its server runs, presented and
// answered here (each service behind the same gate as in a local conversation), and the personal views its server
// answers.
class RemoteScriptScene {
 public:
  virtual ~RemoteScriptScene() = default;
  // Clears the local interaction; the current context stays.
  virtual void resetLocalScriptInteraction() = 0;
  // The package view installed now, as a conversation's context holds it.
  virtual const std::shared_ptr<const ScriptPackageView>& currentPackageViewPointer() const = 0;
  virtual void setCurrentContext(ScriptPresentationContextPtr context) = 0;
  // A batch the room's server sent: prepared, then published when the context still accepts its token.
  virtual void presentScriptInteraction(const ScriptInteractionBatch& batch,
                                        const ScriptPresentationContextPtr& context, AudioEvent audio) = 0;

  // The services (see ScriptFeature for each one's refusals).
  virtual void requestScriptCommerce(const RequestShop& request, const ScriptInteractionToken& token,
                                     ScriptShopCompletion completion) = 0;
  virtual ScriptRestResult requestScriptRest(State& state, const RequestRest& request,
                                             const ScriptInteractionToken& token) = 0;
  // The transaction's outcome kind and the character's context values.
  virtual std::pair<ScriptTransactionOutcome, ScriptContext> transactionResult(
      const RequestPersonalTransaction& request, const ScriptInteractionToken& token) = 0;
  virtual ScriptTrainerOutcome requestScriptTrainerBattle(const RequestTrainer& request,
                                                          const ScriptInteractionToken& token) = 0;
  // `validity` and `resume` are the room's predicates for the battle and for resuming the conversation after it.
  virtual void startScriptTrainerBattle(const RequestTrainer& request, std::function<bool()> validity,
                                        std::function<bool()> resume) = 0;
  virtual ScriptWildOutcome requestScriptWildEncounter(const RequestWild& request,
                                                       const ScriptInteractionToken& token) = 0;
  virtual void startScriptWildEncounter(const RequestWild& request) = 0;
  virtual ScriptContactOutcome requestScriptContact(const RequestContact& request,
                                                    const ScriptInteractionToken& token) = 0;
  virtual void startScriptContactBattle(const std::string& contact) = 0;
  virtual ExcavationAnswer excavationResult(const RequestExcavation& request, const ScriptInteractionToken& token,
                                            AudioEvent audio) = 0;
  virtual DailyPrizeOutcome claimScriptDailyPrize(const RequestDailyPrize& request) = 0;
  // Whether a trainer's conversation waits to resume after its battle, and queuing the step that resumes it.
  virtual bool trainerConversationWaiting() const = 0;
  virtual void scheduleScriptTrainerConversation() = 0;

  // The personal views as they stand, and the store of a view the room's server answered (marked remote).
  virtual const PersonalViewCache& personalViews() const = 0;
  virtual void storePersonalView(const std::string& module, PersonalViewEntry entry) = 0;
};

// A special wild battle started from outside a conversation (the window's checks start one): one Zevuduz of the
// species and level, whose capture sets the flag and uses up one of the item, with the battle's opening released at
// once; std::invalid_argument "Invalid special wild battle" for an unknown species or a level outside 1..100.
class SpecialWildBattles {
 public:
  virtual ~SpecialWildBattles() = default;
  virtual void startSpecialWildBattle(std::int32_t species, std::int32_t level, const std::string& captureFlag,
                                      const std::string& consumeItem) = 0;
};

// The personal views the installed packages keep for the player.
class PersonalViews {
 public:
  virtual ~PersonalViews() = default;
  // The values a package's view is computed from.
  virtual ScriptContext personalViewValues(const std::string& package) const = 0;
  // Whether the package's view was made for this state and room with the values it would hold now, and, when a
  // multiplayer room made it, whether the room has confirmed it.
  virtual bool personalViewCurrent(const std::string& package) const = 0;
  // The entries of the given modules, or every entry; package projections that restart packages drop theirs.
  virtual void discardPersonalViews(const std::set<std::string>& modules) = 0;
  virtual void discardPersonalViews() = 0;
};

// The shop a package character's script opened, as the Bag's shop lists see it.
// The shop a package character's script opened, as the items group checks a purchase or sale against it.
struct ScriptShopTicket {
  std::string requestId;
  // Purchases and sales tried in the shop so far.
  std::uint64_t commerceSequence = 0;
  // Whether the script opened the shop to sell goods to the player or to buy from the player.
  bool buys = false;
  bool sells = false;
  // Whether the conversation's context still stands and accepts the shop's token.
  bool contextCurrent = false;
  // Whether the script gave a purchase completion transaction, kept together with the first purchase.
  bool purchaseTransaction = false;
};

class ScriptShopSession {
 public:
  virtual ~ScriptShopSession() = default;
  // The character of the running conversation, or null.
  virtual const Actor* currentScriptActor() const = 0;
  // The conversation's context now, or null.
  virtual const ScriptPresentationContextPtr& currentContext() const = 0;
  // Ends the conversation after an error and tells the player.
  virtual void failScriptInteraction(const std::string& reason) = 0;
  // True when the choice belongs to the script item target.
  virtual bool chooseScriptItemTarget(const std::string& menuId, int row) = 0;
  virtual bool scriptShopPending() const = 0;
  virtual const std::optional<PendingScriptShop>& pendingScriptShop() const = 0;
  // The shop the script opened, as a purchase or sale is checked against it; nothing without one.
  virtual std::optional<ScriptShopTicket> shopTicket() const = 0;
  // The package item whose script target list is open; empty when none.
  virtual const std::string& itemInUse() const = 0;
  virtual void countScriptShopCommerce() = 0;
  // Applies the pending shop's purchase completion transaction to the copy a purchase was made on; false, with the
  // copy unchanged, when it does not apply.
  virtual bool applyScriptPurchaseTransaction(State& state, const std::string& shopId) = 0;
  virtual void markScriptPurchaseCommitted() = 0;
};

}  // namespace yorl
