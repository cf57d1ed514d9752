/*
 * Turns the tagged menu objects into one-line JSON for scripts. The two printers check the number
 * of arguments and hand over to the describe functions, which walk or search the UiTags. A failure
 * comes back as an empty string with error filled in; the ui description has no such case once its
 * arguments pass.
 */
#include "app/MenuAutomation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "menu/S_Mainmenu.h"
#include "menu/UiAddress.h"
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

std::string DescribeUiJson() {
  json page = nullptr;
  if (const S_Mainmenu* hub = S_Mainmenu::Instance.get()) page = S_Mainmenu::PageName(hub->CurrentPage);
  json shown = json::array();
  json toast = nullptr;
  for (UiTag* t : UiTag::All()) {
    if (!UiTag::Visible(t->gameObject())) continue;
    if (t->kind == UiTag::Kind::Page) {
      // Several visible objects may carry the same class name; it is listed once, at the place of
      // the first.
      if (std::find(shown.begin(), shown.end(), json(t->className)) == shown.end()) shown.push_back(t->className);
    } else if (t->kind == UiTag::Kind::Toast && toast.is_null()) {
      const engine::Text* text = t->gameObject().GetComponentInChildren<engine::Text>();
      // A toast without a Text child gives "" rather than null, which also ends the search: only
      // the first visible toast counts.
      toast = text ? text->text : "";
    }
  }
  return json{{"page", page}, {"shown", shown}, {"toast", toast}}.dump();
}

std::string DescribeFieldJson(const std::string& address, std::string& error) {
  UiAddress a;
  if (!UiAddress::Parse(address, a, error)) return "";
  // The address form is shared with tap, where an argument is valid, so it is refused here after
  // parsing.
  if (!a.argument.empty()) {
    error = "print field takes Class.field or Class[i].field, not an argument";
    return "";
  }
  engine::GameObject* go = UiTag::FindField(a.className, a.index, a.member);
  if (!go) {
    error = "no field " + a.ToString();
    return "";
  }
  json j{{"visible", UiTag::Visible(*go)}, {"interactable", nullptr}, {"text", nullptr}, {"fill", nullptr}};
  if (go->GetComponent<engine::Button>()) j["interactable"] = UiTag::Interactable(*go);
  if (const auto* text = go->GetComponent<engine::Text>()) j["text"] = text->text;
  // A Filled image decides the fill first; an image of another type on the same object still lets
  // the slider answer.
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
