// A package's personal state: reading the stored form, legacy records and every outcome of a personal transaction.
#include "game/script/personal_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/database.h"
#include "game/base/save_metadata.h"
#include "game/base/state.h"
#include "script/script_text.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using OutcomeKind = PersonalTransactionOutcome::Kind;
using scriptPackages::ArrivalEdgeDeclaration;
using scriptPackages::PersonalStateDeclaration;
using scriptPackages::StateFieldDeclaration;
using scriptPackages::StateFieldType;
using scriptPackages::ZevuduzRewardDeclaration;

// This is 2^53 - 1, the largest magnitude the scalar reader accepts in either sign. The cases step
// to 2^53 to provoke a refusal, and to one below this value to reach the last revision that can
// still advance.
constexpr std::int64_t kGardenSafeInteger = 9007199254740991;

// Sets only what the fixture's fields have in common. Limits stay at the declaration's own
// defaults, so a caller that needs one sets maximum or maxBytes on the returned value, as the
// fixture's constructor does for visits and motto. Passing a flag makes the field flag-backed: its
// value is then read from state.flags and not from the stored values.
StateFieldDeclaration gardenField(std::string name, StateFieldType type, ScriptStateValue value,
                                  std::string flag = "") {
  StateFieldDeclaration field;
  field.name = std::move(name);
  field.type = type;
  field.defaultValue = std::move(value);
  field.progressFlag = std::move(flag);
  return field;
}

// The "garden" package: a counter, a motto, a plain and a flag-backed switch, two rewards with their claimed
// fields, one arrival edge, two items and both currencies; over three rooms (square north of market, harbor
// apart), items potion, ether, ball and game_coin, and species 25.
struct GardenFixture {
  // Filled in the constructor. Cases reach into this list by position (0 is visits, 2 is greeted),
  // so a new field belongs at the end.
  std::vector<StateFieldDeclaration> fields;
  std::vector<std::string_view> items{"potion", "ether"};
  // Flags that begin with one of these count as legacy records. Neither prefix may begin the
  // other, or the declaration is refused.
  std::vector<std::string_view> prefixes{"garden:old:", "tally:"};
  std::vector<ArrivalEdgeDeclaration> edges{{"square", "market"}};
  // The columns are id, claimed field, species and level. The two rewards share species 25 and
  // differ in level, 5 against 9, so the level of what was placed tells which one was handed out.
  // Cases change them by position: 0 is sprout, 1 is spark.
  std::vector<ZevuduzRewardDeclaration> rewards{{"sprout", "sproutClaimed", 25, 5}, {"spark", "sparkClaimed", 25, 9}};
  std::vector<std::int32_t> currencies{scriptPackages::kCurrencyCash, scriptPackages::kCurrencyGameCoin};
  std::string_view package = "garden";
  Database database;
  State state;
  // Species handed to the callback of placer(), in call order. It lives outside State, so undoing
  // a transaction cannot clear it, and an empty list shows that the callback was not run at all.
  std::vector<std::int32_t> placed;

  // Builds a valid starting point, so that a case has to break just one thing and can put the
  // outcome down to that. No envelope is stored, which makes the starting revision 0.
  GardenFixture() {
    StateFieldDeclaration visits = gardenField("visits", StateFieldType::integer, std::int64_t{0});
    // The limits matter to the cases: 1001 is the first refused visits value, and 17 bytes the
    // first refused length of motto.
    visits.maximum = 1000;
    StateFieldDeclaration motto = gardenField("motto", StateFieldType::string, std::string("hello"));
    motto.maxBytes = 16;
    fields = {visits,
              motto,
              gardenField("greeted", StateFieldType::boolean, false),
              gardenField("lanternLit", StateFieldType::boolean, false, "garden:lantern"),
              gardenField("sproutClaimed", StateFieldType::boolean, false),
              gardenField("sparkClaimed", StateFieldType::boolean, false)};
    for (const char* room : {"square", "market", "harbor"}) database.maps[room].id = room;
    // Exits run both ways between square and market. Harbor gets none, so an edge from it can be
    // declared and still fail as an arrival, because the rooms are not neighbours.
    database.maps["square"].exits[kNorth] = "market";
    database.maps["market"].exits[kSouth] = "square";
    // The content knows more items than the package declares: ball is there to be refused as
    // undeclared, and game_coin is reached as a currency and not through the item list.
    for (const char* item : {"potion", "ether", "ball", "game_coin"}) database.items[item].identifier = item;
    database.species[25].number = 25;
    state.map = "market";
    state.money = 300;
    state.inventory = {{"potion", 3}};
  }

  // Built anew from the current members on each call, so a change a case makes to fields, edges or
  // rewards takes effect with the next read or apply.
  PersonalStateDeclaration declaration() const {
    return PersonalStateDeclaration{package, fields, items, prefixes, edges, rewards, currencies};
  }

  // Stores the package's envelope with the given data.
  void storeEntry(Json data) {
    // Works on a copy of the current metadata and then swaps the pointer, so a State copied
    // earlier keeps the metadata it had. Other sections and other packages' entries carry over.
    auto metadata = std::make_shared<SaveDocumentMetadata>(saveDocumentMetadata(state));
    // Creates the entry if the package has none. If there is one, only its data is replaced, and
    // its version and requirements stay.
    metadata->personalScripts[std::string(package)].data = std::move(data);
    state.documentMetadata = std::move(metadata);
  }

  // Stands in for the game's own placing of a reward. The callback captures this fixture by
  // pointer, so it must not outlive the fixture. It changes only the State it is handed, which
  // need not be the fixture's own.
  PlacePersonalReward placer() {
    return [this](State& target, const ZevuduzRewardDeclaration& reward) {
      placed.push_back(reward.species);
      Zevuduz zevuduz;
      zevuduz.species = reward.species;
      zevuduz.level = reward.level;
      (target.party.size() < 6 ? target.party : target.storage).push_back(zevuduz);
    };
  }

  // Runs the transaction on the fixture's own state, so a second call sees what the first one left
  // behind.
  PersonalTransactionOutcome apply(const PersonalTransaction& transaction) {
    return applyPersonalScriptTransaction(state, database, declaration(), transaction, placer());
  }

  // Throws std::invalid_argument when the declaration or the stored form is unreadable; tests that
  // expect this wrap the call in personalRefusalOf.
  PersonalScriptState read() const { return readPersonalScriptState(state, declaration()); }
};

// Returns the message of the refusal so that a table can compare it. Only std::invalid_argument
// counts as one; another exception escapes and fails the test. A call that returns normally yields
// "no error", which matches none of the expected messages, so a missing refusal fails too.
std::string personalRefusalOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no error";
}

// The default revision 0 is what a state without an envelope reads, so a transaction built this
// way applies to a new fixture. Later transactions have to pass the revision they saw.
PersonalTransaction writesOf(ScriptStateWrites writes, std::int64_t revision = 0) {
  PersonalTransaction transaction;
  transaction.expectedRevision = revision;
  transaction.writes = std::move(writes);
  return transaction;
}

// Has to agree with the defaults set in the GardenFixture constructor. Tests lay their changes
// over this map, since a read returns each declared field whether or not it was stored.
ScriptStateWrites gardenDefaults() {
  return {{"visits", std::int64_t{0}}, {"motto", std::string("hello")}, {"greeted", false},
          {"lanternLit", false},       {"sproutClaimed", false},        {"sparkClaimed", false}};
}

// The JSON library turns a braced list of pairs that each start with a string into an object,
// which is what the callers rely on when they pass values in braces. Callers with no values pass
// Json::object(), because values has to be an object even when it is empty.
Json gardenEntry(std::int64_t revision, Json values) {
  return Json{{"revision", revision}, {"values", std::move(values)}};
}

// The members a transaction may change, compared between the states before and after.
void expectGardenStateKept(const State& before, const State& after) {
  // These are EXPECT checks, so one failing member does not hide the others. The caller sets a
  // SCOPED_TRACE first, which adds the case's label to the messages from here.
  EXPECT_EQ(after.money, before.money);
  EXPECT_EQ(after.inventory, before.inventory);
  EXPECT_EQ(after.flags, before.flags);
  EXPECT_EQ(after.documentMetadata, before.documentMetadata);
  EXPECT_EQ(after.party.size(), before.party.size());
  EXPECT_EQ(after.storage.size(), before.storage.size());
}

// A package that has never written reads as revision 0 with its declared defaults. That is a valid
// state and no error, and a first transaction builds on it.
TEST(PersonalState, WithoutEnvelopeReadsDefaultsAndFlags) {
  GardenFixture garden;
  PersonalScriptState read = garden.read();
  EXPECT_EQ(read.revision, 0);
  EXPECT_EQ(read.values, gardenDefaults());

  // A flag alone is enough to change the value: lanternLit turns true though no envelope has been
  // stored.
  garden.state.flags.insert("garden:lantern");
  read = garden.read();
  EXPECT_EQ(read.values.at("lanternLit"), ScriptStateValue(true));
}

TEST(PersonalState, StoredValuesAreReadAndUndeclaredMembersSkipped) {
  GardenFixture garden;
  // The member later holds an array, which the scalar reader would refuse. The read succeeds, so
  // undeclared members must be passed over before their values are looked at. The stored
  // lanternLit disagrees with the absent flag on purpose.
  garden.storeEntry(gardenEntry(7, {{"visits", 12}, {"motto", "hi"}, {"lanternLit", true}, {"later", {1, 2}}}));
  const PersonalScriptState read = garden.read();
  EXPECT_EQ(read.revision, 7);
  EXPECT_EQ(read.values.at("visits"), ScriptStateValue(std::int64_t{12}));
  EXPECT_EQ(read.values.at("motto"), ScriptStateValue(std::string("hi")));
  // The flag decides a flag-backed field, whatever stands in the stored values.
  EXPECT_EQ(read.values.at("lanternLit"), ScriptStateValue(false));
}

// The reader turns one JSON value into a boolean, an integer or a string and knows nothing of
// fields, so limits such as visits' 1000 play no part here.
TEST(PersonalState, ScalarReader) {
  EXPECT_EQ(readScriptStateScalar(Json(true)), ScriptStateValue(true));
  EXPECT_EQ(readScriptStateScalar(Json(-kGardenSafeInteger)), ScriptStateValue(-kGardenSafeInteger));
  // The JSON library keeps unsigned numbers as a kind of their own, so the reader has to accept
  // both kinds and bring them to the same signed value.
  EXPECT_EQ(readScriptStateScalar(Json(std::uint64_t{9007199254740991u})), ScriptStateValue(kGardenSafeInteger));
  // Strings pass unchecked; the reader of the personal state checks them against the field.
  EXPECT_EQ(readScriptStateScalar(Json("a\rb")), ScriptStateValue(std::string("a\rb")));

  // The two messages tell two failures apart: an integer beyond 2^53 - 1 in either direction is an
  // invalid state, while a kind that is no scalar here is an invalid scalar. The float 1.0 is
  // refused for its kind, though its value is whole.
  const struct {
    const char* label;
    Json value;
    const char* error;
  } refused[] = {
      {"unsigned 2^53", Json(std::uint64_t{9007199254740992u}), "Invalid personal script state"},
      {"largest unsigned", Json(std::uint64_t{18446744073709551615u}), "Invalid personal script state"},
      {"-2^53", Json(std::int64_t{-9007199254740992}), "Invalid personal script state"},
      {"float", Json(1.0), "Invalid script state scalar"},
      {"null", Json(nullptr), "Invalid script state scalar"},
      {"array", Json::array({1}), "Invalid script state scalar"},
      {"object", Json::object(), "Invalid script state scalar"},
  };
  for (const auto& test : refused) {
    EXPECT_EQ(personalRefusalOf([&] { readScriptStateScalar(test.value); }), test.error) << test.label;
  }
}

// Each case spoils one thing in an otherwise readable form. The message shows where it was caught:
// floats fail in the scalar reader, the rest in the checks of the envelope or the field.
TEST(PersonalState, BrokenStoredFormIsUnreadable) {
  const struct {
    const char* label;
    std::function<void(GardenFixture&)> arrange;
    const char* error;
  } cases[] = {
      {"value 2^53",
       [](GardenFixture& g) {
         // This is 2^53, one past the largest accepted integer, and far above the maximum of
         // visits as well.
         g.storeEntry(gardenEntry(1, {{"visits", 9007199254740992u}}));
       },
       "Invalid personal script state"},
      {"float value",
       [](GardenFixture& g) {
         g.storeEntry(gardenEntry(1, {{"visits", 1.5}}));
       },
       "Invalid script state scalar"},
      {"float revision",
       [](GardenFixture& g) {
         // Written out by hand because gardenEntry takes the revision as an integer and could not
         // produce 1.0.
         g.storeEntry(Json{{"revision", 1.0}, {"values", Json::object()}});
       },
       "Invalid script state scalar"},
      {"negative revision", [](GardenFixture& g) { g.storeEntry(gardenEntry(-1, Json::object())); },
       "Invalid personal script state"},
      {"revision 2^53",
       [](GardenFixture& g) {
         g.storeEntry(Json{{"revision", 9007199254740992u}, {"values", Json::object()}});
       },
       "Invalid personal script state"},
      {"text revision",
       [](GardenFixture& g) {
         // A string is a valid scalar, so the refusal carries the personal state's message and not
         // the scalar reader's.
         g.storeEntry(Json{{"revision", "1"}, {"values", Json::object()}});
       },
       "Invalid personal script state"},
      {"no values",
       [](GardenFixture& g) {
         g.storeEntry(Json{{"revision", 1}});
       },
       "Invalid personal script state"},
      {"no revision",
       [](GardenFixture& g) {
         g.storeEntry(Json{{"values", Json::object()}});
       },
       "Invalid personal script state"},
      {"values array", [](GardenFixture& g) { g.storeEntry(gardenEntry(1, Json::array())); },
       "Invalid personal script state"},
      {"data array", [](GardenFixture& g) { g.storeEntry(Json::array()); }, "Invalid personal script state"},
      {"above the field's maximum",
       [](GardenFixture& g) {
         // A stored value is held to its field's limits just as a written one is: visits ends at
         // 1000, so 1001 makes the whole state unreadable and is not clamped.
         g.storeEntry(gardenEntry(1, {{"visits", 1001}}));
       },
       "Invalid personal script state"},
      {"wrong kind",
       [](GardenFixture& g) {
         g.storeEntry(gardenEntry(1, {{"visits", true}}));
       },
       "Invalid personal script state"},
      {"text over the field's bytes",
       [](GardenFixture& g) {
         g.storeEntry(gardenEntry(1, {{"motto", std::string(17, 'a')}}));
       },
       "Invalid personal script state"},
      {"text breaking the rule",
       [](GardenFixture& g) {
         // The scalar reader lets this string through; it is the check against the motto field
         // that refuses the carriage return, although three bytes are well within the limit of 16.
         g.storeEntry(gardenEntry(1, {{"motto", "a\rb"}}));
       },
       "Invalid personal script state"},
      {"entry version 2",
       [](GardenFixture& g) {
         // A readable entry is stored first, and then one member is changed in a copy of the
         // metadata. The version is thus the only thing left to cause the refusal.
         g.storeEntry(gardenEntry(1, Json::object()));
         auto metadata = std::make_shared<SaveDocumentMetadata>(*g.state.documentMetadata);
         metadata->personalScripts.at("garden").version = 2;
         g.state.documentMetadata = metadata;
       },
       "Invalid personal script state"},
      {"unknown entry capability",
       [](GardenFixture& g) {
         g.storeEntry(gardenEntry(1, Json::object()));
         auto metadata = std::make_shared<SaveDocumentMetadata>(*g.state.documentMetadata);
         // An unknown capability needed only for writing blocks reading as well, so the package
         // does not get to see a state it could not write back.
         metadata->personalScripts.at("garden").requirements.write.insert("save.later/1");
         g.state.documentMetadata = metadata;
       },
       "Invalid personal script state"},
      {"unknown document capability",
       [](GardenFixture& g) {
         auto metadata = std::make_shared<SaveDocumentMetadata>();
         // The document has no entry for garden here, and would otherwise read as defaults. The
         // core capability is listed beside the unknown one, so that the unknown one alone causes
         // the refusal.
         metadata->requirements.read = {std::string(kCoreCapability), "save.later/1"};
         g.state.documentMetadata = metadata;
       },
       "Invalid personal script state"},
      {"scripts section version 2",
       [](GardenFixture& g) {
         auto metadata = std::make_shared<SaveDocumentMetadata>();
         // The section that holds the scripts has a version of its own, checked even when the
         // package has no entry in it.
         metadata->knownSections["scripts"].version = 2;
         g.state.documentMetadata = metadata;
       },
       "Invalid personal script state"},
      {"unknown scripts section capability",
       [](GardenFixture& g) {
         auto metadata = std::make_shared<SaveDocumentMetadata>();
         metadata->knownSections["scripts"].requirements.read.insert("save.later/1");
         g.state.documentMetadata = metadata;
       },
       "Invalid personal script state"},
  };
  for (const auto& test : cases) {
    GardenFixture garden;
    test.arrange(garden);
    // Three ways into the same state have to agree: the read throws, the try form returns nothing,
    // and the legacy records are withheld too, though they come from flags and not from the
    // envelope.
    EXPECT_EQ(personalRefusalOf([&] { garden.read(); }), test.error) << test.label;
    EXPECT_FALSE(tryPersonalScriptState(garden.state, garden.declaration())) << test.label;
    EXPECT_FALSE(personalScriptStateEntries(garden.state, garden.declaration())) << test.label;
  }
}

// The state is the untouched fixture's in each case, so a refusal can only come from the
// declaration. It is checked on reading, before a transaction is ever attempted.
TEST(PersonalState, BrokenDeclarationIsUnreadable) {
  // Static, so that the lambda without captures in the table can name it.
  static const std::vector<ArrivalEdgeDeclaration> kManyEdges(33, ArrivalEdgeDeclaration{"square", "market"});
  const struct {
    const char* label;
    std::function<void(GardenFixture&)> change;
  } cases[] = {
      {"package id", [](GardenFixture& g) { g.package = "gar den"; }},
      {"three currencies",
       [](GardenFixture& g) {
         // A declaration has to list each currency at most once, so repeated entries are refused
         // here and in the shorter list below.
         g.currencies = {0, 2, 0};
       }},
      {"bp", [](GardenFixture& g) { g.currencies = {1}; }},
      {"repeated currency",
       [](GardenFixture& g) {
         g.currencies = {2, 2};
       }},
      {"field list", [](GardenFixture& g) { g.fields[0].minimum = 5; }},
      {"shared backing flag",
       [](GardenFixture& g) {
         // Two fields backed by one flag could not hold different values, since writing one would
         // change the other; so lamp may not share the flag of lanternLit.
         g.fields.push_back(gardenField("lamp", StateFieldType::boolean, false, "garden:lantern"));
       }},
      {"33 edges", [](GardenFixture& g) { g.edges = kManyEdges; }},
      {"edge to itself",
       [](GardenFixture& g) {
         g.edges = {{"square", "square"}};
       }},
      {"edge end",
       [](GardenFixture& g) {
         // The approach flags join two rooms with this character, as in approach:square>market, so
         // a room name that contains it would make the flag ambiguous.
         g.edges = {{"square", "mar>ket"}};
       }},
      {"reward id twice", [](GardenFixture& g) { g.rewards[1].id = "sprout"; }},
      {"reward species", [](GardenFixture& g) { g.rewards[0].species = 494; }},
      {"reward level", [](GardenFixture& g) { g.rewards[0].level = 0; }},
      {"claimed field undeclared", [](GardenFixture& g) { g.rewards[0].claimedField = "missing"; }},
      {"claimed field not boolean", [](GardenFixture& g) { g.rewards[0].claimedField = "visits"; }},
      {"claimed field true by default",
       [](GardenFixture& g) {
         // Greeted becomes true by default and is then named as the claimed field of sprout. Such
         // a reward would count as claimed before anyone had claimed it.
         g.fields[2].defaultValue = true;
         g.rewards[0].claimedField = "greeted";
       }},
      {"game_coin item",
       [](GardenFixture& g) {
         // The content knows game_coin as an item, but a package may reach it only as a currency,
         // with the limits that apply there.
         g.items = {"potion", "game_coin"};
       }},
      {"item twice",
       [](GardenFixture& g) {
         g.items = {"potion", "potion"};
       }},
      {"item id", [](GardenFixture& g) { g.items = {"po tion"}; }},
      {"prefix begins another",
       [](GardenFixture& g) {
         // A flag such as garden:old:a would match both prefixes. The next case has the same pair
         // in reverse, so the check has to look in both directions and not only at earlier
         // prefixes.
         g.prefixes = {"garden:", "garden:old:"};
       }},
      {"prefix begun by an earlier one",
       [](GardenFixture& g) {
         g.prefixes = {"garden:old:", "garden:"};
       }},
      {"prefix twice",
       [](GardenFixture& g) {
         g.prefixes = {"tally:", "tally:"};
       }},
      {"prefix character", [](GardenFixture& g) { g.prefixes = {"garden>"}; }},
      {"nine prefixes", [](GardenFixture& g) { g.prefixes = {"a", "b", "c", "d", "e", "f", "g", "h", "i"}; }},
  };
  for (const auto& test : cases) {
    GardenFixture garden;
    test.change(garden);
    EXPECT_EQ(personalRefusalOf([&] { garden.read(); }), "Invalid personal script state") << test.label;
    EXPECT_FALSE(personalScriptStateEntries(garden.state, garden.declaration())) << test.label;
  }
  GardenFixture garden;
  // Eight prefixes are the most a declaration may have. This shows that the nine above fail for
  // their number and not for being one letter long.
  garden.prefixes = {"a", "b", "c", "d", "e", "f", "g", "h"};
  EXPECT_NO_THROW(garden.read());
}

TEST(PersonalState, LegacyRecords) {
  GardenFixture garden;
  // The flags are a set, so the order written here does not matter. The result comes back sorted;
  // garden:new and other match no declared prefix and are left out.
  garden.state.flags = {"tally:2", "garden:old:b", "tally:1", "garden:old:a", "garden:new", "other"};
  EXPECT_EQ(personalScriptStateEntries(garden.state, garden.declaration()),
            (std::vector<std::string>{"garden:old:a", "garden:old:b", "tally:1", "tally:2"}));

  // Beyond a limit the list is withheld as a whole and not cut short. The single-flag cases count
  // the prefix: "tally:" is 6 bytes, so 1018 more make 1024, which passes, and 1019 more make
  // 1025, which does not.
  const struct {
    const char* label;
    std::function<void(std::set<std::string>&)> flags;
    bool listed;
  } cases[] = {
      {"32 flags",
       [](std::set<std::string>& flags) {
         // Starting at 100 gives each flag three digits and so 9 bytes. 32 of them come to 288
         // bytes, far from the byte limits, which leaves the count as the only limit in play.
         for (int i = 0; i < 32; ++i) flags.insert("tally:" + std::to_string(100 + i));
       },
       true},
      {"33 flags",
       [](std::set<std::string>& flags) {
         for (int i = 0; i < 33; ++i) flags.insert("tally:" + std::to_string(100 + i));
       },
       false},
      {"1024 bytes", [](std::set<std::string>& flags) { flags.insert("tally:" + std::string(1018, 'x')); }, true},
      {"1025 bytes", [](std::set<std::string>& flags) { flags.insert("tally:" + std::string(1019, 'x')); }, false},
      {"8192 bytes in all",
       [](std::set<std::string>& flags) {
         // Each flag is 6 + 1 + 1017 = 1024 bytes, the longest allowed, and eight of them make
         // 8192. The letter keeps them distinct, since a set would merge equal ones.
         for (char c = 'a'; c < 'a' + 8; ++c) flags.insert("tally:" + std::string(1, c) + std::string(1017, 'x'));
       },
       true},
      {"8193 bytes in all",
       [](std::set<std::string>& flags) {
         for (char c = 'a'; c < 'a' + 8; ++c) flags.insert("tally:" + std::string(1, c) + std::string(1017, 'x'));
         // Seven more bytes bring the total to 8199. Nine flags are well below 32 and none is too
         // long, so only the total can refuse them.
         flags.insert("tally:z");
       },
       false},
      {"text rule", [](std::set<std::string>& flags) { flags.insert("tally:\r"); }, false},
  };
  for (const auto& test : cases) {
    GardenFixture fresh;
    test.flags(fresh.state.flags);
    const auto records = personalScriptStateEntries(fresh.state, fresh.declaration());
    EXPECT_EQ(records.has_value(), test.listed) << test.label;
    if (records) {
      // The flags in these cases all carry the tally prefix, so a list that is returned has to
      // hold every one of them.
      EXPECT_EQ(records->size(), fresh.state.flags.size()) << test.label;
    }
  }
}

TEST(PersonalState, OutcomeWords) {
  EXPECT_EQ(personalTransactionOutcomeWord(OutcomeKind::applied), "applied");
  EXPECT_EQ(personalTransactionOutcomeWord(OutcomeKind::conflict), "conflict");
  EXPECT_EQ(personalTransactionOutcomeWord(OutcomeKind::capacity), "capacity");
  EXPECT_EQ(personalTransactionOutcomeWord(OutcomeKind::invalid), "invalid");
  EXPECT_EQ(personalTransactionOutcomeWord(OutcomeKind::wrong_arrival), "wrong_arrival");
}

// Follows one package from no envelope to revision 2, comparing the returned state, the flags and
// the stored JSON after the first write.
TEST(PersonalState, FirstTransactionCreatesTheEnvelope) {
  GardenFixture garden;
  const auto outcome =
      garden.apply(writesOf({{"visits", std::int64_t{1}}, {"motto", std::string("hi")}, {"lanternLit", true}}));
  ASSERT_EQ(outcome.kind, OutcomeKind::applied);
  ScriptStateWrites values = gardenDefaults();
  values["visits"] = std::int64_t{1};
  values["motto"] = std::string("hi");
  values["lanternLit"] = true;
  // The outcome carries the full set of declared fields at the new revision, including those that
  // were never written and still have their defaults.
  EXPECT_EQ(outcome.state, (PersonalScriptState{1, values}));
  EXPECT_EQ(outcome.rewardDestination, "");
  EXPECT_TRUE(garden.state.flags.contains("garden:lantern"));
  const SaveSectionEnvelope& entry = saveDocumentMetadata(garden.state).personalScripts.at("garden");
  EXPECT_EQ(entry.version, 1);
  EXPECT_EQ(entry.requirements, SaveRequirements{});
  // Only written values are stored. Greeted and the claimed fields are missing because they keep
  // their defaults, and lanternLit is missing because its flag holds it.
  EXPECT_EQ(entry.data, (Json{{"revision", 1}, {"values", {{"motto", "hi"}, {"visits", 1}}}}));
  EXPECT_EQ(garden.read(), (PersonalScriptState{1, values}));

  // The next one must present revision 1; undeclared stored members stay.
  garden.storeEntry(gardenEntry(1, {{"motto", "hi"}, {"visits", 1}, {"later", "kept"}}));
  // Revision 0 is stale now that 1 is stored. The conflict changes nothing, so the next line can
  // still apply on revision 1 and move it to 2.
  EXPECT_EQ(garden.apply(writesOf({{"visits", std::int64_t{2}}}, 0)).kind, OutcomeKind::conflict);
  ASSERT_EQ(garden.apply(writesOf({{"visits", std::int64_t{2}}}, 1)).kind, OutcomeKind::applied);
  EXPECT_EQ(saveDocumentMetadata(garden.state).personalScripts.at("garden").data,
            (Json{{"revision", 2}, {"values", {{"motto", "hi"}, {"visits", 2}, {"later", "kept"}}}}));
}

TEST(PersonalState, FlagBackedFieldLivesInTheFlagOnly) {
  GardenFixture garden;
  garden.state.flags.insert("garden:lantern");
  // The stored values hold a leftover copy of lanternLit beside the real flag. Writing false has
  // to remove both: the flag goes, the stored member is dropped, and visits stays as it was while
  // the revision moves from 3 to 4.
  garden.storeEntry(gardenEntry(3, {{"lanternLit", true}, {"visits", 4}}));
  ASSERT_EQ(garden.apply(writesOf({{"lanternLit", false}}, 3)).kind, OutcomeKind::applied);
  EXPECT_FALSE(garden.state.flags.contains("garden:lantern"));
  EXPECT_EQ(saveDocumentMetadata(garden.state).personalScripts.at("garden").data,
            (Json{{"revision", 4}, {"values", {{"visits", 4}}}}));
  EXPECT_EQ(garden.read().values.at("lanternLit"), ScriptStateValue(false));
}

// One transaction against an arranged state; every outcome but applied leaves the state as it was.
struct TransactionCase {
  const char* label;
  // May be null, which leaves the fixture as its constructor built it.
  std::function<void(GardenFixture&)> arrange;
  // Required, because the runner calls it without a null check. It receives a transaction that
  // already writes greeted at the current revision, so a case adds only what it is about; one that
  // wants no writes has to clear them.
  std::function<void(PersonalTransaction&)> build;
  OutcomeKind kind;
  // Runs after the common checks and may be left out.
  std::function<void(const GardenFixture&, const PersonalTransactionOutcome&)> check = nullptr;
};

// Runs each case on a fresh fixture, so cases cannot affect one another, and checks what is common
// to an outcome kind before the case's own check.
void runTransactionCases(std::span<const TransactionCase> cases) {
  for (const TransactionCase& test : cases) {
    GardenFixture garden;
    if (test.arrange) test.arrange(garden);
    // The try form is used because a case may store something unreadable; revision 0 is then
    // presented unless the case sets another.
    const auto seen = tryPersonalScriptState(garden.state, garden.declaration());
    // The write of greeted makes the transaction a real change even when a case adds nothing, and
    // gives the refused cases something that must not be kept.
    PersonalTransaction transaction = writesOf({{"greeted", true}}, seen ? seen->revision : 0);
    test.build(transaction);
    // Copied after arrange and before apply, so it holds exactly what the transaction was given.
    const State before = garden.state;
    const PersonalTransactionOutcome outcome = garden.apply(transaction);
    EXPECT_EQ(outcome.kind, test.kind) << test.label;
    // Capacity and invalid carry no state. The other three do, as the caller needs the new
    // revision, or the current one to try again.
    const bool carriesState = test.kind == OutcomeKind::applied || test.kind == OutcomeKind::conflict ||
                              test.kind == OutcomeKind::wrong_arrival;
    EXPECT_EQ(outcome.state.has_value(), carriesState) << test.label;
    if (test.kind == OutcomeKind::conflict || test.kind == OutcomeKind::wrong_arrival) {
      // A conflict or wrong arrival reports the state from before the transaction, with none of
      // the requested writes mixed in.
      EXPECT_EQ(outcome.state, readPersonalScriptState(before, garden.declaration())) << test.label;
    }
    if (test.kind != OutcomeKind::applied) {
      SCOPED_TRACE(test.label);
      expectGardenStateKept(before, garden.state);
      // Refused cases must not reach the reward callback at all; undoing its effect afterwards
      // would not be enough.
      EXPECT_TRUE(garden.placed.empty());
      EXPECT_EQ(outcome.rewardDestination, "");
    }
    if (test.check) {
      SCOPED_TRACE(test.label);
      test.check(garden, outcome);
    }
  }
}

// With no values stored the declared fields read as their defaults, so only the revision sets this
// state apart from a new fixture.
void storeRevision(GardenFixture& garden, std::int64_t revision) {
  garden.storeEntry(gardenEntry(revision, Json::object()));
}

// Pairs of cases fix the order of the checks. A transaction that can never be right is invalid
// even if it is also out of date; conflict is left for one that is well formed but was built on
// another state.
TEST(PersonalState, RevisionsAndExpectedValues) {
  const TransactionCase cases[] = {
      {"no change at all", nullptr, [](PersonalTransaction& t) { t.writes.clear(); }, OutcomeKind::invalid},
      {"undeclared expected field with a stale revision", nullptr,
       [](PersonalTransaction& t) {
         // The stored revision is 0, so 5 is stale, yet the undeclared field decides and the
         // outcome is invalid. The case further down with the same stale revision and a declared
         // field is a conflict.
         t.expectedRevision = 5;
         t.expected["missing"] = true;
       },
       OutcomeKind::invalid},
      {"expected value outside its field", nullptr,
       [](PersonalTransaction& t) { t.expected["visits"] = std::int64_t{1001}; }, OutcomeKind::invalid},
      {"known expected field with a stale revision", nullptr,
       [](PersonalTransaction& t) {
         t.expectedRevision = 5;
         t.expected["visits"] = std::int64_t{0};
       },
       OutcomeKind::conflict},
      {"expected value seen differently", nullptr,
       [](PersonalTransaction& t) { t.expected["motto"] = std::string("bye"); }, OutcomeKind::conflict},
      {"expected value of another kind", nullptr,
       [](PersonalTransaction& t) { t.expected["greeted"] = std::int64_t{0}; }, OutcomeKind::invalid},
      {"expected values as seen", nullptr,
       [](PersonalTransaction& t) {
         // Expected values are compared with what a read returns, so a default that was never
         // stored and a flag-backed field can both be expected.
         t.expected["motto"] = std::string("hello");
         t.expected["lanternLit"] = false;
       },
       OutcomeKind::applied},
      {"last safe revision presented", [](GardenFixture& g) { storeRevision(g, kGardenSafeInteger); },
       [](PersonalTransaction&) {}, OutcomeKind::invalid},
      {"last safe revision stored, another presented", [](GardenFixture& g) { storeRevision(g, kGardenSafeInteger); },
       [](PersonalTransaction& t) { t.expectedRevision = 0; }, OutcomeKind::conflict},
      {"one below the last safe revision", [](GardenFixture& g) { storeRevision(g, kGardenSafeInteger - 1); },
       [](PersonalTransaction&) {}, OutcomeKind::applied,
       [](const GardenFixture&, const PersonalTransactionOutcome& o) {
         // From 2^53 - 2 the revision still moves up to 2^53 - 1. A stored 2^53 - 1 has no next
         // value, so presenting it is invalid, while presenting another revision there is still a
         // conflict.
         EXPECT_EQ(o.state->revision, kGardenSafeInteger);
       }},
      {"unreadable stored state",
       [](GardenFixture& g) {
         // The case then presents revision 1, the one stored, so the float in visits is what makes
         // the transaction invalid and not a stale revision.
         g.storeEntry(gardenEntry(1, {{"visits", 1.5}}));
       },
       [](PersonalTransaction& t) { t.expectedRevision = 1; }, OutcomeKind::invalid},
  };
  runTransactionCases(cases);
}

// Writes go through the same field checks as stored values. The text cases mark the rule's edge: a
// tab, a zero-width space and an empty text pass, while a carriage return, a direction override, a
// byte order mark and a noncharacter do not.
TEST(PersonalState, Writes) {
  const TransactionCase cases[] = {
      {"undeclared field", nullptr, [](PersonalTransaction& t) { t.writes["missing"] = true; }, OutcomeKind::invalid},
      {"wrong kind", nullptr, [](PersonalTransaction& t) { t.writes["visits"] = true; }, OutcomeKind::invalid},
      {"above the maximum", nullptr, [](PersonalTransaction& t) { t.writes["visits"] = std::int64_t{1001}; },
       OutcomeKind::invalid},
      {"over the field's bytes", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string(17, 'a'); },
       OutcomeKind::invalid},
      {"zero-width space", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string("a\u200Bb"); },
       OutcomeKind::applied},
      {"tab", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string("a\tb"); }, OutcomeKind::applied},
      {"empty text", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string(); }, OutcomeKind::applied},
      {"carriage return", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string("a\rb"); },
       OutcomeKind::invalid},
      {"right-to-left override", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string("\u202E"); },
       OutcomeKind::invalid},
      {"byte order mark", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string("\uFEFF"); },
       OutcomeKind::invalid},
      {"noncharacter", nullptr, [](PersonalTransaction& t) { t.writes["motto"] = std::string("\uFFFE"); },
       OutcomeKind::invalid},
  };
  runTransactionCases(cases);
  EXPECT_EQ(scriptTextLength(""), std::size_t{0});
  // Characters are counted here, not bytes: the zero-width space takes three bytes in UTF-8, so
  // this text has five bytes and length 3. The maxBytes of a field is a separate limit.
  EXPECT_EQ(scriptTextLength("a\u200Bb"), std::size_t{3});
}

// A claim has two halves that must come together: the reward's id, and a write that sets its
// claimed field to true. The cases leave out or alter one half at a time.
TEST(PersonalState, Rewards) {
  const auto fullParty = [](GardenFixture& g) { g.state.party.resize(6); };
  const TransactionCase cases[] = {
      {"undeclared reward", nullptr, [](PersonalTransaction& t) { t.zevuduzReward = "moss"; }, OutcomeKind::invalid},
      {"claim", nullptr,
       [](PersonalTransaction& t) {
         t.zevuduzReward = "sprout";
         t.writes["sproutClaimed"] = true;
       },
       OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome& o) {
         EXPECT_EQ(o.rewardDestination, "party");
         // The callback ran exactly once, for the declared species.
         EXPECT_EQ(g.placed, std::vector<std::int32_t>{25});
         ASSERT_EQ(g.state.party.size(), 1u);
         EXPECT_EQ(g.state.party[0].level, 5);
         EXPECT_EQ(o.state->values.at("sproutClaimed"), ScriptStateValue(true));
       }},
      {"claimed already",
       [](GardenFixture& g) {
         // Stored at revision 0, which the runner then presents, so the revisions match and the
         // conflict comes from the claim itself. It is no invalid request: it would have been
         // right before the first claim.
         g.storeEntry(gardenEntry(0, {{"sproutClaimed", true}}));
       },
       [](PersonalTransaction& t) {
         t.zevuduzReward = "sprout";
         t.writes["sproutClaimed"] = true;
       },
       OutcomeKind::conflict},
      {"claimed field written false", nullptr,
       [](PersonalTransaction& t) {
         t.zevuduzReward = "sprout";
         t.writes["sproutClaimed"] = false;
       },
       OutcomeKind::invalid},
      {"claimed field not written", nullptr, [](PersonalTransaction& t) { t.zevuduzReward = "sprout"; },
       OutcomeKind::invalid},
      {"species unknown to the content", [](GardenFixture& g) { g.rewards[0].species = 133; },
       [](PersonalTransaction& t) {
         t.zevuduzReward = "sprout";
         t.writes["sproutClaimed"] = true;
       },
       OutcomeKind::invalid},
      {"another reward's claim changed", nullptr, [](PersonalTransaction& t) { t.writes["sparkClaimed"] = true; },
       OutcomeKind::invalid},
      {"another reward's claim changed beside a claim", nullptr,
       [](PersonalTransaction& t) {
         // The claim of sprout is complete, but setting the claimed field of spark without
         // claiming it refuses the whole transaction. Writing that field with the value it already
         // has is allowed, as the next case shows.
         t.zevuduzReward = "sprout";
         t.writes["sproutClaimed"] = true;
         t.writes["sparkClaimed"] = true;
       },
       OutcomeKind::invalid},
      {"another reward's claim written unchanged", nullptr,
       [](PersonalTransaction& t) { t.writes["sparkClaimed"] = false; }, OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) { EXPECT_TRUE(g.placed.empty()); }},
      {"party and storage full",
       [](GardenFixture& g) {
         // With six in the party and 10000 in storage there is nowhere left to put a reward, which
         // is found before the callback is called.
         g.state.party.resize(6);
         g.state.storage.resize(10000);
       },
       [](PersonalTransaction& t) {
         t.zevuduzReward = "spark";
         t.writes["sparkClaimed"] = true;
       },
       OutcomeKind::capacity},
      {"party full", fullParty,
       [](PersonalTransaction& t) {
         t.zevuduzReward = "spark";
         t.writes["sparkClaimed"] = true;
       },
       OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome& o) {
         // The word has to match where the callback really put the reward; level 9 confirms it was
         // spark.
         EXPECT_EQ(o.rewardDestination, "storage");
         ASSERT_EQ(g.state.storage.size(), 1u);
         EXPECT_EQ(g.state.storage[0].level, 9);
       }},
  };
  runTransactionCases(cases);

  // These two calls go around the runner because they need a callback other than the fixture's.
  // The claim itself is valid, so the callback alone decides the outcome.
  GardenFixture garden;
  PersonalTransaction claim = writesOf({{"sproutClaimed", true}});
  claim.zevuduzReward = "sprout";
  const State before = garden.state;
  // A reward cannot be granted without a callback to place it, so this is refused as invalid.
  EXPECT_EQ(applyPersonalScriptTransaction(garden.state, garden.database, garden.declaration(), claim, nullptr).kind,
            OutcomeKind::invalid);
  // Changes the party before it throws. The exception must come back as an invalid outcome and
  // must not escape, and the half-done change must not show in the state.
  const auto failing = [](State& target, const ZevuduzRewardDeclaration&) {
    target.party.resize(1);
    throw std::runtime_error("no room after all");
  };
  EXPECT_EQ(applyPersonalScriptTransaction(garden.state, garden.database, garden.declaration(), claim, failing).kind,
            OutcomeKind::invalid);
  expectGardenStateKept(before, garden.state);
}

TEST(PersonalState, Arrivals) {
  // Both helpers capture by value, because the lambdas they return are called long after the
  // arguments are gone. This one replaces all flags, so a case names every flag it wants.
  const auto standing = [](std::string room, std::set<std::string> flags) {
    return [room, flags](GardenFixture& g) {
      g.state.map = room;
      g.state.flags = flags;
    };
  };
  const auto arriving = [](std::string from, std::string to, bool consume) {
    return [from, to, consume](PersonalTransaction& t) { t.arrival = TransactionArrival{from, to, consume}; };
  };
  // Wrong arrival means the edge is fine but the player is not standing at its end with the
  // approach flag set. Invalid means the edge is undeclared or does not fit the content, or that
  // the flags contradict each other: two approach flags at once are refused even though one of
  // them matches.
  const TransactionCase cases[] = {
      {"consumed", standing("market", {"approach:square>market"}), arriving("square", "market", true),
       OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) {
         EXPECT_FALSE(g.state.flags.contains("approach:square>market"));
       }},
      {"kept", standing("market", {"approach:square>market"}), arriving("square", "market", false),
       OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) {
         // With consume off the arrival is only checked, and the flag remains for a later
         // transaction.
         EXPECT_TRUE(g.state.flags.contains("approach:square>market"));
       }},
      {"standing elsewhere", standing("square", {"approach:square>market"}), arriving("square", "market", true),
       OutcomeKind::wrong_arrival},
      {"without the approach flag", standing("market", {}), arriving("square", "market", true),
       OutcomeKind::wrong_arrival},
      {"undeclared edge", standing("square", {"approach:market>square"}), arriving("market", "square", true),
       OutcomeKind::invalid},
      {"rooms not neighbours",
       [](GardenFixture& g) {
         // The edge is declared, the flag is set and the fixture already stands in market. Only
         // the missing exit between the two rooms is left to refuse it.
         g.edges.push_back({"harbor", "market"});
         g.state.flags = {"approach:harbor>market"};
       },
       arriving("harbor", "market", true), OutcomeKind::invalid},
      {"room unknown to the content",
       [](GardenFixture& g) {
         // Declaring an edge does not make its rooms exist: cellar is not in the database.
         g.edges.push_back({"cellar", "market"});
         g.state.flags = {"approach:cellar>market"};
       },
       arriving("cellar", "market", true), OutcomeKind::invalid},
      {"two approach flags", standing("market", {"approach:square>market", "approach:harbor>market"}),
       arriving("square", "market", true), OutcomeKind::invalid},
  };
  runTransactionCases(cases);
}

TEST(PersonalState, BagAndPurses) {
  const auto item = [](std::string id, std::int32_t delta) {
    return [id, delta](PersonalTransaction& t) { t.inventoryDeltas[id] = delta; };
  };
  // Coins live in the inventory under game_coin but have their own limit of 50000: from 49000,
  // adding 1000 passes and 1001 is a capacity outcome.
  const auto coins = [](std::int32_t delta) {
    return [delta](PersonalTransaction& t) { t.currencyDeltas[ScriptCurrency::game_coin] = delta; };
  };
  // Money is held to the range from 0 to 2147483647. From 2147483600, adding 47 lands on the limit
  // and 48 goes beyond it, so the sum must not be formed in 32 bits.
  const auto cash = [](std::int32_t delta) {
    return [delta](PersonalTransaction& t) { t.currencyDeltas[ScriptCurrency::cash] = delta; };
  };
  const auto holding = [](std::map<std::string, std::int32_t> bag) {
    return [bag](GardenFixture& g) { g.state.inventory = bag; };
  };
  // 9999 fillers and the potion make 10000 distinct entries, the most the bag takes. A new id is
  // then a capacity outcome, and that includes the first coins, which need an entry like any item.
  const auto fullBag = [](GardenFixture& g) {
    for (int i = 0; i < 9999; ++i) g.state.inventory["junk" + std::to_string(i)] = 1;
    g.state.inventory["potion"] = 3;
  };
  // Taking more than is held is invalid, while adding more than fits is capacity. A held amount
  // already over its limit is invalid too, even if the change would bring it back: 10000 potions
  // less one is refused.
  const TransactionCase cases[] = {
      {"removing the held count", nullptr, item("potion", -3), OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) {
         // An item whose count reaches zero leaves the bag; no entry with 0 is kept.
         EXPECT_FALSE(g.state.inventory.contains("potion"));
       }},
      {"removing more than held", nullptr, item("potion", -4), OutcomeKind::invalid},
      {"removing an absent item", nullptr, item("ether", -1), OutcomeKind::invalid},
      {"adding a new item", nullptr, item("ether", 2), OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) { EXPECT_EQ(g.state.inventory.at("ether"), 2); }},
      {"undeclared item", nullptr, item("ball", 1), OutcomeKind::invalid},
      {"declared item unknown to the content", [](GardenFixture& g) { g.items.push_back("relic"); }, item("relic", 1),
       OutcomeKind::invalid},
      {"held count above 9999", holding({{"potion", 10000}}), item("potion", -1), OutcomeKind::invalid},
      {"adding up to 9999", holding({{"potion", 9990}}), item("potion", 9), OutcomeKind::applied},
      {"adding beyond 9999", holding({{"potion", 9990}}), item("potion", 10), OutcomeKind::capacity},
      {"new item into a full bag", fullBag, item("ether", 1), OutcomeKind::capacity},
      {"removal and addition together", holding({{"potion", 5}}),
       [](PersonalTransaction& t) {
         // Removal and addition settle in one step, and the check below compares the whole bag, so
         // the spent potions must be gone and not stand at 0.
         t.inventoryDeltas["potion"] = -5;
         t.inventoryDeltas["ether"] = 4;
       },
       OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) {
         EXPECT_EQ(g.state.inventory, (std::map<std::string, std::int32_t>{{"ether", 4}}));
       }},
      {"spending every coin", holding({{"game_coin", 40}}), coins(-40), OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) {
         // Unlike an item, the purse keeps its entry when it is emptied, with a count of 0.
         EXPECT_EQ(g.state.inventory, (std::map<std::string, std::int32_t>{{"game_coin", 0}}));
       }},
      {"spending more coins than held", holding({{"game_coin", 40}}), coins(-41), OutcomeKind::invalid},
      {"coins up to 50000", holding({{"game_coin", 49000}}), coins(1000), OutcomeKind::applied},
      {"coins beyond 50000", holding({{"game_coin", 49000}}), coins(1001), OutcomeKind::capacity},
      {"held coins above 50000", holding({{"game_coin", 50001}}), coins(-1), OutcomeKind::invalid},
      {"first coins into a full bag", fullBag, coins(5), OutcomeKind::capacity},
      {"first coins", nullptr, coins(5), OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) {
         EXPECT_EQ(g.state.inventory.at("game_coin"), 5);
       }},
      {"coins unknown to the content", [](GardenFixture& g) { g.database.items.erase("game_coin"); }, coins(5),
       OutcomeKind::invalid},
      {"coins not declared", [](GardenFixture& g) { g.currencies = {scriptPackages::kCurrencyCash}; }, coins(5),
       OutcomeKind::invalid},
      {"spending money", nullptr, cash(-300), OutcomeKind::applied,
       [](const GardenFixture& g, const PersonalTransactionOutcome&) { EXPECT_EQ(g.state.money, 0); }},
      {"spending more money than held", nullptr, cash(-301), OutcomeKind::invalid},
      {"money beyond its limit", [](GardenFixture& g) { g.state.money = 2147483600; }, cash(48), OutcomeKind::capacity},
      {"money up to its limit", [](GardenFixture& g) { g.state.money = 2147483600; }, cash(47), OutcomeKind::applied},
      {"negative money held", [](GardenFixture& g) { g.state.money = -1; }, cash(5), OutcomeKind::invalid},
      {"money not declared", [](GardenFixture& g) { g.currencies = {scriptPackages::kCurrencyGameCoin}; }, cash(5),
       OutcomeKind::invalid},
      {"a late check undoes the earlier steps",
       [](GardenFixture& g) {
         // Each part of this transaction is valid alone except the last: 49999 coins and 2 more
         // make 50001, over the limit. The runner then checks that the approach flag, the lantern,
         // the potions and the money are all as they were.
         g.state.flags = {"approach:square>market"};
         g.state.inventory = {{"potion", 3}, {"game_coin", 49999}};
       },
       [](PersonalTransaction& t) {
         t.arrival = TransactionArrival{"square", "market", true};
         t.writes["lanternLit"] = true;
         t.inventoryDeltas["potion"] = -3;
         t.currencyDeltas[ScriptCurrency::cash] = -100;
         t.currencyDeltas[ScriptCurrency::game_coin] = 2;
       },
       OutcomeKind::capacity},
  };
  runTransactionCases(cases);
}

}  // namespace
}  // namespace yorl
