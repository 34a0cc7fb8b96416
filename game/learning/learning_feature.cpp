// The learning feature's menus, its place in a conversation, the rows of its menus in the player's language, help
// on their rows and the way back out of them.
#include "game/learning/learning_feature.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "content/database.h"
#include "content/tables/quiz_builder.h"
#include "content/world_text.h"
#include "game/base/feature_groups.h"
#include "game/base/output.h"
#include "game/base/terms.h"

namespace yorl {

namespace {

// Runs the quiz and the mentors' lessons as menus whose identifiers carry the conversation, with a
// question index or a person id after a prefix. A talk presents a greeting and queues the first
// menu; choices, Back and help then branch on the identifier. Rows come from one builder, both
// when a menu opens and when the language changes, so positions keep their meaning. The picked
// category and the answer order are kept in the feature between these calls.
constexpr std::string_view kTopics = "quiztopics";
constexpr std::string_view kAnswers = "quizanswer:";
constexpr std::string_view kNext = "quiznext";
constexpr std::string_view kLesson = "lesson:";

constexpr MenuIdPattern kLearningMenus[] = {
    menuNamed(kTopics),
    menuPrefix(kAnswers),
    menuNamed(kNext),
    menuPrefix(kLesson),
};

}  // namespace

// Expects an identifier that starts with the answer prefix. The whole rest must be a decimal
// number: "quizanswer:12" gives 12 if the content has more than 12 questions, while
// "quizanswer:12a" throws because parsing stops before the end.
std::size_t quizAnswerIndex(const Database& database, const std::string& menuId) {
  const std::string_view digits = std::string_view(menuId).substr(kAnswers.size());
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index >= database.quiz.size()) {
    throw std::out_of_range("Unknown quiz question");
  }
  return index;
}

// A person listed with an empty set of lessons is treated like one who is not listed. The
// reference points into the database.
const std::vector<LessonEntry>& mentorLessons(const Database& database, const std::string& person) {
  const auto found = database.lessons.find(person);
  if (found == database.lessons.end() || found->second.empty()) throw std::out_of_range("No lessons");
  return found->second;
}

std::span<const MenuIdPattern> LearningFeature::menuIds() const { return kLearningMenus; }

std::string LearningFeature::text(const std::string& key, const std::string& english,
                                  std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

void LearningFeature::say(const std::string& spoken) const { tools_.present(spoken, AudioEvent::MenuMove, false); }

// Returns false for any other role, leaving the actor to others. The introduction flag is shared
// by all quiz people, so only the first quiz talk of all uses the actor's own dialogue; later ones
// use the short greeting.
bool LearningFeature::learningInteraction(const Actor& actor) {
  const bool quiz = actor.role == "quiz";
  if (!quiz && actor.role != "mentor") return false;
  const Localization& localization = tools_.localization;
  std::string words;
  if (quiz && tools_.state.flags.contains("quiz:introduced")) {
    words = text("quiz.greeting", "Fancy a quick question? Your learning card is ready.");
  } else {
    if (quiz) tools_.state.flags.insert("quiz:introduced");
    words = actor.dialogue.render(localization);
  }
  tools_.present(actor.name.render(localization) + ": " + words, AudioEvent::NPCInteract, true);
  if (quiz) {
    // Rewards earned since, or left for want of room, are handed over at the next talk with any quiz person.
    grantQuizRewards();
    tools_.queueStep([this] { openQuizTopics(); });
  } else {
    // Copies the id into the step, since the actor reference may no longer be valid when the
    // queued step runs.
    tools_.queueStep([this, id = actor.id] { openLessons(id); });
  }
  return true;
}

bool LearningFeature::learningChoice(const std::string& menuId, int row) {
  if (menuId == kTopics) {
    chooseTopic(row);
  } else if (menuId.starts_with(kAnswers)) {
    answer(quizAnswerIndex(tools_.database, menuId), row);
  } else if (menuId == kNext) {
    chooseNext(row);
  } else if (menuId.starts_with(kLesson)) {
    chooseLesson(menuId.substr(kLesson.size()), row);
  } else {
    return false;
  }
  return true;
}

bool LearningFeature::learningBack(const std::string& menuId) {
  if (menuId.starts_with(kAnswers) || menuId == kNext) {
    leaveQuiz();
    return true;
  }
  // The topics and the lessons close as any other menu does.
  return false;
}

bool LearningFeature::learningHelp(const std::string& menuId, int row) {
  const std::vector<std::string>& rows = tools_.menus.rows();
  // Rejects a row outside the open menu before it is used as an index; the cast to an unsigned
  // type is only reached for rows of 0 or more.
  if (!owns(menuId) || row < 0 || static_cast<std::size_t>(row) >= rows.size()) return false;
  const std::string& focused = rows[static_cast<std::size_t>(row)];
  if (menuId == kTopics) {
    // The learning card is the row after the last topic, as learningMenuRows appends it, so its
    // index equals the number of topics.
    if (static_cast<std::size_t>(row) == quizTopics.size()) {
      say(quizProgressText(tools_));
    } else {
      say(text("quiz.topic_detail",
               "{topic}. One question with four possible answers, without a time limit or a stake. Each new correct "
               "answer counts at every quiz location. B or Escape leaves the selection.",
               {{"topic", focused}}));
    }
  } else if (menuId.starts_with(kAnswers)) {
    const QuizQuestion& question = tools_.database.quiz[quizAnswerIndex(tools_.database, menuId)];
    say(text("quiz.selection", "{question} Your selection: {answer}.",
             {{"question", question.prompt.render(tools_.localization)}, {"answer", focused}}));
  } else if (menuId == kNext) {
    say(text("quiz.next_detail", "{selection}. {progress}",
             {{"selection", focused}, {"progress", quizProgressText(tools_)}}));
  } else {
    say(lessonHelp(menuId.substr(kLesson.size()), row));
  }
  return true;
}

// Row positions are what the choice and help methods receive, so a change of order here must be
// matched there. An identifier of no learning menu yields an empty list, which refreshLearningMenu
// uses to recognise a foreign menu.
std::vector<std::string> LearningFeature::learningMenuRows(const std::string& menuId) const {
  const Localization& localization = tools_.localization;
  std::vector<std::string> rows;
  if (menuId == kTopics) {
    for (const LocalizedText& topic : quizTopics) rows.push_back(topic.render(localization));
    rows.push_back(text("quiz.card", "Learning card and rewards"));
  } else if (menuId.starts_with(kAnswers)) {
    const QuizQuestion& question = tools_.database.quiz[quizAnswerIndex(tools_.database, menuId)];
    // With the order {2, 0, 3, 1}, row 0 shows answer 2 and row 3 shows answer 1. Reading the
    // stored order keeps the answers in place when the rows are rendered again in another
    // language.
    for (const std::int32_t shown : quizAnswerOrder) {
      rows.push_back(question.answers.at(static_cast<std::size_t>(shown)).render(localization));
    }
  } else if (menuId == kNext) {
    rows = {text("quiz.next", "Another question"), text("quiz.change_topic", "Change topic"),
            text("quiz.finish", "Finish for today")};
  } else if (menuId.starts_with(kLesson)) {
    const std::string person = menuId.substr(kLesson.size());
    for (const LessonEntry& lesson : mentorLessons(tools_.database, person)) {
      rows.push_back(localizeKey(lesson.labelKey, localization));
    }
    // The gift comes after all lessons, so the row of a lesson equals its index whether or not
    // there is a gift.
    if (hasGift(person)) {
      rows.push_back(text("lesson.gift", "Inspect and accept {item}",
                          {{"item", localizedItemName(localization, tools_.database.story.at(person).rewardItem)}}));
    }
  }
  return rows;
}

// The rows are built first: if the identifier is out of range, the exception leaves the renderer
// and the open menu untouched.
void LearningFeature::openLearningMenu(const std::string& menuId) {
  std::vector<std::string> rows = learningMenuRows(menuId);
  // The previous renderer is released before its number is overwritten; otherwise it could no
  // longer be released and would stay registered.
  tools_.menus.releaseLanguageRenderer(renderer_);
  renderer_ = tools_.menus.registerLanguageRenderer(menuId, [this] { refreshLearningMenu(); }, {}, {});
  tools_.menus.activateLanguageRenderer(renderer_);
  tools_.openMenu(menuId, std::move(rows), AudioEvent::MenuMove);
}

// Works on whichever menu is open now, not on the one the renderer was registered for.
bool LearningFeature::refreshLearningMenu() {
  std::vector<std::string> rows = learningMenuRows(tools_.menus.current());
  if (rows.empty()) return false;
  // Quiet: the selection is kept within the new rows, and only the focused row is announced again.
  tools_.menus.updateRows(std::move(rows), {}, 1);
  tools_.outputs.dropPositionAnnouncements();
  tools_.menus.announceFocused(AudioEvent::MenuMove, "");
  return true;
}

void LearningFeature::openQuizTopics() { openLearningMenu(std::string(kTopics)); }

void LearningFeature::leaveQuiz() {
  // An answer closes its menu before the menu after it opens, so no menu history leads back to the topics from there:
  // the chosen topic is focused here, as Back elsewhere returns to the entry that was chosen.
  const auto topic = std::find(quizTopicCategories.begin(), quizTopicCategories.end(), quizCategory);
  // A category that is not in the list leaves the focus alone. Otherwise its position serves as
  // the row number, so the categories must be in the same order as the topics shown. The focus is
  // meant for the next menu and must be set before openQuizTopics.
  if (topic != quizTopicCategories.end()) {
    tools_.menus.focusNext(static_cast<std::int32_t>(topic - quizTopicCategories.begin()));
  }
  openQuizTopics();
}

}  // namespace yorl
