#pragma once
// Types a line into its text, one character at a time, when created.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class TypeWriter : public engine::Component {
 public:
  // Seconds between two characters.
  static constexpr float kCharInterval = 0.125f;
  // Seconds before the first character, as started at creation.
  static constexpr float kStartDelay = 0.5f;

  // The text typed into (the Text on this object when left empty).
  engine::Ref<engine::Text> txt;
  // UTF-8 line to type ("You are Great Macha!").
  std::string DisplayText = "You are Great Macha!";

  void Awake() override;
  // Waits `delay` seconds, then types DisplayText.
  void PlayText(float delay);

 private:
  engine::Routine Type(float delay);
};
