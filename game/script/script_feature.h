// The game side of script packages: the item target menu, the interaction operations the core calls, the state of a
// Bag item being used on a package character and the player's personal views.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_event.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/links/exploration_links.h"
#include "game/links/script_links.h"
#include "game/links/town_links.h"
#include "game/script/local_session.h"
#include "game/script/personal_state.h"
#include "game/script/personal_view.h"
#include "game/script/script_interaction.h"
#include "game/script/scripted_battles.h"
#include "script/environment/environment_types.h"

namespace yorl {

class Database;
class ScriptEnvironment;
class State;
namespace scriptPackages {
struct ActorDeclaration;
struct PersonalViewDeclaration;
struct WildEncounterDeclaration;
}  // namespace scriptPackages

// The word a script hears for a daily prize outcome: "awarded", "bag_full", "daily", "date_error" or "none";
// std::invalid_argument "Invalid daily prize outcome" for any other value.
std::string dailyPrizeOutcomeName(DailyPrizeOutcome outcome);

// A service's own test of the requesting character and its package declaration, run by the service gate.
using ScriptServiceTest = std::function<bool(const Actor&, const scriptPackages::ActorDeclaration&)>;

// The shop a package character's script opened, waiting for the player to leave it.
struct PendingScriptShop {
  ScriptInteractionToken token;
  std::string requestId;
  RequestShop::Action action = RequestShop::Action::buy;
  ScriptShopCompletion completion;
  // The script's purchase completion transaction, applied with the first purchase that succeeds.
  std::optional<PersonalTransaction> onPurchase;
  // Purchases and sales tried in this shop so far.
  std::uint64_t commerceSequence = 0;
};

// Owns "scriptitemtarget" and the menus of conversations ("script:"), and looks first at the item action menus
// ("itemaction:"), which the Bag's own handling takes when no package handles the item.
class ScriptFeature final : public Feature,
                            public ScriptOperations,
                            public PersonalJournal,
                            public ScriptPackages,
                            public PackageModules,
                            public ScriptEnvironmentSteps,
                            public PersonalViews,
                            public ScriptShopSession,
                            public PackageViewInstallation,
                            public RemoteScriptScene,
                            public SpecialWildBattles,
                            public FirstPartnerChoice {
 public:
  explicit ScriptFeature(FeatureContext& context);
  ~ScriptFeature() override;

  std::span<const MenuIdPattern> menuIds() const override;
  // A package character's conversation comes before every feature's own characters.
  bool converse(ConversationTurn turn, const Actor& actor) override {
    return turn == ConversationTurn::Packages && scriptActorInteraction(actor, {});
  }
  // A conversation that may not be cut refuses a save.
  std::optional<LocalizedMessage> refuseSave() const override;
  bool choose(const std::string& menuId, int row) override;
  // Forgets the item being used, the target list and the personal views (new game and load).
  void reset() override;

  // Tries a Bag item on the package characters of the room: none speaks "Nobody here can interact with this item.",
  // one starts the interaction, several open "scriptitemtarget". Nothing during a battle or a challenge, for an item
  // no package handles or one the Bag does not hold.
  void useItemOnScriptTarget(const std::string& item);
  // True when the choice belongs to the script item target ("scriptitemtarget", or an "itemaction:" menu of an item
  // a package handles).
  bool chooseScriptItemTarget(const std::string& menuId, int row) override;

  // ---- the package views (package_answers.cpp) ----
  // The view of the content's packages (never empty once the game is built) and the multiplayer room's projection
  // (empty unless installed).
  std::shared_ptr<const ScriptPackageView> offlinePackageView;
  std::shared_ptr<const ScriptPackageView> onlinePackageProjection;
  // The projection when installed, else the offline view.
  const std::shared_ptr<const ScriptPackageView>& currentPackageViewPointer() const override;
  std::shared_ptr<const ScriptPackageView> buildScriptPackageView(
      std::shared_ptr<const scriptPackages::PackageRegistry> registry) const override;
  const ScriptPackageView& installOfflinePackageView() override;
  const ScriptPackageView& installOnlinePackageProjection(
      std::shared_ptr<const scriptPackages::PackageRegistry> registry) override;
  const ScriptPackageView* dropOnlinePackageProjection() override;

  // ---- ScriptPackages: the package view of the world (package_answers.cpp) ----
  const ScriptPackageView& currentPackageView() const override;
  const scriptPackages::PackageRegistry& packageRegistry() const override;
  std::optional<std::int32_t> chosenFirstPartner() const override;
  const scriptPackages::PackageHostContract& packageHostContract() const override;
  const std::map<std::string, std::vector<std::string>>& packageShopStock() const override;
  const std::map<std::string, std::vector<ShopOffer>>& packageShops() const override;
  const std::map<std::string, PhoneContact>& packageContacts() const override;
  const Actor* packageActor(const std::string& id) const override;
  bool isPackagePresence(const std::string& id) const override;
  std::string packagePresenceRoom(const std::string& id) const override;
  std::vector<std::pair<std::int32_t, const Actor*>> packagePresencesInRoom(const std::string& room) const override;
  const NpcPresence* npcPresence(const std::string& id) const override;
  bool excavationActorSite(const Actor& actor) const override;
  // The snapshot of the character's package with the character's own values (script_context.cpp).
  // std::invalid_argument "Missing authored interaction binding" for a character no package declares.
  ScriptContext scriptActorContext(const std::string& actor) const override;
  ScriptDescriptionResult describeScriptTarget(const Actor& actor) override;
  ScriptDescriptionResult describeItemScript(const std::string& item) override;
  // ---- PackageModules ----
  const scriptPackages::PackageRegistry& offlinePackageRegistry() const override;
  ScriptRuntime& moduleRuntime() override;
  // ---- ScriptEnvironmentSteps ----
  bool restPartyAsHealer(State& state) override;

  // The item being used and the characters offered for it, in menu order.
  const std::string& itemInUse() const override { return itemInUse_; }
  const std::vector<std::string>& itemTargets() const { return itemTargets_; }

  // ---- ScriptOperations ----
  bool continueScriptAfterSave() override;
  void endScriptInteraction() override;
  bool scriptInteractionAllowsSave() const override;
  bool scriptInteractionActive() const override;
  std::optional<LocalizedText> conversationPartner() const override;
  bool menuAllowedDuringScriptSave(const std::string& id) const override;
  void notifyCurrentRoom() override;
  void checkTradeCheckpoint(const State& loaded) const override;
  // A conversation with a package character, with the item used on it or none: false for a character no package
  // declares; true otherwise, whether or not a conversation started. A package trainer's battle is its script's to
  // ask for.
  bool scriptActorInteraction(const Actor& actor, const std::string& item) override;
  bool scriptMenuAction(Action action) override;
  bool scriptShopPending() const override { return pendingShop_.has_value(); }
  // Takes the pending script shop out; its completion hears the outcome while a character is there and the context
  // still accepts the shop's token, else the conversation fails with "shop-target".
  void finishScriptShop(ScriptShopOutcome outcome) override;
  void countScriptShopCommerce() override {
    if (pendingShop_) ++pendingShop_->commerceSequence;
  }
  bool finishScriptTrainerBattle(bool won) override;
  void resolveScriptTrainerContinuation(bool won) override;
  void resumeScriptTrainerConversation() override;

  // Feature: the "script:" menus' choice, back and option help.
  bool back(const std::string& menuId) override;
  bool help(const std::string& menuId, int row) override;

  // ---- the interaction host (script_host.cpp) ----
  // Applies one step result: a stale token is dropped, depth 0 fails with "effect-limit", service requests are
  // answered here, the rest is published.
  void applyScriptInteraction(const ScriptStepResult& result, AudioEvent audio, std::int32_t depth);
  // The current context when it is local, else a new local one (made current by the next applied batch).
  ScriptPresentationContextPtr localScriptPresentation();
  // The character of the running interaction, or null.
  const Actor* currentScriptActor() const override;
  // Ends the interaction after an error and tells the player: who stopped when the failed step's module code stopped
  // (the session's mark, taken here), else that the conversation cannot continue.
  void failScriptInteraction(const std::string& reason) override;
  // The sentence naming the character whose module's code stopped, the cause written to the script log.
  LocalizedText stoppedCodeText(const ScriptCodeStop& stopped, const std::string& cause) const;
  // Clears the local interaction; the current context stays.
  void resetLocalScriptInteraction() override;
  // The local context's error: drops the save continuation, the shop and the excavation view, restarts the session
  // with the reason and closes a script grid.
  void resetLocalScriptServices(const std::string& reason);
  // Whether the message catalogs hold the key (the text-key check of every step).
  ScriptTextKeyCheck textKeyCheck() const;
  // Heals the state's party (Eggs aside) and returns how many were healed.
  static std::int32_t healParty(State& state, const Database& database);

  // ---- the service authority (script_services.cpp) ----
  // The gate every service of a character's script passes: a current character with a package declaration that
  // passes the service's own test, the request's source being that character, the current context accepting the
  // token, and no game-server request running. Returns the character; std::invalid_argument `refusal` otherwise.
  const Actor& passScriptServiceGate(const std::string& sourceId, const ScriptInteractionToken& token,
                                     const ScriptServiceTest& ownTest, const std::string& refusal) const;
  // A rest in the state's room: unavailable while the room is not the player's or a battle, a challenge, the League
  // or a partner contest runs; otherwise the healers of the room are noted, the one "rest:" flag names the room and
  // the party is healed, all on a copy that then replaces the state.
  ScriptRestResult performScriptRest(State& state);
  // The rest a healer's script asks for (std::invalid_argument "Invalid rest authority"); unavailable while the
  // healer is not available.
  ScriptRestResult requestScriptRest(State& state, const RequestRest& request,
                                     const ScriptInteractionToken& token) override;
  // The contact service behind the gate (std::invalid_argument "Invalid contact service authority"): the phone
  // registers the character's number (registered, already_registered or unavailable) or tells whether a rematch can
  // start now (started, unavailable, resting or no_zevuduz).
  ScriptContactOutcome requestScriptContact(const RequestContact& request,
                                            const ScriptInteractionToken& token) override;
  // The daily prize of the request's source, claimed for today; an awarded prize sounds the item pickup. The host has
  // checked that the current character is the source and gives a daily prize.
  DailyPrizeOutcome claimScriptDailyPrize(const RequestDailyPrize& request) override;
  // One request of the excavation service for the digging character of the conversation, against the site as its
  // last menu showed it (std::invalid_argument "Invalid excavation view" or "Missing excavation service source").
  // The outcome, the character's context values with the changed cells, and the cue of the next presentation.
  ExcavationAnswer excavationResult(const RequestExcavation& request, const ScriptInteractionToken& token,
                                    AudioEvent audio) override;
  // The site of the digging character as the conversation's last menu showed it; none without one.
  const std::optional<ExcavationView>& excavationView() const { return excavationView_; }
  // Opens the shop of the character whose script asks: the buy or the sale list, with the shop pending until the
  // player leaves it; a buy may carry a purchase completion transaction. std::invalid_argument "Invalid commerce
  // service target", "Invalid purchase completion transaction" or "Unsupported commerce action".
  void requestScriptCommerce(const RequestShop& request, const ScriptInteractionToken& token,
                             ScriptShopCompletion completion) override;
  const std::optional<PendingScriptShop>& pendingScriptShop() const override { return pendingShop_; }
  std::optional<ScriptShopTicket> shopTicket() const override;
  std::optional<PendingScriptShop>& pendingScriptShop() { return pendingShop_; }
  // Applies the pending shop's purchase completion transaction to `state` (the copy a purchase was made on) under the
  // personal state of the shop character's package; false, with `state` unchanged, when there is no such
  // transaction, the character or its personal state is not declared, a purchase was already committed, or the
  // transaction fails.
  bool applyScriptPurchaseTransaction(State& state, const std::string& shopId) override;
  // A purchase with the pending shop succeeded: its transaction is used up and the script will see
  // "purchaseCommitted".
  void markScriptPurchaseCommitted() override;
  // The character whose shop the conversation offers; empty when none.
  const std::string& scriptShopId() const { return shopId_; }
  // Whether a purchase of the script's shop has used its completion transaction.
  bool scriptPurchaseCommitted() const { return purchaseCommitted_; }
  // The personal transaction service: the service gate (std::invalid_argument "Invalid personal transaction
  // authority"), then the all-or-nothing transaction on the state, a reward Zevuduz joining the party or, with six
  // members, the storage.
  PersonalTransactionOutcome applyPersonalTransaction(State& state, const RequestPersonalTransaction& request,
                                                      const ScriptInteractionToken& token);
  // The transaction on the game's state; a gain of items sounds the item pickup. The outcome's kind and the
  // character's context values, with "zevuduzRewardDestination" when a reward was placed.
  std::pair<PersonalTransactionOutcome::Kind, ScriptContext> personalTransactionResult(
      const RequestPersonalTransaction& request, const ScriptInteractionToken& token);
  // The same with the kind as the number a room's server hears.
  std::pair<ScriptTransactionOutcome, ScriptContext> transactionResult(const RequestPersonalTransaction& request,
                                                                       const ScriptInteractionToken& token) override;

  // ---- the ambient environment tick (ambient_tick.cpp) ----
  // Advances the environment to `now` (milliseconds) and shows at most one line or starts at most one encounter.
  // Speech state 2: speech is idle; 1: still speaking (no lines, encounters only); 0: the window is not attentive.
  // An actor whose code stops (as it starts or later) stays stopped: its cause goes to the script log once, and the
  // player hears whose code stopped once, standing free in the actor's room. At the start menu nothing runs.
  bool tickScriptEnvironment(std::uint64_t now, std::int32_t speechState) override;
  ScriptEnvironment& scriptEnvironment() override;
  void resetScriptState() override;
  std::int64_t environmentNow() const override { return environmentClock; }
  // The environment when it has been made, else null; never makes one.
  ScriptEnvironment* existingScriptEnvironment() const { return environment_.get(); }
  // Milliseconds the ambient tick has advanced the environment; 0 after a reset.
  std::int64_t environmentClock = 0;
  // A wild battle against the encounter an environment actor offered the player in this room; false when the offer
  // no longer fits (another room, another encounter, a busy game, the actor gone, no able member, a Repel).
  bool startEnvironmentEncounter(const std::string& actor, const std::string& room, std::int32_t species,
                                 std::int32_t level) override;
  // ---- scripted battles (scripted_battles.cpp) ----
  // The trainer battle service: the service gate (std::invalid_argument "Invalid trainer service authority"), the
  // profile or the character's own trainer declaration ("Undeclared trainer profile"), then started,
  // already_defeated, unavailable or no_zevuduz.
  ScriptTrainerOutcome requestScriptTrainerBattle(const RequestTrainer& request,
                                                  const ScriptInteractionToken& token) override;
  // Starts the battle whose request was answered "started" and keeps the conversation to resume after it; the
  // predicates come from a multiplayer room (empty in local play). std::invalid_argument "Trainer battle target
  // disappeared" when the source, the profile or its opponent is no longer there.
  void startScriptTrainerBattle(const RequestTrainer& request, std::function<bool()> validity,
                                std::function<bool()> resume) override;
  // Starts the rematch with the contact whose request was answered "started" and keeps the conversation to resume
  // after a win; std::invalid_argument "Contact battle unavailable" when the rematch can no longer start.
  void startScriptContactBattle(const std::string& contact) override;
  // A continuation exists for this state, room and package view, its predicate agrees and its source stands here.
  bool scriptTrainerContinuationValid() const;
  // Queues the step that resumes a continuation waiting to be scheduled; a multiplayer room calls it again after its
  // resume predicate refused.
  void scheduleScriptTrainerConversation() override;
  // The wild encounter service: the service gate ("Invalid wild encounter authority"), the declared encounter
  // ("Undeclared wild encounter"), then started, already_caught, unavailable or no_zevuduz.
  ScriptWildOutcome requestScriptWildEncounter(const RequestWild& request,
                                               const ScriptInteractionToken& token) override;
  // Whether the encounter's capture flag is among the progress flags.
  bool wildEncounterCaptured(const scriptPackages::WildEncounterDeclaration& encounter) const;
  // Starts the encounter answered "started"; std::invalid_argument "Wild encounter source disappeared".
  void startScriptWildEncounter(const RequestWild& request) override;
  // A wild battle against one Zevuduz of the species and level, whose capture sets the flag and uses up one of the
  // item; std::invalid_argument "Invalid special wild battle" for an unknown species or a level outside 1..100.
  void setUpSpecialWildBattle(std::int32_t species, std::int32_t level, const std::string& captureFlag,
                              const std::string& consumeItem);
  // The same with the battle's opening released at once instead of its set-up texts.
  void startSpecialWildBattle(std::int32_t species, std::int32_t level, const std::string& captureFlag,
                              const std::string& consumeItem) override;
  const std::shared_ptr<ScriptTrainerContinuation>& trainerContinuation() const { return trainerContinuation_; }
  bool trainerConversationWaiting() const override { return trainerContinuation_ != nullptr; }
  const std::optional<ScriptTrainerCompletion>& trainerCompletion() const { return trainerCompletion_; }
  // Set only while the resumed conversation starts.
  const std::optional<PendingTrainerOutcome>& pendingTrainerOutcome() const { return pendingTrainerOutcome_; }

  // ---- the presentation (script_presentation.cpp) ----
  // Checks the batch against the context and renders every text once; std::invalid_argument on any refusal.
  PreparedScriptPresentation prepareScriptPresentation(const ScriptInteractionBatch& batch,
                                                       const ScriptPresentationContextPtr& context) const;
  void publishScriptPresentation(const ScriptInteractionBatch& batch, const ScriptPresentationContextPtr& context,
                                 PreparedScriptPresentation prepared, AudioEvent audio);
  // A batch a room session received: prepared, then published when the context still accepts its token.
  void presentScriptInteraction(const ScriptInteractionBatch& batch, const ScriptPresentationContextPtr& context,
                                AudioEvent audio) override;
  // The context's localization fixed to the game's language, else a copy of the game's.
  Localization presentationLocalization(const ScriptPresentationContextPtr& context) const;

  // ---- menus and grids (script_menus.cpp) ----
  void openScriptGrid(const ScriptMenu& menu);
  bool chooseScriptMenuOption(const std::string& menuId, int index);
  bool scriptMenuBack() override;
  bool describeScriptMenuOption();
  // F5 and Ctrl+F5 in a script grid: true when taken.
  bool scriptActionBlocked(Action action);

  // ---- the interaction's state ----
  const ScriptPresentationContextPtr& currentContext() const override { return currentContext_; }
  void setCurrentContext(ScriptPresentationContextPtr context) override { currentContext_ = std::move(context); }
  LocalScriptSession* localSession() { return localSession_ ? &*localSession_ : nullptr; }
  const LocalScriptSession* localSession() const { return localSession_ ? &*localSession_ : nullptr; }
  // Dropped with the script environment's state.
  void dropLocalSession() override { localSession_.reset(); }
  bool talkingToLocalPlayer(std::string_view actor) const override;
  std::optional<AudioEvent>& pendingSelectionSound() { return pendingSelectionSound_; }
  const std::map<std::string, std::string>& rememberedChoices() const { return rememberedChoices_; }
  std::optional<ScriptSaveContinuation>& saveContinuation() { return saveContinuation_; }
  const std::optional<ScriptSaveContinuation>& saveContinuation() const { return saveContinuation_; }
  // ---- personal views (personal_view.cpp) ----
  // Brings every locally computed view up to date: a module's script runs only when its entry is missing, of another
  // state generation, remote, or computed from other values; a module that fails loses its entry. Nothing happens
  // while a room server is the authority.
  void refreshPersonalView() override;
  bool personalActorVisible(const std::string& actor) const override;
  std::optional<PersonalJournalEntry> personalJournalEntry(const std::string& journal) const override;
  bool isPersonalJournalEntryStale(const std::string& journal) const override;
  std::vector<LocalizedText> stoppedPersonalViews() const override;
  // The values a package's view is computed from: the provider's when one is set.
  ScriptContext personalViewValues(const std::string& package) const override;
  bool personalViewCurrent(const std::string& package) const override;
  // The cache as it stands (entries of an older state generation are dropped by the next refresh or store).
  const PersonalViewCache& personalViews() const override { return personalViews_; }
  // A room session's store of its server's answer (remote set), replacing the module's entry.
  void storePersonalView(const std::string& module, PersonalViewEntry entry) override;
  void removePersonalView(const std::string& module);
  // The entries of the given modules, or every entry; package projections that restart packages drop theirs.
  void discardPersonalViews(const std::set<std::string>& modules) override;
  void discardPersonalViews() override;
  // How many views were computed (module run and checked) since the game was built.
  std::uint64_t personalViewComputations() const { return personalViewComputations_; }

  PersonalViewValues personalViewValuesProvider;

 private:
  PersonalViewSituation personalViewSituation() const;
  // Empties the cache when the game's state generation has moved on.
  void followStateGeneration();
  // The module's checked view, or none for any failure.
  std::optional<PersonalView> computePersonalView(const std::string& module, const ScriptContext& values);
  // Whose view it is for the sentence when its code stops: the person of its first journal entry, else its first
  // character, else the journal.
  LocalizedText personalViewOwner(const scriptPackages::PersonalViewDeclaration& declaration) const;

  // The deferred step of a scheduled continuation.
  void runScriptTrainerContinuation(const std::shared_ptr<ScriptTrainerContinuation>& continuation);

  // Drops the save continuation; withdraws the deferred save when it was at stage 1 and is still the one pending.
  void dropSaveContinuation();
  // Clears the pending selection sound and the remembered choices.
  void forgetSelections();

  Toolbox tools_;
  Links links_;
  CoreFlow& core_;
  CoreMenus& coreMenus_;
  std::unique_ptr<ScriptEnvironment> environment_;
  // Lines of the environment said while speech was still running, each with the environment time it was said at:
  // they wait for quiet speech instead of being lost, one after another.
  std::deque<std::pair<EnvironmentEvent, std::int64_t>> heldLines_;
  // Environment actors whose code stopped, each with its sentence, the player not told yet; a reset forgets them with
  // the environment.
  std::vector<std::pair<std::string, LocalizedText>> stoppedActors_;
  // The environment's packages whose code could not be read, kept with the environment so they are not read again.
  std::map<std::string, std::string, std::less<>> unreadablePackages_;
  std::optional<LocalScriptSession> localSession_;
  ScriptPresentationContextPtr currentContext_;
  std::optional<AudioEvent> pendingSelectionSound_;
  std::map<std::string, std::string> rememberedChoices_;
  std::optional<ScriptSaveContinuation> saveContinuation_;
  // Drops the pending script shop without a word, with the shop id and the receipt flag.
  void forgetScriptShop();
  // Places a personal transaction's reward Zevuduz into the state it is given: the party, or the storage with six.
  PlacePersonalReward personalRewardPlacement();

  std::string itemInUse_;
  std::vector<std::string> itemTargets_;
  std::optional<PendingScriptShop> pendingShop_;
  std::optional<ExcavationView> excavationView_;
  std::string shopId_;
  bool purchaseCommitted_ = false;
  PersonalViewCache personalViews_;
  std::uint64_t personalViewGeneration_ = 0;
  // The modules whose view's code stopped in this state generation, each with its sentence: the code is not run
  // again until the generation changes, so its cause is logged once.
  std::map<std::string, LocalizedText> stoppedViews_;
  std::uint64_t personalViewComputations_ = 0;
  std::shared_ptr<ScriptTrainerContinuation> trainerContinuation_;
  std::optional<ScriptTrainerCompletion> trainerCompletion_;
  std::optional<PendingTrainerOutcome> pendingTrainerOutcome_;
};

}  // namespace yorl
