// The registry-wide checks of personal state declarations and context entry budgets.
#include <gtest/gtest.h>

#include "package_test_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// Adds declarations to a registry under construction and runs its cross-package checks on request.
// The tests call assemble() several times on one fixture: an accepted state first, then one more
// declaration or a changed field, then the expected refusal.
struct AssemblyFixture {
  RegistryUnderConstruction building;

  std::string assemble() {
    return refusalOf([&] { building.registry->assemble(); });
  }

  // Names restart at f0 on each call, so packages built here share field names without conflict.
  // With a prefix the flags are numbered the same way: fields(2, "quest:a") backs f0 with quest:a0
  // and f1 with quest:a1.
  std::vector<StateFieldDeclaration> fields(int count, std::string_view flagPrefix = "") {
    std::vector<StateFieldDeclaration> result;
    for (int i = 0; i < count; ++i) {
      StateFieldDeclaration field;
      field.name = "f" + std::to_string(i);
      if (!flagPrefix.empty()) field.progressFlag = std::string(flagPrefix) + std::to_string(i);
      result.push_back(std::move(field));
    }
    return result;
  }

  // The list is handed to the registry's writer and its span is returned, since a span over the
  // local vector would dangle as soon as this function ends.
  std::span<const std::string_view> texts(std::initializer_list<std::string_view> values) {
    std::vector<std::string_view> stored;
    for (const auto value : values) stored.push_back(building.text(value));
    return building.write.list(std::move(stored));
  }

  // Returns the stored declaration, not the local one, so a test can fill in or replace its lists
  // afterwards and the next assemble() judges the new values. It does not add the package itself;
  // the budget tests do that separately.
  PersonalStateDeclaration& addPersonalState(std::string_view package,
                                             std::vector<StateFieldDeclaration> declared = {}) {
    PersonalStateDeclaration state;
    state.package = building.text(package);
    state.fields = building.write.list(std::move(declared));
    return building.write.add(state);
  }

  // A second call for the same package replaces the earlier state and does not add to it. The
  // tests rely on this when they raise a count by one, for example from 47 to 48.
  void addSessionState(std::string_view package, int count) {
    building.write.setSessionState(package, building.write.list(fields(count)));
  }
};

TEST(RegistryAssembly, EmptyPackagePasses) {
  AssemblyFixture fixture;
  fixture.building.addPackage("quiet");
  EXPECT_EQ(fixture.assemble(), "");
}

TEST(RegistryAssembly, ProgressFlagBackingsAcrossPackages) {
  AssemblyFixture fixture;
  fixture.addPersonalState("one", fixture.fields(2, "quest:a"));
  fixture.addPersonalState("two", fixture.fields(1, "quest:b"));
  fixture.addPersonalState("three", fixture.fields(3));  // fields without a backing never collide
  fixture.addPersonalState("four", fixture.fields(3));
  EXPECT_EQ(fixture.assemble(), "");
  // This yields quest:a0, which package "one" already claimed, so the collision is found between
  // packages and not just inside one.
  fixture.addPersonalState("five", fixture.fields(1, "quest:a"));
  EXPECT_EQ(fixture.assemble(), "Duplicate progress flag backing");
}

TEST(RegistryAssembly, ArrivalEdgesAndCurrenciesWithinOnePackage) {
  AssemblyFixture fixture;
  // Both packages declare the edge from square to market and the cash currency, and this passes:
  // repeats matter only inside one package. An edge has a direction, so square to market and
  // market to square are two different edges.
  auto& first = fixture.addPersonalState("one");
  first.arrivalEdges =
      fixture.building.write.list(std::vector<ArrivalEdgeDeclaration>{{"square", "market"}, {"market", "square"}});
  first.currencies = fixture.building.write.list(std::vector<std::int32_t>{kCurrencyCash});
  auto& second = fixture.addPersonalState("two");
  second.arrivalEdges = fixture.building.write.list(std::vector<ArrivalEdgeDeclaration>{{"square", "market"}});
  second.currencies = fixture.building.write.list(std::vector<std::int32_t>{kCurrencyCash});
  EXPECT_EQ(fixture.assemble(), "");

  second.arrivalEdges =
      fixture.building.write.list(std::vector<ArrivalEdgeDeclaration>{{"square", "market"}, {"square", "market"}});
  EXPECT_EQ(fixture.assemble(), "Duplicate personal arrival edge");
  // The repeated edges are removed first, since otherwise they would still be refused and the
  // currency check would not show.
  second.arrivalEdges = {};
  second.currencies = fixture.building.write.list(std::vector<std::int32_t>{kCurrencyGameCoin, kCurrencyGameCoin});
  EXPECT_EQ(fixture.assemble(), "Duplicate personal currency");
}

TEST(RegistryAssembly, LegacyRecordPrefixes) {
  struct Case {
    std::initializer_list<std::string_view> first;
    std::initializer_list<std::string_view> second;
    std::string refusal;
  };
  // The limit of 64 bytes includes the closing colon: 63 letters plus colon pass, 64 plus colon do
  // not. Both are named strings because the cases keep views of them, and a temporary would be
  // gone before the loop runs.
  const std::string sixtyFour = std::string(63, 'p') + ":";
  const std::string sixtyFive = std::string(64, 'p') + ":";
  // Two prefixes overlap when one begins with the other, in either order and also inside one
  // package; "farm:" and "fair:" merely share two letters and pass. A valid prefix starts with a
  // lower-case letter and ends in a colon. After the first letter, digits, underscores, hyphens
  // and further colons are allowed, as "z9_:-:" shows.
  const Case cases[] = {
      {{"farm:"}, {"fair:"}, ""},
      {{"farm:", "fishing-log:"}, {"z9_:-:"}, ""},
      {{"farm:"}, {"farm:plot:"}, "Overlapping legacy record prefix"},
      {{"farm:plot:"}, {"farm:"}, "Overlapping legacy record prefix"},
      {{"farm:"}, {"farm:"}, "Overlapping legacy record prefix"},
      {{"farm:", "farm:"}, {}, "Overlapping legacy record prefix"},
      {{"Farm:"}, {}, "Invalid legacy record prefix"},
      {{"farm"}, {}, "Invalid legacy record prefix"},
      {{"farm.log:"}, {}, "Invalid legacy record prefix"},
      {{"9farm:"}, {}, "Invalid legacy record prefix"},
      {{""}, {}, "Invalid legacy record prefix"},
      {{sixtyFour}, {}, ""},
      {{sixtyFive}, {}, "Invalid legacy record prefix"},
  };
  for (const auto& c : cases) {
    AssemblyFixture fixture;
    fixture.addPersonalState("one").legacyRecordPrefixes = fixture.texts(c.first);
    fixture.addPersonalState("two").legacyRecordPrefixes = fixture.texts(c.second);
    // The first prefix labels a failure, so the first list of a case must not be empty. The second
    // may be.
    EXPECT_EQ(fixture.assemble(), c.refusal) << *c.first.begin();
  }
}

TEST(RegistryAssembly, PersonalContextBudget) {
  AssemblyFixture fixture;
  fixture.building.addPackage("full");
  fixture.addPersonalState("full", fixture.fields(64));
  fixture.addSessionState("full", 47);  // 17 + 64 + 47 = 128
  EXPECT_EQ(fixture.assemble(), "");
  // One entry more gives 17 + 64 + 48 = 129. The budget is thus 128 entries, with 128 itself still
  // allowed.
  fixture.addSessionState("full", 48);
  EXPECT_EQ(fixture.assemble(), "Personal context exceeds entry budget");

  // Inventory items and currencies count twice, legacy prefixes 33 in all, conditions once each.
  AssemblyFixture items;
  items.building.addPackage("shopper");
  auto& state = items.addPersonalState("shopper", items.fields(10));
  state.inventoryItems = items.texts({"potion", "ether"});
  state.currencies = items.building.write.list(std::vector<std::int32_t>{kCurrencyCash});
  state.legacyRecordPrefixes = items.texts({"shop:", "bag:"});
  // All 61 conditions carry the same name and still count one by one, so the budget goes by
  // declarations and not by distinct names.
  for (int i = 0; i < 61; ++i) {
    items.building.write.add(ConditionDeclaration{items.building.text("shopper"), items.building.text("c"), {}});
  }
  items.building.write.add(ConditionDeclaration{items.building.text("other"), items.building.text("c"), {}});
  EXPECT_EQ(items.assemble(), "");  // 17 + 61 + 10 + 4 + 2 + 33 = 127
  // The first of these two brings the sum to 128, which still fits. It takes the second, at 129,
  // to break the budget.
  items.building.write.add(ConditionDeclaration{items.building.text("shopper"), items.building.text("d"), {}});
  items.building.write.add(ConditionDeclaration{items.building.text("shopper"), items.building.text("e"), {}});
  EXPECT_EQ(items.assemble(), "Personal context exceeds entry budget");
}

TEST(RegistryAssembly, CalendarAndPresenceServices) {
  AssemblyFixture fixture;
  fixture.building.addPackage("almanac");
  fixture.building.write.useCalendar("almanac");
  fixture.addSessionState("almanac", 105);  // 17 + 105 + 6 = 128
  EXPECT_EQ(fixture.assemble(), "");
  // The package already sits at exactly 128, so any entry the schedule adds is enough to exceed
  // the budget.
  ScheduleDeclaration schedule;
  schedule.package = fixture.building.text("almanac");
  fixture.building.write.add(schedule);
  EXPECT_EQ(fixture.assemble(), "Personal context exceeds entry budget");

  // The presence service counts the entries of the package's "actors" declaration in the document.
  AssemblyFixture presence;
  presence.building.addPackage("watchers");
  presence.building.write.usePresenceService("watchers");
  Json package = minimalPackage("watchers");
  package["runtime"]["declarations"]["actors"] = Json::array({Json::object(), Json::object(), Json::object()});
  Json document = packageSet(Json::array({package}));
  presence.building.write.setDocument(document);
  presence.addSessionState("watchers", 108);  // 17 + 108 + 3 = 128
  EXPECT_EQ(presence.assemble(), "");
  // 17 + 109 + 3 = 129, one over.
  presence.addSessionState("watchers", 109);
  EXPECT_EQ(presence.assemble(), "Personal context exceeds entry budget");
  // Any other value counts as one entry.
  document["packages"][0]["runtime"]["declarations"]["actors"] = "odd";
  presence.building.write.setDocument(document);
  // 17 + 110 + 1 = 128 fits. Had the earlier three actors still counted, the sum would be 130, so
  // this also shows that the new document is the one in use.
  presence.addSessionState("watchers", 110);
  EXPECT_EQ(presence.assemble(), "");
}

TEST(RegistryAssembly, ComposedContextPerActor) {
  AssemblyFixture fixture;
  fixture.building.addPackage("ranch");
  auto& hand = fixture.building.addActor("ranch", "hand", "square", "npc");
  hand.party = true;  // 17 + 68 = 85
  EXPECT_EQ(fixture.assemble(), "");
  // Setting the flag on the registered actor is enough, as the sums are worked out again on each
  // assemble(). The package itself is still far below the limit; it is this one actor's composed
  // sum that breaks it.
  hand.excavation = true;  // 17 + 68 + 50 = 135
  EXPECT_EQ(fixture.assemble(), "Composed personal context exceeds entry budget");

  AssemblyFixture edge;
  edge.building.addPackage("ranch");
  auto& worker = edge.building.addActor("ranch", "worker", "square", "npc");
  worker.excavation = true;
  worker.rest = true;
  worker.journey = true;
  worker.trainer = true;
  // The shared part of the package, 17 + 53 = 70, fits easily by itself. The actor's services and
  // observations come on top of it, so the composed check is the one being tested here.
  edge.addSessionState("ranch", 53);  // 17 + 53 + 50 + 2 + 1 + 1 + 3 observations = 127
  for (int i = 0; i < 3; ++i) {
    edge.building.write.add(TrainerObservationDeclaration{edge.building.text("ranch"), edge.building.text("worker")});
  }
  EXPECT_EQ(edge.assemble(), "");
  // Observations of the worker count one each: the fourth reaches 128 and the fifth 129, which is
  // refused.
  edge.building.write.add(TrainerObservationDeclaration{edge.building.text("ranch"), edge.building.text("worker")});
  edge.building.write.add(TrainerObservationDeclaration{edge.building.text("ranch"), edge.building.text("worker")});
  EXPECT_EQ(edge.assemble(), "Composed personal context exceeds entry budget");
}

TEST(RegistryAssembly, PersonalStateChecksComeBeforeBudgets) {
  AssemblyFixture fixture;
  fixture.building.addPackage("one");
  // 17 + 200 is well over 128, so both checks would fail. The prefix "bad" has no closing colon,
  // and its refusal is the one reported, which fixes the order of the two.
  fixture.addSessionState("one", 200);
  fixture.addPersonalState("one").legacyRecordPrefixes = fixture.texts({"bad"});
  EXPECT_EQ(fixture.assemble(), "Invalid legacy record prefix");
}

}  // namespace
}  // namespace yorl::scriptPackages
