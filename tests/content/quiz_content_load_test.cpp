// A fault in the quiz of a copy of the shipped data folder ends the whole content load with the quiz's own message:
// a right answer outside the four, and two answers that read alike in German, in a question of "quiz.txt" and in
// the generated matchup questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "content/database.h"
#include "temp_folder.h"

namespace yorl {
namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped data folder with one text replaced in one of its files; the replaced text must be there.
void replaceIn(const testing::TempFolder& folder, const std::string& file, const std::string& from,
               const std::string& to) {
  const std::filesystem::path path = folder.path("data") / file;
  std::string text = readText(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string loadError(const std::filesystem::path& data) {
  try {
    (void)Database::load(data);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST(QuizContentLoad, AFaultyQuestionEndsTheLoadWithItsMessage) {
  struct Case {
    std::string file;
    std::string from;
    std::string to;
    std::string error;
  };
  const std::string row = "At the lake|";
  const std::string shop = "\"world.quiz.heal_center.answer.shop\": {\"source\": \"At the market\", \"forms\": ";
  const Case cases[] = {
      {"quiz.txt", row + "0|", row + "4|", "Invalid quiz question: heal_center"},
      {"quiz.txt", row + "0|", row + "-1|", "Invalid quiz question: heal_center"},
      {"locales/de/content/world.json", shop + "[\"Im Laden\"]", shop + "[\"Am See\"]",
       "Invalid translated quiz question: heal_center"},
      // The generated matchup questions share their answers: the first of them fails.
      {"locales/de/content/quiz.json", "\"forms\": [\"Halber Schaden wegen des Typs\"]",
       "\"forms\": [\"Keine Wirkung wegen des Typs\"]", "Invalid translated quiz question: matchup_0_0"},
  };
  bool untouchedChecked = false;
  for (const Case& c : cases) {
    testing::TempFolder folder;
    std::filesystem::copy(ORVANE_DATA_DIR, folder.path("data"), std::filesystem::copy_options::recursive);
    if (!std::exchange(untouchedChecked, true)) {
      EXPECT_EQ(loadError(folder.path("data")), "") << "the copy loads";
    }
    replaceIn(folder, c.file, c.from, c.to);
    EXPECT_EQ(loadError(folder.path("data")), c.error) << c.file;
  }
}

}  // namespace
}  // namespace yorl
