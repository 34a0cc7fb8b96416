// The About dialog: which build runs, with the copy of its summary and the client metadata.
#include <cstdio>
#include <ctime>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "app/spoken_dialogs.h"
#include "core/localization.h"
#include "game/base/spoken_date.h"
#include "game/game_parts.h"
#include "io/speech/speech_text.h"
#include "shell/shell_services.h"

namespace yorl {

namespace {

struct BuildFacts {
  std::string build;
  std::int64_t date = 0;
  std::string revision;
};

BuildFacts buildFacts(const MenuBarHost& frame, const nlohmann::json& metadata) {
  BuildFacts facts;
  const std::string package = metadata.at("packageId").get<std::string>();
  facts.build = package.empty() ? metadata.at("coreId").get<std::string>() : package;
  facts.date =
      package.empty() ? metadata.at("sourceDate").get<std::int64_t>() : metadata.at("publishedAt").get<std::int64_t>();
  facts.revision = metadata.at("sourceRevision").get<std::string>();
  if (facts.revision.empty()) {
    facts.revision = frame.text("windows.build.unknown", "Not recorded");
  } else if (metadata.at("sourceModified").get<bool>()) {
    facts.revision += frame.text("windows.build.modified", " (modified sources)");
  }
  return facts;
}

std::string summary(const MenuBarHost& frame, const BuildFacts& facts, const std::string& date) {
  return frame.text("windows.build.summary", "Build: {build}\nDate: {date}\nSource revision: {revision}",
                    {{"build", facts.build.substr(0, 12)}, {"date", date}, {"revision", facts.revision}});
}

// The build's date and time in the local time zone, as the game says a date: the month in words of the language, the
// time on the 24-hour clock.
std::string dateWords(const MenuBarHost& frame, const Localization& localization, std::int64_t seconds) {
  const wxDateTime when(static_cast<time_t>(seconds));
  const wxDateTime::Tm local = when.GetTm();
  char compact[48];
  std::snprintf(compact, sizeof compact, "%04d%02d%02d", local.year, static_cast<int>(local.mon) + 1,
                static_cast<int>(local.mday));
  const std::string date = spokenDate(localization, compact);
  // A date the calendar cannot write in words keeps the toolkit's own form.
  if (date.empty()) return when.Format("%c %Z").ToStdString(wxConvUTF8);
  return frame.text("windows.build.date", "{date}, {time}",
                    {{"date", date}, {"time", when.Format("%H:%M").ToStdString(wxConvUTF8)}});
}

}  // namespace

std::string FrameMenuBar::buildSummary(const wxString& date) const {
  const nlohmann::json metadata =
      nlohmann::json::parse(host_->onlineAccount()->clientMetadata(host_->parts().localization.language()));
  return summary(*host_, buildFacts(*host_, metadata), date.ToStdString(wxConvUTF8));
}

bool FrameMenuBar::copyBuildInformation() {
  const std::string document = host_->onlineAccount()->clientMetadata(host_->parts().localization.language());
  const nlohmann::json metadata = nlohmann::json::parse(document);
  const BuildFacts facts = buildFacts(*host_, metadata);
  const wxDateTime date(static_cast<time_t>(facts.date));
  const std::string utc = date.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC).ToStdString(wxConvUTF8) + " UTC";
  const bool copied = host_->writeClipboard(toWideText(summary(*host_, facts, utc) + "\n\n" + document));
  const std::string said =
      copied ? host_->text("windows.clipboard.copied", "Copied to clipboard.")
             : host_->text("windows.clipboard.failed", "Clipboard currently unavailable. Please try again.");
  // The dialog's button copies while the dialog holds the focus: the dialog says it.
  if (host_->busy()) {
    host_->dialogIntroduction().voice.say(said);
  } else {
    host_->announce(said);
  }
  return copied;
}

void FrameMenuBar::showBuildInfo() {
  if (host_->onlineAccount() == nullptr) return;
  const nlohmann::json metadata =
      nlohmann::json::parse(host_->onlineAccount()->clientMetadata(host_->parts().localization.language()));
  const BuildFacts facts = buildFacts(*host_, metadata);
  const std::string shown = summary(*host_, facts, dateWords(*host_, host_->parts().localization, facts.date));

  const std::string title = host_->text("windows.build.title", "About Orvane");
  wxDialog dialog(&host_->frame(), wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_DIALOG_STYLE);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* field = new wxTextCtrl(&dialog, wxID_ANY, wxString::FromUTF8(shown), wxDefaultPosition, wxSize(600, 160),
                               wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator,
                               label("windows.build.information", "Build information"));
  sizer->Add(field, 1, wxEXPAND | wxALL, 10);
  auto* copy = new wxButton(&dialog, wxID_COPY, label("windows.build.copy", "Copy build information"));
  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { copyBuildInformation(); });
  sizer->Add(copy, 0, wxALL, 10);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 10);
  dialog.SetEscapeId(wxID_OK);
  dialog.SetSizerAndFit(sizer);
  host_->localizeDialogButtons(dialog);
  const DialogIntroduction introduction = host_->dialogIntroduction();
  SpokenForm spoken(dialog, introduction.voice);
  // The summary is said whole as the dialog opens; the field's line alone would be its first line.
  wxString lines = wxString::FromUTF8(shown);
  lines.Replace("\n", ". ");
  introduceDialog(spoken, introduction, *field, [this, title, lines](wxWindow&) {
    return host_->text("windows.build.opened", "{title}. {summary}. Tab reaches the copy button, Escape closes.",
                       {{"title", title}, {"summary", lines.utf8_string()}});
  });
  field->SetFocus();
  host_->setBusy(true);
  if (introduction.runner) {
    introduction.runner(dialog);
  } else {
    dialog.ShowModal();
  }
  spoken.hush();
  // A command of the menu bar runs once its menu closed, or before the toolkit tells that it closed (then while the
  // dialog is open): after the dialog nothing is open either way. The state read before the dialog may still be the
  // menu's, and kept it would leave the window busy, so that what the command says is lost as the focus returns.
  host_->setBusy(false);
  host_->sayWithGameFocus(host_->text("windows.dialog.closed", "{title} closed.", {{"title", title}}));
}

}  // namespace yorl
