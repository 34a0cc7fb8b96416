// State field declarations, the field list rule, personal and session state, and the state history merge.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "package_section_support.h"
#include "script/packages/package_state.h"
#include "script/packages/state_field_policy.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// Reads one field of each type and checks that the typed members arrive and that the list is
// sorted by name.
TEST(PackageStateFields, ReadsTypedFieldsInNameOrder) {
  // The order is by bytes, so the capital in "Badge-won" puts it before "motto" and "visits",
  // although it is written second. The motto has three characters but takes five bytes in UTF-8,
  // within its limit of 8.
  const Json fields = Json::object({{"visits", integerField(0, -5, 100)},
                                    {"Badge-won", booleanField(false, "story:harbor-bell")},
                                    {"motto", stringField("\xC3\xA9t\xC3\xA9", 8)}});
  // The second argument allows a field to be backed by a progress flag; the boolean here has one.
  const auto list = readStateFieldList(fields, true);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Badge-won");
  EXPECT_EQ(list[0].type, StateFieldType::boolean);
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // arguments. Comparing whole variants checks the held type as well as the value.
  EXPECT_EQ(list[0].defaultValue, (std::variant<bool, std::int64_t, std::string>(false)));
  EXPECT_EQ(list[0].progressFlag, "story:harbor-bell");
  EXPECT_EQ(list[1].name, "motto");
  EXPECT_EQ(list[1].maxBytes, 8);
  EXPECT_EQ(std::get<std::string>(list[1].defaultValue), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(list[2].type, StateFieldType::integer);
  EXPECT_EQ(list[2].minimum, -5);
  EXPECT_EQ(list[2].maximum, 100);
  // std::get throws when the variant holds another type, so this also proves that the default was
  // stored as an integer.
  EXPECT_EQ(std::get<std::int64_t>(list[2].defaultValue), 0);
}

// Each case is a list of one field, read on its own. An empty refusal means the field is accepted.
TEST(PackageStateFields, Refusals) {
  struct Case {
    const char* name;
    Json field;
    std::string refusal;
    // Used by the cases that are not about the name, so they can leave it out.
    std::string fieldName = "count";
    // The session state cases set this to false, which turns a progress flag into a refusal.
    bool allowBacking = true;
  };
  // Integer bounds may go up to 2^53-1 in either direction: 9007199254740991 is accepted, and one
  // more is refused, with a different text for each sign. A text default counts in bytes, so
  // "hello" with 5 does not fit a max_bytes of 4, and max_bytes itself runs from 1 to 512. Field
  // names may have 64 bytes and progress flags 128.
  const std::vector<Case> cases = {
      {"backed boolean default false", booleanField(false, "quest_done"), ""},
      {"backed boolean default true", booleanField(true, "quest_done"), "Invalid package state policy"},
      {"backing on an integer field", with(integerField(0, 0, 1), "progress_flag", "x"), "Unsupported package field"},
      {"integer default above maximum", integerField(11, 0, 10), "Invalid package state policy"},
      {"integer with max_bytes", with(integerField(0, 0, 1), "max_bytes", 4), "Unsupported package field"},
      {"integer with float default", integerField(1.5, 0, 10), "Invalid state integer"},
      {"integer with text bound", integerField(1, "0", 10), "Invalid state integer"},
      {"integer bound above 2^53-1", integerField(0, 0, Json(std::uint64_t{9007199254740992})),
       "State integer overflow"},
      {"integer bound below -(2^53-1)", integerField(0, Json(std::int64_t{-9007199254740992}), 0),
       "Invalid package state policy"},
      {"integer at the safe bounds",
       integerField(0, Json(std::int64_t{-9007199254740991}), Json(std::uint64_t{9007199254740991})), ""},
      {"integer minimum above maximum", integerField(5, 6, 5), "Invalid package state policy"},
      {"missing minimum", Json::object({{"type", "integer"}, {"default", 0}, {"maximum", 3}}), "json:"},
      {"string default longer than max_bytes", stringField("hello", 4), "Invalid package state policy"},
      {"string max_bytes 513", stringField("", 513), "Package unsigned integer outside bounds"},
      {"string max_bytes 0", stringField("", 0), "Package integer outside bounds"},
      {"string default with control character", stringField("a\x01", 8), "Invalid package state policy"},
      {"string default of 513 bytes", stringField(std::string(513, 'a'), 512), "Invalid package text"},
      {"string with progress flag", with(stringField("", 4), "progress_flag", "x"), "Unsupported package field"},
      {"boolean default not boolean", with(booleanField(false), "default", 0), "Invalid state boolean"},
      {"unknown type", Json::object({{"type", "Boolean"}, {"default", false}}), "Unknown state type"},
      {"type not text", Json::object({{"type", 1}, {"default", false}}), "Expected package text"},
      {"unknown member", with(booleanField(false), "note", ""), "Unsupported package field"},
      {"session state backing", booleanField(false, "quest_done"), "Session state cannot back progress flags", "count",
       false},
      {"session state without backing", booleanField(false), "", "count", false},
      {"progress flag beginning with a digit", booleanField(false, "1quest"), "Invalid progress flag backing"},
      {"progress flag with a blank", booleanField(false, "quest done"), "Invalid progress flag backing"},
      {"progress flag of 129 bytes", booleanField(false, "q" + std::string(128, 'x')), "Invalid package text"},
      {"progress flag of 128 bytes", booleanField(false, "q" + std::string(127, 'X')), ""},
      {"field name with a colon", booleanField(false), "Invalid package state policy", "a:b"},
      {"field name with a blank", booleanField(false), "Invalid package state policy", "a b"},
      {"field name of 65 bytes", booleanField(false), "Invalid package state policy", std::string(65, 'n')},
      {"field name of 64 bytes", booleanField(false), "", std::string(64, 'n')},
  };
  for (const auto& test : cases) {
    const Json fields = Json::object({{test.fieldName, test.field}});
    const std::string refusal = refusalOf([&] { readStateFieldList(fields, test.allowBacking); });
    // A bare "json:" in the table stands for any refusal with that prefix, so the wording that
    // follows is not pinned.
    if (test.refusal == "json:") {
      EXPECT_EQ(refusal.substr(0, 5), "json:") << test.name;
    } else {
      EXPECT_EQ(refusal, test.refusal) << test.name;
    }
  }
  Json many = Json::object();
  // f0 to f63 fill the list to its limit, and f64 below is the one too many.
  for (int index = 0; index < 64; ++index) many["f" + std::to_string(index)] = booleanField(false);
  EXPECT_EQ(refusalOf([&] { readStateFieldList(many, true); }), "");
  many["f64"] = booleanField(false);
  EXPECT_EQ(refusalOf([&] { readStateFieldList(many, true); }), "Invalid package object");
  // An array is refused with the same text as an object that has too many members.
  EXPECT_EQ(refusalOf([&] { readStateFieldList(Json::array(), true); }), "Invalid package object");
}

// Starts from a valid list and breaks one rule at a time, restoring what the previous step broke
// so that each refusal has a single cause.
TEST(PackageStateFields, FieldListRuleOnRecords) {
  // The rule also judges records that were not read from a document, as state writes build them.
  StateFieldDeclaration flag;
  // The type is left as the record starts out, and the default value and flag fit a boolean.
  flag.name = "flag";
  flag.defaultValue = false;
  flag.progressFlag = "done";
  StateFieldDeclaration text;
  text.name = "text";
  text.type = StateFieldType::string;
  text.maxBytes = 4;
  // Spelled as std::string so that the variant surely holds text; under older variant rules a bare
  // literal could turn into a bool. Its four bytes use up maxBytes exactly, which is still valid.
  text.defaultValue = std::string("abcd");
  std::vector<StateFieldDeclaration> list{flag, text};
  EXPECT_TRUE(isValidScriptFieldList(list));
  list[1].defaultValue = std::int64_t{1};  // a default of another type
  EXPECT_FALSE(isValidScriptFieldList(list));
  // Puts the valid record back, so the repeated name is the only fault left.
  list[1] = text;
  list[1].name = "flag";  // repeated name
  EXPECT_FALSE(isValidScriptFieldList(list));
  // A copy of the boolean brings its progress flag along, which the next steps then change.
  list[1] = flag;
  list[1].name = "other";
  list[1].progressFlag = "Done";  // must begin with a lower-case letter
  EXPECT_FALSE(isValidScriptFieldList(list));
  // Cleared so that the capital letter cannot cause the next refusal as well.
  list[1].progressFlag = "";
  list[1].maxBytes = 513;  // no text limit above 512, whatever the type
  EXPECT_FALSE(isValidScriptFieldList(list));
  // A list without fields is valid.
  EXPECT_TRUE(isValidScriptFieldList({}));
}

// ---- personal and session state declarations ----

Json personalStatePackage(Json personalState) {
  // The id is fixed because the tests look the declaration up as "harbor".
  Json package = minimalPackage("harbor");
  declarationsOf(package)["personal_state"] = std::move(personalState);
  return package;
}

// Fills in all six members of personal state, adds a session state, and follows each one into the
// compiled declaration.
TEST(PackagePersonalState, CompilesEveryMember) {
  Json state = Json::object();
  // "claimed" has to be a boolean that defaults to false, because the reward below uses it to
  // record the claim.
  state["fields"] = Json::object({{"claimed", booleanField(false)}, {"bell", booleanField(false, "harbor:bell")}});
  state["inventory_items"] = Json::array({"potion", "ether"});
  state["legacy_record_prefixes"] = Json::array({"harbor:"});
  // The edge has to exist in the host's world in this direction; the refusal cases show what
  // happens otherwise.
  state["arrival_edges"] = Json::array({Json::object({{"from", "market"}, {"to", "harbor"}})});
  state["zevuduz_rewards"] =
      Json::object({{"starter", Json::object({{"species", 25}, {"level", 5}, {"claimed_field", "claimed"}})}});
  state["currencies"] = Json::array({"game_coin", "cash"});
  Json package = personalStatePackage(state);
  // Session state is declared beside personal state and has its own field list, so "turn" must not
  // show up among the personal fields.
  declarationsOf(package)["session_state"] =
      Json::object({{"fields", Json::object({{"turn", integerField(0, 0, 9)}})}});
  const auto registry = readSet(packageSet(Json::array({package})), testContract());

  const PersonalStateDeclaration* declared = registry->findPersonalState("harbor");
  // Ends the test on null, because the lines below go through this pointer.
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(declared->package, "harbor");
  ASSERT_EQ(declared->fields.size(), 2u);
  // Fields are sorted by name, so "bell" comes first although it is written second.
  EXPECT_EQ(declared->fields[0].name, "bell");
  ASSERT_EQ(declared->inventoryItems.size(), 2u);
  // Unlike the fields, the items keep the order they were written in: sorting would have put ether
  // at index 0.
  EXPECT_EQ(declared->inventoryItems[1], "ether");
  ASSERT_EQ(declared->legacyRecordPrefixes.size(), 1u);
  ASSERT_EQ(declared->arrivalEdges.size(), 1u);
  EXPECT_EQ(declared->arrivalEdges[0].from, "market");
  EXPECT_EQ(declared->arrivalEdges[0].to, "harbor");
  ASSERT_EQ(declared->zevuduzRewards.size(), 1u);
  // The reward's id is the name of its member in the rewards object, not a value inside it.
  EXPECT_EQ(declared->zevuduzRewards[0].id, "starter");
  EXPECT_EQ(declared->zevuduzRewards[0].claimedField, "claimed");
  EXPECT_EQ(declared->zevuduzRewards[0].species, 25);
  EXPECT_EQ(declared->zevuduzRewards[0].level, 5);
  // Copied into a vector so that the whole list is compared at once. The names have become the
  // host's currency numbers by now.
  EXPECT_EQ(std::vector<std::int32_t>(declared->currencies.begin(), declared->currencies.end()),
            (std::vector<std::int32_t>{kCurrencyGameCoin, kCurrencyCash}));
  ASSERT_EQ(registry->sessionStateFields("harbor").size(), 1u);
  EXPECT_EQ(registry->sessionStateFields("harbor")[0].name, "turn");
  // A package that does not exist gives an empty list here, with no refusal.
  EXPECT_TRUE(registry->sessionStateFields("other").empty());
}

// Declaring an empty personal state is not the same as declaring none: the first gives a record
// with empty lists, the second a null pointer.
TEST(PackagePersonalState, EmptyDeclarationGivesEmptySpans) {
  const auto registry = readSet(packageSet(Json::array({personalStatePackage(Json::object())})), testContract());
  const PersonalStateDeclaration* declared = registry->findPersonalState("harbor");
  ASSERT_NE(declared, nullptr);
  EXPECT_TRUE(declared->fields.empty() && declared->inventoryItems.empty() && declared->legacyRecordPrefixes.empty() &&
              declared->arrivalEdges.empty() && declared->zevuduzRewards.empty() && declared->currencies.empty());
  EXPECT_EQ(readSet(packageSet(Json::array({minimalPackage("harbor")})), testContract())->findPersonalState("harbor"),
            nullptr);
}

// Reads each state as the only package of a set, so refusals of single members and refusals from
// linking the set both show up.
TEST(PackagePersonalState, Refusals) {
  // Builds a rewards object with the single reward "r" at level 5. The species and the name of the
  // claim field are what the cases vary.
  auto reward = [](Json species, std::string_view claimed) {
    return Json::object({{"r", Json::object({{"species", species}, {"level", 5}, {"claimed_field", claimed}})}});
  };
  // One field for each outcome of a claim: "flag" is accepted, "truthy" fails because it starts
  // out true, and "count" fails because it is an integer.
  const Json fields =
      Json::object({{"flag", booleanField(false)}, {"truthy", booleanField(true)}, {"count", integerField(0, 0, 3)}});
  struct Case {
    const char* name;
    Json state;
    std::string refusal;
  };
  // Species are judged in two steps: 0 and 494 lie outside the bounds 1 to 493, while 493 is
  // within them but unknown to the test host. Currencies are too: two entries fit the size limit
  // and fail only as a duplicate, while three are refused for their number. The 33 edges repeat
  // one valid edge, so their count is what gets refused.
  const std::vector<Case> cases = {
      {"unknown member", Json::object({{"notes", 1}}), "Unsupported package field"},
      {"game_coin as inventory item", Json::object({{"inventory_items", Json::array({"game_coin"})}}),
       "Unknown package policy item"},
      {"unknown inventory item", Json::object({{"inventory_items", Json::array({"rope"})}}),
       "Unknown package policy item"},
      {"nine prefixes",
       Json::object({{"legacy_record_prefixes", Json::array({"a:", "b:", "c:", "d:", "e:", "f:", "g:", "h:", "i:"})}}),
       "Invalid package array"},
      {"edge to itself",
       Json::object({{"arrival_edges", Json::array({Json::object({{"from", "market"}, {"to", "market"}})})}}),
       "Unknown package arrival edge"},
      {"edge only the other way",
       Json::object({{"arrival_edges", Json::array({Json::object({{"from", "harbor"}, {"to", "square"}})})}}),
       "Unknown package arrival edge"},
      {"edge with unknown room",
       Json::object({{"arrival_edges", Json::array({Json::object({{"from", "moon"}, {"to", "square"}})})}}),
       "Unknown package arrival edge"},
      {"edge with extra member",
       Json::object(
           {{"arrival_edges", Json::array({Json::object({{"from", "market"}, {"to", "harbor"}, {"via", "x"}})})}}),
       "Unsupported package field"},
      {"33 edges",
       with(Json::object(), "arrival_edges",
            Json(std::vector<Json>(33, Json::object({{"from", "market"}, {"to", "harbor"}})))),
       "Invalid package array"},
      {"claim on an integer field", Json::object({{"fields", fields}, {"zevuduz_rewards", reward(25, "count")}}),
       "Invalid Zevuduz claim field"},
      {"claim on a field defaulting to true",
       Json::object({{"fields", fields}, {"zevuduz_rewards", reward(25, "truthy")}}), "Invalid Zevuduz claim field"},
      {"claim without fields", Json::object({{"zevuduz_rewards", reward(25, "flag")}}), "Invalid Zevuduz claim field"},
      {"claim accepted", Json::object({{"fields", fields}, {"zevuduz_rewards", reward(25, "flag")}}), ""},
      {"species 0", Json::object({{"fields", fields}, {"zevuduz_rewards", reward(0, "flag")}}),
       "Package integer outside bounds"},
      {"species 494", Json::object({{"fields", fields}, {"zevuduz_rewards", reward(494, "flag")}}),
       "Package unsigned integer outside bounds"},
      {"species the host lacks", Json::object({{"fields", fields}, {"zevuduz_rewards", reward(493, "flag")}}),
       "Unknown package reward species"},
      {"cash twice compiles but is refused when linked", Json::object({{"currencies", Json::array({"cash", "cash"})}}),
       "Duplicate personal currency"},
      {"three currencies", Json::object({{"currencies", Json::array({"cash", "game_coin", "cash"})}}),
       "Invalid package array"},
      {"unknown currency", Json::object({{"currencies", Json::array({"bp"})}}), "Unknown package currency"},
      {"session-style field list", Json::object({{"fields", Json::array()}}), "Invalid package object"},
  };
  const auto contract = testContract();
  for (const auto& test : cases) {
    // setRefusal takes the bare package array, so there is no packageSet call around it here.
    EXPECT_EQ(setRefusal(Json::array({personalStatePackage(test.state)}), contract), test.refusal) << test.name;
  }
}

// Session state knows the member "fields" and nothing else, and its fields cannot be backed by
// progress flags.
TEST(PackagePersonalState, SessionStateRefusals) {
  const auto contract = testContract();
  auto withSession = [](Json session) {
    Json package = minimalPackage("harbor");
    declarationsOf(package)["session_state"] = std::move(session);
    return Json::array({package});
  };
  // The field list is required here, unlike in personal state, where an empty object is accepted.
  // Its absence surfaces as a JSON error, of which only the prefix is compared.
  EXPECT_EQ(setRefusal(withSession(Json::object()), contract).substr(0, 5), "json:");
  EXPECT_EQ(
      setRefusal(withSession(Json::object({{"fields", Json::object({{"f", booleanField(false, "done")}})}})), contract),
      "Session state cannot back progress flags");
  EXPECT_EQ(setRefusal(withSession(Json::object({{"fields", Json::object()}, {"extra", 1}})), contract),
            "Unsupported package field");
  // An empty list is enough, as long as the member is there.
  EXPECT_EQ(setRefusal(withSession(Json::object({{"fields", Json::object()}})), contract), "");
}

}  // namespace
}  // namespace yorl::scriptPackages
