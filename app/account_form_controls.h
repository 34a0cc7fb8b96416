// The controls of one field of an account form (the online session's JSON form description), and the value a
// control holds now. The account form dialog builds its fields with them; the smoke run checks them on a dialog of
// its own.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class wxChoice;
class wxTextCtrl;
class wxWindow;

namespace yorl {

struct FormControl {
  std::string name;
  wxTextCtrl* text = nullptr;
  wxChoice* choice = nullptr;
  std::vector<std::string> optionValues;
  wxWindow* window = nullptr;
};

// A selector for a "select" field (its options in order, the field's value chosen), else a text field ("password"
// masked, "textarea" multi-line); the control's window name is the field's label without its access key marker.
// Throws the JSON library's error when "name", "label" or "type" is missing.
FormControl createFormControl(wxWindow* parent, const nlohmann::json& field);
// The text of a text field, or the value of the chosen option (empty when none is chosen).
std::string formControlValue(const FormControl& control);

}  // namespace yorl
