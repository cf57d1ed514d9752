#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the text
// typed each frame (Input::inputString), Backspace removes the last
// character and Return (or a press elsewhere) ends the edit. Its Text child
// shows the value with a blinking caret (a value wider than the text box is
// right-aligned so its end stays in view); the placeholder shows while the
// value is empty and the field is not focused.
#include <string>

#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField : public PointerTarget {
 public:
  // Responds to the pointer (true).
  bool interactable = true;
  // Shows the value (none).
  Ref<Text> textComponent;
  // Shown while the value is empty (none).
  Ref<Graphic> placeholder;
  // Most characters (code points) the value may hold; 0 = no limit (0).
  int characterLimit = 0;
  // Caret blinks per second of real time (1.7).
  float caretBlinkRate = 1.7f;

  // The value after every change.
  MultiHook<const std::string&> onValueChanged;
  // The value when an edit ends (Return, a press elsewhere, deactivation).
  MultiHook<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit.
  void SetText(const std::string& utf8);
  void SetTextWithoutNotify(const std::string& utf8);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  bool HandlesPress() const override { return true; }
  bool IsInteractable() const override { return interactable; }
  void OnPointerClick(const PointerEvent& e) override;
  void OnDeselect() override;

  void Update() override;
  void OnDisable() override;

 private:
  void Type(const std::string& utf8);
  bool Backspace();
  void Refresh();
  std::string text_;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace engine
