/*
 * Builds styled UI object trees from a parent, a rect and a small definition struct. Place,
 * Stretch and the bar helpers turn margins and anchors into a RectDef; NewChild creates the object
 * and applies that rect, and the builder then adds components and children. Because the rect is
 * applied first, a builder can measure its own object and derive corner radii, icon sizes and
 * margins from it. Those numbers are fixed at build time, so a later resize does not recompute
 * them. With a null parent the child builders return nullptr.
 */
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace engine {

namespace {

// Reads the enum as a 3 by 3 grid listed row by row from the top, so the order of Anchor's values
// matters. Right is 5: column 2 gives x = 1, row 1 gives y = 0.5.
Vec2 AnchorPoint(Anchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

Vec4 Darker(Vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Vec4 Lighter(Vec4 c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }

GameObject* NewChild(Transform* parent, const std::string& name, const RectDef& rect) {
  if (!parent) return nullptr;
  Scene* scene = parent->gameObject().scene();
  // The RectTransform made here is what permits the static_cast below and the same cast in the
  // builders.
  GameObject* go = scene->CreateObject(name, parent, std::make_unique<RectTransform>());
  ApplyRect(static_cast<RectTransform&>(go->transform()), rect);
  return go;
}

}  // namespace

RectDef Place(Anchor anchor, Vec2 position, Vec2 size) {
  const Vec2 p = AnchorPoint(anchor);
  return {p, p, p, position, size};
}

// A stretched rect's size is relative to its parent, so the margins are subtracted from it and the
// centre moves by half their difference. Stretch(100, 0, 20, 0) gives x = 40 and width -120: in a
// parent 500 wide that is 380 units centred at 290, from 100 to 480.
RectDef Stretch(float left, float bottom, float right, float top) {
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f},
          {-(left + right), -(bottom + top)}};
}

// The pivot lies on the top edge, so the bar hangs down from it: a margin of 20 lowers it by 20
// and takes 40 off the width.
RectDef TopBar(float height, float margin) {
  return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -margin}, {-2 * margin, height}};
}

RectDef BottomBar(float height, float margin) {
  return {{0, 0}, {1, 0}, {0.5f, 0}, {0, margin}, {-2 * margin, height}};
}

void ApplyRect(RectTransform& rt, const RectDef& def) {
  rt.SetAnchors(def.anchorMin, def.anchorMax);
  rt.SetPivot(def.pivot);
  rt.SetSizeDelta(def.size);
  rt.SetAnchoredPosition(def.position);
}

GameObject* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* go = scene.CreateObject(name, nullptr, std::make_unique<RectTransform>());
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Sized for the window at once, so that helpers which read a stretched
  // parent's size while the scene is being built see the real one.
  canvas->UpdateLayout(Input::screenSize());
  return go;
}

GameObject* CreateUiObject(Transform* parent, const std::string& name, const RectDef& rect) {
  return NewChild(parent, name, rect);
}

GameObject* CreateImage(Transform* parent, const std::string& name, const std::string& sprite,
                        const RectDef& rect, Vec4 color) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  auto* img = go->AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  img->preserveAspect = true;
  return go;
}

GameObject* CreatePanel(Transform* parent, const std::string& name, const RectDef& rect, const PanelDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  auto* img = go->AddComponent<Image>();
  img->color = def.color;
  img->cornerRadius = def.cornerRadius;
  img->outlineWidth = def.outlineWidth;
  img->outlineColor = def.outlineColor;
  img->gradient = def.gradient;
  img->gradientTop = def.gradientTop;
  img->raycastTarget = def.raycastTarget;
  if (def.shadow) {
    img->shadowColor = {0, 0, 0, 0.35f};
    img->shadowOffset = {0, -14};
    img->shadowSize = 30;
  }
  return go;
}

GameObject* CreateBackdrop(Transform* parent, const std::string& name, Vec4 color) {
  // Negative margins carry it 4 units past each edge of the parent. raycastTarget keeps PanelDef's
  // default of true, which is what makes the backdrop take presses.
  return CreatePanel(parent, name, Stretch(-4, -4, -4, -4),
                     {.color = color, .cornerRadius = 0, .outlineWidth = 0, .shadow = false});
}

GameObject* CreateText(Transform* parent, const std::string& name, const std::string& text, const RectDef& rect,
                       const TextDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = def.fontSize;
  t->color = def.color;
  t->alignment = def.alignment;
  t->font = def.font;
  t->outlineWidth = def.outlineWidth;
  t->outlineColor = def.outlineColor;
  t->bestFit = def.bestFit;
  // The lower bound never exceeds the requested size: a 56-unit text gets 18, a 12-unit one gets
  // 12.
  t->minFontSize = std::min(def.fontSize, 18.0f);
  t->wordWrap = def.wordWrap;
  if (def.shadow) {
    t->shadowColor = {0, 0, 0, 0.35f};
    // The drop grows with the text but is at least 3 units: size 56 gives 3.92, size 30 would give
    // 2.1 and gets 3.
    t->shadowOffset = {0, -std::max(3.0f, def.fontSize * 0.07f)};
  }
  return go;
}

GameObject* CreateButton(Transform* parent, const std::string& name, const RectDef& rect, const ButtonDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  auto* img = go->AddComponent<Image>();
  img->color = def.color;
  // Stays 0 for a picture button, so its content is laid out over the full height.
  float lip = 0;
  if (!def.sprite.empty()) {
    img->sprite = def.sprite;
    img->preserveAspect = true;
  } else {
    lip = def.lipHeight;
    img->cornerRadius = def.cornerRadius;
    img->gradient = true;
    img->gradientTop = Lighter(def.color, 0.35f);
    img->lipHeight = lip;
    img->lipColor = Darker(def.color, 0.68f);
    img->outlineWidth = 5;
    img->outlineColor = Darker(def.color, 0.4f);
    if (def.shadow) {
      img->shadowColor = {0, 0, 0, 0.3f};
      img->shadowOffset = {0, -10};
      img->shadowSize = 16;
    }
  }
  go->AddComponent<Button>();
  const Vec2 size = static_cast<RectTransform&>(go->transform()).rect().size();
  // Height left for content above the lip, clamped so that a very low button does not get a
  // negative icon size. A height of 170 with a lip of 12 gives 148.
  const float inner = std::max(0.0f, size.y - lip - 10);
  const bool both = !def.icon.empty() && !def.label.empty();
  if (!def.icon.empty()) {
    const float side = inner * (both ? 0.7f : 0.66f);
    // With a label, the icon sits at the left. For inner = 148 its side is 103.6 and its centre x
    // is 89.4, so it ends at 141.2, just before the label's left margin of 148.6. Half the lip
    // height lifts it to the middle of the face above the lip.
    const RectDef where = both ? RectDef{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {inner * 0.55f + 8, lip * 0.5f}, {side, side}}
                               : RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, lip * 0.5f}, {side, side}};
    // The parent exists here, so CreateImage does not return nullptr. The icon gives up presses so
    // that they are left to the button's own image.
    CreateImage(&go->transform(), "Icon", def.icon, where)->GetComponent<Image>()->raycastTarget = false;
  }
  if (!def.label.empty()) {
    const float left = both ? inner * 0.95f + 8 : 24;
    TextDef td;
    td.fontSize = def.fontSize;
    td.color = def.labelColor;
    td.outlineColor = Darker(def.color, 0.35f);
    td.outlineWidth = 5;
    CreateText(&go->transform(), "Label", def.label, Stretch(left, lip + 8, 24, 8), td);
  }
  return go;
}

GameObject* CreateSlider(Transform* parent, const std::string& name, const RectDef& rect, const SliderDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  const float h = static_cast<RectTransform&>(go->transform()).rect().height;
  auto* bg = go->AddComponent<Image>();
  bg->color = def.background;
  bg->cornerRadius = h * 0.5f;
  bg->outlineWidth = 4;
  bg->outlineColor = {0, 0, 0, 0.45f};
  bg->raycastTarget = def.interactable;
  // The 7-unit margin belongs to this parent, so the rect handed to the slider as fillRect starts
  // with no margins of its own.
  GameObject* area = NewChild(&go->transform(), "Fill Area", Stretch(7, 7, 7, 7));
  GameObject* fill = NewChild(&area->transform(), "Fill", Stretch());
  auto* fi = fill->AddComponent<Image>();
  fi->color = def.fill;
  // The fill is inset by 7, so its radius is 7 less to follow the background's curve: 13 against
  // 20 for a height of 40. Below a height of 14 it is clamped to 0.
  fi->cornerRadius = std::max(0.0f, h * 0.5f - 7);
  fi->gradient = true;
  fi->gradientTop = Lighter(def.fill, 0.4f);
  fi->raycastTarget = false;
  auto* slider = go->AddComponent<Slider>();
  slider->interactable = def.interactable;
  slider->minValue = def.minValue;
  slider->maxValue = def.maxValue;
  slider->fillRect = static_cast<RectTransform*>(&fill->transform());
  if (def.handle) {
    GameObject* slide = NewChild(&go->transform(), "Handle Slide Area", Stretch(h * 0.5f, 0, h * 0.5f, 0));
    // Anchored across the track's height: a round knob 1.3 times as tall as the bar.
    GameObject* knob = NewChild(&slide->transform(), "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {h * 1.3f, h * 0.3f}});
    auto* k = knob->AddComponent<Image>();
    k->cornerRadius = h;
    k->color = UiColors::kWhite;
    k->outlineWidth = 5;
    k->outlineColor = Darker(def.fill, 0.5f);
    k->shadowColor = {0, 0, 0, 0.3f};
    k->shadowSize = 10;
    k->shadowOffset = {0, -5};
    slider->handleRect = static_cast<RectTransform*>(&knob->transform());
  }
  // Set last, once the range and the rects are in place, so that anything the slider works out
  // from the value can use them.
  slider->SetValueWithoutNotify(def.value);
  return go;
}

GameObject* CreateInputField(Transform* parent, const std::string& name, const RectDef& rect,
                             const InputFieldDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  auto* bg = go->AddComponent<Image>();
  bg->color = def.background;
  bg->cornerRadius = 30;
  bg->outlineWidth = 5;
  bg->outlineColor = {0.3f, 0.3f, 0.4f, 0.6f};
  // One line at a fixed size: with wrapping and best fit off, long input neither breaks nor
  // shrinks, which the scrolling described below relies on.
  TextDef td;
  td.fontSize = def.fontSize;
  td.color = def.textColor;
  td.alignment = TextAnchor::MiddleLeft;
  td.outlineWidth = 0;
  td.shadow = false;
  td.wordWrap = false;
  td.bestFit = false;
  GameObject* text = CreateText(&go->transform(), "Text", "", Stretch(36, 8, 36, 8), td);
  // The same definition is reused, so the placeholder's style differs from the text's only in font
  // and in its 0.45 alpha, and both cover the same rect.
  td.color = {def.textColor.r, def.textColor.g, def.textColor.b, 0.45f};
  td.font = FontStyle::Regular;
  GameObject* ph = CreateText(&go->transform(), "Placeholder", def.placeholder, Stretch(36, 8, 36, 8), td);
  // Long values scroll out of the box on the left instead of spilling over.
  go->AddComponent<RectMask2D>();
  auto* field = go->AddComponent<InputField>();
  field->characterLimit = def.characterLimit;
  field->textComponent = text->GetComponent<Text>();
  field->placeholder = ph->GetComponent<Text>();
  return go;
}

GameObject* CreateScrollView(Transform* parent, const std::string& name, const RectDef& rect,
                             const ScrollViewDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  GameObject* viewport = NewChild(&go->transform(), "Viewport", Stretch());
  viewport->AddComponent<RectMask2D>();
  // Invisible, but it takes presses, so a drag anywhere in the view scrolls.
  viewport->AddComponent<Image>()->color = {1, 1, 1, 0};
  // Only a purely horizontal view gets content that starts at the left and is contentLength wide.
  // With both directions on, the vertical form applies: as wide as the viewport and contentLength
  // tall.
  const RectDef contentRect = def.horizontal && !def.vertical
                                  ? RectDef{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {def.contentLength, 0}}
                                  : RectDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, def.contentLength}};
  GameObject* content = NewChild(&viewport->transform(), "Content", contentRect);
  auto* scroll = go->AddComponent<ScrollRect>();
  scroll->content = static_cast<RectTransform*>(&content->transform());
  scroll->viewport = static_cast<RectTransform*>(&viewport->transform());
  scroll->vertical = def.vertical;
  scroll->horizontal = def.horizontal;
  scroll->movementType = def.movement;
  return go;
}

GameObject* CreateToggle(Transform* parent, const std::string& name, const RectDef& rect, const ToggleDef& def) {
  GameObject* go = NewChild(parent, name, rect);
  if (!go) return nullptr;
  // Invisible, so a tap on the label flips the toggle too.
  go->AddComponent<Image>()->color = {1, 1, 1, 0};
  const float h = static_cast<RectTransform&>(go->transform()).rect().height;
  // A square with the toggle's height as its side; its image ignores presses, leaving them to the
  // root's invisible image.
  GameObject* boxObj = NewChild(&go->transform(), "Box", Place(Anchor::Left, {0, 0}, {h, h}));
  auto* box = boxObj->AddComponent<Image>();
  box->color = def.color;
  box->cornerRadius = h * 0.25f;
  box->outlineWidth = 5;
  box->outlineColor = {0.2f, 0.2f, 0.3f, 0.6f};
  box->raycastTarget = false;
  GameObject* check = CreateImage(&boxObj->transform(), "Check", "check", Stretch(h * 0.1f, h * 0.1f, h * 0.1f, h * 0.1f),
                                  UiColors::kGreen);
  check->GetComponent<Image>()->raycastTarget = false;
  if (!def.label.empty()) {
    // Starts 20 units after the box: for a height of 60 the left margin is 80 and the font size
    // 36.
    CreateText(&go->transform(), "Label", def.label, Stretch(h + 20, 0, 0, 0),
               {.fontSize = h * 0.6f, .alignment = TextAnchor::MiddleLeft});
  }
  auto* toggle = go->AddComponent<Toggle>();
  toggle->checkGraphic = check;
  toggle->targetGraphic = box;
  // Set after checkGraphic, so the mark is already connected when the initial state is applied.
  toggle->SetIsOnWithoutNotify(def.isOn);
  return go;
}

GameObject* InstantiateUi(const Template& t, Transform* parent) {
  if (!parent) return nullptr;
  Scene& scene = *parent->gameObject().scene();
  // The build function runs between BeginBuild and EndBuild, so the two calls must stay paired
  // around everything that fills the root. A template without a build function yields a bare root.
  scene.BeginBuild();
  GameObject* root = scene.CreateObject(t.name, parent, std::make_unique<RectTransform>());
  if (t.build) t.build(*root);
  scene.EndBuild(root);
  return root;
}

}  // namespace engine
