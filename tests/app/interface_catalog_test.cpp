// The shipped interface catalogs hold every text that the game, its saves, the window and the devices name with its
// English fallback.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/localization.h"
#include "core/message_format.h"

namespace yorl {
namespace {

// One token of C++ source: a string literal (decoded), a name, or one punctuation character.
struct Token {
  enum class Kind { Text, Name, Punctuation } kind;
  std::string value;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Enough of C++ for string literals: comments, character literals, raw strings and escapes.
std::vector<Token> tokenize(const std::string& source) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  const std::size_t n = source.size();
  const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  while (i < n) {
    const char c = source[i];
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
    } else if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) i = n;
    } else if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i + 2);
      i = i == std::string::npos ? n : i + 2;
    } else if (source.compare(i, 2, "R\"") == 0) {
      const std::size_t open = source.find('(', i + 2);
      const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
      const std::size_t end = source.find(close, open);
      tokens.push_back({Token::Kind::Text, source.substr(open + 1, end - open - 1)});
      i = end + close.size();
    } else if (c == '\'') {
      ++i;
      while (i < n && source[i] != '\'') i += source[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == '"') {
      std::string text;
      ++i;
      while (i < n && source[i] != '"') {
        if (source[i] != '\\') {
          text += source[i++];
          continue;
        }
        const char escaped = source[i + 1];
        if (escaped == 'x') {
          int value = 0;
          std::size_t j = i + 2;
          while (j < n && hexDigit(source[j]) >= 0) value = value * 16 + hexDigit(source[j++]);
          text += static_cast<char>(value);
          i = j;
        } else {
          text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
          i += 2;
        }
      }
      ++i;
      tokens.push_back({Token::Kind::Text, std::move(text)});
    } else if (isNameChar(c)) {
      const std::size_t start = i;
      while (i < n && isNameChar(source[i])) ++i;
      tokens.push_back({Token::Kind::Name, source.substr(start, i - start)});
    } else {
      tokens.push_back({Token::Kind::Punctuation, std::string(1, c)});
      ++i;
    }
  }
  return tokens;
}

bool isMessageKey(const std::string& text) {
  static const std::regex key("[a-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+");
  return std::regex_match(text, key);
}

// The key/fallback pairs of one source file: `"key", "English"` (adjacent literals joined) and
// `message.key = "key"; message.fallback = "English"`.
void collectPairs(const std::string& source, const std::string& file,
                  std::map<std::string, std::map<std::string, std::string>>& pairs) {
  const std::vector<Token> tokens = tokenize(source);
  const auto is = [&](std::size_t at, Token::Kind kind, const char* value = nullptr) {
    return at < tokens.size() && tokens[at].kind == kind && (value == nullptr || tokens[at].value == value);
  };
  const auto joinedText = [&](std::size_t at, std::string& out) {
    out.clear();
    std::size_t taken = 0;
    while (is(at + taken, Token::Kind::Text)) out += tokens[at + taken++].value;
    return taken > 0;
  };
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    std::string fallback;
    if (is(at, Token::Kind::Text) && isMessageKey(tokens[at].value) && is(at + 1, Token::Kind::Punctuation, ",") &&
        joinedText(at + 2, fallback)) {
      pairs[tokens[at].value][file] = fallback;
    }
    if (is(at, Token::Kind::Name, "key") && is(at + 1, Token::Kind::Punctuation, "=") &&
        is(at + 2, Token::Kind::Text) && isMessageKey(tokens[at + 2].value) &&
        (is(at + 3, Token::Kind::Punctuation, ";") || is(at + 3, Token::Kind::Punctuation, ",")) &&
        is(at + 4, Token::Kind::Name) && is(at + 5, Token::Kind::Punctuation, ".") &&
        is(at + 6, Token::Kind::Name, "fallback") && is(at + 7, Token::Kind::Punctuation, "=") &&
        joinedText(at + 8, fallback)) {
      pairs[tokens[at + 2].value][file] = fallback;
    }
  }
}

const Localization& shippedCatalogs();

// Every pair named in the interface folders (with the core and the content loader, whose errors a player hears),
// by key and then by file.
std::map<std::string, std::map<std::string, std::string>> interfacePairs() {
  std::map<std::string, std::map<std::string, std::string>> pairs;
  for (const char* folder : {"core", "content", "game", "app", "io", "saves", "cloud", "online", "net", "shell"}) {
    for (const auto& item :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(ORVANE_SOURCE_DIR) / folder)) {
      const auto extension = item.path().extension();
      if (!item.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      // The table generator is a build tool: its pairs of file names are no texts.
      if (item.path().string().find("/content/gen4/") != std::string::npos) continue;
      std::ifstream in(item.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      collectPairs(text.str(), std::filesystem::relative(item.path(), ORVANE_SOURCE_DIR).string(), pairs);
    }
  }
  // The content catalogs own their domains; the code names their keys without fallbacks. A key the
  // game catalog holds stays, whatever its first word.
  const Localization::Catalog english = shippedCatalogs().catalogs()->catalog("en");
  std::erase_if(pairs, [&english](const auto& pair) {
    const auto held = english.find(pair.first);
    if (held != english.end()) return held->second.domain != "game";
    const std::string domain = pair.first.substr(0, pair.first.find('.'));
    return domain == "terms" || domain == "world" || domain == "descriptions";
  });
  return pairs;
}

// Texts German writes as English does: names of keys and buttons, the em dash of "no key", and shared words.
bool sameInGerman(const std::string& key) {
  static const std::set<std::string> kKeys = {
      "controls.table.back.key",
      "controls.table.back.pad",
      "controls.table.bag.key",
      "controls.table.bag.pad",
      "controls.table.braille.action",
      "controls.table.braille.key",
      "controls.table.braille.pad",
      "controls.table.confirm.pad",
      "controls.table.controller",
      "controls.table.describe.key",
      "controls.table.describe.pad",
      "controls.table.foe.key",
      "controls.table.foe.pad",
      "controls.table.guide.key",
      "controls.table.guide.pad",
      "controls.table.help.key",
      "controls.table.letters.pad",
      "controls.table.link.key",
      "controls.table.link.pad",
      "controls.table.load.key",
      "controls.table.map.key",
      "controls.table.menu.key",
      "controls.table.menu.pad",
      "controls.table.objects.key",
      "controls.table.objects.pad",
      "controls.table.party.key",
      "controls.table.party.pad",
      "controls.table.repeat.key",
      "controls.table.repeat_trade.key",
      "controls.table.repeat_trade.pad",
      "controls.table.save.key",
      "controls.table.shortcut.key",
      "controls.table.trade.pad",
      "table.information",
      // The currency's own name, and an amount of it on the Trainer Card.
      "inventory.currency.cash",
      "status.value.money",
      "location.exit",
      // A finder signal: the room's and the object's names, nothing to translate between them.
      "location.finder_item",
      "navigation.step",
      "objects.taken",
      "route.label",
      // A name rater row of an Egg: the Egg's name and its slot, nothing to translate between them.
      "storage.entry.egg",
      // A journal row: the person's and the place's names, nothing to translate between them.
      "journal.list.entry",
      // A journal line with its speaker: the person's name and words, nothing to translate between them.
      "journal.story.said",
      // A storage row: the name, the level and the slot; German says "Level" as well.
      "storage.entry.mon",
      // A Day Care row: the name, the gender and the level, for the same reason; and the level that tells two alike
      // apart.
      "daycare.partner",
      "daycare.detail.level",
      // A contest character's greeting joins the name, the words and the day's sentence only.
      "events.contest.greeting",
      // A move's type and category in a table cell join two terms only.
      "learning.move.type_category",
      // The Zariviv's own name and the names of the two sound modes.
      "menu.zareruz",
      "settings.stereo",
      "settings.mono",
      // The name of the speech program.
      "speech.output.espeak",
      // A Zevuduz's description and a move of its details line join other texts only; "Ball" and "bitter" are
      // German words as well.
      "zevuduz.summary",
      "zevuduz.details.move",
      "zevuduz.label.ball",
      "zevuduz.flavor.4",
      // The profile's and the party stats' headers "Dizirud" and "Level", and the em dash of an Egg's stat cell.
      "zevuduz.label.zevuduz",
      "zevuduz.row.level",
      "table.level",
      "table.unavailable",
      // A quiz result and a gift's help join other texts only.
      "quiz.result",
      "lesson.gift_detail",
      // A chat line and a player's status join names and texts only.
      "multiplayer.chat",
      "multiplayer.player.status",
      // A healer's entry on the map: the healer's and the place's names, nothing to translate between them.
      "atlas.healer_place",
      // A phone contact's team row: the name and the level; German says "Level" as well.
      "phone.roster",
      // The battle menu's bag command: the glossary keeps "Item" as the German term.
      "battle_menu.item",
      // A dialog's opening joins its title, message and focused control only; a key combination joins key names,
      // and German keyboards label the Alt key as English ones do.
      "windows.dialog.message_opened",
      "windows.key.combination",
      "windows.key.alt",
      // Sizes in units German writes as English does, and two notices said one after the other.
      "files.size.kib",
      "files.size.mib",
      "windows.start.notices",
  };
  return kKeys.contains(key);
}

// Texts that German writes as English does: names of languages, products and devices, words German has taken over
// and the game's abbreviations German keeps ("TMs").
const std::set<std::string> kSameInBothLanguages = {"OK",          "Audio",   "Controller", "eSpeak NG (optional)",
                                                    "English",     "Deutsch", "S&tereo",    "&Vibration",
                                                    "Chat...\tF8", "TMs"};

const Localization& shippedCatalogs() {
  static const Localization localization = [] {
    Localization loaded;
    loaded.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
    return loaded;
  }();
  return localization;
}

TEST(InterfaceCatalogs, TheScannerFindsBothShapesOfPairs) {
  std::map<std::string, std::map<std::string, std::string>> pairs;
  collectPairs(R"src(
    present(localize("team.back", "Back."));  // "fake.comment", "not a pair"
    refuse(*this, "windows.cloud.busy",
           "A save is being " "installed.");
    const char quote = '"';
    {"new", "menu.new", "New game \xE2\x80\x93 now"},
    message.key = "speech.native.start_failed";
      message.fallback = "eSpeak NG could not be started.";
    word.key = "time.day", word.fallback = "day";
    log("plain text", "not a key");
  )src",
               "sample.cpp", pairs);
  const std::map<std::string, std::string> found = {
      {"team.back", "Back."},
      {"windows.cloud.busy", "A save is being installed."},
      {"menu.new", "New game \xE2\x80\x93 now"},
      {"speech.native.start_failed", "eSpeak NG could not be started."},
      {"time.day", "day"},
  };
  std::map<std::string, std::string> flat;
  for (const auto& [key, byFile] : pairs) flat[key] = byFile.at("sample.cpp");
  EXPECT_EQ(flat, found);
}

TEST(InterfaceCatalogs, EveryNamedTextIsInBothCatalogsWithItsEnglishAndItsPlaceholders) {
  const auto pairs = interfacePairs();
  ASSERT_FALSE(pairs.empty());
  const Localization::Catalog english = shippedCatalogs().catalogs()->catalog("en");
  const Localization::Catalog german = shippedCatalogs().catalogs()->catalog("de");
  for (const auto& [key, byFile] : pairs) {
    std::set<std::string> fallbacks;
    for (const auto& [file, fallback] : byFile) fallbacks.insert(fallback);
    EXPECT_EQ(fallbacks.size(), 1u) << key << " has different English texts in " << byFile.begin()->first;
    const std::string& fallback = *fallbacks.begin();
    const auto source = english.find(key);
    if (source == english.end()) {
      ADD_FAILURE() << "English catalog lacks " << key << " (" << byFile.begin()->first << "): " << fallback;
      continue;
    }
    EXPECT_EQ(source->second.domain, "game") << key;
    EXPECT_EQ(source->second.source, fallback) << key << " (" << byFile.begin()->first << ")";
    const auto translated = german.find(key);
    if (translated == german.end()) {
      ADD_FAILURE() << "German catalog lacks " << key;
      continue;
    }
    EXPECT_EQ(translated->second.source, fallback) << key;
    ASSERT_FALSE(translated->second.forms.empty()) << key;
    for (const std::string& form : translated->second.forms) {
      EXPECT_FALSE(form.empty()) << key;
      if (!sameInGerman(key) && kSameInBothLanguages.count(fallback) == 0) {
        EXPECT_NE(form, fallback) << key << " is not translated";
      }
      EXPECT_EQ(placeholderNames(form), placeholderNames(fallback)) << key;
    }
    if (!source->second.sourcePlural.empty()) {
      EXPECT_EQ(translated->second.forms.size(), 2u) << key;
    }
  }
}

TEST(InterfaceCatalogs, TheCatalogsHoldNoTextTheCodeNoLongerNames) {
  const auto pairs = interfacePairs();
  for (const char* language : {"en", "de"}) {
    for (const auto& [key, entry] : shippedCatalogs().catalogs()->catalog(language)) {
      if (entry.domain != "game") continue;
      EXPECT_EQ(pairs.count(key), 1u) << language << " catalog holds " << key << ", which no code names";
    }
  }
}

TEST(InterfaceCatalogs, GermanIsSpokenWhereThePlayerPrefersIt) {
  Localization german = shippedCatalogs();
  german.setPreferredLanguages({"de-DE"});
  EXPECT_EQ(german.text("windows.action.failed", "Action unavailable: {error}", {{"error", "x"}}),
            "Aktion nicht verf\xC3\xBCgbar: x");
  EXPECT_EQ(german.text("session.start", "{gameName}. Start menu. {entry}",
                        {{"gameName", "Orvane \xE2\x80\x93 Brindlewake"}, {"entry", "Neues Spiel"}}),
            "Orvane \xE2\x80\x93 Brindlewake. Startmen\xC3\xBC. Neues Spiel");
}

}  // namespace
}  // namespace yorl
