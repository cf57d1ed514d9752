#pragma once
// The automation names of menu objects. A tag says which design class and
// operation a button runs (with the instance index of a page's list and the
// operation's argument, where it has them), which design field an object is,
// which object is the root of a page or pop-up, and which object is a toast.
// The script verbs `tap @Class.Operation`, `print ui` and `print field` find
// objects only through these tags.
//
//   TagButton(start, "S_Mainmenu", "StartBtnClick");
//   TagButton(entry, "S_LevelSelectionItem", "PlayBtnClick", /*index=*/3);
//   TagButton(theme, "S_ThemeSelectionPageHandler", "SelectTheme", -1, "2");
//   TagField(coins, "S_Mainmenu", "t_Coins");
//   TagPage(root, "S_ModeSelectionPageHandler");
//   TagToast(toast, "S_LevelSelectionPageMPHandler");
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
class GameObject;
}

class UiTag : public engine::Component {
 public:
  enum class Kind { Button, Field, Page, Toast };

  Kind kind = Kind::Button;
  std::string className;  // design class, "S_Mainmenu"
  std::string name;       // operation (buttons) or field name (fields); "" for pages and toasts
  int index = -1;         // instance index within a page's list; -1 for none
  std::string argument;   // the operation's argument as text ("2"); "" for none

  // Shown on screen: active in the hierarchy, not scaled to nothing, not
  // faded out by a canvas group, its centre not clipped by a scroll viewport.
  static bool Visible(const engine::GameObject& go);
  // A button on it that takes the pointer (its own and its groups' switches).
  static bool Interactable(const engine::GameObject& go);

  // Every tag of the active and the persistent scene, inactive objects included.
  static std::vector<UiTag*> All();
  // The visible, interactable button tagged so; nullptr when there is none.
  // index -1 matches a tag without index; argument "" matches any argument.
  static engine::GameObject* FindButton(const std::string& className, const std::string& operation, int index,
                                        const std::string& argument);
  // The field tagged so (visible or not); nullptr when there is none.
  static engine::GameObject* FindField(const std::string& className, int index, const std::string& field);
};

UiTag* TagButton(engine::GameObject* button, const std::string& className, const std::string& operation,
                 int index = -1, const std::string& argument = "");
UiTag* TagField(engine::GameObject* go, const std::string& className, const std::string& field, int index = -1);
UiTag* TagPage(engine::GameObject* root, const std::string& className);
UiTag* TagToast(engine::GameObject* toast, const std::string& className);
