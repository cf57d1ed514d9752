/*
 * Holds an edited UTF-8 string and its focus state, and mirrors both into a text component and a
 * placeholder. Update takes the frame's typed text and keys and passes them to Type and Backspace,
 * which build a new string and hand it to SetText. SetText cuts it to the limit, redraws through
 * Refresh and notifies only on a real change. Focus loss, disabling and Return end in
 * DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {

// Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx, so a multi-byte
// character counts once.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Stops at the lead byte of the first character over the limit, so a character is never split.
// With limit 2, "aéb" has lead bytes at 0, 1 and 3; the one at 3 finds n at 2, and the first three
// bytes are returned.
std::string Cut(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == static_cast<size_t>(limit)) return s.substr(0, i);
  }
  return s;
}

std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: the top bits 3 go under 0xC0, the low six bits 0x29 under 0x80.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

void InputField::SetTextWithoutNotify(const std::string& utf8) {
  text_ = Cut(utf8, characterLimit);
  Refresh();
}

void InputField::SetText(const std::string& utf8) {
  // Must be a copy, since the next call overwrites text_.
  const std::string old = text_;
  SetTextWithoutNotify(utf8);
  if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!InteractableInHierarchy()) return;
  focused_ = true;
  focusTime_ = Time::unscaledTime();
  EventSystem::SetSelected(this);
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection is, so an OnDeselect arriving from that call returns at the guard
  // and onEndEdit fires once.
  focused_ = false;
  if (EventSystem::selected() == this) EventSystem::SetSelected(nullptr);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Type(const std::string& utf8) {
  // Edits are gathered in a copy, so listeners get at most one change for the whole input.
  // Characters after a line break are dropped.
  std::string next = text_;
  bool ended = false;
  for (char32_t cp : Text::DecodeUtf8(utf8)) {
    if (cp == U'\b') {
      while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
      if (!next.empty()) next.pop_back();
    } else if (cp == U'\n' || cp == U'\r') {
      ended = true;
      break;
    } else if (cp >= 0x20 && cp != 0x7F &&
               (characterLimit <= 0 || CodePoints(next) < static_cast<size_t>(characterLimit))) {
      next += Encode(cp);
    }
  }
  SetText(next);
  if (ended) DeactivateInputField();
}

bool InputField::Backspace() {
  if (text_.empty()) return false;
  std::string next = text_;
  while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
  if (!next.empty()) next.pop_back();
  SetText(next);
  return true;
}

void InputField::Update() {
  if (focused_) {
    const std::string& typed = Input::inputString();
    if (!typed.empty()) Type(typed);
    // Backspace arrives as a key unless the text already carried it.
    if (focused_ && Input::GetKeyDown("Backspace") && typed.find('\b') == std::string::npos) Backspace();
    // Type may already have ended the edit on a line break, which clears focused_.
    if (focused_ && (Input::GetKeyDown("Return") || Input::GetKeyDown("KeypadEnter"))) DeactivateInputField();
  }
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    t->text = text_;
    // A value longer than the field shows its end, where the typing happens.
    const RectTransform* rt = t->rectTransform();
    const bool overflows = rt && t->PreferredSize().x > rt->rect().width;
    if (t->alignment == TextAnchor::MiddleLeft || t->alignment == TextAnchor::MiddleRight) {
      // Only these two alignments are switched; others stay as they were set.
      t->alignment = overflows ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    }
    const double since = Time::unscaledTime() - focusTime_;
    // Lit for the first half of each blink: at 1.7 per second, about 0.29 s on and 0.29 s off,
    // starting lit at focus.
    t->caret = focused_ && std::fmod(since * caretBlinkRate, 1.0) < 0.5;
  }
  if (Graphic* p = placeholder.get()) {
    const bool show = text_.empty() && !focused_;
    if (p->gameObject().activeSelf() != show) p->gameObject().SetActive(show);
  }
}

}  // namespace engine
