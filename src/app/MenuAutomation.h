#pragma once
// The automation verbs of the menu layer, found through the objects' UiTags
// (menu/UiTag.h, addresses as menu/UiAddress.h reads them):
//   tap @Class.Operation | @Class[i].Operation | @Class.Operation(arg)
//       the centre of the visible, interactable button that runs it
//   print ui                    {"page", "shown", "toast"}
//   print field Class[i].field  {"visible", "interactable", "text", "fill"}
#include <string>

namespace app {

class ScriptRunner;

// `print ui`: {"page": the hub's CurrentPage name or null, "shown": [class
// names of the visible pages and pop-ups], "toast": the visible toast's text or null}.
std::string DescribeUiJson();
// `print field`: {"visible", "interactable", "text", "fill"}, null where it does not apply.
std::string DescribeFieldJson(const std::string& address, std::string& error);

// Adds `print ui` and `print field` to a runner (`tap @...` is part of its tap).
void AddMenuVerbs(ScriptRunner& runner);

}  // namespace app
