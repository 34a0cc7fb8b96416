// The service authority: the gate every service a character's script asks for passes, the rest, the contact, the
// daily prize, the script's shop, the personal transaction with its reward placement, and the healing they share.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/links/league_links.h"
#include "game/links/multiplayer_links.h"
#include "game/links/party_links.h"
#include "game/links/phone_links.h"
#include "game/links/world_links.h"
#include "game/links/zareruz_links.h"
#include "game/links/zevuduz_links.h"
#include "game/script/script_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The party size at which a granted reward goes to storage instead: with 5 members it joins the
// party, with 6 it is stored.
constexpr std::size_t kScriptPartyLimit = 6;
// The highest healed count a rest may report; performScriptRest throws above it, before the
// player's state is replaced.
constexpr std::int32_t kRestHealLimit = 6;
// The prefix of the flag that records the last rest. The room's name is appended to it, so all
// such flags can be found and dropped by prefix.
constexpr std::string_view kRestFlag = "rest:";

}  // namespace

// Returns the character in conversation once every test has passed, and otherwise throws
// invalid_argument with the caller's refusal text, whichever test failed. Nothing is changed here,
// so callers run it before touching any state. The source id in the request has to match the
// current character, so a script cannot ask in another character's name.
const Actor& ScriptFeature::passScriptServiceGate(const std::string& sourceId, const ScriptInteractionToken& token,
                                                  const ScriptServiceTest& ownTest, const std::string& refusal) const {
  const Actor* actor = currentScriptActor();
  if (actor == nullptr) throw std::invalid_argument(refusal);
  const scriptPackages::ActorDeclaration* declared = packageRegistry().findActor(actor->id);
  if (declared == nullptr) throw std::invalid_argument(refusal);
  // An empty test is skipped, which is how the trainer and wild requests pass the gate and then
  // make their own checks on the declaration.
  if (ownTest && !ownTest(*actor, *declared)) throw std::invalid_argument(refusal);
  if (sourceId != actor->id) throw std::invalid_argument(refusal);
  // The token ties the request to the conversation it was made in. The stored callback is tested
  // for being set before it is called, since calling an empty std::function throws a different
  // exception.
  if (!currentContext_ || !currentContext_->usable() || !currentContext_->isCurrent ||
      !currentContext_->isCurrent(token)) {
    throw std::invalid_argument(refusal);
  }
  if (RoomAnswers(links_).remoteRequestRunning()) throw std::invalid_argument(refusal);
  return *actor;
}

// Restores the party in place and returns how many members were treated. Eggs are passed over and
// not counted, so a party of six with one egg gives 5, and an empty party gives 0. Both the rest
// and supervised trainer battles rely on it.
std::int32_t ScriptFeature::healParty(State& state, const Database& database) {
  std::int32_t healed = 0;
  for (Zevuduz& member : state.party) {
    if (member.eggSteps > 0) continue;
    member.clearBattleState();
    // Full hp is calculated from the species data and the member's own values; a species absent
    // from the database makes at() throw.
    member.hp = zevuduzStat(database.species.at(member.species), member, 0);
    member.status = 0;
    member.statusTurns = 0;
    member.toxicCounter = 0;
    // The limit is asked for each move separately, as it is worked out from the move itself and
    // not from a shared constant.
    for (ZevuduzMove& move : member.moves) move.pp = database.maxPp(move);
    ++healed;
  }
  return healed;
}

// Works on a copy and replaces the caller's state only at the end, so an exception on the way
// leaves that state as it was. A rest is refused as unavailable, without an exception, when the
// state is for another room than the running game, the player is held, or a league challenge is
// active.
ScriptRestResult ScriptFeature::performScriptRest(State& state) {
  const ScriptRestResult unavailable{ScriptRestResult::Outcome::unavailable, 0};
  if (state.map != tools_.state.map || core_.playerHeld() || links_.get<LeagueOperations>().leagueChallengeActive()) {
    return unavailable;
  }
  State rested = state;
  if (const RoomArrivals* world = links_.find<RoomArrivals>()) world->noteHealersHere(rested);
  // Older rest flags go first so that just one remains: after resting in "a" and then in "b", the
  // set holds "rest:b" and no longer "rest:a".
  std::erase_if(rested.flags, [](const std::string& flag) { return flag.starts_with(kRestFlag); });
  rested.flags.insert(std::string(kRestFlag) + rested.map);
  const std::int32_t healed = healParty(rested, tools_.database);
  if (healed > kRestHealLimit) throw std::invalid_argument("Invalid rest result");
  state = std::move(rested);
  return {ScriptRestResult::Outcome::applied, static_cast<std::uint32_t>(healed)};
}

// Two kinds of refusal are kept apart: a character without the right to heal throws at the gate,
// while a healer who is merely not available now gives the unavailable outcome with a count of 0.
ScriptRestResult ScriptFeature::requestScriptRest(State& state, const RequestRest& request,
                                                  const ScriptInteractionToken& token) {
  const Actor& healer = passScriptServiceGate(
      request.sourceId, token,
      [](const Actor& actor, const scriptPackages::ActorDeclaration& declared) {
        return declared.rest && actor.role == "healer";
      },
      "Invalid rest authority");
  const WorldActors* world = links_.find<WorldActors>();
  if (world == nullptr || !world->actorAvailable(healer, false)) {
    return {ScriptRestResult::Outcome::unavailable, 0};
  }
  return performScriptRest(state);
}

ScriptContactOutcome ScriptFeature::requestScriptContact(const RequestContact& request,
                                                         const ScriptInteractionToken& token) {
  // The id used from here on comes from the actor the gate returned and not from the request,
  // though the gate has made sure that both are equal.
  const Actor& contact = passScriptServiceGate(
      request.sourceId, token,
      [](const Actor&, const scriptPackages::ActorDeclaration& declared) { return declared.contact; },
      "Invalid contact service authority");
  ContactServices& phone = links_.get<ContactServices>();
  // Any action other than battle is treated as a registration. The battle action only asks for the
  // rematch state here; the battle itself begins in startScriptContactBattle.
  const ContactOutcome outcome = request.action == RequestContact::Action::battle
                                     ? phone.contactRematchState(contact.id)
                                     : phone.registerContact(contact.id);
  // The number is carried over unchanged, so the order of ContactOutcome's values is what the
  // script sees; reordering them would change its answers.
  return static_cast<ScriptContactOutcome>(outcome);
}

DailyPrizeOutcome ScriptFeature::claimScriptDailyPrize(const RequestDailyPrize& request) {
  const DailyPrizeOutcome outcome = links_.get<DailyPrizes>().claimDailyPrize(request.sourceId, request.earned);
  // The pickup sound goes with an award alone, so a full bag or a repeated claim stays silent.
  if (outcome == DailyPrizeOutcome::Awarded) tools_.outputs.presentCue(AudioEvent::ItemPickup);
  return outcome;
}

// Checks only that the current character declares an excavation and is the one named. The token is
// not tested here but passed on to the service along with the view.
ExcavationAnswer ScriptFeature::excavationResult(const RequestExcavation& request, const ScriptInteractionToken& token,
                                                 AudioEvent audio) {
  const Actor* actor = currentScriptActor();
  const ScriptPackages& packages = links_.get<ScriptPackages>();
  const scriptPackages::ActorDeclaration* declared =
      actor == nullptr ? nullptr : packages.packageRegistry().findActor(actor->id);
  if (declared == nullptr || !declared->excavation || request.sourceId != actor->id) {
    throw std::invalid_argument("Invalid excavation view");
  }
  ExcavationAnswer answer =
      links_.get<ExcavationService>().carryOutExcavation(*actor, request, token, excavationView_, audio);
  // The character's whole context after the stroke; of the site's own values only the changed cells are new to it.
  ScriptContext values = packages.scriptActorContext(actor->id);
  // Inserting does not overwrite, so where both sets hold the same key the value from the fresh
  // context stays.
  values.insert(answer.values.begin(), answer.values.end());
  answer.values = std::move(values);
  return answer;
}

// The returned words are the form of the outcome that text-based callers compare, so they have to
// stay stable. A value outside the enumeration leaves the switch and throws.
std::string dailyPrizeOutcomeName(DailyPrizeOutcome outcome) {
  switch (outcome) {
    case DailyPrizeOutcome::Awarded:
      return "awarded";
    case DailyPrizeOutcome::BagFull:
      return "bag_full";
    case DailyPrizeOutcome::AlreadyClaimed:
      return "daily";
    case DailyPrizeOutcome::DateError:
      return "date_error";
    case DailyPrizeOutcome::Nothing:
      return "none";
  }
  throw std::invalid_argument("Invalid daily prize outcome");
}

// Opens the shop list and leaves the answer for later: the completion is stored and called from
// finishScriptShop once the shop closes. All checks come before the first assignment, so a refused
// request leaves an earlier pending shop untouched.
void ScriptFeature::requestScriptCommerce(const RequestShop& request, const ScriptInteractionToken& token,
                                          ScriptShopCompletion completion) {
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const Actor* actor = currentScriptActor();
  const scriptPackages::ActorDeclaration* declared = actor == nullptr ? nullptr : registry.findActor(actor->id);
  if (declared == nullptr || !declared->commerce || request.sourceId != actor->id || !completion) {
    throw std::invalid_argument("Invalid commerce service target");
  }
  // A transaction tied to the purchase is accepted only for buying, only while none has been
  // committed since forgetScriptShop last ran, and only for a package with personal state for it
  // to act on.
  if (request.onPurchase && (request.action != RequestShop::Action::buy || purchaseCommitted_ ||
                             registry.findPersonalState(declared->package) == nullptr)) {
    throw std::invalid_argument("Invalid purchase completion transaction");
  }
  if (request.action != RequestShop::Action::buy && request.action != RequestShop::Action::sell) {
    throw std::invalid_argument("Unsupported commerce action");
  }
  shopId_ = actor->id;
  // Stored before the list is opened, so that the pending shop is already in place for anything
  // the opening calls back into.
  pendingShop_ =
      PendingScriptShop{token, request.requestId, request.action, std::move(completion), request.onPurchase, 0};
  if (request.action == RequestShop::Action::buy) {
    links_.get<PartyOperations>().openShopBuyList(shopId_);
  } else {
    links_.get<PartyOperations>().openShopSellList(shopId_);
  }
}

// Reports the closing to the script that opened the shop. Without a pending shop it does nothing,
// so a second call is harmless.
void ScriptFeature::finishScriptShop(ScriptShopOutcome outcome) {
  if (!pendingShop_) return;
  PendingScriptShop shop = std::move(*pendingShop_);
  // Cleared before the completion runs, so the completion can open another shop without having its
  // new entry wiped afterwards. A moved-from optional still holds a value, which is why the reset
  // is needed.
  pendingShop_.reset();
  const Actor* actor = currentScriptActor();
  // The conversation may have ended or changed while the shop was open; the outcome is then not
  // delivered and the interaction fails.
  if (actor == nullptr || !currentContext_ || !currentContext_->usable() || !currentContext_->isCurrent ||
      !currentContext_->isCurrent(shop.token) || !shop.completion) {
    failScriptInteraction("shop-target");
    return;
  }
  try {
    shop.completion(outcome, scriptActorContext(actor->id));
  } catch (const std::exception& error) {
    // An exception from the completion is turned into a failed interaction and does not reach the
    // code that closed the shop.
    failScriptInteraction(error.what());
  }
}

// A snapshot by value: it says whether the token was still current at the time of the call and
// does not follow later changes.
std::optional<ScriptShopTicket> ScriptFeature::shopTicket() const {
  if (!pendingShop_) return std::nullopt;
  const PendingScriptShop& shop = *pendingShop_;
  const ScriptPresentationContextPtr& context = currentContext();
  return ScriptShopTicket{shop.requestId,
                          shop.commerceSequence,
                          shop.action == RequestShop::Action::buy,
                          shop.action == RequestShop::Action::sell,
                          context && context->usable() && context->isCurrent && context->isCurrent(shop.token),
                          shop.onPurchase.has_value()};
}

// Runs the transaction attached to the pending purchase on the given state and tells whether it
// was applied. It does not mark anything as done: until markScriptPurchaseCommitted is called, a
// further call would run the transaction again.
bool ScriptFeature::applyScriptPurchaseTransaction(State& state, const std::string& shopId) {
  if (!pendingShop_ || !pendingShop_->onPurchase || purchaseCommitted_) return false;
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const scriptPackages::ActorDeclaration* declared = registry.findActor(shopId);
  if (declared == nullptr) return false;
  const scriptPackages::PersonalStateDeclaration* personal = registry.findPersonalState(declared->package);
  if (personal == nullptr) return false;
  return applyPersonalScriptTransaction(state, tools_.database, *personal, *pendingShop_->onPurchase,
                                        personalRewardPlacement())
             .kind == PersonalTransactionOutcome::Kind::applied;
}

// Drops the transaction and sets the flag, which together stop it from running twice. The pending
// shop itself stays, so its closing is still reported.
void ScriptFeature::markScriptPurchaseCommitted() {
  if (!pendingShop_) return;
  pendingShop_->onPurchase.reset();
  purchaseCommitted_ = true;
}

void ScriptFeature::forgetScriptShop() {
  shopId_.clear();
  purchaseCommitted_ = false;
  pendingShop_.reset();
}

PersonalTransactionOutcome ScriptFeature::applyPersonalTransaction(State& state,
                                                                   const RequestPersonalTransaction& request,
                                                                   const ScriptInteractionToken& token) {
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const Actor& actor = passScriptServiceGate(
      request.sourceId, token,
      [&registry](const Actor&, const scriptPackages::ActorDeclaration& declared) {
        return registry.findPersonalState(declared.package) != nullptr;
      },
      "Invalid personal transaction authority");
  // Neither lookup can give null here, because the gate and the test passed to it have just found
  // both declarations.
  const scriptPackages::PersonalStateDeclaration& personal =
      *registry.findPersonalState(registry.findActor(actor.id)->package);

  return applyPersonalScriptTransaction(state, tools_.database, personal, request.transaction,
                                        personalRewardPlacement());
}

// Builds the callback that the transaction uses to hand over a reward. It captures this, so it
// must not outlive the feature, and it writes to the state it is given, which need not be the
// running one.
PlacePersonalReward ScriptFeature::personalRewardPlacement() {
  return [this](State& target, const scriptPackages::ZevuduzRewardDeclaration& reward) {
    Zevuduz granted = createZevuduz(tools_.database, reward.species, reward.level, &tools_.random, target.trainerId);
    // The id, the origin stamp and the records come before the placement, since the last step may
    // move the creature away and the stored copy should carry them too.
    granted.instanceId = core_.reserveZevuduzInstanceId();
    links_.get<ZevuduzTexts>().stampObtainedZevuduz(granted, "ball");
    target.caught.insert(granted.species);
    recordSeenIn(target, granted);
    links_.get<GlyphetLetters>().recordGlyphetLetter(target, granted);
    if (target.party.size() >= kScriptPartyLimit) {
      target.storage.push_back(fullyRestoredZevuduz(tools_.database, granted));
    } else {
      target.party.push_back(std::move(granted));
    }
  };
}

// Applies the transaction to the running state, then collects the values for the script, so that
// they already show its effects.
std::pair<PersonalTransactionOutcome::Kind, ScriptContext> ScriptFeature::personalTransactionResult(
    const RequestPersonalTransaction& request, const ScriptInteractionToken& token) {
  const PersonalTransactionOutcome outcome = applyPersonalTransaction(tools_.state, request, token);
  const auto& deltas = request.transaction.inventoryDeltas;
  // One positive amount is enough for the sound: changes of -1 and +2 play it, while a lone -1
  // does not.
  if (outcome.kind == PersonalTransactionOutcome::Kind::applied &&
      std::any_of(deltas.begin(), deltas.end(), [](const auto& delta) { return delta.second > 0; })) {
    tools_.outputs.presentCue(AudioEvent::ItemPickup);
  }
  const Actor* actor = currentScriptActor();
  if (actor == nullptr) throw std::invalid_argument("Invalid personal transaction authority");
  ScriptContext values = scriptActorContext(actor->id);
  if (!outcome.rewardDestination.empty()) values["zevuduzRewardDestination"] = outcome.rewardDestination;
  return {outcome.kind, std::move(values)};
}

std::pair<ScriptTransactionOutcome, ScriptContext> ScriptFeature::transactionResult(
    const RequestPersonalTransaction& request, const ScriptInteractionToken& token) {
  auto [kind, values] = personalTransactionResult(request, token);
  return {static_cast<ScriptTransactionOutcome>(kind), std::move(values)};
}

}  // namespace yorl
