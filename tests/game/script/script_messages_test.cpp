// Script messages as catalog messages, the party snapshot scripts see, and authored trainer members over the shipped
// content.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/database.h"
#include "content/move_legality.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/links/script_messages.h"
#include "game/shipped_world.h"
#include "game/support/test_content.h"
#include "script/packages/package_records.h"

namespace yorl {
namespace {

using test::catalogLocalization;

// Checks how values are carried between scripts and the game: a script message becomes a catalog
// message, the party becomes numbered context values, and an authored trainer member becomes a
// complete party member. The party takes two steps, from members to entries and from entries to
// the context, and the second must either write everything or nothing. Refusals are read through
// the helper below, which returns the text of a std::invalid_argument and an empty string if
// nothing was thrown. An empty refusal in a case table therefore means accepted, and an exception
// of another type escapes and fails the test. The trainer cases rest on the shipped content, so
// changes to its species or moves can alter their results.
template <class Action>
std::string scriptMessagesRefusal(Action&& action) {
  try {
    action();
    return "";
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
}

TEST(ScriptMessages, ConversionKeepsKeyCountAndParameterKinds) {
  // One parameter of each kind: the plain string goes to the arguments as it is, while the text
  // reference becomes a nested message with its own key, to be looked up when the sentence is
  // rendered.
  ScriptMessage message{"npc.greeting", {{"player", std::string("Ada")}, {"place", ScriptTextRef{"place.name"}}}, 3};
  const LocalizedMessage converted = localizedScriptMessage(message);
  EXPECT_EQ(converted.key, "npc.greeting");
  EXPECT_TRUE(converted.fallback.empty());
  EXPECT_EQ(converted.count, std::optional<std::uint64_t>(3));
  EXPECT_EQ(converted.arguments, (std::map<std::string, std::string>{{"player", "Ada"}}));
  // Has to hold before the lookup below, which would throw if the entry were missing.
  ASSERT_EQ(converted.nestedArguments.size(), 1u);
  const LocalizedMessage& nested = *converted.nestedArguments.at("place");
  EXPECT_EQ(nested.key, "place.name");
  EXPECT_TRUE(nested.fallback.empty());
  EXPECT_TRUE(nested.arguments.empty());
  EXPECT_TRUE(nested.nestedArguments.empty());
  // The count of 3 belongs to the outer message alone; passed on, it could select a plural form
  // for the place name.
  EXPECT_FALSE(nested.count.has_value());

  // A missing count stays missing and does not turn into 0, which would be a count of its own.
  EXPECT_FALSE(localizedScriptMessage(ScriptMessage{"plain", {}, std::nullopt}).count.has_value());
}

TEST(ScriptMessages, TextReferenceRendersInThePlayersLanguage) {
  // The same message is used for both languages. The name is a literal and stays "Ada", while the
  // place is a reference and changes from "Harbor" to "Hafen" with the player's language.
  const ScriptMessage message{
      "npc.visit", {{"place", ScriptTextRef{"place.harbor"}}, {"who", std::string("Ada")}}, std::nullopt};
  struct Case {
    std::string preference;
    std::string expected;
  };
  for (const Case& c : {Case{"en", "Ada, welcome to Harbor."}, Case{"de", "Ada, willkommen in Hafen."}}) {
    SCOPED_TRACE(c.preference);
    const Localization localization =
        catalogLocalization({{"npc.visit", "{who}, welcome to {place}."}, {"place.harbor", "Harbor"}},
                            {{"npc.visit", "{who}, willkommen in {place}."}, {"place.harbor", "Hafen"}}, c.preference);
    EXPECT_EQ(localization.format(localizedScriptMessage(message)), c.expected);
  }
}

// A character whose code stopped and whom neither the world nor a package knows is the sentence's label, as a named
// one is: with the capital a label opens with, in the nominative.
TEST(ScriptMessages, AStoppedUnknownCharacterIsANearbyOneAsTheLabel) {
  for (const auto& [language, said] :
       {std::pair<std::string, std::string>{"en",
                                            "A nearby character: The package code stopped. The session log names the "
                                            "cause."},
        std::pair<std::string, std::string>{"de",
                                            "Eine Person in der Nähe: Der Paketcode wurde angehalten. Das "
                                            "Sitzungsprotokoll nennt die Ursache."}}) {
    // A copy, so that switching the language here does not reach the shared world other tests
    // read.
    Localization localization = test::shippedWorld().localization;
    localization.setLanguagePreference(language);
    // The package id and the reason are passed in, yet the expected sentence contains neither; it
    // sends the player to the session log for the cause.
    EXPECT_EQ(packageCodeStopped(nearbyCharacterName(), localization, "market_days", "stopped").render(localization),
              said);
  }
}

Zevuduz scriptPartyMember(std::int32_t species, std::int32_t level, std::int32_t eggSteps, std::string nickname) {
  Zevuduz member;
  member.species = species;
  member.level = level;
  member.eggSteps = eggSteps;
  member.nickname = std::move(nickname);
  return member;
}

TEST(ScriptPartySnapshot, EntriesFollowThePartyInOrder) {
  // An entry keeps species, level and nickname and reduces the egg steps to a flag: 2560 steps
  // left make the second member an Egg, and 0 makes the others hatched. An empty nickname stays
  // empty at this stage.
  const std::vector<Zevuduz> party = {scriptPartyMember(25, 12, 0, ""), scriptPartyMember(133, 1, 2560, "Nugget"),
                                      scriptPartyMember(1, 40, 0, "Leafy")};
  const std::vector<ScriptPartyEntry> expected = {
      {25, 12, false, ""}, {133, 1, true, "Nugget"}, {1, 40, false, "Leafy"}};
  EXPECT_EQ(scriptPartySnapshot(party), expected);
  EXPECT_TRUE(scriptPartySnapshot({}).empty());
}

TEST(ScriptPartySnapshot, SixMembersGiveFourValuesEachAndReplaceOldNames) {
  const std::vector<ScriptPartyEntry> entries = {{25, 12, false, ""},     {133, 1, true, "Nugget"},
                                                 {1, 40, false, "Leafy"}, {4, 100, false, ""},
                                                 {7, 5, true, ""},        {150, 70, false, "Mind"}};
  // Starts with a member value and a count from an earlier snapshot, which must be overwritten,
  // and with an unrelated value that must survive.
  ScriptContext context{
      {"team1Species", std::int64_t{999}}, {"teamCount", std::int64_t{1}}, {"actor", std::string("x")}};
  putScriptPartySnapshot(context, entries);

  EXPECT_EQ(context.at("teamCount"), ScriptContextValue(std::int64_t{6}));
  EXPECT_EQ(context.at("actor"), ScriptContextValue(std::string("x")));
  struct Expected {
    std::int64_t species;
    std::int64_t level;
    bool egg;
    ScriptContextValue name;
  };
  // The name is settled in this order: an Egg gets the Egg term, then a nickname is used
  // literally, and otherwise the species term stands in. Terms are stored as references, so they
  // can follow the player's language; a nickname is plain text and stays as typed.
  const std::vector<Expected> members = {
      {25, 12, false, ScriptTextRef{"terms.species.25"}},
      {133, 1, true, ScriptTextRef{"terms.zevuduz.egg"}},  // a nicknamed Egg is still called an Egg
      {1, 40, false, std::string("Leafy")},
      {4, 100, false, ScriptTextRef{"terms.species.4"}},
      {7, 5, true, ScriptTextRef{"terms.zevuduz.egg"}},
      {150, 70, false, std::string("Mind")},
  };
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Members are numbered from one in the context, so entry 0 is found under "team1Species" and
    // the sixth under "team6Species".
    const std::string prefix = "team" + std::to_string(i + 1);
    SCOPED_TRACE(prefix);
    EXPECT_EQ(context.at(prefix + "Species"), ScriptContextValue(members[i].species));
    EXPECT_EQ(context.at(prefix + "Level"), ScriptContextValue(members[i].level));
    EXPECT_EQ(context.at(prefix + "Egg"), ScriptContextValue(members[i].egg));
    EXPECT_EQ(context.at(prefix + "Name"), members[i].name);
  }
  // "actor", "teamCount" and four values per member; the old member value was replaced, not kept beside.
  EXPECT_EQ(context.size(), 2u + 6u * 4u);
}

TEST(ScriptPartySnapshot, RefusalsLeaveTheContextAsItWas) {
  // Uses the count and species that a half-finished write of the second case would also store;
  // such a write would still be noticed, because it would add a level, egg flag or name for the
  // first member.
  const ScriptContext before{{"teamCount", std::int64_t{2}}, {"team1Species", std::int64_t{25}}};
  struct Case {
    const char* name;
    std::vector<ScriptPartyEntry> entries;
    std::string refusal;
  };
  // Six members are the most a snapshot takes, so seven is the first refused size. In the second
  // case the faulty entry follows a good one, so checking entries while writing them would leave
  // traces of the first.
  const std::vector<Case> cases = {
      {"seventh member", std::vector<ScriptPartyEntry>(7, ScriptPartyEntry{25, 5, false, ""}),
       "Party snapshot exceeds limit"},
      {"species without a name", {{25, 5, false, ""}, {0, 5, false, ""}}, "Invalid localized species identity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptContext context = before;
    EXPECT_EQ(scriptMessagesRefusal([&] { putScriptPartySnapshot(context, c.entries); }), c.refusal);
    EXPECT_EQ(context, before);
  }
}

TEST(ScriptSpeciesTerm, KeyOfPositiveNumbersOnly) {
  EXPECT_EQ(speciesTerm(25), "terms.species.25");
  EXPECT_EQ(speciesTerm(1), "terms.species.1");
  // Zero is refused along with negative numbers; 1 is the smallest species number that has a key.
  for (const std::int32_t number : {0, -1}) {
    EXPECT_EQ(scriptMessagesRefusal([&] { speciesTerm(number); }), "Invalid localized species identity");
  }
}

// Reduces the moves to their ids in slot order, so that sets of moves can be compared without
// their remaining points.
std::vector<std::string> moveIds(const Zevuduz& member) {
  std::vector<std::string> ids;
  for (const ZevuduzMove& move : member.moves) ids.push_back(move.id);
  return ids;
}

// Species 52 learns "pay_day" at level 30 and by no other way; species 25 does not learn "nasty_plot" itself, its
// pre-evolution 172 does at level 18.
TEST(AuthoredTrainerMember, MovesMustBeLegalAtTheLevel) {
  const Database& database = test::shippedWorld();
  struct Case {
    std::int32_t species;
    std::int32_t level;
    std::vector<std::string_view> moves;
    std::string refusal;
  };
  // The first four rows test both sides of a limit: level 29 against 30 for the move learned
  // directly, and 17 against 18 for the one that comes from the pre-evolution. A single bad move
  // refuses the whole member even beside a legal one, and an id that does not exist gets the same
  // refusal as a move the species cannot have.
  const std::vector<Case> cases = {
      {52, 29, {"pay_day"}, "Illegal authored trainer move"},
      {52, 30, {"pay_day"}, ""},
      {25, 17, {"nasty_plot"}, "Illegal authored trainer move"},
      {25, 18, {"nasty_plot"}, ""},
      {25, 30, {"thunderbolt", "no_such_move"}, "Illegal authored trainer move"},
      {25, 30, {"hydro_pump"}, "Illegal authored trainer move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.species) + " at " + std::to_string(c.level));
    scriptPackages::TrainerTeamMember member;
    member.species = c.species;
    member.level = c.level;
    // The views refer to string literals, so the text they point to outlives both the case and the
    // member.
    member.moves = c.moves;
    EXPECT_EQ(scriptMessagesRefusal([&] { authoredTrainerZevuduz(database, member); }), c.refusal);
  }
  EXPECT_EQ(moveLegality(52, 29, "pay_day").legal, false);
  // Asks the legality rule directly to show why level 18 is accepted: the result names species 172
  // and its level as the source, not species 25, for which the move was requested.
  const MoveLegality fromPreEvolution = moveLegality(25, 18, "nasty_plot");
  EXPECT_TRUE(fromPreEvolution.legal);
  EXPECT_EQ(fromPreEvolution.way, 0);
  EXPECT_EQ(fromPreEvolution.species, 172);
  EXPECT_EQ(fromPreEvolution.level, 18);
}

TEST(AuthoredTrainerMember, GivenMovesReplaceTheInitialOnesInOrder) {
  const Database& database = test::shippedWorld();
  scriptPackages::TrainerTeamMember member;
  member.species = 25;
  member.level = 30;
  member.heldItem = "oran_berry";
  // The repeated move is dropped and the first one keeps its place, so four given moves become
  // three in their original order.
  member.moves = {"thunderbolt", "nasty_plot", "thunderbolt", "quick"};
  const Zevuduz made = authoredTrainerZevuduz(database, member);
  EXPECT_EQ(moveIds(made), (std::vector<std::string>{"thunderbolt", "nasty_plot", "quick"}));
  // Moves from the author's list start with full points, as worked out by the database for the
  // finished move.
  for (const ZevuduzMove& move : made.moves) EXPECT_EQ(move.pp, database.maxPp(move)) << move.id;
  EXPECT_EQ(made.heldItem, "oran_berry");
  EXPECT_EQ(made.trainerId, 65535u);

  // Without authored moves the member keeps those it was created with, so it has to match a plain
  // creation of the same species and level.
  scriptPackages::TrainerTeamMember plain;
  plain.species = 25;
  plain.level = 30;
  const Zevuduz created = createZevuduz(database, 25, 30, nullptr, kContentTrainerId);
  const Zevuduz kept = authoredTrainerZevuduz(database, plain);
  EXPECT_EQ(moveIds(kept), moveIds(created));
  EXPECT_TRUE(kept.heldItem.empty());
}

TEST(AuthoredTrainerMember, IndividualValuesDecideTheHp) {
  const Database& database = test::shippedWorld();
  scriptPackages::TrainerTeamMember member;
  member.species = 25;
  member.level = 50;
  const Zevuduz defaults = authoredTrainerZevuduz(database, member);
  const Zevuduz created = createZevuduz(database, 25, 50, nullptr, kContentTrainerId);
  EXPECT_EQ(defaults.iv, created.iv);
  EXPECT_EQ(defaults.iv, (std::array<std::int32_t, 6>{15, 15, 15, 15, 15, 15}));
  EXPECT_EQ(defaults.hp, created.hp);

  // The first value is the one for HP: 31 against the default 15 must raise it, while the other
  // five are all below 15 and show that they do not pull it down.
  member.ivs = {31, 0, 1, 2, 3, 4};
  member.hasIvs = true;
  const Zevuduz given = authoredTrainerZevuduz(database, member);
  EXPECT_EQ(given.iv, member.ivs);
  // HP has to be worked out again after the values are replaced; keeping the figure from creation
  // would leave the member with the HP of the default values.
  EXPECT_EQ(given.hp, zevuduzStat(speciesAt(database, 25), given, 0));
  EXPECT_GT(given.hp, defaults.hp);
}

TEST(AuthoredTrainerMember, UnknownSpeciesFailsAtTheLookup) {
  scriptPackages::TrainerTeamMember member;
  // The lookup fails with std::out_of_range, which the refusal helper does not catch, so this case
  // checks the exception's type directly and not a message.
  member.species = 494;
  member.level = 10;
  EXPECT_THROW(authoredTrainerZevuduz(test::shippedWorld(), member), std::out_of_range);
}

}  // namespace
}  // namespace yorl
