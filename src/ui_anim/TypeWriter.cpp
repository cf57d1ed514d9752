#include "ui_anim/TypeWriter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// Bytes of the UTF-8 character that starts at `i` (1 for a stray byte), so
// a character is never split across two steps.
size_t CharLength(const std::string& s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  size_t n = 1;
  if ((lead & 0xE0) == 0xC0) n = 2;
  else if ((lead & 0xF0) == 0xE0) n = 3;
  else if ((lead & 0xF8) == 0xF0) n = 4;
  return std::min(n, s.size() - i);
}

}  // namespace

void TypeWriter::Awake() {
  if (!txt) txt = gameObject().GetComponent<engine::Text>();
  if (engine::Text* t = txt.get()) t->text.clear();
  PlayText(kStartDelay);
}

void TypeWriter::PlayText(float delay) { StartRoutine(Type(delay)); }

engine::Routine TypeWriter::Type(float delay) {
  co_await engine::Wait(delay);
  const std::string line = DisplayText;
  for (size_t i = 0; i < line.size();) {
    const size_t n = CharLength(line, i);
    if (engine::Text* t = txt.get()) t->text += line.substr(i, n);
    i += n;
    co_await engine::Wait(kCharInterval);
  }
}
