// A capture records into the run's own record, so the checks after the step can read it.
#include "app/smoke/smoke_captures.h"

#include "app/smoke/smoke_report.h"

namespace yorl::smoke {

std::function<bool(const std::u16string&)> clipboardCapture(Capture& capture, bool recordText, bool countCalls,
                                                            bool succeed) {
  // The capture is held by reference and must outlive the hook; the flags are copied.
  return [&capture, recordText, countCalls, succeed](const std::u16string& text) {
    if (recordText && succeed) capture.text = text;
    // Failing calls count too, although their text is not recorded.
    if (countCalls) ++capture.count;
    return succeed;
  };
}

std::function<bool(const wxString&)> browserCapture(Capture& capture, bool recordAddress, bool countCalls,
                                                    bool succeed) {
  return [&capture, recordAddress, countCalls, succeed](const wxString& address) {
    // A failing launcher leaves the earlier address in place but may still raise the count.
    if (recordAddress && succeed) capture.address = address;
    if (countCalls) ++capture.count;
    return succeed;
  };
}

std::function<void(const wxString&)> helpErrorCapture(Capture& capture) {
  // Shares the address field with browserCapture, so an error message overwrites a recorded
  // address.
  return [&capture](const wxString& message) { capture.address = message; };
}

std::function<std::optional<std::filesystem::path>(bool, int)> countingChooser(Capture& capture, SmokeReport& report) {
  return [&capture, &report](bool importing, int slot) -> std::optional<std::filesystem::path> {
    // Imports and exports raise the same count.
    ++capture.count;
    report.check(slot == 4, "native transfer retains selected slot");
    // An unset path comes back as an optional holding an empty path, which is not the same as the
    // cancelling chooser's nullopt.
    return importing ? capture.importPath : capture.exportPath;
  };
}

std::function<std::optional<std::filesystem::path>(bool, int)> roundTripChooser(std::filesystem::path path,
                                                                                SmokeReport& report) {
  // The chooser owns its path and returns a copy, so it can be asked repeatedly. An export request
  // fails the check yet still gets the path.
  return [path = std::move(path), &report](bool importing, int slot) -> std::optional<std::filesystem::path> {
    report.check(slot == 4 && importing, "native Orvane round trip retains destination");
    return path;
  };
}

std::function<std::optional<std::filesystem::path>(bool, int)> cancellingChooser() {
  return [](bool, int) -> std::optional<std::filesystem::path> { return std::nullopt; };
}

}  // namespace yorl::smoke
