// The help menu's reports: the About dialog (which build runs, with the copy of its summary and the client metadata)
// and the controller and screen reader diagnostics.
#include <ctime>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "app/game_frame.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "game/game_parts.h"
#include "io/speech/speech_text.h"

namespace yorl {

namespace {

// The build reports share one path: the online account's client metadata is parsed as JSON,
// buildFacts picks the fields that apply, and summary puts them into the window's wording with a
// date the caller has formatted. The dialog shows local time while its copy button writes UTC and
// the full metadata to the clipboard. The diagnostics are separate: they read the controller's
// current state into one line of text and end with the speech output's own report.
struct BuildFacts {
  std::string build;
  std::int64_t date = 0;
  std::string revision;
};

// A non-empty packageId selects the package's id and publishedAt; an empty one selects coreId and
// sourceDate. Id and date must come from the same choice. The at() calls throw when a field they
// read is absent, so a missing key ends the report instead of showing a default.
BuildFacts buildFacts(const WindowFace& frame, const nlohmann::json& metadata) {
  BuildFacts facts;
  const std::string package = metadata.at("packageId").get<std::string>();
  facts.build = package.empty() ? metadata.at("coreId").get<std::string>() : package;
  facts.date =
      package.empty() ? metadata.at("sourceDate").get<std::int64_t>() : metadata.at("publishedAt").get<std::int64_t>();
  facts.revision = metadata.at("sourceRevision").get<std::string>();
  // Without a revision the modified mark would have nothing to qualify, so sourceModified is read
  // only when one is recorded.
  if (facts.revision.empty()) {
    facts.revision = frame.text("windows.build.unknown", "Not recorded");
  } else if (metadata.at("sourceModified").get<bool>()) {
    facts.revision += frame.text("windows.build.modified", " (modified sources)");
  }
  return facts;
}

std::string summary(const WindowFace& frame, const BuildFacts& facts, const std::string& date) {
  // The id is cut to its first 12 characters; a shorter one is shown whole, and an empty one stays
  // empty because position 0 is valid for substr.
  return frame.text("windows.build.summary", "Build: {build}\nDate: {date}\nSource revision: {revision}",
                    {{"build", facts.build.substr(0, 12)}, {"date", date}, {"revision", facts.revision}});
}

}  // namespace

// The date comes from the caller as finished text, so the one in the metadata plays no part here.
// An online account must already be installed.
std::string GameFrame::buildSummary(const wxString& date) const {
  const nlohmann::json metadata =
      nlohmann::json::parse(screens_->account().account()->clientMetadata(parts_->localization.language()));
  return summary(*this, buildFacts(*this, metadata), date.ToStdString(wxConvUTF8));
}

bool GameFrame::copyBuildInformation() {
  // The text is kept beside its parsed form because the clipboard receives it unchanged below the
  // summary.
  const std::string document = onlineAccount()->clientMetadata(parts_->localization.language());
  const nlohmann::json metadata = nlohmann::json::parse(document);
  const BuildFacts facts = buildFacts(*this, metadata);
  const wxDateTime date(static_cast<time_t>(facts.date));
  // UTC makes copies from different machines comparable. The value counts seconds since 1970, so
  // 86400 becomes "1970-01-02 00:00:00 UTC"; the suffix is added by hand because the format has no
  // zone.
  const std::string utc = date.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC).ToStdString(wxConvUTF8) + " UTC";
  const bool copied = clipboardWriter_(toWideText(summary(*this, facts, utc) + "\n\n" + document));
  announce(copied ? text("windows.clipboard.copied", "Copied to clipboard.")
                  : text("windows.clipboard.failed", "Clipboard currently unavailable. Please try again."));
  return copied;
}

void GameFrame::showBuildInfo() {
  // No account means no metadata, so the dialog quietly stays closed. The copy button below relies
  // on this check, as copyBuildInformation makes none of its own.
  if (onlineAccount() == nullptr) return;
  const nlohmann::json metadata =
      nlohmann::json::parse(onlineAccount()->clientMetadata(parts_->localization.language()));
  const BuildFacts facts = buildFacts(*this, metadata);
  const wxDateTime date(static_cast<time_t>(facts.date));
  const std::string shown = summary(*this, facts, date.Format("%c %Z").ToStdString(wxConvUTF8));

  wxDialog dialog(this, wxID_ANY, wxText("windows.build.title", "About Orvane"), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE);
  // The dialog lives on the stack, but its sizer and controls are made with new: the dialog owns
  // them and frees them when it goes, so they must not be deleted here.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* field = new wxTextCtrl(&dialog, wxID_ANY, wxString::FromUTF8(shown), wxDefaultPosition, wxSize(600, 160),
                               wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator,
                               wxText("windows.build.information", "Build information"));
  sizer->Add(field, 1, wxEXPAND | wxALL, 10);
  auto* copy = new wxButton(&dialog, wxID_COPY, wxText("windows.build.copy", "Copy build information"));
  // The handler only copies and announces the result; it does not end the dialog, so the player
  // can go on reading or copy again.
  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copyBuildInformation(); });
  sizer->Add(copy, 0, wxALL, 10);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 10);
  dialog.SetEscapeId(wxID_OK);
  dialog.SetSizerAndFit(sizer);
  localizeDialogButtons(&dialog);
  // The modal loop keeps handling timers and events, and the account, trade and multiplayer hooks
  // read busy_ as "a dialog is open". The earlier value is put back instead of false, so a dialog
  // opened while another holds the flag does not clear it.
  const bool wasBusy = busy_;
  busy_ = true;
  dialog.ShowModal();
  busy_ = wasBusy;
}

std::string GameFrame::speechDiagnostics() {
  // The speech output composes the report itself and calls back for each wording, so its lines go
  // through the same text lookup as the rest of the window.
  return speech_->diagnostics(
      [this](const std::string& key, const std::string& english, std::map<std::string, std::string> arguments) {
        return text(key, english, std::move(arguments));
      });
}

std::string GameFrame::controllerDiagnostics() {
  WindowController& pad = *controller_;
  const auto number = [](auto value) { return std::to_string(value); };
  std::string report = text("windows.controller.diagnostics",
                            "Controller diagnostics. Timer polls: {polls}. Processed inputs: {inputs}.",
                            {{"polls", number(static_cast<std::uint32_t>(pad.polls))},
                             {"inputs", number(static_cast<std::uint32_t>(pad.inputs))}});
  const std::string connected = text("windows.controller.connected_status", "connected");
  // The four pad slots of the system's controller service, in the order of their ports.
  for (int slot = 0; slot < 4; ++slot) {
    // Status 0 means connected and any other value is reported as an error number. Slots count
    // from 0 but ports are spoken from 1, so slot 3 is "Port 4".
    const std::uint32_t code = pad.input().slotStatus(slot);
    const std::string status =
        code == 0 ? connected
                  : text("windows.controller.xinput_error", "XInput error {code}", {{"code", number(code)}});
    report += ' ' + text("windows.controller.connection", "Port {port}: {status}.",
                         {{"port", number(slot + 1)}, {"status", status}});
  }
  // Unlike the four ports, which are listed even when empty, the SDL pad and the SDL error appear
  // only when there is something to tell.
  if (pad.input().hasSdlGamepad()) report += " DualSense: " + connected + ".";
  if (!pad.input().lastError().empty()) report += " SDL: " + pad.input().lastError();
  report += ' ' + (pad.enabled ? text("windows.controller.enabled_status", "Vibration enabled.")
                               : text("windows.controller.disabled_status", "Vibration disabled."));
  report +=
      ' ' + text("windows.controller.strength", "Strength: {percent} percent.", {{"percent", number(pad.strength)}});
  // A separate flag is needed because 0 is itself a real result, an accepted command, and could
  // not also stand for "nothing sent yet".
  report += ' ' + (pad.lastMotorResultSet ? text("windows.controller.motor_result",
                                                 "Last motor command: result {code} (0 means accepted).",
                                                 {{"code", number(pad.lastMotorResult)}})
                                          : text("windows.controller.no_command", "No motor command sent yet."));
  if (pad.lastErrorSet) {
    report +=
        ' ' + text("windows.controller.last_error", "Last motor error: {code}.", {{"code", number(pad.lastError)}});
  }
  report += ' ' + speechDiagnostics();
  return report;
}

}  // namespace yorl
