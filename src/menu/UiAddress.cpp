/*
 * Turns the text address of a menu object into its parts and back, and finds the point to tap for
 * a button so addressed. Parsing works from the end inwards: argument first, then member, then
 * class, with an index taken from either name. The lookup hands those parts to the tag search and
 * converts the found object's screen centre to canvas units.
 */
#include "menu/UiAddress.h"

#include <cctype>

#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/input/CanvasScaling.h"
#include "platform/ui/UiPath.h"

namespace {

// Accepts letters, digits and underscores, at least one. The cast matters because isalnum is
// undefined for negative char values.
bool IsName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

// The index is written after the class wherever it was read, so "A.b[2]" comes back as "A[2].b".
std::string UiAddress::ToString() const {
  std::string s = className;
  if (index >= 0) s += "[" + std::to_string(index) + "]";
  s += "." + member;
  if (!argument.empty()) s += "(" + argument + ")";
  return s;
}

bool UiAddress::Parse(const std::string& text, UiAddress& out, std::string& error) {
  std::string s = !text.empty() && text[0] == '@' ? text.substr(1) : text;
  const std::string form = "Class.Operation, Class[i].Operation or Class.Operation(arg)";
  // Starts from defaults so nothing of an earlier parse survives. After a failure it may hold some
  // of the parts.
  out = {};
  if (!s.empty() && s.back() == ')') {
    const size_t open = s.find('(');
    if (open == std::string::npos) {
      error = "'" + text + "' is not " + form;
      return false;
    }
    // Drops both brackets: in "A.B(2)" the opening one is at 3 of 6 characters, so one character
    // from position 4 is taken, "2".
    out.argument = s.substr(open + 1, s.size() - open - 2);
    s = s.substr(0, open);
    if (out.argument.empty()) {
      error = "'" + text + "' has an empty argument";
      return false;
    }
  }
  // The argument is already cut off, so a dot inside it can't be mistaken for the separator.
  const size_t dot = s.rfind('.');
  if (dot == std::string::npos) {
    error = "'" + text + "' is not " + form;
    return false;
  }
  out.member = s.substr(dot + 1);
  std::string cls = s.substr(0, dot);
  // "name[i]": the index of an instance (Class[i]) or of a list field's element (field[i]).
  auto takeIndex = [&](std::string& name) {
    if (name.empty() || name.back() != ']') return true;
    const size_t open = name.find('[');
    const std::string digits = open == std::string::npos ? "" : name.substr(open + 1, name.size() - open - 2);
    // Six digits at most keep stoi within int. An index already set means both names carried one,
    // which is refused.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos ||
        out.index >= 0) {
      error = "'" + text + "': the index must be one number 0 or more";
      return false;
    }
    out.index = std::stoi(digits);
    name = name.substr(0, open);
    return true;
  };
  if (!takeIndex(cls) || !takeIndex(out.member)) return false;
  out.className = cls;
  if (!IsName(out.className) || !IsName(out.member)) {
    error = "'" + text + "' is not " + form;
    return false;
  }
  return true;
}

bool FindTaggedButton(const std::string& address, engine::Vec2& canvasPoint, std::string& error) {
  UiAddress a;
  if (!UiAddress::Parse(address, a, error)) return false;
  engine::GameObject* go = UiTag::FindButton(a.className, a.member, a.index, a.argument);
  if (!go) {
    error = "no visible, interactable button runs " + a.ToString();
    return false;
  }
  const engine::Vec2 screen = engine::UiCenterOnScreen(go);
  // A negative x is taken as the sign that the object has no canvas.
  if (screen.x < 0) {
    error = a.ToString() + " is not on a canvas";
    return false;
  }
  canvasPoint = engine::ScreenToCanvas(screen);
  return true;
}

