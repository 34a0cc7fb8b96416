// The lesson cards, the quiz questions with their answers, and the species the radio announces for a swarm.
#include "content/tables/lesson_tables.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "content/database.h"

namespace yorl {
namespace {

// Turns the lesson, quiz and broadcast rows into database records and throws at the first row that
// breaks a rule, leaving earlier records in place. The quiz takes two tables: the answer
// identifiers are read first and handed to the question loader, which uses them up. Broadcasts are
// tested against the room's habitat, so maps, species, water populations and swarm profiles must
// be loaded before them.
bool inList(const std::vector<EncounterSlot>& slots, std::int32_t species) {
  return std::any_of(slots.begin(), slots.end(),
                     [species](const EncounterSlot& slot) { return slot.species == species; });
}

// The room's own wild slots, or the lists of its swarm profile other than surfing.
bool inHabitat(const Database& database, const Map& room, std::int32_t species) {
  if (inList(room.encounters, species)) {
    return true;
  }
  // Two lookups lead from the room to its swarm profile and on to the population of that profile.
  // A gap in either is no error here, just a species not found; loadBroadcasts turns that into a
  // failure.
  const auto swarm = database.waterSwarmProfiles.find(room.id);
  if (swarm == database.waterSwarmProfiles.end()) {
    return false;
  }
  const auto profile = database.waterPopulations.find(swarm->second);
  if (profile == database.waterPopulations.end()) {
    return false;
  }
  for (const auto& [method, periods] : profile->second) {
    if (method == "surfing") {
      continue;
    }
    for (const auto& slots : periods) {
      if (std::any_of(slots.begin(), slots.end(),
                      [species](const WaterEncounterSlot& slot) { return slot.species == species; })) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void loadLessons(Database& database, const Table& rows, const Localization& english) {
  std::set<std::string> identities;
  for (const TableRow& row : rows) {
    if (row.size() != 2 || row[0].empty() || row[1].empty()) {
      throw std::runtime_error("Invalid lesson columns or identity");
    }
    // The joined text is what must be unique, because it forms the catalog keys. The rows "a",
    // "b.c" and "a.b", "c" both give "world.lessons.a.b.c" and so collide.
    const std::string identity = "world.lessons." + row[0] + "." + row[1];
    if (!identities.insert(identity).second) {
      throw std::runtime_error("Duplicate lesson identity");
    }
    LessonEntry entry;
    entry.labelKey = lessonQuizText(english, identity + ".label");
    entry.textKey = lessonQuizText(english, identity + ".text");
    database.lessons[row[0]].push_back(std::move(entry));
  }
}

QuizAnswerIds loadQuizAnswerIds(const Table& rows) {
  QuizAnswerIds answers;
  for (const TableRow& row : rows) {
    const bool filled =
        row.size() == 5 && std::none_of(row.begin(), row.end(), [](const std::string& field) { return field.empty(); });
    // Skips the question column and counts the different answers: "q", "a", "b", "b", "c" leaves
    // three and fails. The minimum keeps the start inside an empty row, since the set is built
    // before the row's width is acted on.
    const std::set<std::string> distinct(row.begin() + std::min<std::size_t>(row.size(), 1), row.end());
    if (!filled || distinct.size() != 4) {
      throw std::runtime_error("Invalid quiz answer identities");
    }
    if (!answers.emplace(row[0], std::array<std::string, 4>{row[1], row[2], row[3], row[4]}).second) {
      throw std::runtime_error("Duplicate quiz answer identities");
    }
  }
  return answers;
}

void loadQuiz(Database& database, const Table& rows, QuizAnswerIds answers, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    // The width is tested before the first field is read, and a wrong width ends in the same error
    // as missing answers.
    const auto answerIds = row.size() == 10 ? answers.find(row[0]) : answers.end();
    if (answerIds == answers.end()) {
      throw std::runtime_error("Invalid quiz columns or missing answer identities");
    }
    const std::string prefix = "world.quiz." + row[0] + ".";
    QuizQuestion record;
    record.id = row[0];
    record.topic = texts.lessonQuizTexts(prefix, "topic");
    record.prompt = texts.lessonQuizTexts(prefix, "prompt");
    for (std::size_t answer = 0; answer < 4; ++answer) {
      // The answer's identifier, not its position, goes into the key: question "q" with answer "a"
      // reads "world.quiz.q.answer.a". The position still sets the slot in the record.
      record.answers[answer] = texts.lessonQuizTexts(prefix, "answer." + answerIds->second[answer]);
    }
    record.correctAnswer = toIntOr(row[7], 0);
    record.explanation = texts.lessonQuizTexts(prefix, "explanation");
    // Only columns 0, 7 and 9 are taken from the row; the texts come from the keys.
    record.category = row[9];
    database.quiz.push_back(std::move(record));
    // Using up the answers makes a repeated question fail as missing, and whatever is left after
    // the loop belongs to no question. It must stay behind the answer loop, which still reads
    // through this iterator.
    answers.erase(answerIds);
  }
  if (!answers.empty()) {
    throw std::runtime_error("Orphaned quiz answer identities");
  }
}

void loadBroadcasts(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::string& roomId = columnText(row, 1);
    const std::int32_t species = toIntOr(columnText(row, 2), 0);
    const auto room = database.maps.find(roomId);
    // The order matters: the room must be found before the habitat test reads it.
    if (room == database.maps.end() || database.species.count(species) == 0 || database.broadcasts.count(roomId) != 0 ||
        !inHabitat(database, room->second, species)) {
      throw std::runtime_error("Invalid habitat broadcast " + roomId);
    }
    database.broadcasts[roomId] = HabitatBroadcast{species, columnText(row, 3)};
  }
  // The reverse check covers swarm rooms only. A room without a swarm may have a broadcast too, if
  // the species is in its own wild slots.
  for (const auto& [roomId, profile] : database.waterSwarmProfiles) {
    if (database.broadcasts.count(roomId) == 0) {
      throw std::runtime_error("Water swarm without broadcast: " + roomId);
    }
  }
}

}  // namespace yorl
