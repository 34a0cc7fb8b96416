// Loading and installing message catalogs, and the language preference.
#include "core/localization.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data_file_error.h"
#include "core/utf8.h"
#include "platform/folder_walk.h"

namespace yorl {

namespace {

constexpr std::size_t kDomainLimit = 128;
constexpr std::size_t kMessageKeyLimit = 512;

bool isValidDomain(std::string_view domain) { return !domain.empty() && domain.size() <= kDomainLimit; }

// A catalog through the one bounded reader: a file that is not there, not a regular file or past a catalog's bound is
// refused with its name, never skipped, so that the texts it holds are not missed later under another file's name.
std::string readCatalogFile(const std::filesystem::path& file) {
  return readDataFile(file, platform::FileKind::catalog, "Cannot open localization catalog: " + file.string());
}

// A JSON library error in a reader's words: the line and column of a syntax error and what was wrong there, or what
// the document lacks.
std::string jsonErrorInWords(const nlohmann::json::exception& error) {
  std::string_view what = error.what();
  // The library's own prefix ("[json.exception.parse_error.101] ") says nothing to a player.
  if (const std::size_t end = what.find("] "); what.starts_with("[json.exception") && end != std::string_view::npos) {
    what.remove_prefix(end + 2);
  }
  if (dynamic_cast<const nlohmann::json::parse_error*>(&error) != nullptr) {
    std::string where;
    if (const std::size_t at = what.find("at line "); at != std::string_view::npos) {
      const std::size_t colon = what.find(':', at);
      where =
          std::string(what.substr(at + 3, colon == std::string_view::npos ? std::string_view::npos : colon - at - 3));
    }
    std::string reason;
    if (const std::size_t dash = what.find(" - "); dash != std::string_view::npos) {
      reason = std::string(what.substr(dash + 3, what.find(';', dash) - dash - 3));
    }
    std::string text = "the text is not valid JSON";
    if (!where.empty()) text += " at " + where;
    if (!reason.empty()) text += " (" + reason + ")";
    return text;
  }
  return "the file does not have the expected content: " + std::string(what);
}

nlohmann::json parseCatalogDocument(std::string_view document) {
  if (document.size() > kLocalizationCatalogLimit) throw std::invalid_argument("Localization catalog too large");
  return nlohmann::json::parse(document.begin(), document.end(), nullptr, true, false);
}

// One document's entries, each checked on its own, before they meet the entries of other documents.
struct PreparedCatalog {
  std::string language;
  std::string domain;
  std::vector<std::pair<std::string, Localization::Entry>> entries;
  // The fault of the entry after the last one kept: reported once the entries before it went in, as a reader
  // going entry by entry would.
  std::exception_ptr fault;
};

bool isValidMessageKey(std::string_view key) { return !key.empty() && key.size() <= kMessageKeyLimit; }

// The checks of one entry on its own, in the order a reader meets them.
void checkEntry(const std::string& language, const Localization::Entry& entry) {
  const std::size_t expectedForms = entry.sourcePlural.empty() ? 1 : 2;
  if (entry.source.empty() || entry.forms.size() != expectedForms) {
    throw std::invalid_argument("Invalid localization forms");
  }
  const auto names = placeholderNames(entry.source);
  if (!entry.sourcePlural.empty() && placeholderNames(entry.sourcePlural) != names) {
    throw std::invalid_argument("Plural source arguments differ");
  }
  for (const auto& form : entry.forms) {
    if (form.empty() || placeholderNames(form) != names) throw std::invalid_argument("Translation arguments differ");
  }
  if (language == "en" && (entry.forms.front() != entry.source ||
                           (!entry.sourcePlural.empty() && entry.forms.back() != entry.sourcePlural))) {
    throw std::invalid_argument("English source catalog differs");
  }
}

// Checks the document's header (a fault there is thrown) and each entry on its own.
PreparedCatalog prepareCatalog(const nlohmann::json& root, const std::optional<std::string_view>& expectedDomain) {
  // A missing member of the four fails with the JSON library's own key error.
  if (!root.is_object() || root.at("schema") != 1 || root.at("pluralRule") != "one-other" ||
      !root.at("domain").is_string() || !root.at("messages").is_object()) {
    throw std::invalid_argument("Unsupported localization catalog");
  }
  PreparedCatalog prepared;
  prepared.domain = root.at("domain").get<std::string>();
  if (!isValidDomain(prepared.domain) || (expectedDomain && prepared.domain != *expectedDomain)) {
    throw std::invalid_argument("Invalid localization domain");
  }
  prepared.language = root.at("language").get<std::string>();
  if (!isSupportedLanguageCode(prepared.language)) throw std::invalid_argument("Unsupported catalog language");

  const auto& messages = root.at("messages");
  prepared.entries.reserve(messages.size());
  try {
    for (auto item = messages.begin(); item != messages.end(); ++item) {
      const std::string& key = item.key();
      const nlohmann::json& message = item.value();
      if (!isValidMessageKey(key) || !message.is_object()) throw std::invalid_argument("Invalid localization entry");
      Localization::Entry entry;
      entry.source = message.at("source").get<std::string>();
      if (message.contains("sourcePlural")) entry.sourcePlural = message.at("sourcePlural").get<std::string>();
      entry.forms = message.at("forms").get<std::vector<std::string>>();
      checkEntry(prepared.language, entry);
      if (const auto grammar = message.find("grammar"); grammar != message.end()) {
        entry.grammar = readMessageGrammar(key, *grammar, placeholderNames(entry.source), entry.forms.size());
      }
      entry.domain = prepared.domain;
      prepared.entries.emplace_back(key, std::move(entry));
    }
  } catch (...) {
    prepared.fault = std::current_exception();
  }
  return prepared;
}

// Reads a catalog straight from its text into the catalog's own structures, without a document tree to build and
// copy from, which was most of the catalog load at start-up. It takes only a document of the shape every good catalog
// has (the five members once each, every message an object of "source", "forms" and maybe "sourcePlural" and a
// "grammar" object of texts once each, of the right types) and stops at anything else; the document is then read again
// as a tree, whose checks and errors stay the only ones. Each string is copied out of the parser, whose buffer keeps
// its size for the next one.
class CatalogReader {
 public:
  using json = nlohmann::json;

  // The prepared document, or nothing when it is not one this reader takes.
  static std::optional<PreparedCatalog> read(std::string_view document,
                                             const std::optional<std::string_view>& expectedDomain) {
    CatalogReader reader;
    if (!json::sax_parse(document.begin(), document.end(), &reader, json::input_format_t::json, true, false) ||
        reader.place_ != Place::done) {
      return std::nullopt;
    }
    PreparedCatalog& prepared = reader.prepared_;
    if (!isValidDomain(prepared.domain) || (expectedDomain && prepared.domain != *expectedDomain) ||
        !isSupportedLanguageCode(prepared.language)) {
      return std::nullopt;
    }
    // The tree orders its members byte-wise, and of a key given twice keeps the last value (the shipped item texts
    // have held such a key, and a catalog that fell back to the tree for it would lose the gain).
    auto& entries = prepared.entries;
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t kept = 0;
    for (auto& entry : entries) {
      if (kept > 0 && entries[kept - 1].first == entry.first) {
        entries[kept - 1].second = std::move(entry.second);
      } else {
        if (&entries[kept] != &entry) entries[kept] = std::move(entry);
        ++kept;
      }
    }
    entries.resize(kept);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!isValidMessageKey(entries[i].first)) return std::nullopt;
      try {
        checkEntry(prepared.language, entries[i].second);
      } catch (const std::invalid_argument&) {
        return std::nullopt;
      }
      entries[i].second.domain = prepared.domain;
    }
    return std::move(prepared);
  }

  bool null() { return false; }
  bool boolean(bool) { return false; }
  bool number_integer(json::number_integer_t value) { return schema(value == 1); }
  bool number_unsigned(json::number_unsigned_t value) { return schema(value == 1); }
  bool number_float(json::number_float_t, const json::string_t&) { return false; }
  bool binary(json::binary_t&) { return false; }
  bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

  bool start_object(std::size_t) {
    switch (place_) {
      case Place::grammarValue:
        grammar_ = json::object();
        grammarPath_.assign(1, &grammar_);
        place_ = Place::grammar;
        return true;
      case Place::grammar:
        return grammarValue(json::object());
      case Place::start:
        place_ = Place::root;
        return true;
      case Place::messagesValue:
        place_ = Place::messages;
        return true;
      case Place::messageValue:
        place_ = Place::message;
        return true;
      default:
        return false;
    }
  }

  bool end_object() {
    switch (place_) {
      case Place::grammar:
        return endGrammarValue();
      case Place::root:
        place_ = Place::done;
        return seen_ == kAllRootMembers;
      case Place::messages:
        place_ = Place::root;
        return true;
      case Place::message: {
        place_ = Place::messages;
        const bool whole = (seen_ & kSource) != 0 && (seen_ & kForms) != 0;
        const bool withGrammar = (seen_ & kGrammar) != 0;
        seen_ &= kAllRootMembers;
        return whole && (!withGrammar || readGrammar());
      }
      default:
        return false;
    }
  }

  bool start_array(std::size_t) {
    if (place_ == Place::grammar) return grammarValue(json::array());
    if (place_ != Place::formsValue) return false;
    place_ = Place::forms;
    return true;
  }

  bool end_array() {
    if (place_ == Place::grammar) return endGrammarValue();
    if (place_ != Place::forms) return false;
    place_ = Place::message;
    return true;
  }

  bool key(json::string_t& name) {
    if (place_ == Place::grammar) {
      grammarKey_ = name;
      return true;
    }
    if (place_ == Place::messages) {
      prepared_.entries.emplace_back(name, Localization::Entry());
      place_ = Place::messageValue;
      return true;
    }
    if (place_ == Place::root || place_ == Place::message) {
      const Member member = place_ == Place::root ? rootMember(name) : messageMember(name);
      if (!member.place || (seen_ & member.bit) != 0) return false;
      seen_ |= member.bit;
      place_ = *member.place;
      return true;
    }
    return false;
  }

  bool string(json::string_t& value) {
    Localization::Entry* entry = prepared_.entries.empty() ? nullptr : &prepared_.entries.back().second;
    switch (place_) {
      case Place::pluralRuleValue:
        place_ = Place::root;
        return value == "one-other";
      case Place::domainValue:
        prepared_.domain = std::move(value);
        place_ = Place::root;
        return true;
      case Place::languageValue:
        prepared_.language = std::move(value);
        place_ = Place::root;
        return true;
      case Place::sourceValue:
        entry->source = value;
        place_ = Place::message;
        return true;
      case Place::sourcePluralValue:
        entry->sourcePlural = value;
        place_ = Place::message;
        return true;
      case Place::forms:
        entry->forms.push_back(value);
        return true;
      case Place::grammar:
        return grammarValue(json(value));
      default:
        return false;
    }
  }

 private:
  // Where in the document the next event falls.
  enum class Place {
    start,
    root,
    schemaValue,
    pluralRuleValue,
    domainValue,
    languageValue,
    messagesValue,
    messages,
    messageValue,
    message,
    sourceValue,
    sourcePluralValue,
    formsValue,
    forms,
    grammarValue,
    // Inside the message's grammar, at any depth.
    grammar,
    done,
  };
  struct Member {
    std::optional<Place> place;
    unsigned bit = 0;
  };
  static constexpr unsigned kAllRootMembers = 31;
  static constexpr unsigned kSource = 32;
  static constexpr unsigned kSourcePlural = 64;
  static constexpr unsigned kForms = 128;
  static constexpr unsigned kGrammar = 256;

  static Member rootMember(std::string_view name) {
    if (name == "schema") return {Place::schemaValue, 1};
    if (name == "pluralRule") return {Place::pluralRuleValue, 2};
    if (name == "domain") return {Place::domainValue, 4};
    if (name == "language") return {Place::languageValue, 8};
    if (name == "messages") return {Place::messagesValue, 16};
    return {};
  }
  static Member messageMember(std::string_view name) {
    if (name == "source") return {Place::sourceValue, kSource};
    if (name == "sourcePlural") return {Place::sourcePluralValue, kSourcePlural};
    if (name == "forms") return {Place::formsValue, kForms};
    if (name == "grammar") return {Place::grammarValue, kGrammar};
    return {};
  }

  bool schema(bool isOne) {
    if (place_ != Place::schemaValue || !isOne) return false;
    place_ = Place::root;
    return true;
  }

  // Adds a value to the grammar's open object (under the last key) or array; an object or array added is opened.
  bool grammarValue(json value) {
    json& open = *grammarPath_.back();
    json* added = nullptr;
    if (open.is_object()) {
      added = &(open[grammarKey_] = std::move(value));
    } else {
      open.push_back(std::move(value));
      added = &open.back();
    }
    if (added->is_structured()) grammarPath_.push_back(added);
    return true;
  }

  bool endGrammarValue() {
    grammarPath_.pop_back();
    if (grammarPath_.empty()) place_ = Place::message;
    return true;
  }

  // The grammar of the message just read; a fault is left to the tree's reading, whose errors are the only ones.
  bool readGrammar() {
    auto& [key, entry] = prepared_.entries.back();
    try {
      entry.grammar = readMessageGrammar(key, grammar_, placeholderNames(entry.source), entry.forms.size());
    } catch (const std::invalid_argument&) {
      return false;
    }
    return true;
  }

  Place place_ = Place::start;
  // The members met so far: the root's (low five bits) and the current message's.
  unsigned seen_ = 0;
  PreparedCatalog prepared_;
  // The grammar of the message being read, the path to its open object or array, and the key of the next member.
  json grammar_;
  std::vector<json*> grammarPath_;
  std::string grammarKey_;
};

// A document's entries prepared, read straight from its text where it can be and as a tree otherwise.
PreparedCatalog prepareCatalogDocument(std::string_view document,
                                       const std::optional<std::string_view>& expectedDomain) {
  if (document.size() > kLocalizationCatalogLimit) throw std::invalid_argument("Localization catalog too large");
  if (std::optional<PreparedCatalog> read = CatalogReader::read(document, expectedDomain)) return std::move(*read);
  return prepareCatalog(parseCatalogDocument(document), expectedDomain);
}

// Adds a prepared document's entries to a set under construction (never an installed one); returns the
// document's language. A key the set already holds is refused naming the two files, when firstFile (asked with the
// language and the key) knows the earlier one. Entries below, when given, are those installed under the set: a new
// key must not clash with them either.
std::string mergeCatalog(
    Localization::CatalogSet& set, const Localization::Catalogs* below, PreparedCatalog prepared,
    const std::function<std::optional<std::string>(const std::string&, const std::string&)>& firstFile = nullptr) {
  const std::string& language = prepared.language;
  const std::string& domain = prepared.domain;
  auto& catalog = set[language];
  for (auto& [key, entry] : prepared.entries) {
    // Checked before the domains: a key in two files of one language is that, whatever their domains.
    const auto place = catalog.lower_bound(key);
    if ((place != catalog.end() && place->first == key) ||
        (below != nullptr && below->find(language, key) != nullptr)) {
      if (firstFile) {
        if (const std::optional<std::string> files = firstFile(language, key)) {
          throw std::invalid_argument("Localization key " + key + " is defined in both " + *files);
        }
      }
      // Defined by an earlier load or document, whose file is not known here.
      throw std::invalid_argument("Duplicate localization context: " + key);
    }
    for (const auto& [otherLanguage, otherCatalog] : set) {
      // The document's own language holds no such key: that was refused above.
      if (otherLanguage == language) continue;
      const auto existing = otherCatalog.find(key);
      if (existing != otherCatalog.end() && existing->second.domain != domain) {
        throw std::invalid_argument("Localization context belongs to another domain: " + key);
      }
    }
    if (below != nullptr) {
      // Every catalog holds one of the supported languages.
      for (const std::string_view otherLanguage : {"en", "de"}) {
        const Localization::Entry* existing = below->find(otherLanguage, key);
        if (existing != nullptr && existing->domain != domain) {
          throw std::invalid_argument("Localization context belongs to another domain: " + key);
        }
      }
    }
    catalog.emplace_hint(place, std::move(key), std::move(entry));
  }
  if (prepared.fault) std::rethrow_exception(prepared.fault);
  return language;
}

// Validates one document and adds its entries to a set under construction.
std::string parseCatalog(Localization::CatalogSet& set, const Localization::Catalogs* below, std::string_view document,
                         const std::optional<std::string_view>& expectedDomain) {
  return mergeCatalog(set, below, prepareCatalogDocument(document, expectedDomain));
}

// One file read, parsed and prepared, or the error that stopped it.
struct ParsedCatalog {
  PreparedCatalog prepared;
  std::exception_ptr error;
};

ParsedCatalog parseCatalogFile(const std::filesystem::path& file) {
  ParsedCatalog parsed;
  try {
    parsed.prepared = prepareCatalogDocument(readCatalogFile(file), std::nullopt);
  } catch (...) {
    parsed.error = std::current_exception();
  }
  return parsed;
}

// Reading and checking the files is most of the content's load at start-up, and they do not depend on each other:
// helper threads take them in the files' order, and the caller takes each result in that order and merges it while
// the later files are still being read. A caller whose file is not ready reads the next file nobody took yet, so
// the files are read with or without helpers.
class CatalogFileReader {
 public:
  explicit CatalogFileReader(const std::vector<std::filesystem::path>& files)
      : files_(files), parsed_(files.size()), ready_(files.size(), false) {
    // Half the processors at most: the toolkit starts on the other half meanwhile.
    const std::size_t threads =
        std::min<std::size_t>(files.size(), std::clamp(std::thread::hardware_concurrency() / 2, 1U, 4U));
    for (std::size_t i = 1; i < threads; ++i) {
      try {
        helpers_.emplace_back([this] {
          while (readNext()) {
          }
        });
      } catch (const std::system_error&) {
        break;  // fewer threads do the same work
      }
    }
  }

  // Files nobody took yet stay unread once the caller stops taking results.
  ~CatalogFileReader() {
    next_ = files_.size();
    helpers_.clear();
  }

  CatalogFileReader(const CatalogFileReader&) = delete;
  CatalogFileReader& operator=(const CatalogFileReader&) = delete;

  // The result of the file at this position, once it is read; each is taken once.
  ParsedCatalog take(std::size_t at) {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        if (ready_[at]) return std::move(parsed_[at]);
        // Every file is taken: the one wanted is being read by a helper.
        if (next_ >= files_.size()) {
          done_.wait(lock, [&] { return ready_[at]; });
          return std::move(parsed_[at]);
        }
      }
      readNext();
    }
  }

 private:
  // Reads the next file nobody took yet; false when there is none.
  bool readNext() {
    const std::size_t at = next_++;
    if (at >= files_.size()) return false;
    ParsedCatalog parsed = parseCatalogFile(files_[at]);
    {
      const std::lock_guard lock(mutex_);
      parsed_[at] = std::move(parsed);
      ready_[at] = true;
    }
    done_.notify_all();
    return true;
  }

  const std::vector<std::filesystem::path>& files_;
  std::vector<ParsedCatalog> parsed_;
  std::vector<bool> ready_;
  std::atomic<std::size_t> next_{0};
  std::mutex mutex_;
  std::condition_variable done_;
  // Last: the helpers end before the rest goes.
  std::vector<std::jthread> helpers_;
};

// Compares one path element by its UTF-16 code units, so the order matches the system's.
std::u16string utf16Units(const std::string& utf8) {
  std::u16string units;
  units.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto sequence = decodeUtf8(utf8, i);
    if (!sequence) {
      // A name that is not UTF-8 keeps its bytes' order.
      units.push_back(static_cast<unsigned char>(utf8[i]));
      ++i;
      continue;
    }
    appendUtf16(units, sequence->codePoint);
    i += sequence->length;
  }
  return units;
}

bool pathLess(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto ia = a.begin();
  auto ib = b.begin();
  for (; ia != a.end() && ib != b.end(); ++ia, ++ib) {
    const auto ua = utf16Units(ia->string());
    const auto ub = utf16Units(ib->string());
    if (ua != ub) return ua < ub;
  }
  return ia == a.end() && ib != b.end();
}

}  // namespace

Localization::Catalogs::Catalogs() : Catalogs(CatalogSet()) {}

Localization::Catalogs::Catalogs(CatalogSet loaded) {
  auto domains = std::make_shared<std::set<std::string, std::less<>>>();
  for (const auto& [language, catalog] : loaded) {
    for (const auto& [key, entry] : catalog) domains->insert(entry.domain);
  }
  loaded_ = std::make_shared<const CatalogSet>(std::move(loaded));
  loadedDomains_ = std::move(domains);
}

const Localization::Entry* Localization::Catalogs::find(std::string_view language, std::string_view key) const {
  // Most lookups are of the loaded texts, so they are searched first. A key is visible in at most one place: an added
  // entry never shares its key with a loaded one that is not replaced.
  if (const auto catalog = loaded_->find(language); catalog != loaded_->end()) {
    const auto entry = catalog->second.find(key);
    if (entry != catalog->second.end() && (replaced_.empty() || !replaced_.contains(entry->second.domain))) {
      return &entry->second;
    }
  }
  if (added_.empty()) return nullptr;
  const auto catalog = added_.find(language);
  if (catalog == added_.end()) return nullptr;
  const auto entry = catalog->second.find(key);
  return entry == catalog->second.end() ? nullptr : &entry->second;
}

bool Localization::Catalogs::empty() const {
  for (const auto& [language, catalog] : added_) {
    if (!catalog.empty()) return false;
  }
  for (const auto& [language, catalog] : *loaded_) {
    for (const auto& [key, entry] : catalog) {
      if (!replaced_.contains(entry.domain)) return false;
    }
  }
  return true;
}

Localization::Catalog Localization::Catalogs::catalog(std::string_view language) const {
  Catalog entries;
  if (const auto loaded = loaded_->find(language); loaded != loaded_->end()) {
    if (replaced_.empty()) {
      entries = loaded->second;
    } else {
      for (const auto& item : loaded->second) {
        if (!replaced_.contains(item.second.domain)) entries.insert(entries.end(), item);
      }
    }
  }
  if (const auto added = added_.find(language); added != added_.end()) {
    entries.insert(added->second.begin(), added->second.end());
  }
  return entries;
}

void Localization::Catalogs::forEachEntry(
    std::string_view language, const std::function<void(const std::string& key, const Entry& entry)>& visit) const {
  if (const auto loaded = loaded_->find(language); loaded != loaded_->end()) {
    for (const auto& [key, entry] : loaded->second) {
      if (!replaced_.contains(entry.domain)) visit(key, entry);
    }
  }
  if (const auto added = added_.find(language); added != added_.end()) {
    for (const auto& [key, entry] : added->second) visit(key, entry);
  }
}

Localization::CatalogSet Localization::Catalogs::merged() const {
  CatalogSet set;
  for (const auto& [language, catalog] : *loaded_) set.emplace(language, this->catalog(language));
  for (const auto& [language, catalog] : added_) {
    if (!set.contains(language)) set.emplace(language, catalog);
  }
  return set;
}

Localization::Localization() : catalogs_(std::make_shared<const Catalogs>()) {}

std::vector<std::filesystem::path> Localization::catalogFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // Listed with the system's calls: the standard library's directory iterators end the program when memory runs out
  // on the way, where this throws an allocation failure that the start tells as such.
  const std::optional<std::vector<platform::FolderEntry>> entries = platform::folderTree(folder);
  if (!entries) {
    std::error_code error;
    if (std::filesystem::status(folder, error).type() == std::filesystem::file_type::not_found) {
      throw MissingDataFile(folder, "The catalog folder is missing: " + folder.string(), true);
    }
    throw DataFileError(folder, {}, "Cannot list the catalog folder " + folder.string());
  }
  for (const platform::FolderEntry& item : *entries) {
    // Whatever lies at a catalog's name is the reader's to judge: a FIFO or a folder there is refused by its name.
    if (item.path.extension() == ".json") files.push_back(item.path);
  }
  std::sort(files.begin(), files.end(), pathLess);
  return files;
}

void Localization::loadCatalogs(const std::filesystem::path& folder) {
  const std::vector<std::filesystem::path> files = catalogFiles(folder);
  if (files.empty()) throw std::runtime_error("Localization catalogs are missing");
  CatalogFileReader reader(files);
  // The entries go in in the files' order, so the checks and the first error reported are those of a single reader.
  CatalogSet next = catalogs_->merged();
  for (std::size_t at = 0; at < files.size(); ++at) {
    const std::filesystem::path& file = files[at];
    // Which earlier file of this load brought in a key is asked only when a key comes twice: the files before
    // this one are read again to find it.
    const auto firstFile = [&](const std::string& language, const std::string& key) -> std::optional<std::string> {
      for (std::size_t earlier = 0; earlier < at; ++earlier) {
        const ParsedCatalog again = parseCatalogFile(files[earlier]);
        if (again.error || again.prepared.language != language) continue;
        for (const auto& entry : again.prepared.entries) {
          if (entry.first == key) {
            return files[earlier].lexically_relative(folder).generic_string() + " and " +
                   file.lexically_relative(folder).generic_string();
          }
        }
      }
      return std::nullopt;
    };
    try {
      ParsedCatalog parsed = reader.take(at);
      if (parsed.error) std::rethrow_exception(parsed.error);
      mergeCatalog(next, nullptr, std::move(parsed.prepared), firstFile);
    } catch (const nlohmann::json::exception& error) {
      // The parser's text gives line and column but not the file; a broken catalog must be findable, and the
      // player who reads it is told in plain words where.
      throw DataFileError(file, jsonErrorPlace(error.what()), file.string() + ": " + jsonErrorInWords(error));
    } catch (const DataFileInfo&) {
      throw;
    } catch (const std::invalid_argument& error) {
      // Any other fault of the file (a member of the wrong kind, a key it repeats) names it as well, keeping its type.
      throw InDataFile<std::invalid_argument>(error, file);
    } catch (const std::runtime_error& error) {
      throw InDataFile<std::runtime_error>(error, file);
    }
  }
  catalogs_ = std::make_shared<const Catalogs>(Catalogs(std::move(next)));
}

void Localization::addCatalog(const std::map<std::string, std::vector<std::string_view>>& documentsByDomain) {
  for (const auto& [domain, documents] : documentsByDomain) {
    if (!isValidDomain(domain)) throw std::invalid_argument("Invalid localization domain");
  }
  // The loaded part stays shared; only the added domains are copied and rebuilt.
  auto next = std::make_shared<Catalogs>();
  next->loaded_ = catalogs_->loaded_;
  next->loadedDomains_ = catalogs_->loadedDomains_;
  next->replaced_ = catalogs_->replaced_;
  for (const auto& [domain, documents] : documentsByDomain) {
    if (next->loadedDomains_->contains(domain)) next->replaced_.insert(domain);
  }
  CatalogSet added = catalogs_->added_;
  for (auto& [language, catalog] : added) {
    std::erase_if(catalog, [&](const auto& item) { return documentsByDomain.count(item.second.domain) != 0; });
  }
  for (const auto& [domain, documents] : documentsByDomain) {
    std::vector<std::string> languages;
    for (const auto document : documents) {
      auto language = parseCatalog(added, next.get(), document, std::string_view(domain));
      if (std::find(languages.begin(), languages.end(), language) != languages.end()) {
        throw std::invalid_argument("Duplicate localization domain language");
      }
      languages.push_back(std::move(language));
    }
  }
  next->added_ = std::move(added);
  catalogs_ = std::move(next);
}

void Localization::loadCatalogFile(const std::filesystem::path& file) {
  CatalogSet next = catalogs_->merged();
  parseCatalog(next, nullptr, readCatalogFile(file), std::nullopt);
  catalogs_ = std::make_shared<const Catalogs>(Catalogs(std::move(next)));
}

void Localization::setLanguagePreference(const std::string& value) {
  if (value != "auto" && value != "en" && value != "de") {
    throw std::invalid_argument("Unsupported language preference");
  }
  preference_ = value;
  resolveLanguagePreference();
}

void Localization::setPreferredLanguages(std::vector<std::string> tags) {
  if (tags.size() > kPreferredLanguageLimit) throw std::invalid_argument("Too many preferred languages");
  preferredLanguages_ = std::move(tags);
  resolveLanguagePreference();
}

Localization Localization::fixedLanguage(std::string_view code) const {
  if (!isSupportedLanguageCode(code)) throw std::invalid_argument("Unsupported fixed language view");
  Localization view(*this);
  view.setLanguagePreference(std::string(code));
  return view;
}

bool Localization::hasMessage(std::string_view key) const {
  for (const std::string_view language : {std::string_view(language_), std::string_view("en")}) {
    if (catalogs_->find(language, key) != nullptr) return true;
  }
  return false;
}

void Localization::resolveLanguagePreference() {
  if (preference_ != "auto") {
    language_ = preference_;
    return;
  }
  language_ = "en";
  for (const auto& tag : preferredLanguages_) {
    auto supported = supportedLanguageForTag(tag);
    if (!supported.empty()) {
      language_ = std::move(supported);
      return;
    }
  }
}

}  // namespace yorl
