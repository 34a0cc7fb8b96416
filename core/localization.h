// The message catalogs of English and German, the language preference and text formatting.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/localized_message.h"
#include "core/message_format.h"
#include "core/message_grammar.h"

namespace yorl {

// Largest catalog document held in memory (a package's catalog); a catalog file is held to the catalog kind's bound
// of the one bounded reader.
inline constexpr std::size_t kLocalizationCatalogLimit = 33554432;
// Most preferred system languages a Localization keeps.
inline constexpr std::size_t kPreferredLanguageLimit = 100;
// Deepest nested argument below the message formatted first.
inline constexpr unsigned kLocalizationNestingLimit = 16;

class Localization {
 public:
  struct Entry {
    // English singular text the entry was made from; never empty.
    std::string source;
    // English plural text; empty when the message has no plural.
    std::string sourcePlural;
    // One form, or "one" then "other" when there is a plural.
    std::vector<std::string> forms;
    std::string domain;
    // The entry's "grammar" member; null when it has none.
    std::shared_ptr<const MessageGrammar> grammar;
  };
  // Both maps order their keys byte-wise.
  using Catalog = std::map<std::string, Entry, std::less<>>;
  using CatalogSet = std::map<std::string, Catalog, std::less<>>;

  // The installed entries of every language, immutable once installed. The loaded files stay in one shared part;
  // domains added later (the packages' few texts) sit on top of it and hide the loaded domains they replace, so that
  // replacing them copies only what was added, never the whole game's catalogs.
  class Catalogs {
   public:
    Catalogs();
    // The entry of the key in that language, or null.
    const Entry* find(std::string_view language, std::string_view key) const;
    // Whether no language holds an entry.
    bool empty() const;
    // Every entry of one language, copied out; for checks over a whole catalog, not for lookups.
    Catalog catalog(std::string_view language) const;
    // Each entry catalog() would hold, in no set order, visited in place: for a check at every load.
    void forEachEntry(std::string_view language,
                      const std::function<void(const std::string& key, const Entry& entry)>& visit) const;

   private:
    friend class Localization;
    explicit Catalogs(CatalogSet loaded);
    // Every visible entry in one set, as the files would hold them.
    CatalogSet merged() const;

    // What the files hold, shared by every set made from them.
    std::shared_ptr<const CatalogSet> loaded_;
    // Each domain of the loaded files.
    std::shared_ptr<const std::set<std::string, std::less<>>> loadedDomains_;
    // The domains added since, by language; never a key that a visible loaded entry holds.
    CatalogSet added_;
    // Loaded domains that an addition replaced: their loaded entries are not seen.
    std::set<std::string, std::less<>> replaced_;
  };

  // No catalogs, preference "auto", language "en": formats every message that carries its
  // English text, in English.
  Localization();

  // Adds every ".json" catalog under the folder, subfolders included, each read through the one bounded reader. A
  // fault of one file keeps its type and carries the file as its DataFileInfo; one the reader refuses (a FIFO or a
  // folder at a catalog's name, a file past a catalog's bound) is the RefusedDataFile naming it.
  void loadCatalogs(const std::filesystem::path& folder);
  // The catalog files loadCatalogs reads from the folder, in the order it reads them: every entry named ".json"
  // below it, whatever its kind. Throws the file system's error when the folder cannot be walked.
  static std::vector<std::filesystem::path> catalogFiles(const std::filesystem::path& folder);
  // Replaces, in every language, all entries of each named domain with its documents' entries.
  void addCatalog(const std::map<std::string, std::vector<std::string_view>>& documentsByDomain);
  // Adds the entries of one catalog file.
  void loadCatalogFile(const std::filesystem::path& file);

  // "auto", "en" or "de".
  void setLanguagePreference(const std::string& value);
  // The system's preferred language tags, in its order, stored unchanged; at most 100.
  void setPreferredLanguages(std::vector<std::string> tags);
  // A copy sharing these catalogs that formats in the given language ("en" or "de").
  Localization fixedLanguage(std::string_view code) const;

  // Whether the active language or English has the key.
  bool hasMessage(std::string_view key) const;

  // The message in the active language; callers format at depth 0.
  std::string format(const LocalizedMessage& message, unsigned depth = 0) const;
  // A message without plural, nested arguments or count, formatted at depth 0; `terms` as in LocalizedMessage.
  std::string text(std::string key, std::string fallback, std::map<std::string, std::string> arguments = {},
                   std::map<std::string, std::string> terms = {}) const;
  // A counted message formatted at depth 0: the count chooses the singular or the plural and is offered as the
  // argument "count".
  std::string countedText(std::string key, std::string singular, std::string plural, std::uint64_t count,
                          std::map<std::string, std::string> arguments = {}) const;
  // The items, in their order, joined as the active language joins a list that names every one: "Tuesday and
  // Thursday", "Montag, Mittwoch und Freitag"; one item alone, none empty.
  std::string list(const std::vector<std::string>& items) const;

  // Shared, immutable, never null; copies of this Localization hold the same set.
  const std::shared_ptr<const Catalogs>& catalogs() const { return catalogs_; }
  const std::string& preference() const { return preference_; }
  // The active language: "en" or "de".
  const std::string& language() const { return language_; }
  const std::vector<std::string>& preferredLanguages() const { return preferredLanguages_; }

 private:
  void resolveLanguagePreference();

  std::shared_ptr<const Catalogs> catalogs_;
  std::string preference_ = "auto";
  std::string language_ = "en";
  std::vector<std::string> preferredLanguages_;
};

// Lower case, "-" as separator; empty for a tag that is empty, longer than 64 bytes, or
// holds anything but ASCII letters, digits and single inner separators.
std::string canonicalLanguageTag(std::string_view tag);
// "en" or "de" when the tag names one of them (with any region or script), else empty.
std::string supportedLanguageForTag(std::string_view tag);
// As supportedLanguageForTag, but "en" in place of empty.
std::string languageForTag(std::string_view tag);
// True exactly for "en" and "de".
bool isSupportedLanguageCode(std::string_view code);

}  // namespace yorl
