// The per-account cloud metadata document and its revision record cache: the compare-and-swap update under a lock
// that never waits, the canonical written form, the strict reading with the player's texts, kills at every file
// call of an update, and the checksum-protected cache.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cloud/cloud_coordinator_support.h"
#include "cloud/cloud_metadata.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/onedrive_test_support.h"
#include "platform/file_lock.h"
#include "platform/file_operations.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using cloudtest::fileText;
using onedrive::sha256;
using onedrive::testing::failureOf;

// Each part is preceded by its length and a colon, so "abc", "d1" and "f01" give 3:abc, 2:d1 and
// 3:f01 joined without separators. The lengths keep the borders between the parts unambiguous.
// cloudAccountNamespace is checked against this value below.
const std::string kSpace = "3:abc2:d13:f01";

// Writes the bytes past the store, so a test can plant a document that the store would not write
// itself. Binary mode keeps line ends as given, and an existing file is replaced.
void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The manifest is made from the same id, slot, size and digest as the entry, because a stored
// entry is refused when its bytes and its manifest disagree. The last field, the baseline after
// publishing, is the digest of the bytes.
CloudOutboxEntry outboxEntry(std::int32_t slot, const std::string& bytes) {
  const CloudRevision revision{newRevisionId(), slot, {}, sha256(bytes), bytes.size()};
  return CloudOutboxEntry{revision.id, slot, bytes, writeCloudManifest(revision), sha256(bytes)};
}

// Expects an existing file with the digest of "old". The digest and the new baseline are both the
// hash of the bytes, and no earlier baseline is expected, which is written as null.
CloudInstallIntent installIntent(std::int32_t slot, const std::string& bytes) {
  return CloudInstallIntent{slot, true, sha256("old"), bytes, sha256(bytes), sha256(bytes), std::nullopt};
}

// The same row on every call: a baseline, an outbox entry and an install.
CloudMetadataRow fullRow() {
  // The row is built once because outboxEntry takes a new revision id on each run. Tests compare a
  // stored row with a later fullRow(), which would fail if the ids differed.
  static const CloudMetadataRow row = [] {
    CloudMetadataRow made;
    made.baselines[1] = sha256("one");
    made.outbox.push_back(outboxEntry(2, "save two"));
    made.installs.push_back(installIntent(3, "save three"));
    return made;
  }();
  return row;
}

// A store in a temporary folder of its own. The folder must stay declared before the store, whose
// initializer uses its path. The "metadata" subfolder is not created here, so tests can check
// whether a refused call has made it.
struct MetadataFolder {
  test::TempFolder folder;
  FileCloudMetadataStore store{folder.path("metadata")};
  std::filesystem::path document() const { return store.configPath(kSpace); }
};

TEST(CloudMetadataStore, UpdatesAreCompareAndSwapFromAnEmptyStart) {
  MetadataFolder m;
  // No file exists yet, and that reads as the default row at revision 0 instead of failing. A
  // first update therefore expects revision 0.
  const CloudMetadataRow empty = m.store.load(kSpace);
  EXPECT_EQ(empty.revision, 0u);
  EXPECT_EQ(empty, CloudMetadataRow{});

  CloudMetadataRow row = fullRow();
  row.revision = 77;  // ignored: the counter follows the expected revision
  EXPECT_EQ(m.store.update(kSpace, 0, row).revision, 1u);
  EXPECT_EQ(m.store.update(kSpace, 1, row).revision, 2u);
  const std::string stored = fileText(m.document());
  std::string german;
  // The document is at revision 2, so a writer that still expects 1 has missed a change. It must
  // be refused without touching the file, or it would overwrite the newer row.
  EXPECT_EQ(failureOf([&] { m.store.update(kSpace, 1, CloudMetadataRow{}); }, &german), "Cloud metadata has changed.");
  EXPECT_EQ(fileText(m.document()), stored);
  CloudMetadataRow expected = fullRow();
  expected.revision = 2;
  EXPECT_EQ(m.store.load(kSpace), expected);

  MetadataFolder untouched;
  // This is the highest 64-bit value, and one more would wrap to 0. The store here is empty at
  // revision 0, so the exhaustion text, in place of the one for a changed document, shows that the
  // counter is checked before the comparison. No folder is made either.
  EXPECT_EQ(failureOf([&] { untouched.store.update(kSpace, 18446744073709551615ull, row); }, &german),
            "The cloud metadata counter is exhausted.");
  EXPECT_EQ(german, "Der Zähler der Cloud-Metadaten ist ausgeschöpft.");
  EXPECT_FALSE(std::filesystem::exists(untouched.folder.path("metadata")));
}

TEST(CloudMetadataStore, ASecondWriterWhileTheLockIsHeldFailsAtOnce) {
  MetadataFolder m;
  // Creates the metadata folder, in which the lock file below is then made.
  m.store.update(kSpace, 0, CloudMetadataRow{});
  std::filesystem::path lockPath = m.document();
  lockPath += ".lock";
  {
    // The test takes the same lock file that an update uses. It is released at the end of this
    // block, after which the same update succeeds.
    platform::FileLock held;
    ASSERT_EQ(held.acquire(lockPath), platform::FileLock::Outcome::locked);
    EXPECT_EQ(failureOf([&] { m.store.update(kSpace, 1, fullRow()); }),
              "Cloud metadata is being written. Please try again.");
    // Reading works while the lock is held, and it still shows the revision from before the
    // refused update.
    EXPECT_EQ(m.store.load(kSpace).revision, 1u);
  }
  EXPECT_EQ(m.store.update(kSpace, 1, fullRow()).revision, 2u);
  // The lock file is removed after a successful update, and the check further down shows the same
  // for a refused one.
  EXPECT_FALSE(std::filesystem::exists(lockPath));

  // Something other than a file where the staging copy goes stops the update before anything is written.
  std::filesystem::path staging = m.document();
  staging += ".pending";
  // A folder takes the name of the staging file. The update has to give up with the document
  // unchanged and its lock file removed again.
  std::filesystem::create_directory(staging);
  const std::string before = fileText(m.document());
  std::string german;
  failureOf([&] { m.store.update(kSpace, 2, CloudMetadataRow{}); }, &german);
  EXPECT_EQ(german, "Der Zwischenpfad der Cloud-Metadaten ist ungültig.");
  EXPECT_EQ(fileText(m.document()), before);
  EXPECT_FALSE(std::filesystem::exists(lockPath));
  std::filesystem::remove(staging);
  // The refused update used up no revision: the document is still at 2, and the same call now
  // gives 3.
  EXPECT_EQ(m.store.update(kSpace, 2, CloudMetadataRow{}).revision, 3u);
}

TEST(CloudMetadataStore, NamesFilesByTheNamespaceDigestAndWritesCanonicalDocuments) {
  EXPECT_EQ(cloudAccountNamespace("abc", "d1", "f01"), kSpace);
  MetadataFolder m;
  EXPECT_EQ(m.document(), m.folder.path("metadata") / (sha256(kSpace) + ".json"));

  // A document in another member order, with whitespace and without "installs", reads as having none.
  const std::string baseline = sha256("b");
  // The member "extra" is unknown to the store. Reading tolerates it, and the next update drops
  // it, as the exact text compared below shows.
  writeText(m.document(), " { \"revision\" : 4 ,\n \"outbox\":[], \"version\":1, \"extra\":true, \"namespace\":\"" +
                              kSpace + "\", \"baselines\":[null,\"" + baseline + "\",null,null,null] }\n");
  const CloudMetadataRow read = m.store.load(kSpace);
  EXPECT_EQ(read.revision, 4u);
  EXPECT_EQ(read.baselines[1], baseline);
  EXPECT_TRUE(read.installs.empty());
  m.store.update(kSpace, 4, read);
  // The canonical form has sorted members, no whitespace and an explicit empty "installs".
  // Revision 4 was read and expected, so 5 is written.
  EXPECT_EQ(fileText(m.document()), "{\"baselines\":[null,\"" + baseline +
                                        "\",null,null,null],\"installs\":[],\"namespace\":\"" + kSpace +
                                        "\",\"outbox\":[],\"revision\":5,\"version\":1}");

  const CloudMetadataRow row = fullRow();
  m.store.update(kSpace, 5, row);
  const std::string text = fileText(m.document());
  const CloudOutboxEntry& entry = row.outbox[0];
  const CloudInstallIntent& install = row.installs[0];
  // The record is itself a text stored inside a JSON string, so its quotes must be escaped. dump()
  // adds the outer quotes and the escapes.
  const auto quoted = [](const std::string& value) { return nlohmann::json(value).dump(); };
  // Compares the whole file byte for byte, so a change in member order, in the names or in how an
  // absent value is written shows up here. The members of the nested objects are sorted too.
  EXPECT_EQ(text, "{\"baselines\":[null,\"" + *row.baselines[1] + "\",null,null,null],\"installs\":[{\"baseline\":\"" +
                      install.baseline + "\",\"bytes64\":\"" + encodeCloudBase64(install.bytes) + "\",\"digest\":\"" +
                      install.digest + "\",\"expectedBaseline\":null,\"expectedDigest\":\"" + *install.expectedDigest +
                      "\",\"expectedExists\":true,\"slot\":3}],\"namespace\":\"" + kSpace +
                      "\",\"outbox\":[{\"baselineAfterPublish\":\"" + *entry.baselineAfterPublish +
                      "\",\"bytes64\":\"" + encodeCloudBase64(entry.bytes) + "\",\"id\":\"" + entry.id +
                      "\",\"record\":" + quoted(entry.record) + ",\"slot\":2}],\"revision\":6,\"version\":1}");
}

TEST(CloudMetadataStore, Base64IsCanonicalAndBounded) {
  // Lengths 0 to 6 cover each remainder of a division by three, and with it the endings with no,
  // one and two padding signs.
  for (const std::string bytes : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    EXPECT_EQ(decodeCloudBase64(encodeCloudBase64(bytes)), bytes);
  }
  // Seven bytes leave 0xff alone in the last group. Its upper six bits are 63, written "/", and
  // the other two followed by four zero bits are 48, written "w". This fixes the standard
  // alphabet, not the one for URLs.
  EXPECT_EQ(encodeCloudBase64("foobar\xff"), "Zm9vYmFy/w==");
  std::string german;
  // "Zh==" carries unused bits that "Zg==" leaves zero: both would decode to "f".
  EXPECT_EQ(failureOf([] { decodeCloudBase64("Zh=="); }, &german), "The cloud outbox data is invalid.");
  EXPECT_EQ(german, "Die Daten der Cloud-Warteschlange sind ungültig.");
  // All of these have a length divisible by four, so they pass that rule and fail on content: a
  // character after padding, three padding signs, padding in the middle, a foreign character and
  // padding at the start.
  for (const std::string text : {"Zg=a", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zg="}) {
    EXPECT_EQ(failureOf([&] { decodeCloudBase64(text); }), "The cloud outbox data is invalid.") << text;
  }
  // Three characters are no whole group of four, which is reported as a wrong size, not as wrong
  // data.
  EXPECT_EQ(failureOf([] { decodeCloudBase64("Zg="); }, &german), "The cloud outbox size is invalid.");
  EXPECT_EQ(german, "Die Größe der Cloud-Warteschlange ist ungültig.");
  // The length is 5592407 times 4 and the characters are valid, so what refuses it is the upper
  // bound on the size.
  EXPECT_EQ(failureOf([] { decodeCloudBase64(std::string(22369628, 'A')); }), "The cloud outbox size is invalid.");
}

// The stored document of fullRow() at revision 1, as JSON to break one rule at a time.
nlohmann::json storedDocument(MetadataFolder& m) {
  // Needs a folder without a document, because the update expects revision 0. Going through the
  // store makes the starting point valid, so a later refusal comes from the one change a case
  // makes.
  m.store.update(kSpace, 0, fullRow());
  return nlohmann::json::parse(fileText(m.document()));
}

TEST(CloudMetadataStore, RefusesDocumentsThatBreakARuleWithTheirOwnText) {
  // Valid Base64 of 11 bytes. In the outbox it stands against a manifest for the 8 bytes of "save
  // two", and in the installs against the digest of "save three". Both cases thus get past the
  // decoding and fail on the comparison.
  const std::string otherBytes = encodeCloudBase64("other bytes");
  const std::pair<std::string, std::string> formatInvalid = {"The cloud metadata format is invalid.",
                                                             "Das Format der Cloud-Metadaten ist ungültig."};
  const std::pair<std::string, std::string> formatDamaged = {"The cloud metadata format is damaged.",
                                                             "Das Format der Cloud-Metadaten ist beschädigt."};
  const std::pair<std::string, std::string> outboxSlot = {"The cloud outbox slot is invalid.",
                                                          "Der Speicherplatz in der Cloud-Warteschlange ist ungültig."};
  // Hides the helper function of the same name for the rest of this test. storedDocument still
  // reaches the helper through fullRow.
  const std::pair<std::string, std::string> outboxEntry = {"The cloud outbox entry is invalid.",
                                                           "Der Eintrag in der Cloud-Warteschlange ist ungültig."};
  const std::pair<std::string, std::string> outboxData = {"The cloud outbox data is invalid.",
                                                          "Die Daten der Cloud-Warteschlange sind ungültig."};
  const std::pair<std::string, std::string> installs = {"The cloud installation orders are invalid.",
                                                        "Die Cloud-Installationsaufträge sind ungültig."};
  const std::pair<std::string, std::string> installSlot = {"The cloud installation slot is invalid.",
                                                           "Der Speicherplatz der Cloud-Installation ist ungültig."};
  const std::pair<std::string, std::string> install = {"The cloud installation order is invalid.",
                                                       "Der Cloud-Installationsauftrag ist ungültig."};
  const std::pair<std::string, std::string> revision = {
      "Invalid OneDrive revision data. Please cancel synchronization and check the cloud files.",
      "Ungültige OneDrive-Revisionsdaten. Bitte brich die Synchronisierung ab und prüfe die Cloud-Dateien."};
  // One broken rule: the change is applied to a valid document, and the text heard tells which
  // check refused it. A case should break a single rule, or an earlier check may answer with
  // another text.
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    // The player's text in English and German.
    std::pair<std::string, std::string> heard;
  };
  // The non-canonical tail differs from the valid "c2F2ZSB0d28=" in one character. "8" stands for
  // 60 and "9" for 61, and they differ in the lowest bit, which the padding leaves unused. Both
  // would decode to "save two", yet just one form is accepted.
  const std::vector<Case> cases = {
      {"four baselines", [](nlohmann::json& d) { d["baselines"].erase(0); }, formatInvalid},
      {"version 2", [](nlohmann::json& d) { d["version"] = 2; }, formatInvalid},
      {"revision -1", [](nlohmann::json& d) { d["revision"] = -1; }, formatInvalid},
      {"revision 1.5", [](nlohmann::json& d) { d["revision"] = 1.5; }, formatInvalid},
      {"other namespace", [](nlohmann::json& d) { d["namespace"] = "x"; }, formatInvalid},
      {"outbox without record", [](nlohmann::json& d) { d["outbox"][0].erase("record"); }, formatDamaged},
      {"baseline a number", [](nlohmann::json& d) { d["baselines"][0] = 3; }, formatDamaged},
      {"outbox slot 5", [](nlohmann::json& d) { d["outbox"][0]["slot"] = 5; }, outboxSlot},
      {"outbox slot -1", [](nlohmann::json& d) { d["outbox"][0]["slot"] = -1; }, outboxSlot},
      {"outbox slot 1.5", [](nlohmann::json& d) { d["outbox"][0]["slot"] = 1.5; }, outboxSlot},
      {"two outbox entries for one slot", [](nlohmann::json& d) { d["outbox"].push_back(d["outbox"][0]); },
       outboxEntry},
      {"outbox size other than its manifest", [&](nlohmann::json& d) { d["outbox"][0]["bytes64"] = otherBytes; },
       outboxEntry},
      {"non-canonical tail", [](nlohmann::json& d) { d["outbox"][0]["bytes64"] = "c2F2ZSB0d29="; }, outboxData},
      {"installs an object", [](nlohmann::json& d) { d["installs"] = nlohmann::json::object(); }, installs},
      {"install slot 5", [](nlohmann::json& d) { d["installs"][0]["slot"] = 5; }, installSlot},
      {"expected without digest", [](nlohmann::json& d) { d["installs"][0]["expectedDigest"] = nullptr; }, install},
      {"digest not of its bytes", [&](nlohmann::json& d) { d["installs"][0]["bytes64"] = otherBytes; }, install},
      {"two installs for slot 3", [](nlohmann::json& d) { d["installs"].push_back(d["installs"][0]); }, install},
      {"malformed baseline", [](nlohmann::json& d) { d["baselines"][0] = "ABC"; }, revision},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that storedDocument can start from revision 0 again.
    MetadataFolder m;
    nlohmann::json document = storedDocument(m);
    c.change(document);
    writeText(m.document(), document.dump());
    std::string german;
    EXPECT_EQ(failureOf([&] { m.store.load(kSpace); }, &german), c.heard.first) << c.name;
    EXPECT_EQ(german, c.heard.second) << c.name;
    // A damaged document blocks every update too, and stays as it was.
    const std::string before = fileText(m.document());
    // Any refusal will do here. What matters is that an update reads the stored document first and
    // does not replace a damaged one with a fresh row.
    EXPECT_NE(failureOf([&] { m.store.update(kSpace, 1, CloudMetadataRow{}); }), "") << c.name;
    EXPECT_EQ(fileText(m.document()), before) << c.name;
  }
  MetadataFolder syntax;
  writeText(syntax.document(), "{\"version\":1,");
  std::string german;
  EXPECT_EQ(failureOf([&] { syntax.store.load(kSpace); }, &german), "The cloud metadata format is damaged.");
  EXPECT_EQ(german, "Das Format der Cloud-Metadaten ist beschädigt.");
  MetadataFolder deep;
  // Sixteen arrays inside one object make 17 levels. The text is well-formed but lacks the
  // required members, so the answer also shows that the depth is checked before them.
  writeText(deep.document(), "{\"x\":" + std::string(16, '[') + "1" + std::string(16, ']') + "}");
  EXPECT_EQ(failureOf([&] { deep.store.load(kSpace); }, &german), "The cloud metadata is nested too deeply.");
  EXPECT_EQ(german, "Die Cloud-Metadaten sind zu tief verschachtelt.");
}

TEST(CloudMetadataStore, RefusesOversizedFilesBeforeOpeningAndLinkedFolders) {
  MetadataFolder m;
  std::filesystem::create_directories(m.document().parent_path());
  { std::ofstream create(m.document()); }
  std::string german;
  // Growing the file by its size alone avoids writing that much data. One byte over the limit is
  // refused for the size, before the content counts.
  std::filesystem::resize_file(m.document(), kCloudMetadataFileLimit + 1);
  EXPECT_EQ(failureOf([&] { m.store.load(kSpace); }, &german), "The cloud metadata file is invalid or too large.");
  EXPECT_EQ(german, "Die Datei der Cloud-Metadaten ist ungültig oder zu groß.");
  // At the limit the size check passes and the zero bytes fail as JSON.
  std::filesystem::resize_file(m.document(), kCloudMetadataFileLimit);
  failureOf([&] { m.store.load(kSpace); }, &german);
  EXPECT_EQ(german, "Das Format der Cloud-Metadaten ist beschädigt.");

  test::TempFolder root;
  std::filesystem::create_directories(root.path("real"));
  // The link is a parent of the metadata folder, not the folder itself, so the check has to cover
  // the path above it as well.
  std::filesystem::create_directory_symlink(root.path("real"), root.path("linked"));
  FileCloudMetadataStore linked(root.path("linked") / "metadata");
  EXPECT_EQ(failureOf([&] { linked.load(kSpace); }), "Cloud metadata needs a local path without links.");
  EXPECT_EQ(failureOf([&] { linked.update(kSpace, 0, CloudMetadataRow{}); }),
            "Cloud metadata needs a local path without links.");
  EXPECT_EQ(failureOf([&] { linked.readRecords(kSpace); }), "Cloud metadata needs a local path without links.");
  // The refused update made no folder through the link.
  EXPECT_FALSE(std::filesystem::exists(root.path("real") / "metadata"));
}

TEST(CloudMetadataStore, FindsTheNamespaceBehindAWorkingKey) {
  MetadataFolder m;
  m.store.update(kSpace, 0, fullRow());
  const std::string key = sha256(kSpace);
  // The working key is the digest that names the document, and the namespace is read back from the
  // document with that name.
  EXPECT_EQ(m.store.namespaceForWorkingKey(key), kSpace);
  std::string upper = key;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values.
  // Keys are lower-case hex, and the upper-case spelling is refused as malformed, not treated as
  // unknown.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string german;
  failureOf([&] { m.store.namespaceForWorkingKey(upper); }, &german);
  EXPECT_EQ(german, "Ungültige Cloud-Kontozuordnung.");
  // A well-formed key without a document is no error and gives no value.
  EXPECT_EQ(m.store.namespaceForWorkingKey(sha256("nobody")), std::nullopt);
  // The copy still holds kSpace inside, whose digest is not the name it now has. The lookup
  // compares the two and refuses, so a renamed document cannot stand for another account.
  std::filesystem::copy_file(m.document(), m.folder.path("metadata") / (sha256("other") + ".json"));
  failureOf([&] { m.store.namespaceForWorkingKey(sha256("other")); }, &german);
  EXPECT_EQ(german, "Die Cloud-Kontozuordnung stimmt nicht überein.");
}

// Kills the process at every file call of an update: the document is always the whole old or the whole new one,
// and the next update from what it holds succeeds.
TEST(CloudMetadataStore, AKillAtAnyCallOfAnUpdateLeavesAWholeDocument) {
  using Fault = platform::FaultInjectingFileOperations::Fault;
  // A first run without faults counts the file calls of the same update, which gives the range for
  // the kills. The setup update stays outside the override and is not counted.
  std::size_t calls = 0;
  {
    MetadataFolder m;
    m.store.update(kSpace, 0, CloudMetadataRow{});
    platform::FaultInjectingFileOperations counting;
    const platform::FileOperationsOverride installed(counting);
    m.store.update(kSpace, 1, fullRow());
    calls = counting.calls().size();
  }
  // With a count of zero the loop below would check nothing and still pass.
  ASSERT_GT(calls, 3u);
  std::size_t sawNew = 0;
  for (std::size_t k = 1; k <= calls; ++k) {
    MetadataFolder m;
    m.store.update(kSpace, 0, CloudMetadataRow{});
    // The kill has to hit a separate process. The faulty operations are installed in the child
    // alone, so the parent can read the folder afterwards with the normal ones.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::FaultInjectingFileOperations killing(Fault::kill, k, false);
      const platform::FileOperationsOverride installed(killing);
      // The child must not return into the test runner. An exception is swallowed, and _exit ends
      // the process without running destructors, so the folder that the parent still needs is left
      // alone. Exit code 3 means that no kill came.
      try {
        m.store.update(kSpace, 1, fullRow());
      } catch (...) {
      }
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that exited normally fails here, because then call k was not reached and the step
    // proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill at call " << k;
    const CloudMetadataRow found = m.store.load(kSpace);
    CloudMetadataRow expectedNew = fullRow();
    expectedNew.revision = 2;
    CloudMetadataRow expectedOld;
    expectedOld.revision = 1;
    EXPECT_TRUE(found == expectedOld || found == expectedNew) << "kill at call " << k;
    sawNew += found == expectedNew ? 1 : 0;
    // Expecting the revision just found must work whichever document survived. A lock or staging
    // file left by the killed process may therefore not block the next update.
    EXPECT_EQ(m.store.update(kSpace, found.revision, found).revision, found.revision + 1) << "kill at call " << k;
  }
  // At least one kill has to land after the new document is in place, otherwise the loop would
  // have seen just the old one.
  EXPECT_GT(sawNew, 0u);
}

// The cache lies beside the document, with ".records" added to the full name, so it ends in
// ".json.records". The += adds text to the name, where / would add a folder level.
std::filesystem::path recordsPath(const MetadataFolder& m) {
  std::filesystem::path file = m.document();
  file += ".records";
  return file;
}

// The readers and writers of the files' texts are the store's own: the text written is the file, and each reader
// gives what the store reads from the file, refusals included.
TEST(CloudMetadataStore, TheTextReadersAndWritersAreTheFilesOwn) {
  MetadataFolder m;
  const CloudMetadataRow written = m.store.update(kSpace, 0, fullRow());
  // The row returned by update carries the new revision 1. The row passed in would not match the
  // file.
  EXPECT_EQ(cloudMetadataText(kSpace, written), fileText(m.document()));
  EXPECT_EQ(readCloudMetadataText(fileText(m.document()), kSpace), m.store.readFile(kSpace));
  const CloudRecordMap records = {{"key", "manifest"}};
  m.store.writeRecords(kSpace, records);
  EXPECT_EQ(cloudRecordsText(kSpace, records), fileText(recordsPath(m)));
  EXPECT_EQ(readCloudRecordsText(fileText(recordsPath(m)), kSpace), records);

  // Three kinds of damage: a syntax error, an array in place of the object, and a whole document
  // of another namespace.
  for (const std::string& broken : {std::string("{"), std::string("[]"), cloudMetadataText("other", written)}) {
    std::string fromText;
    std::string german;
    failureOf([&] { readCloudMetadataText(broken, kSpace); }, &fromText);
    writeText(m.document(), broken);
    failureOf([&] { m.store.readFile(kSpace); }, &german);
    // Two empty texts would be equal as well, so a reader that refuses nothing must be caught
    // separately.
    EXPECT_FALSE(fromText.empty());
    EXPECT_EQ(fromText, german) << broken;
  }
  std::string german;
  failureOf([&] { readCloudRecordsText(cloudRecordsText("other", records), kSpace); }, &german);
  EXPECT_EQ(german, "Der Cloud-Revisionscache ist beschädigt.");
}

TEST(CloudRecordCache, AnEmptyMapIsWrittenWithTheChecksumOfTheEmptyObject) {
  MetadataFolder m;
  // A missing cache file reads as an empty map, just like the written empty map below.
  EXPECT_TRUE(m.store.readRecords(kSpace).empty());
  m.store.writeRecords(kSpace, {});
  // The checksum covers the canonical text of the records object, here "{}", and not the whole
  // file.
  EXPECT_EQ(fileText(recordsPath(m)),
            "{\"checksum\":\"" + sha256("{}") + "\",\"namespace\":\"" + kSpace + "\",\"records\":{},\"version\":1}");
  EXPECT_TRUE(m.store.readRecords(kSpace).empty());
}

TEST(CloudRecordCache, KeysWithNulRoundTripAndTheChecksumGuardsTheContent) {
  MetadataFolder m;
  // The key contains NUL characters, so its length of 15 is given: 2 + 1 + 4 + 1 + 2 + 1 + 4.
  // Without it the string would end after "id". The literal is split before "12" because "\012"
  // would be read as one octal escape.
  const CloudRecordMap records = {{std::string("id\0etag\0"
                                               "12\0name",
                                               15),
                                   "manifest one"},
                                  {"b", "manifest two"}};
  m.store.writeRecords(kSpace, records);
  EXPECT_EQ(m.store.readRecords(kSpace), records);
  EXPECT_NE(fileText(recordsPath(m)).find("id\\u0000etag"), std::string::npos);

  nlohmann::json document = nlohmann::json::parse(fileText(recordsPath(m)));
  // The stored checksum still belongs to the old content, so the changed manifest no longer
  // matches it.
  document["records"]["b"] = "manifest changed";
  writeText(recordsPath(m), document.dump());
  std::string german;
  failureOf([&] { m.store.readRecords(kSpace); }, &german);
  EXPECT_EQ(german, "Der Cloud-Revisionscache ist beschädigt.");

  // Whitespace and member order do not matter, only the content.
  document["records"]["b"] = "manifest two";
  writeText(recordsPath(m), document.dump(2));
  EXPECT_EQ(m.store.readRecords(kSpace), records);

  // Neither member is part of the records, so the checksum still matches. The namespace and the
  // version need checks of their own.
  for (const auto& change : std::vector<std::function<void(nlohmann::json&)>>{
           [](nlohmann::json& d) { d["namespace"] = "other"; }, [](nlohmann::json& d) { d["version"] = 2; }}) {
    nlohmann::json broken = document;
    change(broken);
    writeText(recordsPath(m), broken.dump());
    failureOf([&] { m.store.readRecords(kSpace); }, &german);
    EXPECT_EQ(german, "Der Cloud-Revisionscache ist beschädigt.");
  }
  // Two objects and seven arrays make nine levels. The text has no checksum either, so the answer
  // shows that the depth is checked first.
  writeText(recordsPath(m), "{\"records\":{\"a\":" + std::string(7, '[') + "1" + std::string(7, ']') + "}}");
  failureOf([&] { m.store.readRecords(kSpace); }, &german);
  EXPECT_EQ(german, "Der Cloud-Revisionscache ist zu tief verschachtelt.");
}

TEST(CloudRecordCache, RefusesMapsOverTheLimitsBeforeWriting) {
  CloudRecordMap many;
  for (int i = 0; i < 10001; ++i) many.emplace("key" + std::to_string(i), "v");
  struct Case {
    CloudRecordMap map;
    const char* german;
  };
  // One map with too many entries, one with a value that is too long and one with an empty key.
  // The first gets a text of its own, the other two share one.
  const std::vector<Case> cases = {{many, "Der Cloud-Revisionscache ist zu groß."},
                                   {{{"k", std::string(8193, 'v')}}, "Der Cloud-Revisionscache ist ungültig."},
                                   {{{"", "v"}}, "Der Cloud-Revisionscache ist ungültig."}};
  for (const Case& c : cases) {
    MetadataFolder m;
    std::string german;
    failureOf([&] { m.store.writeRecords(kSpace, c.map); }, &german);
    EXPECT_EQ(german, c.german);
    // The map is checked before anything is created, so a refusal leaves no folder behind.
    EXPECT_FALSE(std::filesystem::exists(m.folder.path("metadata")));
  }
}

TEST(CloudRecordCache, AFailedMoveLeavesTheOldFileAndNoStagingFile) {
  MetadataFolder m;
  m.store.writeRecords(kSpace, {{"a", "one"}});
  const std::string before = fileText(recordsPath(m));
  std::size_t renameCall = 0;
  {
    platform::FaultInjectingFileOperations counting;
    const platform::FileOperationsOverride installed(counting);
    // This write replaces an existing file, as the failing one below does. Both therefore make the
    // same calls, and the position found here fits there.
    m.store.writeRecords(kSpace, {{"a", "two"}});
    for (std::size_t i = 0; i < counting.calls().size(); ++i) {
      // Fault positions count from 1 and the list from 0, so index 4 becomes call 5. If there are
      // several renames, the last one counts.
      if (counting.calls()[i].name == "rename") renameCall = i + 1;
    }
  }
  // Puts the first content back with the override gone. The written form is canonical, so the file
  // equals the text in "before" again.
  m.store.writeRecords(kSpace, {{"a", "one"}});
  ASSERT_GT(renameCall, 0u);
  std::string german;
  {
    platform::FaultInjectingFileOperations failing(platform::FaultInjectingFileOperations::Fault::fail, renameCall);
    const platform::FileOperationsOverride installed(failing);
    failureOf([&] { m.store.writeRecords(kSpace, {{"a", "three"}}); }, &german);
  }
  EXPECT_EQ(german, "Der Cloud-Revisionscache konnte nicht ersetzt werden.");
  EXPECT_EQ(fileText(recordsPath(m)), before);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m.folder.path("metadata"))) ++files;
  // The one file is the cache itself. No document was ever written here, and a staging or lock
  // file left over would raise the count.
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace yorl
