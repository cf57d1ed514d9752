#pragma once
// The address of a tagged menu object as scripts write it:
// "Class[i].member(arg)", the index and the argument optional, a leading '@'
// skipped; a list field's element may also be written "Class.field[i]" ("@S_Mainmenu.StartBtnClick", "S_LevelSelectionItem[3].t_LvlNum",
// "@S_ThemeSelectionPageHandler.SelectTheme(2)").
#include <string>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
}

struct UiAddress {
  std::string className;
  int index = -1;
  std::string member;
  std::string argument;

  // False, with a message, when the text is not of that form.
  static bool Parse(const std::string& text, UiAddress& out, std::string& error);
  std::string ToString() const;
};

// The canvas point (canvas units) of the visible, interactable button the
// address names; false, with a message, when there is none.
bool FindTaggedButton(const std::string& address, engine::Vec2& canvasPoint, std::string& error);
