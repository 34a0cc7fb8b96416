// The generated learning quiz questions and the checks of the whole quiz, its mentors and its rewards.
#include "content/tables/quiz_builder.h"

#include <algorithm>
#include <exception>
#include <future>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "content/database.h"
#include "content/type_effectiveness.h"
#include "core/term_keys.h"

namespace yorl {

// Generates the type questions of the learning quiz, appends them to the quiz of the database and
// checks the result. Texts are kept as LocalizedText closures that look up their terms when
// rendered, so one question serves several languages. populateQuiz runs the three generators first
// and then checkQuestions, which renders every question in English and German. It ends by checking
// that mentors have lessons and that reward items exist. A failed check throws, but the questions
// already appended stay in the database.
const std::array<LocalizedText, 6> quizTopics{
    localizedText("quiz.topic.mixed", "Mixed questions", {}),
    localizedText("quiz.topic.types", "Types", {}),
    localizedText("quiz.topic.battle", "Battles and stats", {}),
    localizedText("quiz.topic.friendship", "Friendship and evolution", {}),
    localizedText("quiz.topic.daycare", "Day Care and Eggs", {}),
    localizedText("quiz.topic.travel", "Travel and menus", {}),
};

// Runs parallel to quizTopics: index 1 is "types" here and the "Types" topic there, so both lists
// must keep the same order. The empty entry at index 0 belongs to the mixed topic and is no valid
// category for a question.
const std::array<std::string, 6> quizTopicCategories{
    "", "types", "battle_stats", "friendship_evolution", "daycare_eggs", "travel_controls"};

// The string in each row is an item id. populateQuiz throws when the database has no such item, so
// a new reward needs its item in the content too.
const std::array<QuizReward, 6> quizRewards{{
    {3, "berry", 2},
    {8, "ball", 3},
    {15, "potion", 2},
    {25, "goldberry", 2},
    {40, "greatball", 3},
    {60, "rare_candy", 1},
}};

namespace {

// The generated questions use the seventeen types 0..16; the mystery type never occurs.
constexpr std::int32_t kQuizTypes = 17;

// The position is the type number: 2 gives "water" and so the key "terms.type.water". Reordering
// the list would rename types in every generated question.
constexpr std::array<const char*, 18> kTypeIdentifiers{
    "normal", "fire",    "water", "electric", "grass", "ice",    "fighting", "poison", "ground",
    "flying", "psychic", "bug",   "rock",     "ghost", "dragon", "dark",     "steel",  "mystery"};

// A term of the catalogs; a key neither the active language nor English has cannot be shown.
std::string termText(const Localization& localization, const std::string& key) {
  // Checked at render time, not when the question is built. The exception is caught in renderAll
  // and thrown again by checkQuestions.
  if (!localization.hasMessage(key)) {
    throw std::invalid_argument("Unknown localized term: " + key);
  }
  LocalizedMessage message;
  message.key = key;
  return localization.format(message);
}

// The identifier is looked up at once, so a type number outside 0..17 throws std::out_of_range
// here; a negative one becomes a huge index and fails the same way. The closure owns a copy of the
// key and can outlive this call.
LocalizedText typeText(std::int32_t type) {
  const std::string key = std::string("terms.type.") + kTypeIdentifiers.at(static_cast<std::size_t>(type));
  return LocalizedText([key](const Localization& localization) { return termText(localization, key); });
}

// Builds the key now and looks up the name at each rendering, as typeText does.
LocalizedText speciesText(std::int32_t species) {
  const std::string key = speciesTerm(species);
  return LocalizedText([key](const Localization& localization) { return termText(localization, key); });
}

// The names of the types in list order, joined by ", ".
LocalizedText typeListText(std::vector<std::int32_t> types) {
  // The list is moved into the closure, so the caller's vector is not needed at render time. An
  // empty list renders as an empty string.
  return LocalizedText([types = std::move(types)](const Localization& localization) {
    std::string text;
    for (const std::int32_t type : types) {
      if (!text.empty()) text += ", ";
      text += typeText(type).render(localization);
    }
    return text;
  });
}

// Uses the same key and fallback as the second entry of quizTopics; change both together.
LocalizedText typesTopic() { return localizedText("quiz.topic.types", "Types", {}); }

// The multiplier of an attacking type against a target that has only the defending type: 0, 0.5, 1 or 2.
double singleTypeFactor(std::int32_t attacking, std::int32_t defending) {
  // Builds a throwaway target so that the quiz takes its multipliers from typeEffectiveness
  // instead of keeping a table of its own.
  Species target;
  target.firstType = defending;
  target.hasSecondType = false;
  return typeEffectiveness(attacking, target);
}

// Adds one question per defending type, with one super effective answer and three that are not.
void addTypeQuestions(std::vector<QuizQuestion>& quiz) {
  for (std::int32_t defending = 0; defending < kQuizTypes; ++defending) {
    std::vector<std::int32_t> effective;
    std::vector<std::int32_t> other;
    for (std::int32_t attacking = 0; attacking < kQuizTypes; ++attacking) {
      (singleTypeFactor(attacking, defending) > 1.0 ? effective : other).push_back(attacking);
    }
    // Three wrong answers are taken from consecutive places of a ring, which are distinct only if
    // it has at least three entries. An empty effective list would also make the modulo below
    // divide by zero.
    if (effective.empty() || other.size() < 3) {
      throw std::runtime_error("Quiz type without valid alternatives");
    }
    const auto t = static_cast<std::size_t>(defending);
    QuizQuestion question;
    question.id = "type_" + std::to_string(defending);
    question.topic = typesTopic();
    question.prompt = localizedText(
        "quiz.type.prompt", "Your opponent has only the {type} type. Which of these move types is super effective?",
        {{"type", typeText(defending)}});
    // The defending type picks the starting place, so the choice varies between questions but is
    // the same on every run. For type 13 with 14 other types the wrong answers come from places
    // 13, 0 and 1.
    question.answers = {typeText(effective[t % effective.size()]), typeText(other[t % other.size()]),
                        typeText(other[(t + 1) % other.size()]), typeText(other[(t + 2) % other.size()])};
    // The right answer was put first above; changing the order of the answers means changing this
    // index.
    question.correctAnswer = 0;
    question.explanation = localizedText(
        "quiz.type.explanation",
        "These move types work especially well against a Dizirud that is only {type}: {effective}. Check your "
        "move's type. If your opponent has a second type, it can change the advantage.",
        {{"type", typeText(defending)}, {"effective", typeListText(effective)}});
    question.category = "types";
    quiz.push_back(std::move(question));
  }
}

// Adds one question for each ordered pair of types, 17 * 17 = 289 in all. The four answers are the
// same each time and only the correct one changes.
void addMatchupQuestions(std::vector<QuizQuestion>& quiz) {
  struct Outcome {
    const char* answerKey;
    const char* answer;
    const char* tipKey;
    const char* tip;
  };
  // The order is tied to the outcome index computed below: none, half, normal, double. The same
  // index selects the correct answer and the tip.
  static const std::array<Outcome, 4> outcomes{{
      {"quiz.matchup.none", "No effect because of the type", "quiz.matchup.tip_none",
       "This type protects your opponent completely from the damage."},
      {"quiz.matchup.half", "Half damage because of the type", "quiz.matchup.tip_half",
       "This type gives your opponent some protection: the move deals only half damage."},
      {"quiz.matchup.normal", "Normal damage because of the type", "quiz.matchup.tip_normal",
       "This type gives the move neither an advantage nor a disadvantage."},
      {"quiz.matchup.double", "Double damage because of the type", "quiz.matchup.tip_double",
       "This move type pays off here: it deals double damage."},
  }};
  for (std::int32_t defending = 0; defending < kQuizTypes; ++defending) {
    for (std::int32_t attacking = 0; attacking < kQuizTypes; ++attacking) {
      const double factor = singleTypeFactor(attacking, defending);
      // Exact comparison works because 0, 0.5 and 1 are represented exactly in a double. Whatever
      // matches none of them counts as double damage, index 3.
      const std::size_t outcome = factor == 0.0 ? 0 : factor == 0.5 ? 1 : factor == 1.0 ? 2 : 3;
      QuizQuestion question;
      // The attacking type comes first: attacker 3 against defender 12 gives "matchup_3_12". The
      // pair must stay ordered, since the reverse matchup is a question of its own.
      question.id = "matchup_" + std::to_string(attacking) + "_" + std::to_string(defending);
      question.topic = typesTopic();
      question.prompt = localizedText("quiz.matchup.prompt",
                                      "You use a damaging {attack}-type move. Your opponent has only the {defend} "
                                      "type. What difference does its type make?",
                                      {{"attack", typeText(attacking)}, {"defend", typeText(defending)}});
      for (std::size_t answer = 0; answer < outcomes.size(); ++answer) {
        question.answers[answer] = localizedText(outcomes[answer].answerKey, outcomes[answer].answer, {});
      }
      question.correctAnswer = static_cast<std::int32_t>(outcome);
      question.explanation = localizedText(
          "quiz.matchup.explanation",
          "{attack} against {defend}: {tip} This applies to ordinary damaging moves; fixed-damage moves are an "
          "exception.",
          {{"attack", typeText(attacking)},
           {"defend", typeText(defending)},
           {"tip", localizedText(outcomes[outcome].tipKey, outcomes[outcome].tip, {})}});
      question.category = "types";
      quiz.push_back(std::move(question));
    }
  }
}

void addSpeciesQuestions(const Database& database, std::vector<QuizQuestion>& quiz) {
  // Wrong answers are tried in this order. At most one is skipped, so five candidates always fill
  // the three free places.
  static constexpr std::array<std::int32_t, 5> kCandidates{0, 2, 10, 1, 4};
  for (const auto& [number, species] : database.species) {
    // A species with two types gets a single text for the pair. The explanation below reuses it.
    const LocalizedText right =
        species.hasSecondType
            ? localizedText("quiz.type_pair", "{first} and {second}",
                            {{"first", typeText(species.firstType)}, {"second", typeText(species.secondType)}})
            : typeText(species.firstType);
    QuizQuestion question;
    question.id = "species_type_" + std::to_string(number);
    question.topic = typesTopic();
    question.prompt = localizedText("quiz.species.prompt", "Which battle types does {zevuduz} have?",
                                    {{"zevuduz", speciesText(number)}});
    question.answers[0] = right;
    std::size_t next = 1;
    for (const std::int32_t candidate : kCandidates) {
      if (next == question.answers.size()) break;
      // Without this skip the right answer would appear twice: a species with only type 2 gets 0,
      // 10 and 1 as wrong answers. With two types nothing is skipped, because a single type is not
      // the full answer even if the species has it.
      if (!species.hasSecondType && candidate == species.firstType) continue;
      question.answers[next++] = typeText(candidate);
    }
    question.correctAnswer = 0;
    // One type or two: the sentence names "the type" or "the types" (German "den Typ", "die Typen").
    const std::uint64_t typeCount = species.hasSecondType ? 2 : 1;
    // Written as a closure because the wording depends on a count. It holds its own copies of the
    // name and the types, and renders them in the language asked for.
    question.explanation =
        LocalizedText([zevuduz = speciesText(number), right, typeCount](const Localization& localization) {
          LocalizedMessage message;
          message.key = "quiz.species.explanation";
          message.fallback =
              "{zevuduz} has the {types} type. When comparing your partners, you can check their types in your team "
              "under Level, types and condition.";
          message.pluralFallback =
              "{zevuduz} has the {types} types. When comparing your partners, you can check their types in your team "
              "under Level, types and condition.";
          message.count = typeCount;
          message.arguments = {{"zevuduz", zevuduz.render(localization)}, {"types", right.render(localization)}};
          return localization.format(message, 0);
        });
    question.category = "types";
    quiz.push_back(std::move(question));
  }
}

// Collects the rendered answers in a set, so two answers that read the same in this language make
// it smaller than the answer list and the question fails. A translation can cause this even if the
// keys differ.
bool rendersWell(const QuizQuestion& question, const Localization& localization) {
  std::set<std::string> answers;
  for (const LocalizedText& answer : question.answers) {
    std::string text = answer.render(localization);
    if (text.empty()) return false;
    answers.insert(std::move(text));
  }
  return answers.size() == question.answers.size() && !question.prompt.render(localization).empty() &&
         !question.explanation.render(localization).empty();
}

// Whether each question renders well in one language, or the error its rendering threw.
struct RenderResults {
  // Stays 0 where rendering threw, so errors must be looked at first to tell an exception from a
  // bad text.
  std::vector<char> good;
  std::vector<std::exception_ptr> errors;
};

RenderResults renderAll(const std::vector<QuizQuestion>& quiz, const Localization& localization) {
  RenderResults results;
  results.good.resize(quiz.size(), 0);
  results.errors.resize(quiz.size());
  for (std::size_t at = 0; at < quiz.size(); ++at) {
    // Catches per question, so one failure does not stop the rest and checkQuestions can report
    // the first one in quiz order.
    try {
      results.good[at] = rendersWell(quiz[at], localization) ? 1 : 0;
    } catch (...) {
      results.errors[at] = std::current_exception();
    }
  }
  return results;
}

void checkQuestions(const Database& database) {
  // Each language gets its own copy, so the language preference of the database stays as it was
  // and the two renderings do not share a Localization object.
  Localization english = database.localization;
  english.setLanguagePreference("en");
  Localization german = database.localization;
  german.setLanguagePreference("de");
  // The German texts are rendered on a thread of their own beside the English ones; the questions are still judged
  // one by one in their order, so the question refused, and why, are those of a single pass.
  std::future<RenderResults> germanRendering;
  try {
    // The task refers to the quiz and to the German copy, so neither may change or go away while
    // it runs. The future is declared after that copy and is destroyed first, and its destructor
    // waits for the task if an exception leaves this function early.
    germanRendering = std::async(std::launch::async, [&] { return renderAll(database.quiz, german); });
  } catch (const std::system_error&) {
    // Without a thread to spare the German texts are rendered below, after the English ones.
  }
  const RenderResults englishResults = renderAll(database.quiz, english);
  // The future is valid only if the thread was started; otherwise the same rendering runs here.
  const RenderResults germanResults =
      germanRendering.valid() ? germanRendering.get() : renderAll(database.quiz, german);
  std::set<std::string> ids;
  for (std::size_t at = 0; at < database.quiz.size(); ++at) {
    const QuizQuestion& question = database.quiz[at];
    // The search starts at the second entry to leave out the empty category of the mixed topic.
    const bool knownCategory = std::find(quizTopicCategories.begin() + 1, quizTopicCategories.end(),
                                         question.category) != quizTopicCategories.end();
    // Of two questions with the same id the later one is refused. The id is inserted only when it
    // is not empty.
    if (question.id.empty() || !ids.insert(question.id).second || question.correctAnswer < 0 ||
        question.correctAnswer > 3 || !knownCategory) {
      throw std::runtime_error("Invalid quiz question: " + question.id);
    }
    // English is judged before German, so a question that fails in both reports its English
    // failure.
    for (const RenderResults* results : {&englishResults, &germanResults}) {
      if (results->errors[at]) std::rethrow_exception(results->errors[at]);
      if (!results->good[at]) throw std::runtime_error("Invalid translated quiz question: " + question.id);
    }
  }
}

}  // namespace

// Call it once per database: a second run would append "type_0" and the others again, and the
// check would refuse the repeated ids. The species must be loaded before it, since they are the
// source of the last group of questions.
void populateQuiz(Database& database) {
  addTypeQuestions(database.quiz);
  addMatchupQuestions(database.quiz);
  addSpeciesQuestions(database, database.quiz);
  // Runs after the generators, so it covers the generated questions together with those already in
  // the quiz.
  checkQuestions(database);
  for (const auto& [roomId, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      const auto lessons = database.lessons.find(actor.id);
      // An entry with an empty lesson list counts as missing, just like no entry at all. Actors
      // with other roles are not checked.
      if (actor.role == "mentor" && (lessons == database.lessons.end() || lessons->second.empty())) {
        throw std::runtime_error("Missing lessons: " + actor.id);
      }
    }
  }
  for (const QuizReward& reward : quizRewards) {
    if (database.items.count(reward.item) == 0) {
      throw std::runtime_error("Missing quiz prize: " + reward.item);
    }
  }
}

}  // namespace yorl
