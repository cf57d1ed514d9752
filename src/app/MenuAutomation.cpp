#include "app/MenuAutomation.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiTag.h"
#include "platform/core/GameObject.h"
#include "platform/input/CanvasScaling.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPath.h"

namespace app {

using nlohmann::json;

namespace {

bool IsName(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

std::string AddressText(const UiAddress& a) {
  std::string s = a.className;
  if (a.index >= 0) s += "[" + std::to_string(a.index) + "]";
  s += "." + a.member;
  if (!a.argument.empty()) s += "(" + a.argument + ")";
  return s;
}

}  // namespace

bool ParseUiAddress(const std::string& text, UiAddress& out, std::string& error) {
  std::string s = !text.empty() && text[0] == '@' ? text.substr(1) : text;
  const std::string form = "Class.Operation, Class[i].Operation or Class.Operation(arg)";
  out = {};
  if (!s.empty() && s.back() == ')') {
    const size_t open = s.find('(');
    if (open == std::string::npos) {
      error = "'" + text + "' is not " + form;
      return false;
    }
    out.argument = s.substr(open + 1, s.size() - open - 2);
    s = s.substr(0, open);
    if (out.argument.empty()) {
      error = "'" + text + "' has an empty argument";
      return false;
    }
  }
  const size_t dot = s.rfind('.');
  if (dot == std::string::npos) {
    error = "'" + text + "' is not " + form;
    return false;
  }
  out.member = s.substr(dot + 1);
  std::string cls = s.substr(0, dot);
  if (!cls.empty() && cls.back() == ']') {
    const size_t open = cls.find('[');
    const std::string digits = open == std::string::npos ? "" : cls.substr(open + 1, cls.size() - open - 2);
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      error = "'" + text + "': the instance index must be a number 0 or more";
      return false;
    }
    out.index = std::stoi(digits);
    cls = cls.substr(0, open);
  }
  out.className = cls;
  if (!IsName(out.className) || !IsName(out.member)) {
    error = "'" + text + "' is not " + form;
    return false;
  }
  return true;
}

bool FindTaggedButton(const std::string& address, engine::Vec2& canvasPoint, std::string& error) {
  UiAddress a;
  if (!ParseUiAddress(address, a, error)) return false;
  engine::GameObject* go = UiTag::FindButton(a.className, a.member, a.index, a.argument);
  if (!go) {
    error = "no visible, interactable button runs " + AddressText(a);
    return false;
  }
  const engine::Vec2 screen = engine::UiCenterOnScreen(go);
  if (screen.x < 0) {
    error = AddressText(a) + " is not on a canvas";
    return false;
  }
  canvasPoint = engine::ScreenToCanvas(screen);
  return true;
}

std::string DescribeUiJson() {
  json page = nullptr;
  if (const S_Mainmenu* hub = S_Mainmenu::Instance.get()) page = S_Mainmenu::PageName(hub->CurrentPage);
  json shown = json::array();
  json toast = nullptr;
  for (UiTag* t : UiTag::All()) {
    if (!UiTag::Visible(t->gameObject())) continue;
    if (t->kind == UiTag::Kind::Page) {
      if (std::find(shown.begin(), shown.end(), json(t->className)) == shown.end()) shown.push_back(t->className);
    } else if (t->kind == UiTag::Kind::Toast && toast.is_null()) {
      const engine::Text* text = t->gameObject().GetComponentInChildren<engine::Text>();
      toast = text ? text->text : "";
    }
  }
  return json{{"page", page}, {"shown", shown}, {"toast", toast}}.dump();
}

std::string DescribeFieldJson(const std::string& address, std::string& error) {
  UiAddress a;
  if (!ParseUiAddress(address, a, error)) return "";
  if (!a.argument.empty()) {
    error = "print field takes Class.field or Class[i].field, not an argument";
    return "";
  }
  engine::GameObject* go = UiTag::FindField(a.className, a.index, a.member);
  if (!go) {
    error = "no field " + AddressText(a);
    return "";
  }
  json j{{"visible", UiTag::Visible(*go)}, {"interactable", nullptr}, {"text", nullptr}, {"fill", nullptr}};
  if (go->GetComponent<engine::Button>()) j["interactable"] = UiTag::Interactable(*go);
  if (const auto* text = go->GetComponent<engine::Text>()) j["text"] = text->text;
  if (const auto* image = go->GetComponent<engine::Image>(); image && image->type == engine::ImageType::Filled) {
    j["fill"] = image->fillAmount;
  } else if (const auto* slider = go->GetComponent<engine::Slider>()) {
    j["fill"] = slider->normalizedValue();
  }
  return j.dump();
}

void AddMenuVerbs(ScriptRunner& runner) {
  runner.AddPrinter("ui", [](const auto& args, std::string& error) -> std::string {
    if (!args.empty()) {
      error = "print ui takes nothing more";
      return "";
    }
    return DescribeUiJson();
  });
  runner.AddPrinter("field", [](const auto& args, std::string& error) -> std::string {
    if (args.size() != 1) {
      error = "print field needs Class.field or Class[i].field";
      return "";
    }
    return DescribeFieldJson(args[0], error);
  });
}

}  // namespace app
