// Cloud revisions: the record's rules, the two file names, the manifest byte for byte in both directions, the heads of
// each slot and the state a slot's working copy, baseline and heads give.
#include "cloud/cloud_revision.h"

#include <gtest/gtest.h>

#include "cloud/onedrive_test_support.h"

namespace yorl {
namespace {

// Every refused record, manifest, file name and list must give this same text, whichever rule was
// broken.
const std::string kRevisionError =
    "Invalid OneDrive revision data. Please cancel synchronization and check the cloud files.";
// The four ids ascend from kA to kD, which the tests of sorted parents and sorted heads depend on.
const std::string kA = "aaaaaaaa-0000-4000-8000-000000000001";
const std::string kB = "bbbbbbbb-0000-4000-8000-000000000002";
const std::string kC = "cccccccc-0000-4000-8000-000000000003";
const std::string kD = "dddddddd-0000-4000-8000-000000000004";
const std::string kDigest(64, 'd');
const std::string kOther(64, 'e');

// The id as a 36-character identifier with the given number in its last group.
std::string idNumber(int n) {
  // Pads the number to the twelve digits of the last group: 100 becomes "000000000100". The number
  // must not be negative. Because of the padding, rising numbers also give ids in rising text
  // order.
  std::string tail = std::to_string(n);
  return "01234567-89ab-4cde-8f01-" + std::string(12 - tail.size(), '0') + tail;
}

// Builds a record that is valid unless an argument makes it otherwise. The parents are kept in the
// order given, so that sorting is left to the code under test.
CloudRevision revision(const std::string& id, std::vector<std::string> parents = {}, std::int32_t slot = 3,
                       const std::string& digest = kDigest) {
  return CloudRevision{id, slot, std::move(parents), digest, 1234};
}

// Gives the text of the failure, or an empty string if the call succeeds; the tests use the latter
// to show that a record is accepted.
std::string refusal(const std::function<void()>& call) { return onedrive::testing::failureOf(call); }

TEST(CloudRevisionTest, ManifestIsWrittenExactlyWithSortedParents) {
  const std::string expected = "YORL-CLOUD 1\nid " + kA + "\nslot 3\ndigest " + kDigest +
                               "\nsize 1234\nparents 2\nparent " + kB + "\nparent " + kC + "\n";
  // The parents are handed over as kC, kB and must be written as kB, kC, so that the same revision
  // gives the same bytes whatever order its parents came in.
  EXPECT_EQ(writeCloudManifest(revision(kA, {kC, kB})), expected);
  const CloudRevision read = readCloudManifest(expected);
  EXPECT_EQ(read.id, kA);
  EXPECT_EQ(read.slot, 3);
  EXPECT_EQ(read.parents, (std::vector<std::string>{kB, kC}));
  EXPECT_EQ(read.digest, kDigest);
  EXPECT_EQ(read.size, 1234u);
  EXPECT_EQ(writeCloudManifest(revision(kA)),
            "YORL-CLOUD 1\nid " + kA + "\nslot 3\ndigest " + kDigest + "\nsize 1234\nparents 0\n");
  EXPECT_EQ(cloudSaveFileName(kA), "yorl-v1-" + kA + ".yorl");
  EXPECT_EQ(cloudManifestFileName(kA), "yorl-v1-" + kA + ".revision");
}

// A manifest is accepted only in the exact form the writer gives it. Each case changes one thing
// in a good text, and even harmless-looking variants such as CR LF or a leading zero are refused.
TEST(CloudRevisionTest, OnlyCanonicalManifestsAreRead) {
  const std::string good = writeCloudManifest(revision(kA, {kB, kC}));
  // Replaces the first occurrence in a fresh copy of the good text. The searched part has to
  // occur: otherwise find gives npos and replace throws, so a mistyped case cannot pass unnoticed.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  std::string crlf;
  for (const char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CR LF", crlf},
      {"leading zero", replaced("size 1234", "size 01234")},
      {"unsorted", replaced("parent " + kB + "\nparent " + kC, "parent " + kC + "\nparent " + kB)},
      {"no final LF", good.substr(0, good.size() - 1)},
      {"short parent list", replaced("\nparent " + kC, "")},
      {"extra line", good + "parent " + kD + "\n"},
      {"upper-case id", replaced("id aaaaaaaa", "id AAAAAAAA")},
      {"slot 5", replaced("slot 3", "slot 5")},
      {"size 0", replaced("size 1234", "size 0")},
      {"signed size", replaced("size 1234", "size +1234")},
      {"header only", "YORL-CLOUD 1\n"},
      {"other header", replaced("YORL-CLOUD 1", "YORL-CLOUD 2")},
      {"empty", ""},
  };
  for (const auto& [name, text] : cases) {
    std::string german;
    // The name from the structured binding is captured through an initialiser, because a plain
    // capture of such a name is not allowed in C++17. The second argument receives the German text
    // of the same failure.
    EXPECT_EQ(onedrive::testing::failureOf([&text = text] { readCloudManifest(text); }, &german), kRevisionError)
        << name;
    EXPECT_EQ(german,
              "Ungültige OneDrive-Revisionsdaten. Bitte brich die Synchronisierung ab und prüfe die "
              "Cloud-Dateien.")
        << name;
  }
}

// Places each limit next to the first value beyond it: 64 and 65 parents, 16777216 and 16777217
// bytes, slots 4 and 5.
TEST(CloudRevisionTest, RecordRulesAtTheirEdges) {
  std::vector<std::string> many;
  // The numbers 100 to 164 give 65 different ids, none of them kA, so the number of parents is the
  // only rule the full list breaks.
  for (int i = 0; i < 65; ++i) many.push_back(idNumber(i + 100));
  const std::vector<std::string> sixtyFour(many.begin(), many.begin() + 64);
  const std::string manifest64 = writeCloudManifest(revision(kA, sixtyFour));
  EXPECT_EQ(readCloudManifest(manifest64).parents.size(), 64u);

  CloudRevision largest = revision(kA);
  largest.size = 16777216;
  CloudRevision tooLarge = largest;
  tooLarge.size = 16777217;
  CloudRevision empty = largest;
  empty.size = 0;
  const std::vector<std::pair<std::string, CloudRevision>> refused = {
      {"65 parents", revision(kA, many)},
      {"own id as parent", revision(kA, {kA})},
      {"parent twice", revision(kA, {kB, kB})},
      {"size over 16 MiB", tooLarge},
      {"size 0", empty},
      {"slot 5", revision(kA, {}, 5)},
      {"slot -1", revision(kA, {}, -1)},
      {"short digest", revision(kA, {}, 3, std::string(63, 'd'))},
      {"upper-case digest", revision(kA, {}, 3, std::string(64, 'D'))},
  };
  for (const auto& [name, record] : refused) {
    EXPECT_EQ(refusal([&record = record] { validateCloudRevision(record); }), kRevisionError) << name;
  }
  // An empty text means no failure: exactly 16 MiB is still allowed, as is slot 4 in the next
  // line.
  EXPECT_EQ(refusal([&] { validateCloudRevision(largest); }), "");
  EXPECT_EQ(refusal([&] { validateCloudRevision(revision(kA, {}, 4)); }), "");
  // In the second id a hyphen has moved one place while the length stays 36, so checking the
  // length alone would let it through. The third and fourth have valid ids inside but are longer.
  for (const std::string& id : {std::string("AAAAAAAA-0000-4000-8000-000000000001"),
                                std::string("aaaaaaaa0-000-4000-8000-000000000001"), "{" + kA + "}", kA + "0"}) {
    EXPECT_EQ(refusal([&] { cloudSaveFileName(id); }), kRevisionError) << id;
    EXPECT_EQ(refusal([&] { cloudManifestFileName(id); }), kRevisionError) << id;
  }
}

// Keeps the order of the heads, so the comparisons also check how they are sorted.
std::vector<std::string> headIds(const std::vector<CloudRevision>& heads) {
  std::vector<std::string> ids;
  for (const CloudRevision& head : heads) ids.push_back(head.id);
  return ids;
}

// The chain runs from kA through kB to kC and is handed over out of order. Only kC is not named as
// a parent, so it is the single head of slot 3.
TEST(CloudRevisionTest, HeadsAreTheRevisionsNobodyNamesAsParent) {
  const CloudRevision a = revision(kA);
  const CloudRevision b = revision(kB, {kA});
  const CloudRevision c = revision(kC, {kB});
  CloudHeads heads = indexCloudRevisions({c, a, b});
  EXPECT_EQ(headIds(heads[3]), (std::vector<std::string>{kC}));
  for (const std::size_t other : {0u, 1u, 2u, 4u}) EXPECT_TRUE(heads[other].empty());
  // kD also continues kB, so the history splits and has two heads. kD is given first but must come
  // second, since heads are ordered by id.
  heads = indexCloudRevisions({revision(kD, {kB}), c, a, b});
  EXPECT_EQ(headIds(heads[3]), (std::vector<std::string>{kC, kD}));

  // Each list has a history that cannot be followed: kB's parent is absent or lies in another
  // slot, two revisions name each other and leave no head, or one id appears twice.
  const std::vector<std::pair<std::string, std::vector<CloudRevision>>> refused = {
      {"unlisted parent", {b}},
      {"parent in another slot", {revision(kA, {}, 2), b}},
      {"cycle", {revision(kA, {kB}), revision(kB, {kA})}},
      {"same id twice", {a, a}},
  };
  for (const auto& [name, list] : refused) {
    EXPECT_EQ(refusal([&list = list] { indexCloudRevisions(list); }), kRevisionError) << name;
  }
}

// The state depends on comparing three things: the digest of the working copy, the digest last
// synchronised and the heads in the cloud. The side that still equals the baseline is the one that
// may be replaced; if neither does, it is a conflict.
TEST(CloudRevisionTest, SlotStateFollowsWorkingCopyBaselineAndHeads) {
  const std::vector<CloudRevision> one = {revision(kA, {}, 3, kDigest)};
  // Both heads have the digest that the working copy and baseline have in the "two heads" case. It
  // is a conflict all the same, because the number of heads decides before any digest.
  const std::vector<CloudRevision> two = {revision(kA), revision(kB)};
  const std::string third(64, 'f');
  struct Case {
    std::string name;
    // An empty optional means there is no working copy, or in the next field that nothing has been
    // synchronised yet.
    std::optional<std::string> working;
    std::optional<std::string> baseline;
    std::vector<CloudRevision> heads;
    CloudSlotState state;
  };
  // In "baseline is the working copy" nothing changed here (e and e) but the head is d, so it is
  // downloaded. In "baseline is the head" the cloud stayed at d while this device moved to e, so
  // it is uploaded. Equal contents win even over a baseline that matches neither.
  const std::vector<Case> cases = {
      {"nothing anywhere", std::nullopt, kOther, {}, CloudSlotState::empty},
      {"new local save", kOther, std::nullopt, {}, CloudSlotState::upload},
      {"cloud slot vanished", kOther, kOther, {}, CloudSlotState::conflict},
      {"two heads", kDigest, kDigest, two, CloudSlotState::conflict},
      {"no working copy", std::nullopt, std::nullopt, one, CloudSlotState::download},
      {"head equals working copy", kDigest, third, one, CloudSlotState::equal},
      {"differs, no baseline", kOther, std::nullopt, one, CloudSlotState::conflict},
      {"baseline is the working copy", kOther, kOther, one, CloudSlotState::download},
      {"baseline is the head", kOther, kDigest, one, CloudSlotState::upload},
      {"all three differ", kOther, third, one, CloudSlotState::conflict},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyCloudSlot(c.working, c.baseline, c.heads), c.state) << c.name;
  // A digest of 63 characters is refused even though there are no heads to compare it with.
  EXPECT_EQ(refusal([&] { classifyCloudSlot(std::string(63, 'd'), std::nullopt, {}); }), kRevisionError);
  EXPECT_EQ(refusal([&] {
              // The two heads lie in slots 1 and 3. Heads of different slots are refused as
              // invalid and not reported as a conflict.
              classifyCloudSlot(std::nullopt, std::nullopt, {revision(kA, {}, 1), revision(kB)});
            }),
            kRevisionError);
}

}  // namespace
}  // namespace yorl
