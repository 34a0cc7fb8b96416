// What characters give and say back: quest rewards, a leader's gift, the thanks of a beaten trainer, and the
// travel advice of guides.
#include <limits>

#include "content/database.h"
#include "content/world_text.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/links/travel_tools.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Highest count one stack may reach. The quest check tests the total after the reward against it,
// while the leader's gift tests the count before adding one, so both can end at exactly 9999.
constexpr std::int32_t kRewardMostOfOneItem = 9999;
// Compared with > and only when the gift needs a new entry: with 9999 kinds held one more is
// accepted, with 10000 it is refused.
constexpr std::size_t kRewardMostBagEntries = 9999;

}  // namespace

// Both the trainer's thanks and the leader's gift ask here, so the words and the gift depend on
// the same answer from the league operations.
bool WorldFeature::trainerDefeated(const Actor& actor) const {
  return links_.get<LeagueOperations>().trainerDefeated(actor);
}

// Checks the whole quest reward without changing anything: three of the gift item, a bag entry for
// it and the money. giveQuestReward calls it before its first change, so a reward is given
// completely or not at all.
bool WorldFeature::rewardFits(const Actor& actor) const {
  const State& state = tools_.state;
  const auto entry = state.inventory.find(actor.giftItem);
  // An item not in the bag counts as zero. The sum is made in 64 bits so that adding three cannot
  // overflow. Holding 9996 gives 9999 and fits; holding 9997 gives 10000 and does not.
  std::int64_t count = (entry == state.inventory.end() ? 0 : entry->second) + 3;
  // When the quest asks for the same item it gives, the one handed in makes room: 9997 + 3 - 1 =
  // 9999 still fits.
  if (actor.role == "quest" && actor.requiredItem == actor.giftItem) --count;
  if (count > kRewardMostOfOneItem) return false;
  if (entry == state.inventory.end() && state.inventory.size() > kRewardMostBagEntries) return false;
  // The reward is subtracted from the 32-bit maximum instead of added to the money, and in 64
  // bits, so the test itself cannot overflow. Passing it means the later addition to the money
  // stays in range.
  return static_cast<std::int64_t>(state.money) <=
         static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) - actor.reward;
}

// With handIn one required item is taken in exchange; without it the reward is given and nothing
// is taken.
void WorldFeature::giveQuestReward(const Actor& actor, bool handIn) {
  const std::string name = actor.name.render(tools_.localization);
  // Refusing here comes before the item is taken and before the quest flag is set, so the player
  // keeps the required item and the reward stays open.
  if (!rewardFits(actor)) {
    tools_.present(text("npc.reward.full", "{actor}: You do not have room for my reward yet. I will keep it for you.",
                        {{"actor", name}}),
                   AudioEvent::MenuMove, false);
    return;
  }
  State& state = tools_.state;
  if (handIn) --state.inventory[actor.requiredItem];
  state.inventory[actor.giftItem] += 3;
  state.money += actor.reward;
  // This flag marks the quest as rewarded; characterHelpText reads it to switch to the character's
  // later words.
  state.flags.insert("quest:" + actor.id);
  tools_.present(text("npc.reward", "{actor}: {dialogue} You receive {item} ×3 and {money} Riredorided.",
                      {{"actor", name},
                       {"dialogue", actor.afterDialogue.render(tools_.localization)},
                       {"item", localizedItemName(tools_.localization, actor.giftItem)},
                       {"money", std::to_string(actor.reward)}}),
                 AudioEvent::ItemPickup, true);
}

// Safe to call after every talk with a trainer: it does something only for a beaten leader who has
// a gift and has not given it yet.
void WorldFeature::giveLeaderGift(const Actor& actor) {
  if (actor.role != "leader" || actor.giftItem.empty() || !trainerDefeated(actor)) return;
  State& state = tools_.state;
  if (state.flags.contains("leader-gift:" + actor.id)) return;
  const auto entry = state.inventory.find(actor.giftItem);
  // A new item needs a free entry, a known one needs room in its stack. One piece is added, so a
  // stack of 9998 still takes it and a stack of 9999 does not.
  const bool full = entry == state.inventory.end() ? state.inventory.size() > kRewardMostBagEntries
                                                   : entry->second >= kRewardMostOfOneItem;
  const std::string name = actor.name.render(tools_.localization);
  if (full) {
    tools_.present(text("npc.reward.full", "{actor}: You do not have room for my reward yet. I will keep it for you.",
                        {{"actor", name}}),
                   AudioEvent::MenuMove, false);
    // The gift flag is not set on this path, so the next talk with the leader tries again.
    return;
  }
  ++state.inventory[actor.giftItem];
  state.flags.insert("leader-gift:" + actor.id);
  // The new travel tools are told before the leader's words about the gift.
  grantItemTravelTools(actor.giftItem);
  tools_.present(text("npc.leader.tm", "{actor} gives you {item} for your victory!",
                      {{"actor", name}, {"item", localizedItemName(tools_.localization, actor.giftItem)}}),
                 AudioEvent::ItemPickup, true);
}

// Chooses the words first and speaks them, then grants the rest and last the gift, so the leader's
// gift message follows the spoken thanks.
void WorldFeature::trainerThanks(const Actor& actor) {
  std::string said;
  if (!trainerDefeated(actor)) {
    said = actor.dialogue.render(tools_.localization);
  } else {
    said = actor.afterDialogue.render(tools_.localization);
    // A trainer without words of their own for after the battle uses a general thanks.
    if (said.empty()) {
      said =
          text("npc.trainer.thanks", "Thank you for the battle. We will keep learning from each other on our travels.");
    }
  }
  reply(actor, said);
  // A beaten trainer who lets the winner rest keeps the promise each time.
  if (trainerDefeated(actor)) {
    // The link is looked up with find and may be absent; then the trainer speaks without granting
    // a rest.
    if (BeatenTrainerRests* rests = links_.find<BeatenTrainerRests>()) rests->restGrantedBy(actor.id);
  }
  giveLeaderGift(actor);
}

// Returns the key of the first advice that applies, so the order of the tests is the priority: no
// party yet, an open journey step, the relic ball, the tower, and finally the mirror battle.
std::string WorldFeature::travelAdviceKey() const {
  const State& state = tools_.state;
  if (state.party.empty()) return "npc.travel_advice.starter";
  for (const JourneyStep& step : tools_.database.journey) {
    // The journey is walked in its stored order and the first trainer not yet defeated decides.
    // Trainer "a" with target "b" gives "world.journey.a.b.hint". The later advice is reached only
    // when every journey trainer is beaten.
    if (!state.defeated.contains(step.trainer)) return "world.journey." + step.trainer + "." + step.target + ".hint";
  }
  if (state.flags.contains("story:kj_gs") && !state.flags.contains("site:gsball"))
    return "npc.travel_advice.relic_ball";
  // Either flag alone is enough to pass on to the mirror advice.
  if (!state.flags.contains("tower_completed") && !state.flags.contains("tower_best:7")) {
    return "npc.travel_advice.tower";
  }
  return "npc.travel_advice.mirror";
}

// The keys compared here must match those returned by travelAdviceKey letter for letter. One that
// matches none of the four falls to the last branch, which is meant for journey hints and has no
// built-in English text.
std::string WorldFeature::travelAdvice(const Actor& actor) const {
  const std::string key = travelAdviceKey();
  std::string advice;
  if (key == "npc.travel_advice.starter") {
    advice = text("npc.travel_advice.starter",
                  "Ziva's lab in Dawnvale was brightly lit early this morning. She had prepared three little food "
                  "bowls and was watching for a new visitor.");
  } else if (key == "npc.travel_advice.relic_ball") {
    advice =
        text("npc.travel_advice.relic_ball",
             "After winning the League, examine Ravu's Relic Ball at the Forest Shrine in Whispering Forest. Start "
             "at Moss Path: go right to Old Oak, right to Root Steps, then right twice to the shrine. You need a "
             "companion who can battle. If you no longer have the Ball after an earlier visit, Ziva has it ready "
             "for you at the lab in Dawnvale.");
  } else if (key == "npc.travel_advice.tower") {
    advice = text("npc.travel_advice.tower",
                  "Rivu's Vodara Zozuv offers a new challenge: seven battles with three level 50 Dizirud. You can use "
                  "your own team or a rental team. Start in Kelpwick: go down to Kelp Lane, and the Vodara Zozuv is "
                  "to the right. You can ask about the rules first and decide later.");
  } else if (key == "npc.travel_advice.mirror") {
    advice = text("npc.travel_advice.mirror",
                  "You've already won seven battles in a row at the Vodara Zozuv. If you'd like to try other team "
                  "ideas, Davu's Trainer House in Echoford offers a mirror battle against your own team with nothing "
                  "to lose. Start at Echoford Gym: the backyard is to the right, and the Trainer House is above it. Or "
                  "return to a familiar place and make discoveries of your own.");
  } else {
    advice = localizeKey(checkWorldTextContext(key), tools_.localization);
  }
  // The guide's own dialogue comes first, then the advice after one space.
  return actor.dialogue.render(tools_.localization) + " " + advice;
}

// While the tools are put away this returns before earning or announcing anything.
void WorldFeature::grantItemTravelTools(const std::string& item) {
  if (travelToolsPutAway()) return;
  // Taken before the item is applied, because the announcement needs the earlier set to tell which
  // tools are new.
  const std::set<std::string> before = earnedTravelTools(tools_.state);
  (void)earnTravelTools(tools_.database, tools_.state, item);
  announceTravelTools(tools_, before);
}

// One of the two conditions is enough to put the tools away.
bool WorldFeature::travelToolsPutAway() const {
  // A Vodara Zozuv challenge or a partner contest holds the player as a battle does.
  return core_.playerHeld() || links_.get<LeagueOperations>().leagueChallengeActive();
}

}  // namespace yorl
