// The wall around the failure words: outside the one gate that turns a failure into the player's words
// (exceptionText), a failure's own text, an exception's what() or an error code's message(), reaches no spoken or shown
// text. It may go to the session log or become another error's message; anything else the check counts as reaching
// the player, because every output of the game takes a LocalizedText, which a plain string becomes without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace yorl {
namespace {

namespace fs = std::filesystem;

// What a failure's text may reach, statement by statement (a statement is the code up to a semicolon outside
// parentheses, or up to a brace; comments and the contents of literals are not code). A statement that holds a
// failure text, `x.what()`, `x.message()` or a name bound from one, is silent when
//  1. it makes no player's text (LocalizedText, localizedText, LocalizedMessage, LocalizedError, localize, SpeechItem)
//     and either logs (it calls a function whose name begins with "log" or holds "Log": SessionLog::write,
//     logErrorCause, attackErrorLog, a `log` callback), or throws or makes an error (a name ending in "Error",
//     "_error", "_argument", "_range" or "exception"), whose message the gate keeps for the log, or hands the text
//     to a call that keeps it as a diagnostic (kDiagnosticCalls, each with the reason it is never said); or
//  2. each of its failure texts is only read (compared, searched, measured, or handed to jsonErrorPlace, which reads
//     the line and column out of it: the text itself goes nowhere), or bound to a local name (`text = error.what()`,
//     a lambda's capture `cause = std::string(error.what())`) whose every use in the rest of its block (the rest of
//     its function, for a name declared before) is silent in turn.
// Any other statement that holds one (a return, any other call, an output stream, a member, a field or a parameter
// given its text, which keep it past where the check can follow) reaches a spoken or shown text.
// A function whose result is a diagnostic for its callers is listed in kDiagnosticFunctions with the reason.
struct Diagnostic {
  const char* name;
  const char* why;
};

const Diagnostic kDiagnosticCalls[] = {
    {"failScriptInteraction", "the reason is kept as the script session's last failure; the player hears the refusal"},
    {"failStep", "the reason is kept as the script session's last failure; the player hears the refusal"},
    {"Result::failure", "a script call's failure text, which its callers keep or log as the package code that stopped"},
    {"refuseGrammar", "throws the catalog grammar's fault as an invalid_argument"},
};

struct DiagnosticFunction {
  const char* file;
  const char* function;
  const char* why;
};

const DiagnosticFunction kDiagnosticFunctions[] = {
    {"core/localization.cpp", "jsonErrorInWords", "a damaged catalog's reason, the message of its DataFileError"},
    {"app/startup.cpp", "userFolderProblem", "the unusable user folder's reason goes to the log and standard error"},
    {"script/environment/script_environment.cpp", "currentEnvironmentErrorText",
     "an environment package's failure, kept as its occupant's last error, which the window logs"},
    {"io/audio/music_player.cpp", "loadTrack", "a track that cannot be read, logged by the audio thread (MUSIC ASSET)"},
    {"io/audio/sound_pack.cpp", "decodeSoundFile",
     "a sound file that cannot be read, logged by the audio thread (AUDIO ASSET)"},
    {"app/game_app.cpp", "runSmoke", "the smoke run's failure goes into its report for the developer"},
};

// Where the check looks: the sources of the program, but for the gate itself, the window's smoke run (its findings go
// into its report for the developer) and the content generator, a build tool.
const std::vector<std::string> kProductionFolders = {"app", "cloud",  "content",  "core",  "game",   "io",
                                                     "net", "online", "platform", "saves", "script", "shell"};
const std::regex kNotChecked(R"(^(core/localized_text\.cpp|app/smoke/.*|content/gen4/generator/.*)$)");

// The source as code: comments become blanks, the contents of string and character literals go (their quotes stay),
// so that neither a quoted brace nor a commented what() counts.
std::string codeOnly(const std::string& source) {
  std::string code;
  code.reserve(source.size());
  for (std::size_t at = 0; at < source.size();) {
    const char c = source[at];
    if (source.compare(at, 2, "//") == 0) {
      at = std::min(source.find('\n', at), source.size());
    } else if (source.compare(at, 2, "/*") == 0) {
      const std::size_t end = source.find("*/", at + 2);
      at = end == std::string::npos ? source.size() : end + 2;
      code += ' ';
    } else if (c == 'R' && source.compare(at + 1, 1, "\"") == 0 &&
               (at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_'))) {
      const std::size_t open = source.find('(', at + 2);
      const std::string close = ")" + source.substr(at + 2, open - at - 2) + "\"";
      const std::size_t end = source.find(close, open);
      at = end == std::string::npos ? source.size() : end + close.size();
      code += "\"\"";
    } else if (c == '"' || (c == '\'' && (at == 0 || !std::isalnum(static_cast<unsigned char>(source[at - 1]))))) {
      std::size_t end = at + 1;
      while (end < source.size() && source[end] != c && source[end] != '\n') end += source[end] == '\\' ? 2 : 1;
      at = std::min(end + 1, source.size());
      code += c;
      code += c;
    } else {
      code += c;
      ++at;
    }
  }
  return code;
}

struct Statement {
  std::string code;
  int depth = 0;         // the braces around it
  std::string function;  // the outermost function it is in, if any
  std::string head;      // that function's head, its parameters included
};

// The name of the function a block opener begins, or empty: a function's head ("std::string name(…) const {"),
// not a control statement's, a lambda's or a namespace's.
std::string functionOpened(const std::string& opener) {
  static const std::regex control(
      R"(^\s*(if|for|while|switch|catch|else|do|try|return|namespace|class|struct|union|enum)\b)");
  static const std::regex lastName(R"((\w+)\s*$)");
  if (std::regex_search(opener, control)) return {};
  int depth = 0;
  for (std::size_t at = 0; at < opener.size(); ++at) {
    // A lambda, or a brace that belongs to an expression.
    if (depth == 0 && (opener[at] == '[' || opener[at] == '=')) return {};
    if (opener[at] == ')') --depth;
    if (opener[at] != '(') continue;
    std::smatch match;
    const std::string before = opener.substr(0, at);
    const bool named = depth++ == 0 && std::regex_search(before, match, lastName);
    if (named && match[1] != "decltype" && match[1] != "noexcept" && match[1] != "requires") return match[1];
  }
  return {};
}

std::vector<Statement> statementsOf(const std::string& code) {
  std::vector<Statement> statements;
  // Each brace open: the parentheses open outside it, and the function it begins with its head, if it begins one.
  struct Open {
    int parentheses = 0;
    std::string function;
    std::string head;
  };
  std::vector<Open> open;
  int parentheses = 0;
  std::string current;
  const auto function = [&open]() -> const Open* {
    for (const Open& brace : open) {
      if (!brace.function.empty()) return &brace;
    }
    return nullptr;
  };
  const auto finish = [&] {
    if (current.find_first_not_of(" \t\r\n") != std::string::npos) {
      const Open* in = function();
      statements.push_back(
          {current, static_cast<int>(open.size()), in ? in->function : std::string(), in ? in->head : std::string()});
    }
    current.clear();
  };
  for (const char c : code) {
    if (c == '(') ++parentheses;
    if (c == ')') parentheses = std::max(0, parentheses - 1);
    if (c == '{') {
      const std::string opener = current;
      finish();
      open.push_back({parentheses, function() ? std::string() : functionOpened(opener), opener});
      parentheses = 0;
    } else if (c == '}') {
      finish();
      if (!open.empty()) {
        parentheses = open.back().parentheses;
        open.pop_back();
      }
    } else if (c == ';' && parentheses == 0) {
      finish();
    } else {
      current += c == '\n' ? ' ' : c;
    }
  }
  finish();
  return statements;
}

const std::regex kFailureText(R"((\.|->)\s*(what|message)\s*\(\s*\))");

// Where a statement holds a failure text: its own what() or message(), or a use of a name bound from one.
std::vector<std::pair<std::size_t, std::size_t>> failureTexts(const std::string& statement,
                                                              const std::set<std::string>& bound) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  // The patterns are tried only where the words stand, which keeps the walk over the tree quick.
  if (statement.find("what") != std::string::npos || statement.find("message") != std::string::npos) {
    for (auto it = std::sregex_iterator(statement.begin(), statement.end(), kFailureText); it != std::sregex_iterator();
         ++it) {
      // The text starts with the object it is asked of ("error.what()", "failure.code().message()").
      std::size_t from = static_cast<std::size_t>(it->position());
      while (from > 0) {
        const char c = statement[from - 1];
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':') {
          --from;
        } else if (from > 1 && ((c == '>' && statement[from - 2] == '-') || (c == ')' && statement[from - 2] == '('))) {
          from -= 2;
        } else {
          break;
        }
      }
      found.emplace_back(from, it->position() + it->length());
    }
  }
  for (const std::string& name : bound) {
    if (statement.find(name) == std::string::npos) continue;
    // A call of a function of that name is no use, nor is the name given a new value.
    const std::regex use("(^|[^\\w.>:])(" + name + ")\\b(?!\\s*\\()(?!\\s*[-+|&]?=[^=])");
    for (auto it = std::sregex_iterator(statement.begin(), statement.end(), use); it != std::sregex_iterator(); ++it) {
      found.emplace_back(it->position(2), it->position(2) + it->length(2));
    }
  }
  return found;
}

bool makesPlayerText(const std::string& statement) {
  static const std::regex maker(
      R"(\b(LocalizedText|localizedText|LocalizedMessage|LocalizedError|localize|SpeechItem)\b)");
  return std::regex_search(statement, maker);
}

// What keeps the statement's failure texts from the player: "log", "error", the diagnostic call, or nothing.
std::string keeper(const std::string& statement) {
  static const std::regex logs(R"(\b(log\w*|\w*Log\w*)\s*(::\s*\w+\s*)?\()");
  static const std::regex error(R"(\bthrow\b|\w(Error|_error|_argument|_range|exception)\s*(<[^<>;]*>)?\s*[({])");
  if (std::regex_search(statement, logs)) return "log";
  if (std::regex_search(statement, error)) return "error";
  for (const Diagnostic& call : kDiagnosticCalls) {
    if (statement.find(call.name) == std::string::npos) continue;
    if (std::regex_search(statement, std::regex("\\b" + std::string(call.name) + "\\s*\\("))) return call.name;
  }
  return {};
}

// Whether the text at [from, to) is only read there: compared, searched or measured, or handed to jsonErrorPlace,
// which reads the line and column out of a parser's text and nothing else.
bool onlyRead(const std::string& statement, std::size_t from, std::size_t to) {
  static const std::regex after(
      R"(^\s*((\.|->)\s*(find\w*|rfind|starts_with|ends_with|contains|empty|size|length|compare|remove_prefix|)"
      R"(remove_suffix)\s*\(|[=!]=))");
  static const std::regex before(R"(([=!]=|\bjsonErrorPlace\s*\()\s*$)");
  return std::regex_search(statement.substr(to), after) || std::regex_search(statement.substr(0, from), before);
}

// The name the text at `from` is bound to (`name = …text…`, `name += …text…`), or empty: the name before the last
// assignment ahead of it; a comparison is none. `field` tells a field of an object (`x.name`, `x->name`).
std::string boundName(const std::string& statement, std::size_t from, bool& field) {
  static const std::regex lastName(R"(([.>]?)\s*(\w+)\s*[-+|&]?$)");
  for (std::size_t at = from; at-- > 0;) {
    if (statement[at] != '=') continue;
    const char before = at > 0 ? statement[at - 1] : ' ';
    if (before == '=') {
      --at;
      continue;
    }
    if (at + 1 < statement.size() && statement[at + 1] == '=') continue;
    if (before == '!' || before == '<' || before == '>') continue;
    std::smatch match;
    const std::string left = statement.substr(0, at);
    if (!std::regex_search(left, match, lastName)) return {};
    field = match[1].length() > 0;
    return match[2];
  }
  return {};
}

// A statement whose failure text reaches a spoken or shown text, and the function it is in.
struct Breach {
  std::string function;
  std::string code;
};

// The breaches of one source (its path relative to the tree, with "/").
// `excused`, when given, gets the names of the diagnostic calls and functions that kept a failure text.
std::vector<Breach> breachesIn(const std::string& file, const std::string& source,
                               std::set<std::string>* excused = nullptr) {
  const std::vector<Statement> statements = statementsOf(codeOnly(source));
  std::vector<Breach> found;
  // The names bound from a failure text, each with where it is known: a name declared there to the end of its block,
  // a name assigned there (declared before) to the end of its function, a member to the end of the file.
  struct Scope {
    int depth = 0;
    std::optional<std::string> function;
  };
  std::map<std::string, Scope> bound;
  for (const Statement& statement : statements) {
    std::erase_if(bound, [&statement](const auto& entry) {
      return entry.second.depth > statement.depth ||
             (entry.second.function && *entry.second.function != statement.function);
    });
    std::set<std::string> names;
    for (const auto& [name, depth] : bound) names.insert(name);
    const auto texts = failureTexts(statement.code, names);
    if (texts.empty()) continue;
    const bool diagnosticFunction =
        std::any_of(std::begin(kDiagnosticFunctions), std::end(kDiagnosticFunctions),
                    [&](const DiagnosticFunction& f) { return file == f.file && statement.function == f.function; });
    if (diagnosticFunction) {
      if (excused != nullptr) excused->insert(statement.function);
      continue;
    }
    if (makesPlayerText(statement.code)) {
      found.push_back({statement.function, statement.code});
      continue;
    }
    if (const std::string kept = keeper(statement.code); !kept.empty()) {
      if (excused != nullptr) excused->insert(kept);
      continue;
    }
    bool reaches = false;
    for (const auto& [from, to] : texts) {
      if (onlyRead(statement.code, from, to)) continue;
      bool field = false;
      const std::string name = boundName(statement.code, from, field);
      // A member, a field or a parameter keeps the text past where the check can follow it.
      const bool leaves = field || name.ends_with('_') ||
                          std::regex_search(statement.head, std::regex("[(,][^(,]*\\b" + name + "\\s*[,)=]"));
      if (name.empty() || leaves) {
        reaches = true;
      } else if (std::regex_search(statement.code, std::regex("^\\s*" + name + "\\s*[-+|&]?="))) {
        bound[name] = Scope{0, statement.function};
      } else {
        bound[name] = Scope{statement.depth, std::nullopt};
      }
    }
    if (reaches) found.push_back({statement.function, statement.code});
  }
  return found;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every breach of the tree below the root, by file; `excused` gets the diagnostic calls and functions that kept a
// failure text, a function as "file function".
std::map<std::string, std::vector<Breach>> breachesOfTree(const fs::path& root, std::set<std::string>& excused) {
  std::map<std::string, std::vector<Breach>> found;
  for (const std::string& folder : kProductionFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      if (std::regex_match(file, kNotChecked)) continue;
      const std::string source = readFile(entry.path());
      // Only a file that names a failure's text can break the rule: the rest is not parsed.
      if (source.find("what(") == std::string::npos && source.find("message(") == std::string::npos) continue;
      std::set<std::string> kept;
      std::vector<Breach> breaches = breachesIn(file, source, &kept);
      for (const std::string& name : kept) {
        const bool function =
            std::any_of(std::begin(kDiagnosticFunctions), std::end(kDiagnosticFunctions),
                        [&](const DiagnosticFunction& f) { return file == f.file && name == f.function; });
        excused.insert(function ? file + " " + name : name);
      }
      if (!breaches.empty()) found[file] = std::move(breaches);
    }
  }
  return found;
}

TEST(OuterWall, FailureWordsTellWhichStatementsReachThePlayer) {
  struct Case {
    const char* what;
    const char* code;  // the body of a function in online/example.cpp
    bool breach;
  };
  const Case cases[] = {
      {"the gate's words",
       "} catch (const std::exception& failure) { progress_.requestFailed(exceptionText(failure)); }", false},
      {"the failure's text as the player's text",
       "} catch (const std::exception& failure) { progress_.requestFailed(LocalizedText(failure.what())); }", true},
      {"the failure's text made a player's text without a word",
       "} catch (const std::exception& failure) { progress_.requestFailed(failure.what()); }", true},
      {"a placeholder of a keyed text",
       R"(announce(localizedText("trade.error", "Failed: {detail}", {{"detail", LocalizedText(e.what())}}));)", true},
      {"said", "voice.say(std::string(\"Failed: \") + e.what());", true},
      {"an error code's message shown", "box.SetLabel(code.message());", true},
      {"returned", "std::string reason() { return error.what(); }", true},
      {"printed", "std::cerr << error.what() << std::endl;", true},
      {"logged", R"(SessionLog::write(std::string("TRADE ERROR: ") + error.what());)", false},
      {"logged through a callback", "if (hooks_.log) hooks_.log(error.what());", false},
      {"logged by the gate's log", "logErrorCause(error); attackErrorLog(\"ATTACK ERROR: \" + std::string(e.what()));",
       false},
      {"another error's message", R"(throw std::runtime_error(file + ": " + error.what());)", false},
      {"a fixed message kept for the log", "return FixedMessageError<std::runtime_error>(failure.what(), text);",
       false},
      {"a name bound and logged",
       "const std::string cause = error.what(); if (cause.empty()) return; SessionLog::write(cause);", false},
      {"a name bound and spoken", "const std::string cause = error.what(); notices.push_back(cause);", true},
      {"a capture logged",
       "post([this, cause = std::string(error.what())] { if (callbacks.log) callbacks.log(cause); reset(); });", false},
      {"a capture spoken", "post([this, cause = std::string(error.what())] { notices.push_back(cause); });", true},
      {"a member given the text", "void A::fail(const std::exception& e) { error_ = e.what(); }", true},
      {"a field given the text", "session.lastFailure = std::string(e.what());", true},
      {"a parameter given the text", "} void load(const fs::path& file, std::string& problem) { problem = e.what();",
       true},
      {"a local declared before",
       "std::string problem; try { run(); } catch (...) { problem = e.what(); } log(problem);", false},
      {"a name out of its block", "{ const std::string text = e.what(); log(text); } say(text);", false},
      {"a name assigned in a block and spoken after it", "try { run(); } catch (...) { text = e.what(); } say(text);",
       true},
      {"a name assigned in another function", "text = e.what(); log(text); } void g() { say(text);", false},
      {"only read", R"(const std::string_view what = error.what(); if (what.starts_with("sto")) return "a number";)",
       false},
      {"compared", R"(const std::string text = error.what(); if (text == "x" || "y" != text) retry();)", false},
      {"compared as it is", R"(if (expected == error.code().message() || error.what() != seen) retry();)", false},
      {"a comparison is no binding", R"(if (kind == error.what()) say(error.what());)", true},
      {"a comment", "// say(error.what());\nsay(exceptionText(error));", false},
      {"a quoted name", R"(say(text("help", "what() is said"));)", false},
      {"a diagnostic call", "failScriptInteraction(error.what());", false},
      {"only its place read", "return damagedDataText(folder, file, jsonErrorPlace(error.what()));", false},
      {"its place read and the text spoken", "say(jsonErrorPlace(error.what()).line + error.what());", true},
  };
  for (const Case& c : cases) {
    const std::string source = std::string("void f() {\n") + c.code + "\n}\n";
    EXPECT_EQ(!breachesIn("online/example.cpp", source).empty(), c.breach) << c.what << ": " << c.code;
  }
}

// The proof on the real file: TradePoll::send's catch made to speak the failure's text is found, in either form.
TEST(OuterWall, FailureWordsFindTradePollSpeakingTheFailure) {
  const fs::path file = fs::path(ORVANE_SOURCE_DIR) / "online/trade_poll.cpp";
  const std::string source = readFile(file);
  EXPECT_TRUE(breachesIn("online/trade_poll.cpp", source).empty());
  const std::string gate = "progress_.requestFailed(exceptionText(failure));";
  const std::size_t send = source.find("bool TradePoll::send()");
  ASSERT_NE(send, std::string::npos);
  const std::size_t at = source.find(gate, send);
  ASSERT_NE(at, std::string::npos) << "TradePoll::send's catch no longer says " << gate;
  for (const char* copy : {"progress_.requestFailed(failure.what());",
                           "progress_.requestFailed(LocalizedText(std::string(\"Failed: \") + failure.what()));"}) {
    std::string changed = source;
    changed.replace(at, gate.size(), copy);
    const std::vector<Breach> found = breachesIn("online/trade_poll.cpp", changed);
    ASSERT_EQ(found.size(), 1u) << copy;
    EXPECT_EQ(found.front().function, "send");
    EXPECT_NE(found.front().code.find("progress_.requestFailed("), std::string::npos) << found.front().code;
  }
}

TEST(OuterWall, NoFailuresTextReachesThePlayerOutsideTheGate) {
  const fs::path root(ORVANE_SOURCE_DIR);
  ASSERT_TRUE(fs::is_directory(root / "online")) << "no source tree at " << root;
  std::set<std::string> excused;
  for (const auto& [file, breaches] : breachesOfTree(root, excused)) {
    for (const Breach& breach : breaches) {
      ADD_FAILURE() << file << " (" << breach.function << "): " << breach.code
                    << "\n  hands a failure's own text on to what may be said or shown: give the player "
                    << "exceptionText(error) and the log the text";
    }
  }
  for (const Diagnostic& call : kDiagnosticCalls) {
    EXPECT_TRUE(excused.contains(call.name)) << call.name << " keeps no failure's text any more: take it off the list";
  }
  for (const DiagnosticFunction& entry : kDiagnosticFunctions) {
    EXPECT_TRUE(excused.contains(std::string(entry.file) + " " + entry.function))
        << entry.file << " (" << entry.function << ") holds no failure's text any more: take it off the list";
  }
}

}  // namespace
}  // namespace yorl
