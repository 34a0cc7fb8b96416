// The service authority over the fixture's market hall in the Klang centre (fixture_packages.h): a new journey beside
// the carer, the clerk and the porter; the test talks to one of them and then either lets the script ask for a
// service or calls the service as the host would. Covered: the service gate of the rest, the contact and the personal
// transaction step by step, the rest and what it records, the script's shop
// (its refusals, its menus, its result reaching the script only while its step is current), a contact request of a
// character the phone does not know, the reset of the shop state, and (in the service corner, service_corner.h) the
// daily reward records read before a prize character talks.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/script/service_corner.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/world/world_feature.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

const std::string kErrorText = "This conversation cannot continue right now. Please visit again.";

Zevuduz marketMember(const Database& database, std::int32_t species, std::int32_t level) {
  return createZevuduz(database, species, level, nullptr, kContentTrainerId);
}

// A new journey in the Klang centre, where the market hall's characters stand.
struct MarketGame {
  FixtureGame fixture;
  PlayedGame& game = fixture.played;
  ScriptFeature& scripts = *game.findFeature<ScriptFeature>();

  explicit MarketGame(const Database& database = sharedFixtureDatabase()) : fixture(database) {
    game.newGame();
    game.state.map = "klang_center";
    (void)game.takeOutputs();
  }

  const Actor& standing(const std::string& id) const {
    const Actor* found = game.findFeature<WorldFeature>()->actorHere(id, false);
    if (found == nullptr) throw std::logic_error(id + " is not here");
    return *found;
  }

  // Talks to the character and returns what was said.
  std::vector<std::string> talk(const std::string& id) {
    game.featureContext().core.interact(standing(id));
    return settle();
  }

  // Runs the deferred steps as the player's acknowledgements would; the texts said meanwhile, without the positions
  // of focused rows.
  std::vector<std::string> settle() {
    std::vector<GameOutput> said = game.takeOutputs();
    OutputQueue& queue = game.outputQueue();
    for (int round = 0; round < 32 && (!queue.deferredSteps().empty() || !queue.pendingOutputs().empty()); ++round) {
      queue.setWaiting(false);
      queue.releasePending();
      for (GameOutput& output : game.takeOutputs()) said.push_back(std::move(output));
    }
    std::vector<std::string> texts;
    for (const GameOutput& output : said) {
      if (!output.text.empty() && !output.positionAnnouncement) texts.push_back(output.text);
    }
    return texts;
  }

  // Chooses an option of the menu the conversation shows, as the player's confirmation would.
  std::vector<std::string> choose(const std::string& option) {
    const ScriptPresentationContextPtr context = scripts.currentContext();
    if (!context || !context->menu().has_value()) throw std::logic_error("No conversation menu");
    context->choose(context->token(), context->menu()->id, option);
    return settle();
  }

  ScriptInteractionToken token() const { return scripts.localSession()->token(); }
  const std::string& lastFailure() const { return scripts.localSession()->lastFailure; }

  // A party of `count` hurt members, the last `eggs` of them Eggs.
  void hurtParty(std::size_t count, std::size_t eggs) {
    game.state.party.clear();
    for (std::size_t index = 0; index < count; ++index) {
      Zevuduz member = marketMember(*game.database, 16, 10);
      member.hp = 1;
      member.status = 1;
      if (index + eggs >= count) {
        member.eggSteps = 1000;
        member.hp = 0;
      }
      game.state.party.push_back(member);
    }
  }

  std::vector<std::string> restFlags() const {
    std::vector<std::string> found;
    for (const std::string& flag : game.state.flags) {
      if (flag.starts_with("rest:")) found.push_back(flag);
    }
    return found;
  }
};

// Every service behind the gate refuses at each step the gate checks, with its own text, and changes nothing.
TEST(ScriptServices, TheGateRefusesEachServiceAtEveryStepItChecks) {
  struct Operation {
    const char* name;
    const char* speaker;
    // A character of the hall whose declaration fails the service's own test, or none.
    const char* unfit;
    const char* refusal;
    std::function<void(MarketGame&, const std::string& source, const ScriptInteractionToken&)> call;
  };
  const Operation operations[] = {
      {"rest", "market_carer", "market_clerk", "Invalid rest authority",
       [](MarketGame& market, const std::string& source, const ScriptInteractionToken& token) {
         (void)market.scripts.requestScriptRest(market.game.state, RequestRest{"rest", source}, token);
       }},
      {"contact", "market_clerk", "market_carer", "Invalid contact service authority",
       [](MarketGame& market, const std::string& source, const ScriptInteractionToken& token) {
         (void)market.scripts.requestScriptContact(RequestContact{"number", source, RequestContact::Action::register_},
                                                   token);
       }},
      {"personal transaction", "market_carer", nullptr, "Invalid personal transaction authority",
       [](MarketGame& market, const std::string& source, const ScriptInteractionToken& token) {
         PersonalTransaction transaction;
         transaction.expectedRevision = std::get<std::int64_t>(
             market.game.findFeature<ScriptFeature>()->scriptActorContext(source).at("stateRevision"));
         transaction.writes["visits"] = std::int64_t{1};
         (void)market.scripts.applyPersonalTransaction(market.game.state,
                                                       RequestPersonalTransaction{"visit", source, transaction}, token);
       }},
  };
  enum class Fault { none, noCharacter, unfitCharacter, foreignSource, staleToken, serverRequest };
  const Fault faults[] = {Fault::none,          Fault::noCharacter, Fault::unfitCharacter,
                          Fault::foreignSource, Fault::staleToken,  Fault::serverRequest};
  for (const Operation& operation : operations) {
    for (const Fault fault : faults) {
      SCOPED_TRACE(std::string(operation.name) + " fault " + std::to_string(static_cast<int>(fault)));
      if (fault == Fault::unfitCharacter && operation.unfit == nullptr) continue;
      MarketGame market;
      market.hurtParty(2, 0);
      const std::string speaker = fault == Fault::unfitCharacter ? operation.unfit : operation.speaker;
      (void)market.talk(speaker);
      ASSERT_TRUE(market.scripts.scriptInteractionActive());
      std::string source = fault == Fault::foreignSource ? "market_porter" : speaker;
      ScriptInteractionToken token = market.token();
      if (fault == Fault::staleToken) --token.generation;
      if (fault == Fault::noCharacter) market.game.state.map = "klang_center_upper";
      if (fault == Fault::serverRequest) test::roomQuestions(market.game).waiting = [] { return true; };
      const State before = market.game.state;
      const std::vector<Zevuduz> partyBefore = market.game.state.party;

      if (fault == Fault::none) {
        EXPECT_NO_THROW(operation.call(market, source, token));
        continue;
      }
      try {
        operation.call(market, source, token);
        ADD_FAILURE() << "not refused";
      } catch (const std::invalid_argument& refusal) {
        EXPECT_EQ(std::string(refusal.what()), operation.refusal);
      }
      EXPECT_EQ(market.game.state.flags, before.flags);
      EXPECT_EQ(market.game.state.party, partyBefore);
      EXPECT_EQ(market.game.state.documentMetadata, before.documentMetadata);
    }
  }
}

TEST(ScriptServices, TheCarerRestsEveryoneButEggsAndLeavesOneRestFlagNamingTheRoom) {
  const struct {
    std::size_t members;
    std::size_t eggs;
    const char* said;
  } cases[] = {{6, 0, "All rested. Companions cared for: 6."},
               {5, 2, "All rested. Companions cared for: 3."},
               {2, 2, "All rested. Companions cared for: 0."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    MarketGame market;
    market.hurtParty(c.members, c.eggs);
    market.game.state.flags.insert("rest:morgenau");
    market.game.state.flags.insert("rest:home");
    EXPECT_EQ(market.talk("market_carer"),
              std::vector<std::string>{"Welcome to the market hall. Shall your team rest?"});
    EXPECT_EQ(market.choose("rest"), std::vector<std::string>{c.said});
    EXPECT_FALSE(market.scripts.scriptInteractionActive());
    EXPECT_EQ(market.restFlags(), std::vector<std::string>{"rest:klang_center"});
    // The content's nurse of the room is noted as found there.
    EXPECT_TRUE(market.game.state.flags.contains("healer:place:nurse_klang:klang_center"));
    for (const Zevuduz& member : market.game.state.party) {
      if (member.eggSteps > 0) {
        EXPECT_EQ(member.hp, 0);
      } else {
        EXPECT_EQ(member.hp, zevuduzStat(market.game.database->species.at(member.species), member, 0));
        EXPECT_EQ(member.status, 0);
      }
    }
  }
  // Full health is no reason to count fewer.
  MarketGame market;
  market.hurtParty(6, 0);
  (void)ScriptFeature::healParty(market.game.state, *market.game.database);
  (void)market.talk("market_carer");
  EXPECT_EQ(market.choose("rest"), std::vector<std::string>{"All rested. Companions cared for: 6."});
}

// The rest is unavailable while something else holds the team; nothing changes and the script hears so.
TEST(ScriptServices, ARestWhileTheLeagueOrAContestOrABattleHoldsTheTeamIsUnavailable) {
  const struct {
    const char* name;
    std::function<void(PlayedGame&)> hold;
    bool conversation;
  } cases[] = {
      {"League challenge", [](PlayedGame& game) { game.state.flags.insert("league:active"); }, true},
      {"partner contest", [](PlayedGame& game) { game.feature<EventsFeature>().partnerContest().round = 0; }, true},
      {"battle", [](PlayedGame& game) { game.battle.running = true; }, false},
      {"tower challenge", [](PlayedGame& game) { game.findFeature<TowerFeature>()->run().active = true; }, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MarketGame market;
    market.hurtParty(3, 0);
    if (c.conversation) {
      (void)market.talk("market_carer");
      c.hold(market.game);
      EXPECT_EQ(market.choose("rest"), std::vector<std::string>{"I cannot look after your team right now."});
    } else {
      c.hold(market.game);
      const ScriptRestResult rested = market.scripts.performScriptRest(market.game.state);
      EXPECT_EQ(rested.outcome, ScriptRestResult::Outcome::unavailable);
      EXPECT_EQ(rested.healedCount, 0u);
    }
    EXPECT_TRUE(market.restFlags().empty());
    for (const Zevuduz& member : market.game.state.party) EXPECT_EQ(member.hp, 1);
  }

  // A state of another room than the player's is not rested either.
  MarketGame market;
  State elsewhere = market.game.state;
  elsewhere.map = "morgenau";
  EXPECT_EQ(market.scripts.performScriptRest(elsewhere).outcome, ScriptRestResult::Outcome::unavailable);
  EXPECT_FALSE(elsewhere.flags.contains("rest:morgenau"));
}

TEST(ScriptServices, ARestOverSixMembersIsRefusedAndTheStateStaysAsItWas) {
  MarketGame market;
  market.hurtParty(7, 0);
  const State before = market.game.state;
  try {
    (void)market.scripts.performScriptRest(market.game.state);
    ADD_FAILURE() << "not refused";
  } catch (const std::invalid_argument& refusal) {
    EXPECT_EQ(std::string(refusal.what()), "Invalid rest result");
  }
  EXPECT_EQ(market.game.state.party, before.party);
  EXPECT_EQ(market.game.state.flags, before.flags);
}

// The porter declares the rest service, but only a healer may give it.
TEST(ScriptServices, ARestAskedForByACharacterWhoIsNoHealerEndsTheConversation) {
  MarketGame market;
  market.hurtParty(2, 0);
  EXPECT_EQ(market.talk("market_porter"), std::vector<std::string>{kErrorText});
  EXPECT_EQ(market.lastFailure(), "Invalid rest authority");
  EXPECT_TRUE(market.restFlags().empty());
  EXPECT_EQ(market.game.state.party[0].hp, 1);
}

// The clerk's refusals: each is a fixed text, nothing opens and no shop waits.
TEST(ScriptServices, TheShopRefusesForeignTargetsAndPurchaseTransactionsItCannotHonour) {
  PersonalTransaction purchase;
  purchase.writes["visits"] = std::int64_t{1};
  const auto noop = [](ScriptShopOutcome, ScriptContext) {};
  const struct {
    const char* name;
    const char* speaker;
    RequestShop request;
    bool completion;
    const char* refusal;
  } cases[] = {
      {"a character without the commerce service", "market_carer",
       RequestShop{"shop", "market_carer", RequestShop::Action::buy, std::nullopt}, true,
       "Invalid commerce service target"},
      {"another source", "market_clerk", RequestShop{"shop", "market_carer", RequestShop::Action::buy, std::nullopt},
       true, "Invalid commerce service target"},
      {"no completion", "market_clerk", RequestShop{"shop", "market_clerk", RequestShop::Action::buy, std::nullopt},
       false, "Invalid commerce service target"},
      {"a sale with a purchase transaction", "market_clerk",
       RequestShop{"shop", "market_clerk", RequestShop::Action::sell, purchase}, true,
       "Invalid purchase completion transaction"},
      {"an action beyond buy and sell", "market_clerk",
       RequestShop{"shop", "market_clerk", static_cast<RequestShop::Action>(2), std::nullopt}, true,
       "Unsupported commerce action"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MarketGame market;
    (void)market.talk(c.speaker);
    const std::string menuBefore = market.game.menus().current();
    try {
      market.scripts.requestScriptCommerce(c.request, market.token(),
                                           c.completion ? ScriptShopCompletion(noop) : ScriptShopCompletion());
      ADD_FAILURE() << "not refused";
    } catch (const std::invalid_argument& refusal) {
      EXPECT_EQ(std::string(refusal.what()), c.refusal);
    }
    EXPECT_FALSE(market.scripts.scriptShopPending());
    EXPECT_EQ(market.game.menus().current(), menuBefore);
  }
}

// Without a personal state in the market package the purchase transaction is invalid, and so is any transaction.
TEST(ScriptServices, APackageWithoutPersonalStateOffersNoTransactions) {
  const Database database = loadEditedFixtureDatabase([](nlohmann::json& packages) {
    for (nlohmann::json& package : packages["packages"]) {
      if (package["runtime"]["id"] == "market_hall") package["runtime"]["declarations"].erase("personal_state");
    }
  });
  MarketGame market(database);
  (void)market.talk("market_clerk");
  PersonalTransaction transaction;
  try {
    market.scripts.requestScriptCommerce(RequestShop{"shop", "market_clerk", RequestShop::Action::buy, transaction},
                                         market.token(), [](ScriptShopOutcome, ScriptContext) {});
    ADD_FAILURE() << "not refused";
  } catch (const std::invalid_argument& refusal) {
    EXPECT_EQ(std::string(refusal.what()), "Invalid purchase completion transaction");
  }
  EXPECT_THROW(
      {
        try {
          (void)market.scripts.applyPersonalTransaction(
              market.game.state, RequestPersonalTransaction{"visit", "market_clerk", transaction}, market.token());
        } catch (const std::invalid_argument& refusal) {
          EXPECT_EQ(std::string(refusal.what()), "Invalid personal transaction authority");
          throw;
        }
      },
      std::invalid_argument);
}

// The shop's outcome goes to the script only while the step that asked for the shop is still the current one.
TEST(ScriptServices, TheShopsResultReachesTheScriptOnlyWhileItsStepIsCurrent) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "current" : "stale");
    MarketGame market;
    (void)market.talk("market_clerk");
    ScriptInteractionToken token = market.token();
    if (!current) --token.generation;
    std::vector<ScriptShopOutcome> heard;
    std::string heardHost;
    market.scripts.requestScriptCommerce(RequestShop{"shop", "market_clerk", RequestShop::Action::buy, std::nullopt},
                                         token, [&](ScriptShopOutcome outcome, ScriptContext values) {
                                           heard.push_back(outcome);
                                           heardHost = std::get<std::string>(values.at("hostId"));
                                         });
    EXPECT_EQ(market.game.menus().current(), "shop");
    EXPECT_EQ(market.scripts.scriptShopId(), "market_clerk");
    (void)market.settle();

    market.scripts.finishScriptShop(ScriptShopOutcome::closed);
    EXPECT_FALSE(market.scripts.scriptShopPending());
    if (current) {
      EXPECT_EQ(heard, std::vector<ScriptShopOutcome>{ScriptShopOutcome::closed});
      EXPECT_EQ(heardHost, "market_clerk");
    } else {
      EXPECT_TRUE(heard.empty());
      EXPECT_EQ(market.settle(), std::vector<std::string>{kErrorText});
      EXPECT_EQ(market.lastFailure(), "shop-target");
    }
    // A second close finds no shop and does nothing.
    market.scripts.finishScriptShop(ScriptShopOutcome::closed);
    EXPECT_EQ(heard.size(), current ? 1u : 0u);
  }

  // A shop left after the clerk is gone fails the conversation too.
  MarketGame market;
  (void)market.talk("market_clerk");
  (void)market.choose("buy");
  ASSERT_TRUE(market.scripts.scriptShopPending());
  market.game.state.map = "klang_center_upper";
  market.scripts.finishScriptShop(ScriptShopOutcome::closed);
  EXPECT_EQ(market.settle(), std::vector<std::string>{kErrorText});
  EXPECT_EQ(market.lastFailure(), "shop-target");
}

TEST(ScriptServices, ThePendingShopKeepsItsOwnMenusAndAnyOtherMenuEndsTheConversationSilently) {
  MarketGame market;
  (void)market.talk("market_clerk");
  EXPECT_FALSE(market.scripts.menuAllowedDuringScriptSave("shop"));
  (void)market.choose("buy");
  ASSERT_TRUE(market.scripts.scriptShopPending());
  const struct {
    const char* menu;
    bool keeps;
  } menus[] = {{"shop", true},  {"shopgroups", true}, {"purchaseqty", true}, {"purchaseconfirm", true},
               {"sell", false}, {"saleqty", false},   {"shoproot", false},   {"team", false}};
  for (const auto& menu : menus) {
    EXPECT_EQ(market.scripts.menuAllowedDuringScriptSave(menu.menu), menu.keeps) << menu.menu;
  }
  market.game.menus().open("team", {"One row"});
  EXPECT_FALSE(market.scripts.scriptInteractionActive());
  EXPECT_FALSE(market.scripts.scriptShopPending());
  EXPECT_TRUE(market.settle().empty()) << "the script hears nothing of a shop closed with its conversation";
}

TEST(ScriptServices, AFailedConversationForgetsTheShopAndItsCharacter) {
  MarketGame market;
  (void)market.talk("market_clerk");
  EXPECT_EQ(market.scripts.scriptShopId(), "market_clerk") << "the clerk's shop is the conversation's from its start";
  (void)market.choose("buy");
  ASSERT_TRUE(market.scripts.scriptShopPending());
  market.scripts.failScriptInteraction("test");
  EXPECT_FALSE(market.scripts.scriptShopPending());
  EXPECT_TRUE(market.scripts.scriptShopId().empty());
  EXPECT_FALSE(market.scripts.scriptPurchaseCommitted());
  EXPECT_FALSE(std::get<bool>(
      market.game.findFeature<ScriptFeature>()->scriptActorContext("market_clerk").at("purchaseCommitted")));
}

// The clerk passes the gate, but the phone keeps no number of a character who is no phone contact: the script hears
// "unavailable" and says goodbye.
TEST(ScriptServices, AContactRequestOfACharacterWhoIsNoPhoneContactIsAnsweredUnavailable) {
  MarketGame market;
  (void)market.talk("market_clerk");
  EXPECT_EQ(market.choose("number"), std::vector<std::string>{"See you at the market."});
  EXPECT_FALSE(market.scripts.scriptInteractionActive());
  for (const std::string& flag : market.game.state.flags) EXPECT_FALSE(flag.starts_with("phone_number:")) << flag;
}

// Talking to a character who gives a daily prize first reads the stored daily reward records: a broken record stops
// the talk before any conversation starts, while the other characters still talk.
TEST(ScriptServices, ABrokenDailyRewardRecordStopsTheTalkToAPrizeCharacter) {
  ServiceCornerPlayer player("en");
  PlayedGame& game = player.played;
  game.state.flags.insert("corner:corner_prize:someday:0");
  const std::int32_t potions = game.state.bagCount("potion");
  const Actor* giver = game.findFeature<WorldFeature>()->actorHere("corner_giver", false);
  ASSERT_NE(giver, nullptr);
  try {
    game.featureContext().core.interact(*giver);
    ADD_FAILURE() << "not refused";
  } catch (const std::invalid_argument& refusal) {
    EXPECT_EQ(std::string(refusal.what()), "Invalid daily reward");
  }
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
  EXPECT_EQ(game.state.bagCount("potion"), potions);
  EXPECT_TRUE(saidAny(player.talkTo("Caller Greta"), "My team is ready for you."));
}

// The digger's menu records the site as shown; a stroke is carried out only for the step right after it, with the view
// step the script saw and from the digger herself, and the record goes with the conversation.
TEST(ScriptServices, AStrokeCountsOnlyAgainstTheSiteTheDiggersMenuShowed) {
  const auto brush = [](const std::string& source, std::int64_t viewStep) {
    return RequestExcavation{"dig", source,  RequestExcavation::Action::tool, RequestExcavation::Tool::brush,
                             2,     viewStep};
  };
  const struct {
    const char* label;
    const char* source;
    std::int64_t viewStepShift;
    const char* refusal;  // null: the stroke is carried out
  } cases[] = {
      {"the step after the shown one", "corner_digger", 0, nullptr},
      {"another view step", "corner_digger", 1, "Invalid excavation view"},
      {"another source", "corner_giver", 0, "Invalid excavation view"},
  };
  for (const auto& c : cases) {
    ServiceCornerPlayer player("en");
    (void)player.talkTo("Digger Ida");
    const std::optional<ExcavationView> shown = player.scripts().excavationView();
    ASSERT_TRUE(shown.has_value()) << c.label;
    const ScriptInteractionToken token = player.scripts().localSession()->token();
    EXPECT_EQ(shown->interaction, token.interactionId) << c.label;
    EXPECT_EQ(shown->step, token.generation) << c.label;
    const std::set<std::string> flags = player.played.state.flags;
    const ScriptInteractionToken next{token.interactionId, token.generation + 1};
    const RequestExcavation request = brush(c.source, static_cast<std::int64_t>(shown->step) + c.viewStepShift);
    if (c.refusal == nullptr) {
      const ExcavationAnswer answer = player.scripts().excavationResult(request, next, AudioEvent::MenuConfirm);
      EXPECT_EQ(answer.outcome, 5u) << c.label << ": applied";
      EXPECT_EQ(answer.values.at("changed3"), ScriptContextValue(true)) << c.label;
      EXPECT_EQ(answer.values.at("hostId"), ScriptContextValue(std::string("corner_digger"))) << c.label;
      EXPECT_TRUE(player.played.state.flags.contains("excavation:corner_digger:progress:9:120312")) << c.label;
    } else {
      try {
        (void)player.scripts().excavationResult(request, next, AudioEvent::MenuConfirm);
        ADD_FAILURE() << c.label << ": not refused";
      } catch (const std::invalid_argument& refusal) {
        EXPECT_EQ(std::string(refusal.what()), c.refusal) << c.label;
      }
      EXPECT_EQ(player.played.state.flags, flags) << c.label;
    }
    (void)player.say(Action::Back);
    EXPECT_FALSE(player.scripts().scriptInteractionActive()) << c.label;
    EXPECT_FALSE(player.scripts().excavationView().has_value()) << c.label;
  }
}

}  // namespace
}  // namespace yorl::test
