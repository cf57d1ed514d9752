#pragma once
// A UTF-8 label laid out inside its object's rectangle: word wrap, nine
// alignments, explicit line breaks, optional shrink-to-fit, an outline and a
// drop shadow (the bold outlined look of casual-game labels).
#include <string>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  // Texts are not raycast targets unless set (a label never blocks the game).
  Text();

  // UTF-8 ("").
  std::string text;
  FontStyle font = FontStyle::Bold;
  // Canvas units per em (40).
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Lines break at spaces to stay inside the width (true); false: one line per
  // explicit line break, overflowing sideways.
  bool wordWrap = true;
  // Shrinks the size, down to minFontSize, until the text fits the rectangle (false).
  bool bestFit = false;
  float minFontSize = 10;
  // Line distance as a multiple of the font's line height (1).
  float lineSpacing = 1.0f;
  // Outline around every glyph; width in canvas units, 0 = none.
  Vec4 outlineColor{0.12f, 0.07f, 0.2f, 1};
  float outlineWidth = 0;
  // Drop shadow; alpha 0 = none.
  Vec4 shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, -4};
  // Draws a typing caret after the last character (false); input fields drive it.
  bool caret = false;

  // Size of the laid-out text in canvas units at the current rectangle width.
  Vec2 PreferredSize() const;
  // The font size best fit chose at the last layout (fontSize without best fit).
  float resolvedFontSize() const { return resolvedSize_; }

  void Populate(detail::UiMesh& mesh, const detail::GraphicContext& ctx) override;

  struct Line {
    size_t begin = 0;  // index into the code points
    size_t end = 0;
    float width = 0;
    bool splitsWord = false;  // the line had to end inside a word
  };
  // Lines of `codepoints` for a width limit (<= 0: no wrapping), at `size`.
  static std::vector<Line> LayoutLines(const std::u32string& codepoints, FontStyle font, float size,
                                       float maxWidth);
  static std::u32string DecodeUtf8(const std::string& utf8);

 private:
  float FitSize(const std::u32string& cps, const Rect& r) const;
  float resolvedSize_ = 40;
};

}  // namespace engine
