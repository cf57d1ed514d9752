#pragma once
// Short helpers that build styled UI objects for scene builders. Every
// helper returns the new object (a child of `parent`, with a RectTransform);
// look-up of its parts goes by the child names listed per helper.
//
//   GameObject* canvas = CreateCanvas(scene, "HUD");
//   GameObject* start = CreateButton(&canvas->transform(), "Btn_Start",
//       Place(Anchor::Bottom, {0, 260}, {560, 170}), {.label = "PLAY", .icon = "play"});
//   start->GetComponent<Button>()->onClick.Add(this, "Btn_StratClick", [this] { Btn_StratClick(); });
//
// Positions and sizes are canvas units (the canvas is 1080 x 1920 at its
// reference size).
#include <string>

#include "platform/core/Template.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace engine {

class GameObject;
class Scene;

// ---- placement ---------------------------------------------------------------
struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};  // anchored position
  Vec2 size{100, 100};  // size delta (the size itself when both anchors are one point)
};

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Anchored at one point of the parent, pivot on the same point: position is
// the offset from that point (Place(Anchor::TopRight, {-40, -40}, ...) keeps
// a 40-unit margin from the top-right corner).
RectDef Place(Anchor anchor, Vec2 position, Vec2 size);
// Stretched over the parent, with margins.
RectDef Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
// Stretched across the parent's width at its top (or bottom), `height` tall.
RectDef TopBar(float height, float margin = 0);
RectDef BottomBar(float height, float margin = 0);
void ApplyRect(RectTransform& rt, const RectDef& def);

// ---- the game's palette --------------------------------------------------------
namespace UiColors {
inline const Vec4 kGreen{0.30f, 0.78f, 0.28f, 1};
inline const Vec4 kBlue{0.16f, 0.56f, 0.95f, 1};
inline const Vec4 kOrange{1.0f, 0.60f, 0.10f, 1};
inline const Vec4 kRed{0.92f, 0.26f, 0.27f, 1};
inline const Vec4 kPurple{0.58f, 0.33f, 0.88f, 1};
inline const Vec4 kYellow{1.0f, 0.80f, 0.16f, 1};
inline const Vec4 kPink{0.96f, 0.38f, 0.62f, 1};
inline const Vec4 kTeal{0.10f, 0.74f, 0.76f, 1};
inline const Vec4 kGrey{0.55f, 0.58f, 0.64f, 1};
inline const Vec4 kWhite{1, 1, 1, 1};
inline const Vec4 kCream{1.0f, 0.97f, 0.90f, 1};
inline const Vec4 kNavy{0.13f, 0.16f, 0.33f, 1};
inline const Vec4 kInk{0.12f, 0.07f, 0.20f, 1};
inline const Vec4 kDim{0, 0, 0, 0.6f};  // full-screen backdrop behind pop-ups
}  // namespace UiColors

// ---- definitions (documented defaults) -----------------------------------------
struct PanelDef {
  Vec4 color = UiColors::kCream;
  float cornerRadius = 44;
  float outlineWidth = 6;
  Vec4 outlineColor{0.12f, 0.07f, 0.2f, 0.55f};
  bool gradient = false;
  Vec4 gradientTop = UiColors::kWhite;
  bool shadow = true;
  // A full-screen panel that should not take presses sets this false.
  bool raycastTarget = true;
};

struct TextDef {
  float fontSize = 56;
  Vec4 color = UiColors::kWhite;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle font = FontStyle::Bold;
  float outlineWidth = 5;
  Vec4 outlineColor = UiColors::kInk;
  bool shadow = true;
  bool bestFit = true;
  bool wordWrap = true;
};

struct ButtonDef {
  Vec4 color = UiColors::kGreen;
  std::string label{};               // "" = none; child "Label"
  std::string icon{};                // sprite name, "" = none; child "Icon"
  float fontSize = 60;
  Vec4 labelColor = UiColors::kWhite;
  float cornerRadius = 40;
  float lipHeight = 12;              // the raised bottom edge
  bool shadow = true;
  std::string sprite{};               // a picture button: this sprite instead of the shape
};

struct SliderDef {
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = false;         // false: a progress bar that never takes the pointer
  Vec4 background{0, 0, 0, 0.35f};
  Vec4 fill = UiColors::kGreen;
  bool handle = false;               // a round knob at the value; child "Handle Slide Area/Handle"
};

struct InputFieldDef {
  std::string placeholder = "Enter name...";
  int characterLimit = 0;
  float fontSize = 54;
  Vec4 background = UiColors::kWhite;
  Vec4 textColor = UiColors::kInk;
};

struct ScrollViewDef {
  bool vertical = true;
  bool horizontal = false;
  // Content size along the scrolling axis, canvas units (2000).
  float contentLength = 2000;
  ScrollMovement movement = ScrollMovement::Elastic;
};

struct ToggleDef {
  std::string label{};
  bool isOn = true;
  Vec4 color = UiColors::kWhite;
};

// ---- builders ------------------------------------------------------------------
// A root object with a Canvas, covering the window.
GameObject* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
// An empty UI object (a group or a container).
GameObject* CreateUiObject(Transform* parent, const std::string& name, const RectDef& rect);
// A picture from the atlas, aspect kept.
GameObject* CreateImage(Transform* parent, const std::string& name, const std::string& sprite,
                        const RectDef& rect, Vec4 color = UiColors::kWhite);
// A rounded panel with a soft shadow.
GameObject* CreatePanel(Transform* parent, const std::string& name, const RectDef& rect,
                        const PanelDef& def = {});
// A full-screen dark backdrop that swallows presses (behind pop-ups).
GameObject* CreateBackdrop(Transform* parent, const std::string& name, Vec4 color = UiColors::kDim);
GameObject* CreateText(Transform* parent, const std::string& name, const std::string& text,
                       const RectDef& rect, const TextDef& def = {});
// Image + Button; children "Icon" and "Label" when asked for.
GameObject* CreateButton(Transform* parent, const std::string& name, const RectDef& rect,
                         const ButtonDef& def = {});
// Background + Slider; children "Fill Area/Fill" and "Handle Slide Area/Handle".
GameObject* CreateSlider(Transform* parent, const std::string& name, const RectDef& rect,
                         const SliderDef& def = {});
// Background + InputField; children "Text" and "Placeholder".
GameObject* CreateInputField(Transform* parent, const std::string& name, const RectDef& rect,
                             const InputFieldDef& def = {});
// ScrollRect; children "Viewport" (masked) and "Viewport/Content" (anchored
// at the top for vertical lists, at the left for horizontal ones).
GameObject* CreateScrollView(Transform* parent, const std::string& name, const RectDef& rect,
                             const ScrollViewDef& def = {});
// Toggle with a box at the left; children "Box", "Box/Check" and "Label".
GameObject* CreateToggle(Transform* parent, const std::string& name, const RectDef& rect,
                         const ToggleDef& def = {});
// Template instantiation for UI templates: the new root has a RectTransform.
GameObject* InstantiateUi(const Template& t, Transform* parent);

}  // namespace engine
