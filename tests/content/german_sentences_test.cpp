// Holds the German catalogs to shapes of sentence a native reader expects: a plural after a dative preposition takes
// its -n, a full sentence keeps the article its English has, a status is no imperative, a limit says "darf", a
// reflexive verb keeps its "sich" after "lassen", and "warnen" takes no infinitive of what to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "german_catalog_texts.h"

namespace yorl::german_sentences_test {
namespace {

const std::filesystem::path kData = ORVANE_DATA_DIR;

bool wordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || (c & 0x80) != 0; }

// The words of a text: runs of letters, digits and hyphens; every other character but a blank is a word of its own
// ("," "."). A {placeholder} stands as "0", a number.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool placeholder = false;
  for (const char c : text) {
    if (placeholder) {
      placeholder = c != '}';
      continue;
    }
    if (wordByte(c)) {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
    if (c == '{') {
      placeholder = true;
      words.emplace_back("0");
    } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      words.emplace_back(1, c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Capitals: A to Z and the upper-case umlauts; small letters: a to z, the umlauts and ß.
bool capitalised(const std::string& word) {
  return !word.empty() && (std::isupper(static_cast<unsigned char>(word[0])) != 0 || word.starts_with("Ä") ||
                           word.starts_with("Ö") || word.starts_with("Ü"));
}

bool small(const std::string& word) {
  return !word.empty() && (std::islower(static_cast<unsigned char>(word[0])) != 0 || word.starts_with("ä") ||
                           word.starts_with("ö") || word.starts_with("ü") || word.starts_with("ß"));
}

// A product's name written with a capital inside ("OneDrive"), which takes no article; not a compound of it
// ("OneDrive-Dateiliste"), which does.
bool productName(const std::string& word) {
  return word.size() > 1 && word.find('-') == std::string::npos &&
         std::any_of(word.begin() + 1, word.end(),
                     [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; });
}

bool number(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plurals of the game's countable things that take -n in the dative ("mit Zirebällen"), also at the end of a
// compound; none of them is also a singular.
const std::vector<std::string> kPluralsTakingN = {
    "bälle",     "aufträge", "kämpfe",  "eier", "steine", "felder", "züge",  "pokale",      "bänder",  "preise",
    "geschenke", "nüsse",    "früchte", "wege", "orte",   "städte", "räume", "gegenstände", "kräuter", "blätter"};

// The plural that stands without its -n after mit, aus, von, zu, bei, nach or seit, also as the last of a list
// ("mit Seilen, Laternen und Zirebälle"); empty when there is none.
std::string dativeFault(const std::string&, const std::string& german) {
  static const std::set<std::string> kDative = {"mit", "aus", "von", "zu", "bei", "nach", "seit"};
  static const std::set<std::string> kJoins = {",", "und", "oder", "sowie"};
  const std::vector<std::string> words = wordsOf(german);
  for (std::size_t at = 0; at < words.size(); ++at) {
    const std::string word = lowered(words[at]);
    if (std::none_of(kPluralsTakingN.begin(), kPluralsTakingN.end(),
                     [&word](const std::string& plural) { return word.ends_with(plural); })) {
      continue;
    }
    // Back over the noun phrase (numbers, determiners and adjectives of the dative) and the nouns listed before it.
    std::size_t before = at;
    while (before > 0) {
      const std::string& previous = words[before - 1];
      if (number(previous) || (small(previous) && (previous.ends_with("en") || previous.ends_with("em")))) {
        --before;
      } else if (kJoins.contains(previous) && before >= 2 && capitalised(words[before - 2])) {
        before -= 2;
      } else {
        break;
      }
    }
    if (before == 0) continue;
    const std::string preposition = lowered(words[before - 1]);
    // "bis zu drei Zirebälle" counts; "zu" is no preposition there.
    const bool upTo = preposition == "zu" && before >= 2 && lowered(words[before - 2]) == "bis";
    if (kDative.contains(preposition) && !upTo) return words[at];
  }
  return {};
}

// The sentences of a text, cut after ".", "!" or "?" where a blank and a capital, a quote or a placeholder follow.
std::vector<std::string> sentencesOf(const std::string& text) {
  std::vector<std::string> sentences;
  std::size_t start = 0;
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] != '.' && text[at] != '!' && text[at] != '?') continue;
    std::size_t next = at + 1;
    while (next < text.size() && text[next] == ' ') ++next;
    if (next == at + 1 || next == text.size()) continue;
    const std::string rest = text.substr(next);
    if (capitalised(rest) || rest[0] == '{' || rest[0] == '"' || rest.starts_with("„")) {
      sentences.push_back(text.substr(start, at + 1 - start));
      start = next;
    }
  }
  std::string last = text.substr(start);
  while (!last.empty() && last.back() == ' ') last.pop_back();
  if (!last.empty()) sentences.push_back(last);
  return sentences;
}

// A full German sentence whose English begins with an article or a possessive begins with one too, or with a word
// that needs none: "OneDrive-Dateiliste ist zu groß." and "Schädelramme hier war …" drop it. A sentence that begins
// with a determiner, a pronoun, a preposition, an adverb, a conjunction, a verb or a product's name is not the
// shape; neither is a list of nouns ("Typ und Stärke …") nor a heading without a verb.
std::string articleFault(const std::string& english, const std::string& german) {
  static const std::regex kEnglishArticle("^(The|This|That|These|Those|Your|A|An|Its|Their|His|Her|My|Our) ");
  static const std::set<std::string> kNeedsNoArticle = {
      // determiners and pronouns
      "Der", "Die", "Das", "Den", "Dem", "Des", "Ein", "Eine", "Einen", "Einem", "Einer", "Eines", "Dein", "Deine",
      "Deinen", "Deinem", "Deiner", "Deines", "Sein", "Seine", "Seinen", "Seinem", "Seiner", "Ihr", "Ihre", "Ihren",
      "Ihrem", "Ihrer", "Unser", "Unsere", "Unseren", "Mein", "Meine", "Meinen", "Kein", "Keine", "Keinen", "Keinem",
      "Jeder", "Jede", "Jedes", "Jeden", "Dieser", "Diese", "Dieses", "Diesen", "Diesem", "Alle", "Beide", "Mehrere",
      "Viele", "Andere", "Es", "Er", "Sie", "Dies", "Wir", "Ich", "Du", "Man", "Wer", "Was", "Nichts", "Etwas", "Alles",
      "Jemand", "Niemand", "Ihm", "Ihn", "Uns", "Dir", "Dich", "Mir", "Mich",
      // prepositions
      "Im", "Am", "Vom", "Zum", "Zur", "Ins", "Beim", "In", "An", "Auf", "Aus", "Bei", "Mit", "Nach", "Von", "Zu",
      "Vor", "Hinter", "Unter", "Über", "Neben", "Zwischen", "Während", "Für", "Gegen", "Ohne", "Durch", "Um", "Seit",
      "Bis", "Wegen", "Trotz", "Statt",
      // conjunctions, question words and adverbs
      "Als", "Wenn", "Weil", "Dass", "Ob", "Sobald", "Solange", "Bevor", "Nachdem", "Damit", "Und", "Oder", "Aber",
      "Doch", "Denn", "Sondern", "Wo", "Wie", "Warum", "Wann", "Welche", "Welcher", "Welches", "Hier", "Dort", "Da",
      "Jetzt", "Nun", "Heute", "Morgen", "Noch", "Schon", "Auch", "Nur", "Dann", "Danach", "Dafür", "Dabei", "Dazu",
      "Darin", "Darauf", "Davon", "Darum", "Deshalb", "Trotzdem", "Außerdem", "Sonst", "Gerade", "Sofort", "Immer",
      "Nie", "Zuerst", "Erst", "Endlich", "Leider", "Vielleicht", "Wieder", "Erneut", "Überall", "Bitte", "So", "Also",
      "Ja", "Nein",
      // verbs that open a sentence
      "Ist", "Sind", "Hat", "Haben", "Kann", "Können", "Wird", "Werden", "War", "Waren", "Muss", "Darf", "Soll",
      "Will"};
  // Words after the first capitals that show no verb follows: a list goes on, or a preposition does.
  static const std::set<std::string> kNoVerb = {"und", "oder", "sowie", "gegen", "mit",  "im",    "in", "am",  "an",
                                                "auf", "aus",  "bei",   "nach",  "von",  "vom",   "zu", "zum", "zur",
                                                "vor", "für",  "über",  "unter", "ohne", "durch", "um", "bis"};
  const std::vector<std::string> englishSentences = sentencesOf(english);
  const std::vector<std::string> germanSentences = sentencesOf(german);
  const std::size_t paired = englishSentences.size() == germanSentences.size() ? germanSentences.size() : 1;
  for (std::size_t n = 0; n < paired && n < englishSentences.size() && n < germanSentences.size(); ++n) {
    const std::string& sentence = germanSentences[n];
    const char end = sentence.empty() ? '\0' : sentence.back();
    // The pattern is tried only on a sentence whose first letter may begin one of its words.
    const std::string& englishSentence = englishSentences[n];
    if (englishSentence.empty() || std::string_view("TYAIHMO").find(englishSentence[0]) == std::string_view::npos ||
        !std::regex_search(englishSentence, kEnglishArticle) || (end != '.' && end != '!' && end != '?')) {
      continue;
    }
    const std::vector<std::string> words = wordsOf(sentence);
    if (words.empty() || !capitalised(words[0]) || kNeedsNoArticle.contains(words[0]) || productName(words[0])) {
      continue;
    }
    std::size_t first = 1;
    while (first < words.size() && capitalised(words[first])) ++first;
    if (first < words.size() && small(words[first]) && !kNoVerb.contains(words[first])) return sentence;
  }
  return {};
}

// Where the English is a status ("Joining the room", "Waiting for your partner"), the German says what happens
// ("Raum wird betreten", "Warten auf deinen Partner"), never an imperative ("Betrete den Raum", "Warte auf …"); also
// in a later sentence where the German has as many as the English ("Decision submitted. Waiting for …").
std::string statusFault(const std::string& english, const std::string& german) {
  static const std::regex kStatus("^([A-Z][a-z]*ing) (the|a|an|your|for|to|with|in|on|at|from|into) ");
  static const std::set<std::string> kNoStatus = {"Bring",   "Sing",     "String",    "Something",
                                                  "Nothing", "Anything", "Everything"};
  static const std::set<std::string> kObject = {"den", "die",   "das",    "dem",   "der",  "einen",  "eine",
                                                "ein", "einem", "deinen", "deine", "dein", "deinem", "auf"};
  const std::vector<std::string> englishSentences = sentencesOf(english);
  const std::vector<std::string> germanSentences = sentencesOf(german);
  const std::size_t paired = englishSentences.size() == germanSentences.size() ? germanSentences.size() : 1;
  for (std::size_t n = 0; n < paired && n < englishSentences.size() && n < germanSentences.size(); ++n) {
    std::smatch status;
    // Only a sentence with a word ending in "ing" can be a status; the pattern is tried on those alone.
    if (englishSentences[n].find("ing ") == std::string::npos ||
        !std::regex_search(englishSentences[n], status, kStatus) || kNoStatus.contains(status[1].str())) {
      continue;
    }
    const std::vector<std::string> words = wordsOf(germanSentences[n]);
    if (words.size() >= 2 && capitalised(words[0]) && words[0].ends_with("e") && kObject.contains(words[1])) {
      return germanSentences[n];
    }
  }
  return {};
}

// A limit is what a text may have at most: "darf höchstens 48 Zeichen haben", never "muss höchstens".
std::string limitFault(const std::string&, const std::string& german) {
  static const std::regex kMustAtMost("\\b(muss|musst|müssen|müsst) höchstens\\b");
  if (german.find("höchstens") == std::string::npos) return {};
  return std::regex_search(german, kMustAtMost) ? german : std::string();
}

// The clauses of a text: its pieces between commas, semicolons, colons and sentence ends.
std::vector<std::string> clausesOf(const std::string& text) {
  std::vector<std::string> clauses(1);
  for (const char c : text) {
    if (c == ',' || c == ';' || c == ':' || c == '.' || c == '!' || c == '?') {
      clauses.emplace_back();
    } else {
      clauses.back() += c;
    }
  }
  return clauses;
}

// A verb that is reflexive only keeps its "sich" after "lassen": "lässt ein Dizirud sich entwickeln" or "mit dem sich
// ein Dizirud entwickelt"; "der ein Dizirud entwickeln lässt" says that the stone develops it.
std::string reflexiveFault(const std::string&, const std::string& german) {
  static const std::regex kLassen("\\b(lässt|lassen|ließ|ließen|lasse|lass)\\b", std::regex::icase);
  static const std::regex kReflexive("\\b(entwickeln|verlieben|erholen)\\b");
  static const std::regex kSich("\\bsich\\b");
  // The patterns are tried only on a text that names one of the verbs.
  if (german.find("entwickeln") == std::string::npos && german.find("verlieben") == std::string::npos &&
      german.find("erholen") == std::string::npos) {
    return {};
  }
  for (const std::string& clause : clausesOf(german)) {
    if (std::regex_search(clause, kLassen) && std::regex_search(clause, kReflexive) &&
        !std::regex_search(clause, kSich)) {
      return clause;
    }
  }
  return {};
}

// "warnen" with an infinitive warns against what the infinitive says: "warnen andere, Abstand zu halten" tells them
// not to keep their distance. A warning to do something is "mahnen"; "davor warnen, ... zu" is the warning against.
std::string warningFault(const std::string&, const std::string& german) {
  static const std::regex kWarnTo("\\bwarn(e|st|t|en|te|ten)\\b[^.;:!?]*?,[^.;:!?,]*\\bzu [a-zäöüß]+(en|ern|eln)\\b");
  if (german.find("warn") == std::string::npos) return {};
  std::smatch found;
  if (!std::regex_search(german, found, kWarnTo) || found.str().find("davor") != std::string::npos) return {};
  return found.str();
}

struct Shape {
  const char* name;
  std::string (*fault)(const std::string& english, const std::string& german);
};

const Shape kDativePlural{"dative plural", dativeFault};
const Shape kArticle{"sentence without its article", articleFault};
const Shape kStatus{"status as an imperative", statusFault};
const Shape kLimit{"limit with muss", limitFault};
const Shape kReflexive{"reflexive verb without sich after lassen", reflexiveFault};
const Shape kWarning{"warnen with an infinitive", warningFault};

TEST(GermanSentences, EachShapeIsFoundWhereItIsWrongAndOnlyThere) {
  struct Case {
    const char* name;
    const Shape& shape;
    const char* english;
    const char* german;
    bool fault;
  };
  const Case cases[] = {
      {"a plural after mit", kDativePlural, "", "Ein Laden mit Zirebälle in Körben.", true},
      {"the dative plural after mit", kDativePlural, "", "Ein Laden mit Zirebällen in Körben.", false},
      {"a plural after aus, sentence first", kDativePlural, "", "Aus Zirebälle gebaut.", true},
      {"the last of a list after mit", kDativePlural, "", "Ein Laden mit Seilen, Laternen und Zirebälle.", true},
      {"the plural after an adjective of the dative", kDativePlural, "", "Mit deinen eigenen Zirebälle.", true},
      {"a plural after a number after von", kDativePlural, "", "Einer von {count} Aufträge", true},
      {"a plural as the object", kDativePlural, "", "Bring zuerst deine eigenen Zirebälle mit.", false},
      {"a plural after voller", kDativePlural, "", "Körbe voller Zirebälle.", false},
      {"a plural after another noun", kDativePlural, "", "Er macht aus Nussfrüchten Zirebälle.", false},
      {"a plural after bis zu", kDativePlural, "", "Du kaufst bis zu {count} Zirebälle.", false},
      {"a sentence without its article", kArticle, "The OneDrive file list is too large.",
       "OneDrive-Dateiliste ist zu groß.", true},
      {"an adjective without its article", kArticle, "The saved OneDrive sign-in is too large.",
       "Gespeicherte OneDrive-Anmeldung ist zu groß.", true},
      {"a species without its demonstrative", kArticle, "This Skullram was a fossil.",
       "Schädelramme hier war ein Fossil.", true},
      {"the second sentence", kArticle, "Sign-in failed. The code has expired.",
       "Anmeldung fehlgeschlagen. Code ist abgelaufen.", true},
      {"the sentence with its article", kArticle, "The OneDrive file list is too large.",
       "Die OneDrive-Dateiliste ist zu groß.", false},
      {"an English sentence without an article", kArticle, "Cloud metadata could not be read.",
       "Cloud-Metadaten konnten nicht gelesen werden.", false},
      {"a heading", kArticle, "The OneDrive sign-in", "OneDrive-Anmeldung", false},
      {"a fragment without a verb", kArticle, "A draw against {opponent}!", "Unentschieden gegen {opponent}!", false},
      {"a list of nouns", kArticle, "Its type and power depend on the user.", "Typ und Stärke hängen vom Anwender ab.",
       false},
      {"an opening adverb", kArticle, "A chill follows it everywhere.", "Überall folgt ihm eine Kälte.", false},
      {"a product's name", kArticle, "The OneDrive operation failed.", "OneDrive meldet einen Fehler.", false},
      {"a status as an imperative", kStatus, "Joining the room", "Betrete den Raum", true},
      {"a status as an imperative with auf", kStatus, "Waiting for your partner", "Warte auf deinen Partner", true},
      {"a status", kStatus, "Joining the room", "Raum wird betreten", false},
      {"a status as an infinitive", kStatus, "Waiting for your partner", "Warten auf deinen Partner", false},
      {"an English imperative", kStatus, "Bring a partner with you.", "Bringe einen Partner mit.", false},
      {"an English adjective", kStatus, "Working copy on this device.", "Arbeitskopie auf diesem Gerät.", false},
      {"a status as the second sentence", kStatus, "Decision submitted. Waiting for your opponent.",
       "Entscheidung gesendet. Warte auf deinen Gegner.", true},
      {"the second sentence as a status", kStatus, "Decision submitted. Waiting for your opponent.",
       "Entscheidung gesendet. Warten auf deinen Gegner.", false},
      {"an imperative where the English has one", kStatus, "Waiting for the host. Check the connection.",
       "Warten auf den Gastgeber. Prüfe die Verbindung.", false},
      {"a limit with muss", kLimit, "", "Der Name muss höchstens 48 Zeichen haben.", true},
      {"a limit with darf", kLimit, "", "Der Name darf höchstens 48 Zeichen haben.", false},
      {"a least with muss", kLimit, "", "Der Name muss mindestens 3 Zeichen haben.", false},
      {"entwickeln after lassen", kReflexive, "", "Ein Stein, der bestimmte Dizirud entwickeln lässt.", true},
      {"entwickeln after lassen, main clause", kReflexive, "", "Er lässt ein Dizirud beim Tausch entwickeln.", true},
      {"sich entwickeln after lassen", kReflexive, "", "Er lässt ein Dizirud sich beim Tausch entwickeln.", false},
      {"sich entwickeln without lassen", kReflexive, "", "Ein Stein, mit dem sich bestimmte Dizirud entwickeln.",
       false},
      {"sich in another clause", kReflexive, "", "Es freut sich, dann lässt der Stein es entwickeln.", true},
      {"warnen with an infinitive", kWarning, "", "Leuchtende Farben warnen andere, Abstand zu halten.", true},
      {"warnen with an object's infinitive", kWarning, "", "Der Stachel warnt Vögel, ihn in Ruhe zu lassen.", true},
      {"mahnen with an infinitive", kWarning, "", "Leuchtende Farben mahnen andere, Abstand zu halten.", false},
      {"davor warnen", kWarning, "", "Die Farben warnen davor, ihm zu nahe zu kommen.", false},
      {"warnen vor", kWarning, "", "Seine feinen Sinne warnen ihn vor jeder Gefahr, die kommt.", false},
      {"warnen before zu and an adverb", kWarning, "", "Er warnt dich, bevor du zu weit gehst.", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!c.shape.fault(c.english, c.german).empty(), c.fault) << c.shape.name << ": " << c.name;
  }
  EXPECT_EQ(dativeFault("", "Regale mit Seilen und Zirebälle."), "Zirebälle");
}

TEST(GermanSentences, ShippedTextsHaveNoneOfTheShapes) {
  const std::vector<yorl::testing::GermanText> texts = yorl::testing::germanCatalogTexts(kData);
  ASSERT_FALSE(texts.empty());
  for (const Shape* shape : {&kDativePlural, &kArticle, &kStatus, &kLimit, &kReflexive, &kWarning}) {
    std::string faults;
    for (const yorl::testing::GermanText& text : texts) {
      const std::string fault = shape->fault(text.english, text.german);
      if (!fault.empty()) faults += "\n" + text.key + ": " + fault;
    }
    EXPECT_TRUE(faults.empty()) << shape->name << ":" << faults;
  }
}

}  // namespace
}  // namespace yorl::german_sentences_test
