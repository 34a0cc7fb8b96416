// The browser road of the main window: every help page and website entry goes through the window's one launcher and
// every failure through its one reporter, both still the captures the speech and help group installed.
#include "app/smoke/debug_group_help.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <wx/filename.h>
#include <wx/filesys.h>

#include "app/browser_address.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"

namespace yorl::smoke {

namespace {

constexpr int kAccountItem = 1067;
constexpr int kCheckUpdateItem = 1068;
constexpr int kDownloadZipItem = 1069;
constexpr int kDownloadInstallerItem = 1073;
constexpr int kChangelogItem = 1074;
constexpr int kVibrationTestItem = 1014;
constexpr int kVibrationStrengthItem = 1015;

// The whole recorded address against the website origin followed by the path.
bool recordedIs(const HelpCaptures& help, std::string_view path) {
  std::string wanted(kWebsite);
  wanted.append(path);
  return help.address.utf8_string() == wanted;
}

}  // namespace

void helpPageChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  HelpCaptures& help = run.help;

  // A help folder with a blank, an umlaut and "#" in its path, beside the run's report.
  const std::filesystem::path runFolder = std::filesystem::absolute(run.reportPath).parent_path();
  const std::filesystem::path page =
      runFolder / std::filesystem::path(u8"Hilfe \u00dcbung") / "Yorls Brook #1" / "data" / "bedienung.html";
  const wxFileName original(wxString::FromUTF8(reinterpret_cast<const char*>(page.u8string().c_str())));
  const wxString address = wxFileName::FileNameToURL(original);
  const wxFileName back = wxFileSystem::URLToFileName(address);
  report.check(address.Find(' ') == wxNOT_FOUND && address.Find('#') == wxNOT_FOUND &&
                   back.GetFullPath() == original.GetFullPath(),
               "file URL preserves spaces Unicode and hash");

  frame.helpBrowserLauncher_ = [&help](const wxString&) {
    ++help.browserCalls;
    return false;
  };
  // A report left from before must not pass for the failed start.
  help.error.clear();
  frame.menuBar().openHelpInBrowser("typen.html");
  report.check(!help.error.empty() && help.browserCalls == 5, "browser launch failure is reported");

  help.error.clear();
  frame.menuBar().openHelpInBrowser("absent-smoke-help.html");
  report.check(!help.error.empty() && help.browserCalls == 5, "missing HTML help is reported without browser launch");

  frame.helpBrowserLauncher_ = [&help](const wxString& opened) {
    help.address = opened;
    return true;
  };
  help.address.clear();
  frame.window().ProcessCommand(kAccountItem);
  report.check(hasMenuBarItem(frame, kAccountItem) && recordedIs(help, "/account"),
               "account menu opens the website account page");

  report.check(hasMenuBarItem(frame, kCheckUpdateItem) && hasMenuBarItem(frame, kDownloadZipItem) &&
                   hasMenuBarItem(frame, kDownloadInstallerItem),
               "update and download Help entries available");

  sendMenuCommand(frame, kDownloadZipItem);
  report.check(recordedIs(help, "/downloads/Orvane-Windows-x64.zip"),
               "Help download opens canonical current Windows ZIP");
  sendMenuCommand(frame, kDownloadInstallerItem);
  report.check(recordedIs(help, "/downloads/Orvane-Windows-x64-Setup.exe"),
               "Help download opens canonical Windows installer");
  sendMenuCommand(frame, kChangelogItem);
  report.check(recordedIs(help, "/changelog.html"), "Help changelog opens public page");

  if (help.savedBrowser) frame.helpBrowserLauncher_ = std::move(help.savedBrowser);
  if (help.savedError) frame.helpErrorReporter_ = std::move(help.savedError);
  help.savedBrowser = nullptr;
  help.savedError = nullptr;
  report.check(hasMenuBarItem(frame, kVibrationTestItem) && hasMenuBarItem(frame, kVibrationStrengthItem),
               "native vibration test and strength available");
}

}  // namespace yorl::smoke
