// Failures of the save layer's file work told in the player's words: what is wrong with the file or its folder.
#include "saves/file_refusals.h"

#include <cerrno>
#include <new>
#include <string>
#include <string_view>

namespace yorl {
namespace {

// Turns a failure of file work into a sentence for the player while the failure's own text is kept
// as what(). rethrowInPlayerWords looks at the exception in flight and hands those without player
// wording to fileRefusal. That function chooses by the exception's dynamic type: a system error is
// told by its code and the use, running out of memory as a plain read or write failure, anything
// else by the use alone. Sentences about writing name the folder, those about reading speak of the
// file. No state is kept between calls.
bool useReadsTheFile(SaveFileUse use) { return use != SaveFileUse::writtenFile; }

// The longest name one folder entry takes on the file systems the game is played on, in bytes.
constexpr std::size_t kLongestEntryName = 255;
// The longest suffix the game gives the files it keeps beside a save (its lock, staging folder and journal).
constexpr std::size_t kLongestSideSuffix = std::string_view(".migration").size();

// A bare name such as "a.sav" has an empty parent path, so the path is made absolute first: in
// /home/games it yields "/home/games". When that fails, absolute() returns an empty path and the
// parent of the path as given is used.
LocalizedText refusedFileFolder(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
  return LocalizedText((absolute.empty() ? file : absolute).parent_path().string());
}

LocalizedText fileRefusalText(const char* key, const char* english) { return localizedText(key, english, {}); }

LocalizedText folderRefusalText(const char* key, const char* english, const std::filesystem::path& file) {
  return localizedText(key, english, {{"folder", refusedFileFolder(file)}});
}

bool codeIsOneOf(std::error_code code, std::initializer_list<std::errc> conditions) {
  for (const std::errc condition : conditions) {
    // Comparing with std::errc goes through the portable error conditions, so a code of the system
    // category matches as well as one of the generic category.
    if (code == condition) return true;
  }
  return false;
}

LocalizedText systemRefusalText(std::error_code code, SaveFileUse use, const std::filesystem::path& file) {
  // Reads and writes share the sentence on length, so this is settled before the split by use.
  if (code == std::errc::filename_too_long) return tooLongPathText(file);
  const bool denied = codeIsOneOf(
      code, {std::errc::permission_denied, std::errc::operation_not_permitted, std::errc::read_only_file_system});
  const bool missing = codeIsOneOf(code, {std::errc::no_such_file_or_directory, std::errc::not_a_directory});
  if (useReadsTheFile(use)) {
    if (denied) return fileRefusalText("persistence.file.denied", "Access to the file is denied.");
    if (missing) return fileRefusalText("persistence.file.missing", "The file does not exist.");
    return fileRefusalText("persistence.file.read_failed", "The file could not be read.");
  }
  if (denied) return folderRefusalText("persistence.folder.unwritable", "The folder {folder} cannot be written.", file);
  if (missing) return folderRefusalText("persistence.folder.missing", "The folder {folder} does not exist.", file);
  // std::errc has no member for a spent disk quota, so the raw number is compared, and only within
  // the system category, where errno values have their meaning. The player hears it as a full
  // disk.
  if (code == std::errc::no_space_on_device || (code.category() == std::system_category() && code.value() == EDQUOT)) {
    return folderRefusalText("persistence.folder.full", "There is no space left for the file in the folder {folder}.",
                             file);
  }
  return folderRefusalText("persistence.folder.write_failed", "The file could not be written in the folder {folder}.",
                           file);
}

LocalizedText contentRefusalText(SaveFileUse use, const std::filesystem::path& file) {
  switch (use) {
    case SaveFileUse::chosenFile:
      return fileRefusalText("persistence.file.damaged", "The file is damaged or not a save of this game.");
    case SaveFileUse::cloudFile:
      return fileRefusalText("persistence.cloud.damaged", "The OneDrive save is damaged or not a save of this game.");
    case SaveFileUse::slotSave:
      return fileRefusalText("persistence.slot.damaged",
                             "The save in this slot is damaged. Its backups may still hold an earlier state.");
    case SaveFileUse::backupFile:
      return fileRefusalText("persistence.backup.damaged", "This backup is damaged and cannot be restored.");
    case SaveFileUse::writtenFile:
      break;
  }
  return folderRefusalText("persistence.folder.write_failed", "The file could not be written in the folder {folder}.",
                           file);
}

}  // namespace

NotASaveError::NotASaveError()
    : LocalizedError<std::runtime_error>(
          localizedText("persistence.file.not_save", "This file is not a save of this game.", {})) {}

LocalizedText tooLongPathText(const std::filesystem::path& file) {
  const std::filesystem::path name = file.filename();
  // ".migration" takes 10 of the 255, so a name of 245 passes here and one of 246 is too long,
  // even though the save file alone would still fit. The folders above get no suffix and are
  // measured against the full 255.
  bool nameTooLong = name.native().size() + kLongestSideSuffix > kLongestEntryName;
  for (const std::filesystem::path& part : file.parent_path()) {
    nameTooLong = nameTooLong || part.native().size() > kLongestEntryName;
  }
  if (nameTooLong) {
    return fileRefusalText("persistence.path.name_long", "The file name is too long. Choose a shorter name.");
  }
  return fileRefusalText("persistence.path.too_long",
                         "The path of the file is too long. Choose a shorter name or a folder nearer the top.");
}

FixedMessageError<std::runtime_error> fileRefusal(const std::exception& failure, SaveFileUse use,
                                                  const std::filesystem::path& file) {
  LocalizedText text;
  // std::filesystem::filesystem_error derives from std::system_error, so failures of the
  // filesystem library are told by their code here too.
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
    text = systemRefusalText(system->code(), use, file);
  } else if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    // Memory ran out on the way: nothing says the file is at fault.
    text = useReadsTheFile(use) ? fileRefusalText("persistence.file.read_failed", "The file could not be read.")
                                : contentRefusalText(SaveFileUse::writtenFile, file);
  } else {
    text = contentRefusalText(use, file);
  }
  return FixedMessageError<std::runtime_error>(failure.what(), std::move(text));
}

FixedMessageError<std::runtime_error> fileRefusal(std::error_code code, const char* doing, SaveFileUse use,
                                                  const std::filesystem::path& file) {
  // The wrapped error carries the attempt and the path in its what(), which the overload above
  // keeps. The temporary lives until that call has returned.
  return fileRefusal(std::system_error(code, std::string(doing) + " " + file.string()), use, file);
}

// Must be called while an exception is being handled: a bare throw with none active ends the
// program. The NotASaveError handler stands first because the handlers below are more general and
// would take the failure before its use is looked at.
void rethrowInPlayerWords(SaveFileUse use, const std::filesystem::path& file) {
  try {
    throw;
  } catch (const NotASaveError& failure) {
    // Only a chosen file keeps the "not a save" sentence. For a slot, fileRefusal finds no system
    // error and ends at the words for a damaged slot, which point to the backups.
    if (use == SaveFileUse::chosenFile) throw;
    throw fileRefusal(failure, use, file);
  } catch (const LocalizedErrorInfo&) {
    throw;
  } catch (const std::exception& failure) {
    throw fileRefusal(failure, use, file);
  }
}

}  // namespace yorl
