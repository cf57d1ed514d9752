#pragma once
// The automation verbs of the menu layer, found through the objects' UiTags
// (menu/UiTag.h):
//   tap @Class.Operation | @Class[i].Operation | @Class.Operation(arg)
//       the centre of the visible, interactable button that runs it
//   print ui                    {"page", "shown", "toast"}
//   print field Class[i].field  {"visible", "interactable", "text", "fill"}
#include <string>

#include "platform/core/Math.h"

namespace app {

class ScriptRunner;

// "Class[i].member(arg)" with the index and the argument optional; a leading
// '@' is skipped. False, with a message, when the text is not of that form.
struct UiAddress {
  std::string className;
  int index = -1;
  std::string member;
  std::string argument;
};
bool ParseUiAddress(const std::string& text, UiAddress& out, std::string& error);

// The canvas point (canvas units) of the button `@...` names; false, with a
// message, when there is no such visible, interactable button.
bool FindTaggedButton(const std::string& address, engine::Vec2& canvasPoint, std::string& error);

// `print ui`: {"page": the hub's CurrentPage name or null, "shown": [class
// names of the visible pages and pop-ups], "toast": the visible toast's text or null}.
std::string DescribeUiJson();
// `print field`: {"visible", "interactable", "text", "fill"}, null where it does not apply.
std::string DescribeFieldJson(const std::string& address, std::string& error);

// Adds `print ui` and `print field` to a runner (`tap @...` is part of its tap).
void AddMenuVerbs(ScriptRunner& runner);

}  // namespace app
