/*
 * Makes each button in a grid load the scene named on its label. Start hooks the direct children
 * that have a Button and replaces their earlier click handlers; LoadByName reads the label at the
 * click, so a text changed after Start still counts.
 */
#include "race/Initscene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace engine;

void Initscene::Start() {
  if (!Gridparent) return;
  for (Transform* child : Gridparent->transform().children()) {
    GameObject& go = child->gameObject();
    Button* button = go.GetComponent<Button>();
    if (!button) continue;
    button->onClick.Clear();
    button->onClick.Add(this, "LoadByName", [this, target = Ref<GameObject>(&go)] {
      if (target) LoadByName(*target);
    });
  }
}

void Initscene::LoadByName(GameObject& button) {
  const auto& children = button.transform().children();
  Text* label = children.empty() ? nullptr : children.front()->gameObject().GetComponent<Text>();
  if (!label) {
    Log::Warn("---- scene list: button ", button.name, " has no scene name");
    return;
  }
  Engine::Get().scenes().LoadScene(label->text);
}
