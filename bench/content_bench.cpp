// The content built at every start: the whole shipped data folder loaded into one database (its world grows with
// every stretch of the journey, so its load time is watched), and the learning quiz with the generated questions and
// the checks of the whole quiz in English and German, the mentors and the rewards.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/quiz_builder.h"

namespace {

// Takes the generated questions out again, leaving the questions of "quiz.txt" as the loader has them before the
// quiz is built.
void keepTableQuestions(yorl::Database& database) {
  std::erase_if(database.quiz, [](const yorl::QuizQuestion& question) {
    return question.id.starts_with("type_") || question.id.starts_with("matchup_") ||
           question.id.starts_with("species_type_");
  });
}

void BM_PopulateQuizOnShippedData(benchmark::State& state) {
  static yorl::Database database = yorl::Database::load(ORVANE_DATA_DIR);
  for (auto _ : state) {
    state.PauseTiming();
    keepTableQuestions(database);
    state.ResumeTiming();
    yorl::populateQuiz(database);
    benchmark::DoNotOptimize(database.quiz.data());
  }
  state.counters["questions"] = static_cast<double>(database.quiz.size());
}
BENCHMARK(BM_PopulateQuizOnShippedData)->Unit(benchmark::kMillisecond);

void BM_LoadShippedData(benchmark::State& state) {
  std::size_t rooms = 0;
  for (auto _ : state) {
    const yorl::Database database = yorl::Database::load(ORVANE_DATA_DIR);
    rooms = database.maps.size();
    benchmark::DoNotOptimize(rooms);
  }
  state.counters["rooms"] = static_cast<double>(rooms);
}
BENCHMARK(BM_LoadShippedData)->Unit(benchmark::kMillisecond);

}  // namespace
