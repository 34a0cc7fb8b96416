// The state history: merging a registry's personal state fields across revisions, and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package_section_support.h"
#include "script/packages/package_state.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// A registry of packages, each with personal state of the given fields.
std::shared_ptr<const PackageRegistry> withFields(const std::vector<std::pair<std::string, Json>>& packages) {
  // Each pair gives a package id and its field object, and the packages keep the order of the
  // pairs.
  Json list = Json::array();
  for (const auto& [id, fields] : packages) {
    Json package = minimalPackage(id);
    // Set even when the field object is empty, so such a package still declares personal state.
    // The history treats that differently from a package that declares none.
    declarationsOf(package)["personal_state"] = Json::object({{"fields", fields}});
    list.push_back(std::move(package));
  }
  // The fields pass through the full reader here, so a field that breaks the declaration rules is
  // refused before any history is looked at.
  return readSet(packageSet(list), testContract());
}

// Writes the document in the form the merge itself gives back, with sorted members and no spacing,
// which is why the tests can compare histories as plain strings.
std::string history(Json packages) { return Json::object({{"schema", 1}, {"packages", std::move(packages)}}).dump(); }

// Has schema before packages, unlike the merge's own output. Merging it with nothing to add
// therefore still changes the text.
const std::string kEmptyHistory = R"({"schema":1,"packages":{}})";

// The merged history is the union of what was remembered and what is declared now, and merging it
// again changes nothing.
TEST(PackageStateHistory, RecordsEveryFieldAndIsStable) {
  const Json fields = Json::object({{"visits", integerField(0, 0, 10)}, {"bell", booleanField(false, "harbor:bell")}});
  const auto registry = withFields({{"harbor", fields}});
  Json other = Json::object({{"old", stringField("x", 4)}});
  // A package without personal state adds nothing; one no longer in the registry keeps its entry.
  const std::string merged = checkStateCompatibility(*registry, history(Json::object({{"gone", other}})));
  EXPECT_EQ(merged, history(Json::object({{"gone", other}, {"harbor", fields}})));
  // Feeding the result back in must give the same bytes.
  EXPECT_EQ(checkStateCompatibility(*registry, merged), merged);
  // A package that declares personal state with no fields still gets an entry, here an empty one.
  // The plain package in the next check declares no personal state and gets none.
  EXPECT_EQ(checkStateCompatibility(*withFields({{"harbor", Json::object()}}), kEmptyHistory),
            history(Json::object({{"harbor", Json::object()}})));
  EXPECT_EQ(checkStateCompatibility(*readSet(packageSet(Json::array({minimalPackage("plain")})), testContract()),
                                    kEmptyHistory),
            R"({"packages":{},"schema":1})");  // members in name order
}

// A field may change its default and widen its range, but it may not narrow the range, change its
// type or touch its backing.
TEST(PackageStateHistory, RevisionsOfAField) {
  struct Case {
    const char* name;
    // The field as the history remembers it; the next member is the same field as the registry
    // declares it now.
    Json earlier;
    Json current;
    std::string refusal;
  };
  // Going from 0..10 to -5..20 keeps all earlier values valid. A range of 1..10 would leave out 0,
  // and 0..9 would leave out 10. For strings the byte limit plays the same part, so 4 to 8 passes
  // and 8 to 4 does not.
  const std::vector<Case> cases = {
      {"integer widened", integerField(0, 0, 10), integerField(3, -5, 20), ""},
      {"integer minimum raised", integerField(0, 0, 10), integerField(1, 1, 10),
       "Package state integer domain narrowed"},
      {"integer maximum lowered", integerField(0, 0, 10), integerField(0, 0, 9),
       "Package state integer domain narrowed"},
      {"string widened", stringField("", 4), stringField("", 8), ""},
      {"string narrowed", stringField("", 8), stringField("", 4), "Package state string domain narrowed"},
      {"default changed", booleanField(false), booleanField(true), ""},
      {"type changed", booleanField(false), integerField(0, 0, 1), "Package state field type changed"},
      {"backing gained", booleanField(false), booleanField(false, "harbor:bell"),
       "Package state field backing changed"},
      {"backing lost", booleanField(false, "harbor:bell"), booleanField(false), "Package state field backing changed"},
      {"backing renamed", booleanField(false, "harbor:bell"), booleanField(false, "harbor:horn"),
       "Package state field backing changed"},
  };
  for (const auto& test : cases) {
    // Both sides use package "harbor" and field "f", because the merge pairs fields by these
    // names.
    const std::string previous = history(Json::object({{"harbor", Json::object({{"f", test.earlier}})}}));
    const auto registry = withFields({{"harbor", Json::object({{"f", test.current}})}});
    const std::string refusal = refusalOf([&] {
      const std::string merged = checkStateCompatibility(*registry, previous);
      // Reached only when the merge accepts. The history then holds the current declaration in
      // place of the earlier one, so after widening it shows -5..20 with default 3.
      EXPECT_EQ(Json::parse(merged)["packages"]["harbor"]["f"], test.current) << test.name;
    });
    EXPECT_EQ(refusal, test.refusal) << test.name;
  }
}

// A field that is no longer declared stays in the history, and it goes on limiting its name and
// counting toward the limit of its package.
TEST(PackageStateHistory, RemovedFieldsAreRemembered) {
  const std::string first = checkStateCompatibility(
      *withFields({{"harbor", Json::object({{"count", integerField(0, 0, 5)}})}}), kEmptyHistory);
  const std::string second = checkStateCompatibility(*withFields({{"harbor", Json::object()}}), first);
  // The second revision declares no fields, yet "count" is still there.
  EXPECT_EQ(second, first);
  // Since "count" is remembered as an integer, bringing the name back as a string is a change of
  // type, even though a revision without it lay between.
  EXPECT_EQ(refusalOf([&] {
              checkStateCompatibility(*withFields({{"harbor", Json::object({{"count", stringField("", 5)}})}}), second);
            }),
            "Package state field type changed");

  // 64 fields in one revision, one more in the next: 65 ever declared.
  Json many = Json::object();
  for (int index = 0; index < 64; ++index) many["f" + std::to_string(index)] = booleanField(false);
  const std::string full = checkStateCompatibility(*withFields({{"harbor", many}}), kEmptyHistory);
  // This revision declares a single field. Together with the 64 remembered ones the package would
  // have 65, one above its limit.
  EXPECT_EQ(refusalOf([&] {
              checkStateCompatibility(*withFields({{"harbor", Json::object({{"extra", booleanField(false)}})}}), full);
            }),
            "Invalid package object");
}

// A progress flag belongs to one package and field for good, whether or not that field is still
// declared.
TEST(PackageStateHistory, ProgressFlagBackingIsNeverReused) {
  // The ferry's field no longer exists, but its backing is still remembered.
  const std::string previous =
      history(Json::object({{"ferry", Json::object({{"old", booleanField(false, "story:bell")}})}}));
  // Package and field name both differ from the remembered ones. The flag story:bell is all they
  // share, and that is enough for the refusal.
  const auto registry = withFields({{"harbor", Json::object({{"rang", booleanField(false, "story:bell")}})}});
  EXPECT_EQ(refusalOf([&] { checkStateCompatibility(*registry, previous); }),
            "Historical progress flag backing reused");
  // Here the history contradicts itself, with the flag under both a and b. The registry below is
  // empty, so the check has to cover remembered fields among themselves.
  const std::string twice = history(Json::object({{"a", Json::object({{"x", booleanField(false, "story:bell")}})},
                                                  {"b", Json::object({{"y", booleanField(false, "story:bell")}})}}));
  EXPECT_EQ(refusalOf([&] { checkStateCompatibility(*withFields({}), twice); }),
            "Historical progress flag backing reused");
}

// Covers malformed histories and the size limits, where a document that is too large as given is
// told apart from one that becomes too large through the merge.
TEST(PackageStateHistory, DocumentRefusals) {
  // The large histories below contain no "harbor", so merging this registry into them adds one
  // package and one field.
  const auto registry = withFields({{"harbor", Json::object({{"f", booleanField(false)}})}});
  Json fullPackages = Json::object();
  Json sixtyFour = Json::object();
  for (int index = 0; index < 64; ++index) sixtyFour["f" + std::to_string(index)] = booleanField(false);
  // 128 packages of 64 fields make 8192, the most a history may hold, without exceeding the limit
  // of any single package.
  for (int index = 0; index < 128; ++index) fullPackages["p" + std::to_string(index)] = sixtyFour;  // 8192 fields
  Json overFull = fullPackages;
  // One more package with one field brings the total to 8193.
  overFull["q"] = Json::object({{"f", booleanField(false)}});
  Json manyPackages = Json::object();
  // These packages are empty, so 1024 of them reach the package limit without using up any fields.
  for (int index = 0; index < 1024; ++index) manyPackages["p" + std::to_string(index)] = Json::object();
  Json tooManyPackages = manyPackages;
  tooManyPackages["zz"] = Json::object();
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  // Blanks one byte above 1 MiB are refused for their size, not as broken JSON. A history of 8193
  // fields breaks the field limit as given, while 8192 fields pass that check and fail on capacity
  // when the registry adds one more. Remembered fields obey the declaration rules too: a backed
  // boolean may not default to true.
  const std::vector<Case> cases = {
      {"empty text", "", "Package state history byte limit"},
      {"above 1 MiB", std::string(1048577, ' '), "Package state history byte limit"},
      {"schema 2", R"({"schema":2,"packages":{}})", "Package unsigned integer outside bounds"},
      {"extra root member", R"({"schema":1,"packages":{},"x":1})", "Unsupported package field"},
      {"packages not an object", R"({"schema":1,"packages":[]})", "Invalid package object"},
      {"1025 packages", history(tooManyPackages), "Invalid package object"},
      {"invalid package identity", history(Json::object({{"Harbor", Json::object()}})), "Invalid package identity"},
      {"invalid field in history", history(Json::object({{"a", Json::object({{"f", booleanField(true, "x")}})}})),
       "Invalid package state policy"},
      {"8193 fields given", history(overFull), "Package state history field limit"},
      {"8192 fields and one new", history(fullPackages), "Package state history capacity"},
      {"1024 packages and one new", history(manyPackages), "Package state history capacity"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(refusalOf([&] { checkStateCompatibility(*registry, test.text); }), test.refusal) << test.name;
  }
  // A history that is exactly full can still be merged when nothing is added: p0 is already in it
  // and declares no fields here.
  EXPECT_EQ(refusalOf([&] {
              checkStateCompatibility(*withFields({{"p0", Json::object()}}), history(fullPackages));
            }),
            "");
}

}  // namespace
}  // namespace yorl::scriptPackages
