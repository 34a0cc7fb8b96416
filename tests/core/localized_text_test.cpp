// Tests of deferred texts, localized errors and exception texts.
#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_file_error.h"
#include "core/localized_text.h"
#include "support/error_kinds.h"
#include "test_support.h"

namespace {

using yorl::Localization;
using yorl::LocalizedMessage;
using yorl::LocalizedText;
using yorl::test::catalogDocument;

// These texts serve both as the catalog's source and as the source a text is built with. A
// translation is used only if the two agree, so sharing the constants keeps them identical.
const std::string kStartFailed = "The game could not start: {error}";
const std::string kNameInvalid = "Please enter a name with 1 to 24 visible characters.";
const std::string kInternal = "The game could not finish this. The session log names the cause.";
const std::string kInternalGerman =
    "Das Spiel konnte das nicht zu Ende führen. Das Sitzungsprotokoll nennt die Ursache.";

// An English and a German Localization over the same catalogs.
class LocalizedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The German entry "outdated" was made for the source "Older English", while the English
    // catalog says "Old". It stands for a translation whose English text has since changed and
    // must not be shown.
    english_.addCatalog(
        {{"game",
          {catalogDocument("game", "en",
                           {{"windows.start.failed", kStartFailed, {kStartFailed}},
                            {"intro.name.invalid", kNameInvalid, {kNameInvalid}},
                            {"terms.move.fly", "Fly", {"Fly"}},
                            {"windows.action.internal", kInternal, {kInternal}},
                            {"outdated", "Old", {"Old"}}}),
           catalogDocument(
               "game", "de",
               {{"windows.start.failed", kStartFailed, {"Das Spiel konnte nicht starten: {error}"}},
                {"intro.name.invalid", kNameInvalid, {"Bitte gib einen Namen mit 1 bis 24 sichtbaren Zeichen ein."}},
                {"terms.move.fly", "Fly", {"Fliegen"}},
                {"windows.action.internal", kInternal, {kInternalGerman}},
                {"outdated", "Older English", {"Veraltet"}}})}}});
    // Must come after addCatalog: a fixed view keeps the catalog set it was made from, so an
    // earlier one would have no German texts.
    german_ = english_.fixedLanguage("de");
  }

  // Has no catalogs at all, so a keyed text rendered with it has to fall back to the source it
  // carries.
  Localization empty_;
  Localization english_;
  Localization german_;
};

// Text built from a plain string is no format: braces stay as they are, and no argument is looked
// for.
TEST_F(LocalizedTexts, PlainTextIsTheSameEverywhere) {
  const LocalizedText text(std::string("Ünchanged {not a placeholder}"));
  for (const auto* localization : {&empty_, &english_, &german_}) {
    EXPECT_EQ(text.render(*localization), "Ünchanged {not a placeholder}");
  }
}

TEST_F(LocalizedTexts, KeyedTextFollowsLanguageAndSource) {
  const auto text = yorl::localizedText("windows.start.failed", kStartFailed, {{"error", LocalizedText("disk full")}});
  EXPECT_EQ(text.render(empty_), "The game could not start: disk full");
  EXPECT_EQ(text.render(german_), "Das Spiel konnte nicht starten: disk full");
  // The key exists in German, but this source differs from the one the translation was made for.
  // The text's own English is rendered then, with its argument filled in, instead of a translation
  // that may no longer fit.
  const auto changed =
      yorl::localizedText("windows.start.failed", "The game failed to start: {error}", {{"error", "x"}});
  EXPECT_EQ(changed.render(german_), "The game failed to start: x");
}

TEST_F(LocalizedTexts, KeyedArgumentsRenderInTheSameLanguage) {
  // Passed as an argument without being rendered first. It is resolved together with the outer
  // text, so "Fly" turns into "Fliegen" when the German view renders the sentence.
  const auto move = yorl::localizedText("terms.move.fly", "Fly", {});
  auto text = yorl::localizedText("windows.start.failed", kStartFailed, {{"error", move}});
  EXPECT_EQ(text.render(english_), "The game could not start: Fly");
  EXPECT_EQ(text.render(german_), "Das Spiel konnte nicht starten: Fliegen");
  // Keyed texts inside keyed texts do not count against the nesting limit.
  for (int i = 0; i < 40; ++i) text = yorl::localizedText("windows.start.failed", kStartFailed, {{"error", text}});
  // By now 41 start messages lie around one move name, the first from above and 40 from the loop.
  EXPECT_NO_THROW(text.render(german_));
}

TEST_F(LocalizedTexts, MessageTextChoosesPluralByCount) {
  // No catalog here has this key, so both forms come from the message itself. The count picks the
  // form and also fills {count}: 1 gives "1 path segment", 3 gives "3 path segments".
  LocalizedMessage message{.key = "atlas.distance",
                           .fallback = "{count} path segment",
                           .pluralFallback = "{count} path segments",
                           .count = 1};
  EXPECT_EQ(LocalizedText(message).render(english_), "1 path segment");
  message.count = 3;
  EXPECT_EQ(LocalizedText(message).render(english_), "3 path segments");
}

TEST_F(LocalizedTexts, ComputedTextSeesTheLocalization) {
  // The function runs at rendering and receives the Localization given to render, so one text
  // object can answer differently for each language.
  const LocalizedText text([](const Localization& localization) { return "lang=" + localization.language(); });
  EXPECT_EQ(text.render(english_), "lang=en");
  EXPECT_EQ(text.render(german_), "lang=de");
}

// A moved-from text holds nothing and throws when rendered, instead of giving an empty or stale
// string. Both ways of moving are covered, construction and assignment.
TEST_F(LocalizedTexts, MovedFromTextCannotRender) {
  LocalizedText text("x");
  LocalizedText moved(std::move(text));
  EXPECT_EQ(moved.render(english_), "x");
  EXPECT_THROW(text.render(english_), std::bad_function_call);  // NOLINT(bugprone-use-after-move)
  LocalizedText assigned;
  assigned = std::move(moved);
  EXPECT_THROW(moved.render(english_), std::bad_function_call);  // NOLINT(bugprone-use-after-move)
  // A copy owns what it holds: the original still renders after the copy is gone.
  { const LocalizedText copy = assigned; }
  EXPECT_EQ(assigned.render(english_), "x");
}

TEST_F(LocalizedTexts, FormatErrorsPropagate) {
  // The source needs {error}, but no argument is given. Building the text succeeds; the fault
  // appears at rendering and is passed on to the caller.
  const auto text = yorl::localizedText("windows.start.failed", kStartFailed, {});
  EXPECT_THROW(text.render(german_), std::invalid_argument);
}

TEST_F(LocalizedTexts, LocalizedErrorIsItsStandardTypeWithEnglishWhat) {
  try {
    // Thrown as LocalizedError but caught as std::logic_error, the base of std::invalid_argument.
    // Ordinary handlers thus keep working, what() is the English text, and exceptionText still
    // finds the translatable text behind the plain reference.
    throw yorl::LocalizedError<std::invalid_argument>(yorl::localizedText("intro.name.invalid", kNameInvalid, {}));
  } catch (const std::logic_error& error) {
    EXPECT_EQ(std::string(error.what()), kNameInvalid);
    EXPECT_EQ(yorl::exceptionText(error).render(german_), "Bitte gib einen Namen mit 1 bis 24 sichtbaren Zeichen ein.");
    EXPECT_EQ(yorl::exceptionText(error).render(english_), kNameInvalid);
  }
}

TEST_F(LocalizedTexts, EachLocalizedErrorInstance) {
  const auto text = yorl::localizedText("windows.start.failed", kStartFailed, {{"error", "E"}});
  const std::string english = "The game could not start: E";
  EXPECT_EQ(std::string(yorl::LocalizedError<std::runtime_error>(text).what()), english);
  EXPECT_EQ(std::string(yorl::LocalizedError<std::out_of_range>(text).what()), english);
  const yorl::LocalizedError<std::system_error> system(text, std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(system.code(), std::make_error_code(std::errc::permission_denied));
  // std::system_error appends the description of its code to the text, so the expected string is
  // taken from a standard error built the same way. The text for the player, checked next, does
  // not have that addition.
  EXPECT_EQ(std::string(system.what()), std::system_error(system.code(), english).what());
  EXPECT_EQ(yorl::exceptionText(system).render(german_), "Das Spiel konnte nicht starten: E");
}

TEST_F(LocalizedTexts, OutdatedTranslationOfAnErrorIsEnglish) {
  // The error carries the source "Old", the German entry was made for "Older English", so even the
  // German view shows "Old".
  const yorl::LocalizedError<std::runtime_error> error(yorl::localizedText("outdated", "Old", {}));
  EXPECT_EQ(yorl::exceptionText(error).render(german_), "Old");
}

TEST_F(LocalizedTexts, ErrorFromMessageWithoutEnglishTextFails) {
  try {
    // The message has a key but no English fallback. The key is known to the test's catalogs, but
    // the constructor is given no Localization to look in, so it cannot form the text for what()
    // and throws.
    yorl::LocalizedError<std::runtime_error> error(LocalizedText(LocalizedMessage{.key = "terms.move.fly"}));
    FAIL() << "constructed";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), "Unknown localization context: terms.move.fly");
  }
  EXPECT_THROW(yorl::LocalizedError<std::runtime_error>{LocalizedText()}, std::bad_function_call);
}

// The one gate of failure words: whatever a library or an untranslated text of ours throws, the player hears the
// game's sentence in their language, and the error's own text goes to the log the program installed.
TEST_F(LocalizedTexts, ExceptionTextOfAnErrorWithoutWordsIsTheGamesSentence) {
  // Static because the log callback captures nothing, and a lambda without captures can still use
  // a variable of static duration. It outlives the test, so it is cleared before each case.
  static std::vector<std::string> logged;
  yorl::setErrorCauseLog([](std::string_view line) noexcept { logged.emplace_back(line); });
  for (const yorl::test::ErrorKind& kind : yorl::test::errorKinds()) {
    SCOPED_TRACE(kind.name);
    logged.clear();
    try {
      kind.raise();
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& error) {
      EXPECT_FALSE(yorl::carriesPlayerText(error));
      // The cause is logged when the text is made and not when it is rendered: three renderings
      // follow, and the log must hold exactly one line.
      const LocalizedText text = yorl::exceptionText(error);
      EXPECT_EQ(text.render(english_), kInternal);
      EXPECT_EQ(text.render(german_), kInternalGerman);
      // Without any catalog the sentence still appears in English, so it carries its own source.
      EXPECT_EQ(text.render(empty_), kInternal);
      EXPECT_EQ(logged, std::vector<std::string>{"UNSPOKEN ERROR: " + std::string(error.what())});
    }
  }
  // A game error keeps its own words and logs nothing.
  logged.clear();
  const yorl::LocalizedError<std::out_of_range> game(yorl::localizedText("intro.name.invalid", kNameInvalid, {}));
  EXPECT_TRUE(yorl::carriesPlayerText(game));
  EXPECT_EQ(yorl::exceptionText(game).render(german_), "Bitte gib einen Namen mit 1 bis 24 sichtbaren Zeichen ein.");
  EXPECT_TRUE(logged.empty());
  // Removes the callback, so later tests do not write into this test's list. The line below shows
  // that exceptionText works without a log.
  yorl::setErrorCauseLog(nullptr);
  EXPECT_EQ(yorl::exceptionText(std::runtime_error("disk full")).render(german_), kInternalGerman);
}

// Where the setting has a sentence for memory that ran out (the start), an allocation failure is told by it before
// anything else the error carries: a data file it was read from, or words of its own. Every other error meets the
// gate as before, and a length error (a size no container can hold) is no allocation failure.
TEST_F(LocalizedTexts, AnAllocationFailureIsToldByTheSettingsMemorySentence) {
  // Memory that ran out while a reader had a data file open, as a reader that keeps the error's type wraps it.
  struct InDataFile final : std::bad_alloc, yorl::DataFileInfo {
    // what() is still that of std::bad_alloc, so the log line names the allocation failure and not
    // the file.
    InDataFile() : yorl::DataFileInfo("data/script_packages.json", {}, false) {}
  };
  // And one that carries words of its own besides.
  struct WithWords final : std::bad_alloc, yorl::LocalizedErrorInfo {
    WithWords() : yorl::LocalizedErrorInfo(yorl::localizedText("intro.name.invalid", kNameInvalid, {})) {}
  };
  // An exception_ptr keeps the dynamic type of each error, so one table can hold unrelated
  // exception types and rethrow them unchanged.
  struct Case {
    const char* name;
    std::exception_ptr error;
    bool memory;
    std::string logged;
  };
  // ENOMEM counts as memory running out, and so does EAGAIN in the plain system error that a
  // failed thread start gives. The filesystem error with the same "temporarily unavailable"
  // meaning does not, so the message text cannot be what decides.
  const Case cases[] = {
      {"bad_alloc", std::make_exception_ptr(std::bad_alloc()), true, "OUT OF MEMORY: std::bad_alloc"},
      {"an array too long", std::make_exception_ptr(std::bad_array_new_length()), true,
       "OUT OF MEMORY: std::bad_array_new_length"},
      {"bad_alloc in a data file", std::make_exception_ptr(InDataFile()), true, "OUT OF MEMORY: std::bad_alloc"},
      {"bad_alloc with words", std::make_exception_ptr(WithWords()), true, "OUT OF MEMORY: std::bad_alloc"},
      {"no memory for the system", std::make_exception_ptr(std::system_error(ENOMEM, std::system_category(), "mmap")),
       true, "OUT OF MEMORY: mmap: Cannot allocate memory"},
      {"no room for a thread's stack",
       std::make_exception_ptr(std::system_error(EAGAIN, std::system_category(), "thread constructor failed")), true,
       "OUT OF MEMORY: thread constructor failed: Resource temporarily unavailable"},
      {"a file that would block",
       std::make_exception_ptr(
           std::filesystem::filesystem_error("open", std::make_error_code(std::errc::resource_unavailable_try_again))),
       false, "UNSPOKEN ERROR: filesystem error: open: Resource temporarily unavailable"},
      {"a refused file", std::make_exception_ptr(std::system_error(EACCES, std::system_category(), "open")), false,
       "UNSPOKEN ERROR: open: Permission denied"},
      {"length error", std::make_exception_ptr(std::length_error("vector::reserve")), false,
       "UNSPOKEN ERROR: vector::reserve"},
      {"a library's text", std::make_exception_ptr(std::runtime_error("map::at")), false, "UNSPOKEN ERROR: map::at"},
  };
  static std::vector<std::string> logged;
  yorl::setErrorCauseLog([](std::string_view line) noexcept { logged.emplace_back(line); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logged.clear();
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      EXPECT_EQ(yorl::isAllocationFailure(error), c.memory);
      // The second argument is the sentence for errors without words of their own, the third the
      // one for exhausted memory. The latter wins even in the case "bad_alloc with words", where
      // the error has a text to offer.
      const LocalizedText text = yorl::exceptionText(error, "The start failed.", "Not enough memory.");
      EXPECT_EQ(text.render(english_), c.memory ? "Not enough memory." : "The start failed.");
      EXPECT_EQ(logged, std::vector<std::string>{c.logged});
    }
  }
  // A game error without memory running out keeps its words and logs nothing.
  logged.clear();
  const yorl::LocalizedError<std::out_of_range> game(yorl::localizedText("intro.name.invalid", kNameInvalid, {}));
  // No memory ran out and the error has words, so neither sentence passed here is used.
  EXPECT_EQ(yorl::exceptionText(game, "The start failed.", "Not enough memory.").render(english_), kNameInvalid);
  EXPECT_TRUE(logged.empty());
  yorl::setErrorCauseLog(nullptr);
}

}  // namespace
