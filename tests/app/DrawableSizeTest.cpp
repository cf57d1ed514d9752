#include <gtest/gtest.h>

#include "app/DrawableSize.h"

namespace {

using engine::Vec2;

struct SizeCase {
  const char* label;
  Vec2 reported, actual, drawn;
  bool disagreed;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.label; }

class DrawableSizeCases : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DrawableSizeCases, TheWindowSystemsSizeWinsAndNothingDrawsBelowOnePixel) {
  const SizeCase& c = GetParam();
  app::DrawableSize size([&] { return c.reported; }, [&] { return c.actual; });
  EXPECT_EQ(size.Current(), c.drawn);
  EXPECT_EQ(size.disagreed(), c.disagreed);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DrawableSizeCases,
    ::testing::Values(
        SizeCase{"Agreeing", {540, 960}, {540, 960}, {540, 960}, false},
        // F11 without a window manager: SDL reports the screen, the window never changed.
        SizeCase{"FullScreenNobodyGranted", {1280, 1024}, {540, 960}, {540, 960}, true},
        SizeCase{"FullScreenGranted", {1280, 1024}, {1280, 1024}, {1280, 1024}, false},
        // No GLX drawable (Wayland): SDL's word is all there is.
        SizeCase{"NoWindowSystemSize", {720, 1280}, {0, 0}, {720, 1280}, false},
        SizeCase{"Minimised", {0, 0}, {0, 0}, {1, 1}, false}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.label); });

// The frame reads the size again every frame: each toggle and resize is followed.
TEST(DrawableSize, FollowsEveryToggleAndResizeFrameByFrame) {
  Vec2 reported{540, 960}, actual{540, 960};
  app::DrawableSize size([&] { return reported; }, [&] { return actual; });
  const struct {
    Vec2 reported, actual;
  } frames[] = {{{1280, 1024}, {540, 960}},     // F11 asked, nothing changed
                {{1280, 1024}, {540, 960}},     // F11 again: SDL still believes the screen
                {{1280, 1024}, {800, 1000}},    // the window resized from outside
                {{1920, 1080}, {1920, 1080}}};  // a granted full screen
  for (const auto& f : frames) {
    reported = f.reported;
    actual = f.actual;
    EXPECT_EQ(size.Current(), f.actual);
  }
}

}  // namespace
