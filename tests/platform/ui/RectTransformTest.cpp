/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle, and the way back when a local position is moved. The tests build a parent and child
 * in a bare Scene with no engine and no frame stepped, so the effect of a setter has to show at
 * the next getter call. Coordinates are y-up from the parent's pivot: a 400 x 200 parent with a
 * centred pivot spans (-200, -100) to (200, 100).
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 min, max;              // in a 400 x 200 parent (pivot at its centre)
  Vec2 minResized, maxResized;  // after the parent grows to 800 x 400
};

// In the stretched row the size is the anchor box plus sizeDelta: 400 - 40 = 360 by 200 - 60 =
// 140. The pivot lands at (-10, -10), so min is (-10 - 180, -10 - 70) = (-190, -80). In the 800 x
// 400 parent the size becomes 760 x 340 and min (-390, -180).
const LayoutCase kCases[] = {
    {"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50},
     {-40, -5}, {60, 45}, {-40, -5}, {60, 45}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50},
     {-180, 20}, {-80, 70}, {-380, 120}, {-280, 170}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-10, -10}, {-40, -60},
     {-190, -80}, {170, 60}, {-390, -180}, {370, 160}},
    {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 15}, {-20, 60},
     {-190, -85}, {190, -25}, {-390, -185}, {390, -125}},
    {"right edge, right pivot", {1, .5f}, {1, .5f}, {1, .5f}, {-10, 0}, {80, 40},
     {110, -20}, {190, 20}, {310, -20}, {390, 20}},
    {"middle quarter region", {.25f, .25f}, {.75f, .75f}, {0, 0}, {0, 0}, {0, 0},
     {-100, -50}, {100, 50}, {-200, -100}, {200, 100}},
};

void ExpectNear(Vec2 got, Vec2 want, const char* what, const char* name) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << name << ": " << what << ".x";
  EXPECT_NEAR(got.y, want.y, 1e-3f) << name << ": " << what << ".y";
}

// The cast is unchecked; it relies on the new object using the RectTransform handed over here as
// its transform.
RectTransform& NewRect(Scene& s, const char* name, Transform* parent) {
  return static_cast<RectTransform&>(s.CreateObject(name, parent, std::make_unique<RectTransform>())->transform());
}

}  // namespace

TEST(RectTransform, AnchorsPivotsAndSizesPlaceTheRectangle) {
  for (const LayoutCase& c : kCases) {
    Scene scene("Layout", 0);
    RectTransform& parent = NewRect(scene, "parent", nullptr);
    parent.SetSizeDelta({400, 200});
    RectTransform& child = NewRect(scene, "child", &parent);
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);

    auto corners = child.GetWorldCorners();
    // Corner 0 is the bottom-left and corner 2 the top-right, so the two together fix position and
    // size.
    ExpectNear(corners[0], c.min, "min", c.name);
    ExpectNear(corners[2], c.max, "max", c.name);

    parent.SetSizeDelta({800, 400});
    corners = child.GetWorldCorners();
    ExpectNear(corners[0], c.minResized, "min after resize", c.name);
    ExpectNear(corners[2], c.maxResized, "max after resize", c.name);
    ExpectNear(child.anchoredPosition(), c.anchoredPosition, "anchored position kept", c.name);
  }
}

TEST(RectTransform, NewChildStartsAtItsAnchorWhateverTheParentPivot) {
  Scene scene("Layout", 0);
  RectTransform& parent = NewRect(scene, "parent", nullptr);
  parent.SetPivot({0, 1});
  parent.SetSizeDelta({300, 100});
  RectTransform& child = NewRect(scene, "child", &parent);
  ExpectNear(child.anchoredPosition(), {0, 0}, "anchored position", "new child");
  // With its pivot at the top left the parent spans (0, -100) to (300, 0), centre (150, -50). A
  // 100 x 100 child centred there has its minimum at (100, -100).
  ExpectNear(child.GetWorldCorners()[0], {100, -100}, "min", "new child");
}

TEST(RectTransform, MovingTheLocalPositionMovesTheAnchoredPosition) {
  Scene scene("Layout", 0);
  RectTransform& parent = NewRect(scene, "parent", nullptr);
  parent.SetSizeDelta({400, 200});
  RectTransform& child = NewRect(scene, "child", &parent);
  child.SetAnchors({0, 0}, {0, 0});
  child.SetAnchoredPosition({50, 60});
  const Vec3 lp = child.localPosition();
  // What a move tween does: local position, z kept apart.
  child.SetLocalPosition(lp + Vec3(-1500, 0, 1000));
  // The anchor is the parent's corner (-200, -100), so the child starts at local (-150, -40). The
  // move takes x to -1650, which is -1450 from the anchor; y is untouched.
  ExpectNear(child.anchoredPosition(), {-1450, 60}, "anchored position", "moved");
  child.SetAnchoredPosition({50, 60});
  EXPECT_FLOAT_EQ(child.localPosition().z, 1000);
}

TEST(RectTransform, OffsetsAreTheEdgesFromTheAnchorCorners) {
  Scene scene("Layout", 0);
  RectTransform& parent = NewRect(scene, "parent", nullptr);
  parent.SetSizeDelta({400, 200});
  RectTransform& child = NewRect(scene, "child", &parent);
  child.SetAnchors({0, 0}, {1, 1});
  // An off-centre pivot makes the offsets depend on the pivot terms, which a pivot of one half
  // could hide through symmetry.
  child.SetPivot({0.2f, 0.7f});
  child.SetOffsets({10, 20}, {-30, -40});
  ExpectNear(child.offsetMin(), {10, 20}, "offsetMin", "offsets");
  ExpectNear(child.offsetMax(), {-30, -40}, "offsetMax", "offsets");
  // The margins come off the stretched size: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
  ExpectNear(child.size(), {360, 140}, "size", "offsets");
}
