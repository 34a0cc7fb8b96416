// The floor under the game's first words: a bare window of the same toolkit that, once it holds the focus, sends one
// text through the same speech layer as the game window (the speech router over the screen reader's client library),
// linked with the same libraries as the game. tools/first_words.sh starts it and the game in turn and compares
// the time from the launch to the first spoken text.
//
//   first_words_baseline [TEXT]
//
// It stays open until it is closed (the measuring script ends it); the text defaults to "Ready.".
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "io/speech/speech_output.h"
#include "platform/program_folders.h"
#include "platform/screen_reader.h"

namespace {

class BaselineApp final : public wxApp {
 public:
  bool OnInit() override {
    if (argc > 1) text_ = argv[1].utf8_string();
    frame_ = new wxFrame(nullptr, wxID_ANY, "First words baseline", wxDefaultPosition, wxSize(760, 500));
    const std::filesystem::path folder = yorl::platform::programFolder();
    speech_ =
        std::make_unique<yorl::SpeechOutput>(std::make_unique<yorl::NvdaSpeech>(folder),
                                             std::make_unique<yorl::JawsSpeech>(), yorl::espeakExecutablePath(folder));
    speech_->setLanguage("en");
    // As the game window, it speaks only while it holds the focus: the text goes out when it is first activated.
    frame_->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      event.Skip();
      if (event.GetActive() && !spoken_) {
        spoken_ = true;
        speech_->speak({yorl::SpeechItem{text_, "en"}}, true, "");
      }
    });
    frame_->Show();
    return true;
  }

  int OnExit() override {
    speech_.reset();
    return wxApp::OnExit();
  }

 private:
  std::string text_ = "Ready.";
  wxFrame* frame_ = nullptr;
  bool spoken_ = false;
  std::unique_ptr<yorl::SpeechOutput> speech_;
};

}  // namespace

wxIMPLEMENT_APP(BaselineApp);
