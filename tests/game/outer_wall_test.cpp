// The wall around the game's outer layers: only the window's own files include the window's header, the sessions and
// the cloud side include nothing of the window, production code reaches the feature groups through their link
// interfaces instead of a concrete feature or the whole game, tests, the window's smoke run and the benchmarks drive a
// session through its public face instead of its private implementation header, production code opens no file for
// reading but through the bounded reader, and no source is empty. What still breaks a rule is listed; a list may only
// shrink.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace yorl {
namespace {

namespace fs = std::filesystem;

// One rule of the wall: the folders it reads, which of their files it holds to it, the line that breaks it (only a
// line holding one of the words can: the pattern is tried on those alone, which keeps the walk over the tree quick)
// and the files that still break it.
struct OuterRule {
  const char* what;
  std::vector<std::string> folders;
  std::regex exempt;
  std::vector<std::string> words;
  std::regex breach;
  std::set<std::string> stillBreaking;
};

// Every source folder, and those that ship in the program (the window's smoke run included).
const std::vector<std::string> kEveryFolder = {"app",   "bench",  "cloud", "content", "core",
                                               "game",  "io",     "net",   "online",  "platform",
                                               "saves", "script", "shell", "tests",   "tools"};
const std::vector<std::string> kProductionFolders = {"app", "cloud",  "content",  "core",  "game",   "io",
                                                     "net", "online", "platform", "saves", "script", "shell"};
// Matches no path.
const char* const kNoExemption = "$^";

// The production sources that may still open a file for reading themselves instead of through the bounded reader,
// each with its reason. The platform layer's Linux side is the reader itself and the layers below it (the lock, the
// durable replacement, the log, the key file that must never follow a link and must be the player's own).
struct ReadException {
  const char* path;  // a file, or a folder ending in "/"
  const char* reason;
};
const std::vector<ReadException> kReadExceptions = {
    {"platform/linux/", "the bounded reader itself and the file layers under it"},
    {"content/gen4/generator/", "the table generator is a developer tool run by the build, never by the game"},
    {"app/smoke/live_multiplayer_smoke.cpp", "the live smoke run's fixture and commands, written by its harness"},
    {"app/smoke/online_save_drivers.cpp", "the smoke run's check of a save it has just written itself"},
    {"app/smoke/debug_error_texts.cpp", "opens /dev/tty only to learn whether a terminal is there, reading nothing"},
};

// The exceptions as one pattern of paths.
std::string readExceptionPattern() {
  std::string pattern;
  for (const ReadException& exception : kReadExceptions) {
    std::string path = std::regex_replace(std::string(exception.path), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    if (path.ends_with('/')) path += ".*";
    pattern += (pattern.empty() ? "" : "|") + path;
  }
  return "^(" + pattern + ")$";
}

std::vector<OuterRule> outerRules() {
  return {
      {"includes the window's header outside the window's own files",
       kEveryFolder,
       std::regex(R"(^app/(game_frame[^/]*|frame_[^/]*)\.(cpp|h)$)"),
       {"app/game_frame.h"},
       std::regex(R"re(^\s*#\s*include\s*"app/game_frame\.h")re"),
       {}},
      {"includes a header of the window from below it",
       {"online", "cloud"},
       std::regex(kNoExemption),
       {"\"app/"},
       std::regex(R"re(^\s*#\s*include\s*"app/)re"),
       {}},
      {"names a concrete feature or takes the whole game instead of a link interface",
       kProductionFolders,
       // The list of features, which builds them.
       std::regex(R"(^game/features\.cpp$)"),
       {"Feature", "whole()"},
       // A concrete feature class: asked for by name, or reached by casting a link interface (the base class
       // `Feature` names no group).
       std::regex(R"(\b(feature|findFeature)<\s*[\w:]*Feature\s*>\s*\(|[.>]whole\(\))"
                  R"(|\b(dynamic|static)_cast<\s*(const\s+)?([\w]+::)*[A-Za-z0-9_]*[A-Za-z0-9]Feature\s*[&*>])"),
       {}},
      {"opens a private implementation header",
       {"tests", "app/smoke", "bench"},
       std::regex(kNoExemption),
       {"_impl.h"},
       std::regex(R"re(^\s*#\s*include\s*"[^"]*_impl\.h")re"),
       // The benchmark of a link battle's view, the room's close and the chat history sets the online sessions'
       // state by hand (a signed-in account, a connected room, an awaited scene) to time one step alone; reaching
       // that state through the sessions' faces needs the stand-in servers the tests use, a rewrite of its own.
       {"bench/online_bench.cpp"}},
      {"opens a file for reading outside the bounded reader",
       kProductionFolders,
       std::regex(readExceptionPattern()),
       {"ifstream", "fstream", "fopen", "istreambuf_iterator", "open", "OpenMode::read"},
       // A blocking stream or C file on a path, a descriptor opened for reading, the file layer's read mode, or a
       // whole stream read through its buffer's iterator. Streams that write (std::ofstream) are the durable
       // replacement's business and not read here.
       std::regex(R"(\bstd::(ifstream|fstream|basic_ifstream|basic_fstream)\b|(^|[^\w])ifstream\b|\bfopen\s*\()"
                  R"(|istreambuf_iterator|\bopen(at)?\s*\([^;]*\bO_(RDONLY|RDWR)\b|OpenMode::read\b)"),
       {}},
  };
}

// Whether a line of the file breaks the rule; comment lines do not count.
bool breaksRule(const OuterRule& rule, std::istream& content) {
  std::string line;
  while (std::getline(content, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 2, "//") == 0) continue;
    const bool mayBreak = std::any_of(rule.words.begin(), rule.words.end(), [&line](const std::string& word) {
      return line.find(word) != std::string::npos;
    });
    if (mayBreak && std::regex_search(line, rule.breach)) return true;
  }
  return false;
}

// The lines of the file that break the rule, each as "path:line: text".
std::vector<std::string> breachingLines(const OuterRule& rule, std::istream& content, const std::string& path) {
  std::vector<std::string> lines;
  std::string line;
  for (int number = 1; std::getline(content, line); ++number) {
    std::istringstream one(line);
    if (breaksRule(rule, one)) lines.push_back(path + ":" + std::to_string(number) + ": " + line);
  }
  return lines;
}

bool isSource(const fs::directory_entry& file) {
  const std::string extension = file.path().extension().string();
  return file.is_regular_file() && (extension == ".h" || extension == ".cpp" || extension == ".cc");
}

// The files under the root (paths relative to it, with "/") that break the rule.
std::set<std::string> filesBreaking(const OuterRule& rule, const fs::path& root) {
  std::set<std::string> found;
  for (const std::string& folder : rule.folders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root / folder)) {
      if (!isSource(file)) continue;
      const std::string path = fs::relative(file.path(), root).generic_string();
      if (std::regex_match(path, rule.exempt)) continue;
      std::ifstream in(file.path());
      if (breaksRule(rule, in)) found.insert(path);
    }
  }
  return found;
}

// The sources under the root (paths relative to it, with "/") that hold nothing but white space: a file removed once
// and added back empty by a later change compiles without a word, and says nothing of what it was for.
std::set<std::string> emptySources(const fs::path& root) {
  std::set<std::string> found;
  for (const std::string& folder : kEveryFolder) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(root / folder)) {
      if (!isSource(file)) continue;
      std::ifstream in(file.path());
      char c = 0;
      bool blank = true;
      while (blank && in.get(c)) blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
      if (blank) found.insert(fs::relative(file.path(), root).generic_string());
    }
  }
  return found;
}

// What a tree's breaches say against the rule's list: files that break it without being listed, and listed files
// that no longer break it.
struct Ratchet {
  std::vector<std::string> unlisted;
  std::vector<std::string> mended;
};

Ratchet compareWithList(const std::set<std::string>& found, const std::set<std::string>& listed) {
  Ratchet result;
  for (const std::string& file : found) {
    if (!listed.contains(file)) result.unlisted.push_back(file);
  }
  for (const std::string& file : listed) {
    if (!found.contains(file)) result.mended.push_back(file);
  }
  return result;
}

const OuterRule& ruleAbout(const std::vector<OuterRule>& rules, const std::string& words) {
  for (const OuterRule& rule : rules) {
    if (std::string(rule.what).find(words) != std::string::npos) return rule;
  }
  throw std::logic_error("no rule about " + words);
}

TEST(OuterWall, TellsWhichLinesBreakARule) {
  const std::vector<OuterRule> rules = outerRules();
  struct Case {
    const char* rule;
    const char* line;
    bool breach;
  };
  const Case cases[] = {
      {"window's header", R"(#include "app/game_frame.h")", true},
      {"window's header", R"(  #  include "app/game_frame.h")", true},
      {"window's header", R"(// #include "app/game_frame.h")", false},
      {"window's header", R"(#include "app/game_frame_observer.h")", false},
      {"from below", R"(#include "app/shell_services.h")", true},
      {"from below", R"(#include "shell/shell_services.h")", false},
      {"concrete feature", "game.feature<ScriptFeature>().endScriptInteraction();", true},
      {"concrete feature", "auto* f = game.findFeature<yorl::PhoneFeature>();", true},
      {"concrete feature", "parts_->feature< NameEntryFeature >();", true},
      {"concrete feature", "saveGameToSlot(path, game.whole(), known);", true},
      {"concrete feature", "readGameSaveFile(scratch->whole(), file);", true},
      {"concrete feature", "game.feature<ScriptOperations>().endScriptInteraction();", false},
      {"concrete feature", "Game& whole() const { return game_; }", false},
      {"concrete feature", "  // takes game.whole() today", false},
      {"concrete feature", "auto& w = dynamic_cast<WorldFeature&>(parts.feature<WorldOperations>());", true},
      {"concrete feature", "if (auto* t = dynamic_cast<yorl::TowerFeature*>(game.featureOwning(id))) {", true},
      {"concrete feature", "auto* b = static_cast< const BattleFeature *>(&flow);", true},
      {"concrete feature", "auto* f = dynamic_cast<Feature*>(owner);", false},
      {"concrete feature", "auto& w = dynamic_cast<WorldOperations&>(*feature);", false},
      {"concrete feature", "auto& r = dynamic_cast<FeatureRecord&>(entry);", false},
      {"private implementation", R"(#include "online/multiplayer_session_impl.h")", true},
      {"private implementation", R"(#include "online/multiplayer_session.h")", false},
      {"for reading", "  std::ifstream in(path, std::ios::binary);", true},
      {"for reading", "std::basic_ifstream<char> in(path);", true},
      {"for reading", "  std::fstream both(path, std::ios::in | std::ios::out);", true},
      {"for reading", "using std::ifstream; ifstream in(path);", true},
      {"for reading", "FILE* file = fopen(path.c_str(), \"rb\");", true},
      {"for reading", "FILE* file = std::fopen(path.c_str(), \"rb\");", true},
      {"for reading", "const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);", true},
      {"for reading", "Descriptor file{open(path.c_str(), O_RDWR)};", true},
      {"for reading", "const int fd = ::openat(folder, name, O_RDONLY);", true},
      {"for reading", "text.assign(std::istreambuf_iterator<char>(in), {});", true},
      {"for reading", "files.open(file, platform::FileOperations::OpenMode::read, handle);", true},
      {"for reading", "  std::ofstream out(temporary, std::ios::trunc);", false},
      {"for reading", "#include <fstream>", false},
      {"for reading", "const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);", false},
      {"for reading", "files.open(file, platform::FileOperations::OpenMode::createTruncate, handle);", false},
      {"for reading", "const platform::FileRead read = platform::readBoundedFile(path, kind);", false},
      {"for reading", "menus_.open(std::move(id), std::move(rows), cue);", false},
      {"for reading", "  // std::ifstream in(path) would wait on a FIFO", false},
  };
  for (const Case& c : cases) {
    std::istringstream content(std::string("// a file\n") + c.line + "\n");
    EXPECT_EQ(breaksRule(ruleAbout(rules, c.rule), content), c.breach) << c.rule << ": " << c.line;
  }
}

TEST(OuterWall, FindsTheBreachesOfASmallTree) {
  const test::TempFolder tree;
  tree.write("app/frame_keys.cpp", "#include \"app/game_frame.h\"\n");
  tree.write("app/screens/slots/slots_screen.cpp", "#include \"app/game_frame.h\"\n");
  tree.write("app/smoke/smoke_run.cpp", "#include \"game/game_parts.h\"\n");
  tree.write("online/trade_session.h", "#include \"app/shell_services.h\"\n");
  tree.write("cloud/cloud_front.h", "#include \"shell/shell_services.h\"\n");
  tree.write("game/features.cpp", "auto& s = parts.feature<ScriptFeature>();\n");
  tree.write("online/remote_scene.cpp", "parts.feature<ScriptFeature>().endScriptInteraction();\n");
  tree.write("app/frame_dialogs.cpp", "auto& w = dynamic_cast<WorldFeature&>(parts.feature<WorldOperations>());\n");
  tree.write("game/world/world_menus.cpp", "auto& w = dynamic_cast<WorldOperations&>(*feature);\n");
  tree.write("tests/online/session_test.cpp", "#include \"online/online_session_impl.h\"\n");
  tree.write("tests/online/notes.txt", "#include \"online/online_session_impl.h\"\n");
  tree.write("app/smoke/save_drivers.cpp", "#include \"online/database_saves_impl.h\"\n");
  tree.write("bench/cloud_bench.cpp", "#include \"cloud/cloud_front_impl.h\"\n");
  tree.write("cloud/cloud_menus.cpp", "#include \"cloud/cloud_front_impl.h\"\n");
  tree.write("app/frame_close.cpp", "");
  tree.write("core/blank.h", "\n  \t\r\n");
  tree.write("core/notes.txt", "");
  tree.write("io/speech/settings.cpp", "#include <fstream>\n  std::ifstream in(path);\n");
  tree.write("io/speech/writer.cpp", "#include <fstream>\n  std::ofstream out(path);\n");
  tree.write("platform/linux/regular_file.cpp", "  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);\n");
  tree.write("content/gen4/generator/run_generator.cpp", "  std::ifstream in(path, std::ios::binary);\n");
  tree.write("app/smoke/live_multiplayer_smoke.cpp", "  std::ifstream in(fixture, std::ios::binary);\n");
  tree.write("app/smoke/smoke_run.cpp", "  std::ifstream in(report, std::ios::binary);\n");
  tree.write("tests/io/speech_test.cpp", "  std::ifstream in(path);\n");
  tree.write("tools/name_scan.cpp", "  std::ifstream in(path);\n");
  const std::vector<OuterRule> rules = outerRules();
  EXPECT_EQ(filesBreaking(ruleAbout(rules, "window's header"), tree.root()),
            std::set<std::string>{"app/screens/slots/slots_screen.cpp"});
  EXPECT_EQ(filesBreaking(ruleAbout(rules, "from below"), tree.root()),
            std::set<std::string>{"online/trade_session.h"});
  EXPECT_EQ(filesBreaking(ruleAbout(rules, "concrete feature"), tree.root()),
            (std::set<std::string>{"app/frame_dialogs.cpp", "online/remote_scene.cpp"}));
  EXPECT_EQ(
      filesBreaking(ruleAbout(rules, "private implementation"), tree.root()),
      (std::set<std::string>{"app/smoke/save_drivers.cpp", "bench/cloud_bench.cpp", "tests/online/session_test.cpp"}));
  EXPECT_EQ(filesBreaking(ruleAbout(rules, "for reading"), tree.root()),
            (std::set<std::string>{"app/smoke/smoke_run.cpp", "io/speech/settings.cpp"}));
  EXPECT_EQ(emptySources(tree.root()), (std::set<std::string>{"app/frame_close.cpp", "core/blank.h"}));
}

TEST(OuterWall, NamesEachLineThatOpensAFileForReading) {
  const std::vector<OuterRule> rules = outerRules();
  const OuterRule& rule = ruleAbout(rules, "for reading");
  std::istringstream content(
      "// Reads the settings.\n#include <fstream>\n\nvoid read() {\n"
      "  std::ifstream in(path);\n"
      "  std::ofstream out(path);\n"
      "  FILE* f = fopen(name, \"r\");\n}\n");
  EXPECT_EQ(breachingLines(rule, content, "io/settings.cpp"),
            (std::vector<std::string>{"io/settings.cpp:5:   std::ifstream in(path);",
                                      "io/settings.cpp:7:   FILE* f = fopen(name, \"r\");"}));
}

TEST(OuterWall, EveryReadExceptionSaysWhyAndStillExists) {
  const fs::path root(ORVANE_SOURCE_DIR);
  for (const ReadException& exception : kReadExceptions) {
    EXPECT_GT(std::string(exception.reason).size(), 20u) << exception.path << " needs its reason";
    EXPECT_TRUE(fs::exists(root / exception.path)) << exception.path << " is gone: take it off the exceptions";
  }
}

TEST(OuterWall, AListMayOnlyShrink) {
  const Ratchet ratchet = compareWithList({"online/a.cpp", "online/new.cpp"}, {"online/a.cpp", "online/mended.cpp"});
  EXPECT_EQ(ratchet.unlisted, std::vector<std::string>{"online/new.cpp"});
  EXPECT_EQ(ratchet.mended, std::vector<std::string>{"online/mended.cpp"});
  const Ratchet same = compareWithList({"online/a.cpp"}, {"online/a.cpp"});
  EXPECT_TRUE(same.unlisted.empty() && same.mended.empty());
}

TEST(OuterWall, NoFileBreaksTheWallBeyondItsList) {
  const fs::path root(ORVANE_SOURCE_DIR);
  ASSERT_TRUE(fs::is_directory(root / "online")) << "no source tree at " << root;
  for (const OuterRule& rule : outerRules()) {
    const Ratchet ratchet = compareWithList(filesBreaking(rule, root), rule.stillBreaking);
    for (const std::string& file : ratchet.unlisted) {
      std::ifstream in(root / file);
      std::string lines;
      for (const std::string& line : breachingLines(rule, in, file)) lines += "\n  " + line;
      ADD_FAILURE() << file << " " << rule.what << ":" << lines;
    }
    for (const std::string& file : ratchet.mended) {
      ADD_FAILURE() << file << " no longer " << rule.what << ": take it off the rule's list";
    }
  }
  for (const std::string& file : emptySources(root)) {
    ADD_FAILURE() << file << " is empty: remove it, or give it its purpose line and content";
  }
}

}  // namespace
}  // namespace yorl
