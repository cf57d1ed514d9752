/*
 * Passes pointer events on to the hooks and eases the button's look. The pointer handlers only
 * change the pressed state and fire hooks; Update calls ApplyLook, which derives the wanted tint
 * and scale from that state and moves part of the way there. A blend of 1 snaps at once.
 */
#include "platform/ui/Button.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Approach rate of the pressed look, per second of real time.
constexpr float kLookRate = 28.0f;
}  // namespace

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyLook(1.0f);
}

void Button::OnDisable() {
  pressed_ = false;
  scale_ = 1.0f;
  ApplyLook(1.0f);
}

void Button::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  // An earlier press may have ended outside and left this false.
  inside_ = true;
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

void Button::Click() {
  if (!InteractableInHierarchy()) return;
  onClick.Invoke();
}

// A frame of 1/60 s closes 1 - exp(-28/60), about 37 %, of the gap; the exponential keeps the
// speed equal at other frame rates.
void Button::Update() {
  // Real time, so the feedback also plays on the pause page (time scale 0).
  ApplyLook(1.0f - std::exp(-kLookRate * Time::unscaledDeltaTime()));
}

void Button::ApplyLook(float blend) {
  const bool usable = InteractableInHierarchy();
  const bool down = usable && pressed();
  if (Graphic* g = targetGraphic.get()) {
    const Vec4 want = !usable ? disabledColor : down ? pressedColor : normalColor;
    g->tint += (want - g->tint) * blend;
  }
  const float wantScale = down ? pressedScale : 1.0f;
  scale_ += (wantScale - scale_) * blend;
  // The approach alone would only creep towards the target, so the last 0.001 is snapped.
  if (std::abs(scale_ - wantScale) < 1e-3f) scale_ = wantScale;
  if (auto* rt = RectTransform::Of(&transform())) rt->drawScale = scale_;
}

}  // namespace engine
