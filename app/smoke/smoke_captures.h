// The test doubles the run puts in the main window's hooks for one step: what they answer and what they record.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <wx/string.h>

namespace yorl::smoke {

class SmokeReport;

// What a capture records; the scenario empties it before the step and reads it afterwards.
struct Capture {
  std::u16string text;
  wxString address;
  int count = 0;
  std::filesystem::path importPath;
  std::filesystem::path exportPath;
};

// Clipboard writers: the text replaces the captured one when `recordText`, the count grows when `countCalls`, and
// the writer answers `succeed` (a failing writer leaves the captured text alone).
std::function<bool(const std::u16string&)> clipboardCapture(Capture& capture, bool recordText, bool countCalls,
                                                            bool succeed);
// Browser launchers: the address recorded when `recordAddress`, counted when `countCalls`, answering `succeed`.
std::function<bool(const wxString&)> browserCapture(Capture& capture, bool recordAddress, bool countCalls,
                                                    bool succeed);
// The help error reporter: the message replaces the captured address.
std::function<void(const wxString&)> helpErrorCapture(Capture& capture);

// Transfer file choosers. The counting one checks "native transfer retains selected slot" (slot index 4) and answers
// the import path when importing, else the export path; the round-trip one checks "native Orvane round trip retains
// destination" (slot index 4, importing) and answers its one path; the cancelling one answers no file.
std::function<std::optional<std::filesystem::path>(bool, int)> countingChooser(Capture& capture, SmokeReport& report);
std::function<std::optional<std::filesystem::path>(bool, int)> roundTripChooser(std::filesystem::path path,
                                                                                SmokeReport& report);
std::function<std::optional<std::filesystem::path>(bool, int)> cancellingChooser();

}  // namespace yorl::smoke
