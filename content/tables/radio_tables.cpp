// The radio password show: the hosts' programs, their word groups and their prizes.
#include <algorithm>
#include <set>

#include "content/database.h"
#include "content/tables/content_checks.h"
#include "content/tables/content_loader.h"

namespace yorl {

// Creates one program per host. loadRadioWords and loadRadioPrizes look the host up in this map,
// so they have to run afterwards.
void loadRadioPasswords(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    requireActorRole(tables.actors, row.at(0), "raziz");
    RadioProgram program;
    program.condition = row.at(1);
    program.maximumPoints = parseContentNumber(row.at(2), 1, 30);
    // emplace keeps the first program of a host and returns false for a second row, which makes
    // the row an error.
    contentError(database.radio.emplace(row[0], std::move(program)).second, "duplicate radio password");
  }
}

void loadRadioWords(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const auto host = database.radio.find(row.at(0));
    contentError(host != database.radio.end() && !row.at(1).empty(), "radio word owner/topic");
    RadioWordGroup group{row[1], {row.at(2), row.at(3), row.at(4)}, row.at(5), {row.at(6), row.at(7), row.at(8)}};
    // A set drops repeats, so a size of 3 proves three different words: "a", "a", "b" would give
    // 2.
    const std::set<std::string> words(group.words.begin(), group.words.end());
    contentError(words.size() == 3 && words.count("") == 0, "radio words");
    const std::set<std::string> identities(group.wordIdentities.begin(), group.wordIdentities.end());
    contentError(isContentIdentity(group.identity) && identities.size() == 3 &&
                     std::all_of(identities.begin(), identities.end(), isContentIdentity),
                 "radio word identities");
    std::vector<RadioWordGroup>& groups = host->second.groups;
    // Group identities have to differ within one host; the groups of other hosts are not compared.
    contentError(std::none_of(groups.begin(), groups.end(),
                              [&](const RadioWordGroup& other) { return other.identity == group.identity; }),
                 "duplicate radio group identity");
    groups.push_back(std::move(group));
  }
}

void loadRadioPrizes(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const auto host = database.radio.find(row.at(0));
    contentError(host != database.radio.end() && database.items.count(row.at(1)) != 0, "radio prize");
    // The host's own maximum is the upper bound: with maximumPoints 12, a prize at 12 is accepted
    // and one at 13 is not.
    RadioPrize prize{row[1], parseContentNumber(row.at(2), 1, host->second.maximumPoints)};
    std::vector<RadioPrize>& prizes = host->second.prizes;
    contentError(std::none_of(prizes.begin(), prizes.end(), [&](const RadioPrize& p) { return p.item == prize.item; }),
                 "duplicate radio prize");
    prizes.push_back(std::move(prize));
  }
}

// Runs after the three loaders, because a program starts with no groups and no prizes and gets
// them from later tables. A host named only in the password table is caught here.
void checkRadioPrograms(const ContentTables& tables) {
  const Database& database = tables.database;
  requireDefinitions(tables.actors, "raziz", database.radio);
  for (const auto& [host, program] : database.radio) {
    contentError(!program.groups.empty() && !program.prizes.empty(), "empty radio program");
  }
}

}  // namespace yorl
