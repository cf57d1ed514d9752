/*
 * Runs one element's entrance and exit, chosen by m_EffectType. Awake caches the image, text and
 * rect and puts the element in its starting pose; Call_Anim tweens from there to the shown state,
 * and Reverse_Anim plays the way out. Both begin by dropping whatever is still running, through
 * the shared effects_ list and the two named Invokes. Most tweens write through the small
 * callbacks near the end, which do nothing when the component they need is missing. The optional
 * alpha fade and the background switch are layered over the chosen effect.
 */
#include "ui_anim/TweenHandler.h"

#include "platform/core/GameObject.h"
#include "platform/render/UiDrawList.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_anim/TweenBind.h"

using engine::Axes;
using engine::EaseType;
using engine::TweenDef;
using engine::Tweener;
using engine::Vec2;
using engine::Vec3;
using ui_anim::Bind;

namespace {

// SpreadFlash elements start blurred this strongly.
constexpr float kSpreadBlur = 2;
// Seconds after the entrance call (or its delay, for the blur) that the
// flashy parts of SpreadFlash and GlitchGlow begin.
constexpr float kSpreadBlurLag = 0.25f;
constexpr float kSpreadFlashLag = 0.2f;
constexpr float kGlitchFlashLag = 0.35f;
// A fade-in ends this much before the effect's time; a GlitchGlow glitch
// outlasts it by this much.
constexpr float kFadeInShortfall = 0.1f;
constexpr float kGlitchOverrun = 0.5f;
// The Scale exit is always this quick and linear.
constexpr float kScaleExitTime = 0.1f;
// ImageFill enters from full to this (not quite empty) amount.
constexpr float kFillEntranceEnd = 0.01f;

}  // namespace

// ---- set-up ---------------------------------------------------------------------

void TweenHandler::Awake() {
  m_rect = engine::RectTransform::Of(&transform());
  // Only the x scale is kept, and it must be read before SetPreEntrance zeroes it; the Scale
  // entrance later grows all three axes to this one number.
  _scaleval = transform().localScale().x;
  image_ = gameObject().GetComponent<engine::Image>();
  text_ = gameObject().GetComponent<engine::Text>();
  mat = image_ ? &image_->effect : nullptr;
  if (m_EffectType == e_EffectType::SpreadFlash) {
    // SetPreEntrance moves the element to x = 0, so the designed x is saved first as the target of
    // the entrance.
    _fXPos = transform().localPosition().x;
    DecreaseBlur(kSpreadBlur);
  }
  Set_InitialPos();
}

// Repeats only the pose part of Awake: the cached components, _scaleval and _fXPos stay as first
// read.
void TweenHandler::Init() { Set_InitialPos(); }

void TweenHandler::Set_InitialPos() {
  SetPreEntrance();
  if (mb_WithAlphaFade && image_) {
    mc_Originalcolor = image_->color;
    image_->SetAlpha(0);
  }
  // Drawing waits for Call_Anim, which switches the background on again.
  if (mb_isBG) SetImageEnabled(false);
}

// Each pose has to match what EnterEffect animates, since a ScaleTo or MoveTo starts from whatever
// it finds: Scale_X sets the width to 0 here, and its entrance drives only the width back to 1.
void TweenHandler::SetPreEntrance() {
  engine::Transform& t = transform();
  const Vec3 p = t.localPosition();
  switch (m_EffectType) {
    case e_EffectType::Slide: {
      if (!m_rect) return;
      // The designed position is taken once: a second Init, or an Init while
      // the element is off screen, must not adopt the off-screen point.
      if (!posCaptured_) {
        mv_PosVec = m_rect->anchoredPosition();
        posCaptured_ = true;
      }
      // Only the slide axis changes: with Left, a position of (40, 100) becomes (-kOffScreen,
      // 100). With None the element stays where it is.
      Vec2 a = m_rect->anchoredPosition();
      if (m_SlideFrom == e_SlideFrom::Left) a.x = -kOffScreen;
      if (m_SlideFrom == e_SlideFrom::Right) a.x = kOffScreen;
      if (m_SlideFrom == e_SlideFrom::Up) a.y = kOffScreen;
      if (m_SlideFrom == e_SlideFrom::Down) a.y = -kOffScreen;
      m_rect->SetAnchoredPosition(a);
      return;
    }
    case e_EffectType::Scale: t.SetLocalScale({0, 0, 0}); return;
    case e_EffectType::AlphaFade:
      if (mb_IsText && text_) {
        mc_Originalcolor = text_->color;
        text_->SetAlpha(0);
      } else if (!mb_IsText && image_) {
        mc_Originalcolor = image_->color;
        image_->SetAlpha(0);
      }
      return;
    case e_EffectType::ImageFill: ChangeVal(1); return;
    case e_EffectType::Scale_X: t.SetLocalScale({0, 1, 1}); return;
    case e_EffectType::Scale_Y: t.SetLocalScale({1, 0, 1}); return;
    case e_EffectType::Punch:
    case e_EffectType::GlitchGlow:
      // The entrance ends at scale 1 and local z 0, whatever the object was designed with.
      t.SetLocalScale(Vec3(kPunchScale));
      t.SetLocalPosition({p.x, p.y, kPunchDepth});
      return;
    case e_EffectType::SpreadFlash: t.SetLocalPosition({0, p.y, p.z}); return;
  }
}

// ---- entrance ---------------------------------------------------------------------

void TweenHandler::Call_Anim() {
  // An exit still running would write the same properties as the new entrance.
  StopEffects();
  EnterEffect();
  if (mb_WithAlphaFade && image_) {
    // With mf_Time at 0.5 the fade lasts 0.4 s. It is kept from looping, whatever loopType says,
    // so that its completion callback can settle the alpha.
    TweenDef d = Def(mf_Time - kFadeInShortfall, mf_Delay, false);
    d.onComplete = Bind(this, "OnSpriteFadeComplete", &TweenHandler::OnSpriteFadeComplete);
    // Starts from the current alpha, so reopening in the middle of an exit fade does not jump to
    // zero first.
    Track(Tweener::ValueTo(&gameObject(), ImageAlpha(), mf_AlphaVal, d,
                           Bind(this, "SpriteFade", &TweenHandler::SpriteFade)));
  }
  if (mb_isBG) SetImageEnabled(true);
}

void TweenHandler::EnterEffect() {
  engine::GameObject* go = &gameObject();
  const TweenDef d = Def(mf_Time, mf_Delay);
  switch (m_EffectType) {
    case e_EffectType::Slide: EnterSlide(); return;
    case e_EffectType::Scale: Track(Tweener::ScaleTo(go, Axes::All(Vec3(_scaleval)), d)); return;
    case e_EffectType::AlphaFade: EnterAlphaFade(); return;
    case e_EffectType::ImageFill:
      Track(Tweener::ValueTo(go, 1.0f, kFillEntranceEnd, d, Bind(this, "ChangeVal", &TweenHandler::ChangeVal)));
      return;
    case e_EffectType::Scale_X: Track(Tweener::ScaleTo(go, Axes::X(1), d)); return;
    case e_EffectType::Scale_Y: Track(Tweener::ScaleTo(go, Axes::Y(1), d)); return;
    case e_EffectType::Punch:
      Track(Tweener::ScaleTo(go, Axes::All({1, 1, 1}), d));
      Track(Tweener::MoveTo(go, Axes::Z(0), d));
      return;
    case e_EffectType::SpreadFlash: EnterSpreadFlash(); return;
    case e_EffectType::GlitchGlow: EnterGlitchGlow(); return;
  }
}

void TweenHandler::EnterSlide() {
  // None has no off-screen point to come from, so there is nothing to play.
  if (!m_rect || m_SlideFrom == e_SlideFrom::None) return;
  Track(Tweener::ValueTo(&gameObject(), m_rect->anchoredPosition(), mv_PosVec, Def(mf_Time, mf_Delay),
                         Bind(this, "MoveToObj", &TweenHandler::MoveToObj)));
}

void TweenHandler::EnterAlphaFade() {
  TweenDef d = Def(mf_Time - kFadeInShortfall, mf_Delay, false);
  if (mb_IsText) {
    d.onComplete = Bind(this, "OnTextFadeComplete", &TweenHandler::OnTextFadeComplete);
    Track(Tweener::ValueTo(&gameObject(), TextAlpha(), mf_AlphaVal, d,
                           Bind(this, "TextFade", &TweenHandler::TextFade)));
  } else {
    d.onComplete = Bind(this, "OnSpriteFadeComplete", &TweenHandler::OnSpriteFadeComplete);
    Track(Tweener::ValueTo(&gameObject(), ImageAlpha(), mf_AlphaVal, d,
                           Bind(this, "SpriteFade", &TweenHandler::SpriteFade)));
  }
}

void TweenHandler::EnterSpreadFlash() {
  engine::GameObject* go = &gameObject();
  // With mf_Delay at 0.1 the slide starts at 0.1 s and the blur begins to clear at 0.35 s.
  Track(Tweener::ValueTo(go, 1.0f, 0.0f, Def(mf_Time, mf_Delay + kSpreadBlurLag),
                         Bind(this, "DecreaseBlur", &TweenHandler::DecreaseBlur)));
  Track(Tweener::MoveTo(go, Axes::X(_fXPos), Def(mf_Time, mf_Delay)));
  // Counted from this call, not from mf_Delay, so a long delay lets the flash come before the
  // slide.
  Invoke("CallFlashEffect", kSpreadFlashLag, [this] { CallFlashEffect(); });
}

void TweenHandler::EnterGlitchGlow() {
  engine::GameObject* go = &gameObject();
  const TweenDef d = Def(mf_Time, mf_Delay);
  Track(Tweener::ScaleTo(go, Axes::All({1, 1, 1}), d));
  Track(Tweener::MoveTo(go, Axes::Z(0), d));
  // With mf_Time at 0.5 the glitch takes 1 s, and is still dying down when a single pass of scale
  // and depth has arrived.
  Track(Tweener::ValueTo(go, kGlitchStart, 0.0f, Def(mf_Time + kGlitchOverrun, mf_Delay),
                         Bind(this, "DecreaseGlitch", &TweenHandler::DecreaseGlitch)));
  Invoke("CallFlashEffect", kGlitchFlashLag, [this] { CallFlashEffect(); });
}

// ---- exit -------------------------------------------------------------------------

void TweenHandler::Reverse_Anim() {
  // This also cancels an entrance flash that is still waiting, which would otherwise light up
  // during the exit.
  StopEffects();
  // A background goes the moment its page starts to close.
  if (mb_isBG) SetImageEnabled(false);
  ExitEffect();
  if (mb_WithAlphaFade && image_) {
    TweenDef d = Def(mf_Time, 0, false);
    d.onComplete = Bind(this, "OnSpriteFadeReverseComplete", &TweenHandler::OnSpriteFadeReverseComplete);
    Track(Tweener::ValueTo(&gameObject(), ImageAlpha(), mc_Originalcolor.a, d,
                           Bind(this, "SpriteFade", &TweenHandler::SpriteFade)));
  }
}

void TweenHandler::ExitEffect() {
  engine::GameObject* go = &gameObject();
  switch (m_EffectType) {
    case e_EffectType::Slide: ExitSlide(); return;
    case e_EffectType::Scale: {
      TweenDef d = Def(kScaleExitTime, 0);
      // Def has filled in effectType as the easing, so the override must come after it.
      d.ease = EaseType::Linear;
      Track(Tweener::ScaleTo(go, Axes::XY(0, 0), d));
      return;
    }
    case e_EffectType::AlphaFade: ExitAlphaFade(); return;
    case e_EffectType::ImageFill:
      // Starts from mf_FillVal, not from the fill the entrance left behind, so the two should
      // agree if the bar is not to jump.
      Track(Tweener::ValueTo(go, mf_FillVal, 0.0f, Def(mf_Time, 0), Bind(this, "ChangeVal", &TweenHandler::ChangeVal)));
      return;
    // Scale_X, Scale_Y and the SpreadFlash blur wait for mf_Delay on the way out too, while Slide,
    // Scale and ImageFill leave at once. A page that deactivates itself after closing has to allow
    // for the slower ones.
    case e_EffectType::Scale_X: Track(Tweener::ScaleTo(go, Axes::X(0), Def(mf_Time, mf_Delay))); return;
    case e_EffectType::Scale_Y: Track(Tweener::ScaleTo(go, Axes::Y(0), Def(mf_Time, mf_Delay))); return;
    case e_EffectType::SpreadFlash:
      Track(Tweener::ValueTo(go, 0.0f, 1.0f, Def(mf_Time, mf_Delay + kSpreadBlurLag),
                             Bind(this, "DecreaseBlur", &TweenHandler::DecreaseBlur)));
      Invoke("RemoveFlashEffect", 0, [this] { RemoveFlashEffect(); });
      return;
    case e_EffectType::Punch:
    // No exit motion for these two: the alpha fade or the background switch in Reverse_Anim is
    // what can hide them.
    case e_EffectType::GlitchGlow: return;
  }
}

void TweenHandler::ExitSlide() {
  if (!m_rect || m_SlideFrom == e_SlideFrom::None) return;
  // Leaves from the present position, so closing during the entrance does not snap to the designed
  // place first.
  const Vec2 from = m_rect->anchoredPosition();
  Vec2 to = from;
  if (m_SlideFrom == e_SlideFrom::Left) to.x = -kOffScreen;
  if (m_SlideFrom == e_SlideFrom::Right) to.x = kOffScreen;
  if (m_SlideFrom == e_SlideFrom::Up) to.y = kOffScreen;
  if (m_SlideFrom == e_SlideFrom::Down) to.y = -kOffScreen;
  Track(Tweener::ValueTo(&gameObject(), from, to, Def(mf_Time, 0), Bind(this, "MoveToObj", &TweenHandler::MoveToObj)));
}

void TweenHandler::ExitAlphaFade() {
  // The one exit that takes its delay from mf_RevDelay.
  TweenDef d = Def(mf_Time, mf_RevDelay, false);
  if (mb_IsText) {
    d.onComplete = Bind(this, "OnTextFadeReverseComplete", &TweenHandler::OnTextFadeReverseComplete);
    Track(Tweener::ValueTo(&gameObject(), TextAlpha(), 0.0f, d, Bind(this, "TextFade", &TweenHandler::TextFade)));
  } else {
    // Toward the alpha the image was designed with; it vanishes on completion.
    d.onComplete = Bind(this, "OnSpriteFadeReverseComplete", &TweenHandler::OnSpriteFadeReverseComplete);
    Track(Tweener::ValueTo(&gameObject(), ImageAlpha(), mc_Originalcolor.a, d,
                           Bind(this, "SpriteFade", &TweenHandler::SpriteFade)));
  }
}

// ---- flashes ----------------------------------------------------------------------

void TweenHandler::CallFlashEffect() {
  // The glow jumps to kFlashGlow and falls to 0; RemoveFlashEffect runs the same range upward.
  // Both are tracked although an Invoke starts them, so StopEffects can end them at either stage.
  TweenDef d = Def(kFlashTime, 0);
  d.ease = EaseType::InOutQuart;
  Track(Tweener::ValueTo(&gameObject(), kFlashGlow, 0.0f, d, Bind(this, "DecreaseFlash", &TweenHandler::DecreaseFlash)));
}

void TweenHandler::RemoveFlashEffect() {
  TweenDef d = Def(kFlashTime, 0);
  d.ease = EaseType::InOutQuart;
  Track(Tweener::ValueTo(&gameObject(), 0.0f, kFlashGlow, d, Bind(this, "DecreaseFlash", &TweenHandler::DecreaseFlash)));
}

// ---- tween callbacks --------------------------------------------------------------

void TweenHandler::MoveToObj(Vec2 pos) {
  if (m_rect) m_rect->SetAnchoredPosition(pos);
}

void TweenHandler::ChangeVal(float newVal) {
  if (image_) image_->fillAmount = newVal;
}

void TweenHandler::TextFade(float value) {
  if (text_) text_->SetAlpha(value);
}

void TweenHandler::SpriteFade(float value) {
  if (image_) image_->SetAlpha(value);
}

// The entrance pair settles on mf_AlphaVal and the exit pair on 0: an image fading toward a
// designed alpha of 1 still ends invisible.
void TweenHandler::OnTextFadeComplete() { TextFade(mf_AlphaVal); }
void TweenHandler::OnSpriteFadeComplete() { SpriteFade(mf_AlphaVal); }
void TweenHandler::OnTextFadeReverseComplete() { TextFade(0); }
void TweenHandler::OnSpriteFadeReverseComplete() { SpriteFade(0); }

void TweenHandler::DecreaseBlur(float v) {
  if (engine::UiEffect* e = Effect()) e->motionBlur = v;
}

void TweenHandler::DecreaseFlash(float v) {
  if (engine::UiEffect* e = Effect()) e->glow = v;
}

void TweenHandler::DecreaseFade(float v) {
  if (engine::UiEffect* e = Effect()) e->fade = v;
}

void TweenHandler::DecreaseGlitch(float v) {
  if (engine::UiEffect* e = Effect()) e->glitch = v;
}

// ---- helpers ----------------------------------------------------------------------

void TweenHandler::StopEffects() {
  // Stopped by handle, so tweens that other components run on this object carry on.
  for (engine::TweenHandle h : effects_) Tweener::Stop(h);
  effects_.clear();
  // A flash that has not begun has no handle yet and can only be cancelled by name; the strings
  // must match those given to Invoke.
  CancelInvoke("CallFlashEffect");
  CancelInvoke("RemoveFlashEffect");
}

TweenDef TweenHandler::Def(float duration, float delay, bool looped) const {
  TweenDef d;
  d.duration = duration;
  d.delay = delay;
  d.ease = effectType;
  // Pass looped as false when a completion callback has to end the tween; otherwise the loopType
  // set on the component applies.
  d.loop = looped ? loopType : engine::LoopType::None;
  return d;
}

// mat points into the image, so it is handed out only while image_ holds one.
engine::UiEffect* TweenHandler::Effect() const { return image_ ? mat : nullptr; }

// Without an image a fade still gets a start value, and SpriteFade then writes nothing.
float TweenHandler::ImageAlpha() const { return image_ ? image_->alpha() : 0.0f; }

float TweenHandler::TextAlpha() const { return text_ ? text_->alpha() : 0.0f; }

void TweenHandler::SetImageEnabled(bool on) {
  // Switches the image alone; the object stays active, so its other effects are not cut off.
  if (image_) image_->SetEnabled(on);
}
