#pragma once
// The configurable entrance / exit effect of a UI element. A page plays the
// entrance of each of its elements when it opens (Call_Anim) and the exit when
// it closes (Reverse_Anim). All motion runs on the tweening facility; the
// blur, glow, dissolve and glitch looks are the four UI material parameters
// of the element's image.
//
// Invariant: each exit leaves the element in the state its next entrance
// starts from (off screen, zero size, alpha 0, zero x or y scale), so a page
// opens and closes any number of times without Init. Punch and GlitchGlow
// have no exit.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenDef.h"

namespace engine {
class Image;
class Text;
class RectTransform;
struct UiEffect;
}  // namespace engine

class TweenHandler : public engine::Component {
 public:
  // Stored as ints in scene data: never renumber.
  enum class e_EffectType : int {
    Slide = 0,
    Scale = 1,
    AlphaFade = 2,
    ImageFill = 3,
    Scale_X = 4,
    Scale_Y = 5,
    Punch = 6,
    SpreadFlash = 7,
    GlitchGlow = 8,
  };
  // Stored as ints in scene data: never renumber.
  enum class e_SlideFrom : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

  // Anchored-position offset of an element off screen, canvas units.
  static constexpr float kOffScreen = 1500;
  // Punch and GlitchGlow start this large and this deep (local z).
  static constexpr float kPunchScale = 2;
  static constexpr float kPunchDepth = 1000;
  // Glow strength a flash starts from (or ends at when removed).
  static constexpr float kFlashGlow = 3;
  // Glitch strength a GlitchGlow entrance starts from.
  static constexpr float kGlitchStart = 20;
  // Seconds of the glow flash tweens.
  static constexpr float kFlashTime = 0.3f;

  // ---- scene settings ----------------------------------------------------
  // Which effect this element plays (Slide).
  e_EffectType m_EffectType = e_EffectType::Slide;
  // Also fade the image alpha in and out (false).
  bool mb_WithAlphaFade = false;
  // A page background: its image is disabled while the page is closed (false).
  bool mb_isBG = false;
  // Side a Slide enters from and leaves to (None: it does not move).
  e_SlideFrom m_SlideFrom = e_SlideFrom::None;
  // Easing of the effect's tweens, despite its name (Linear).
  engine::EaseType effectType = engine::EaseType::Linear;
  // Loop type of the effect's tweens (None).
  engine::LoopType loopType = engine::LoopType::None;
  // Alpha a fade-in reaches, 0..1 (1).
  float mf_AlphaVal = 1;
  // Duration in seconds (0.5).
  float mf_Time = 0.5f;
  // Delay of the entrance in seconds (0).
  float mf_Delay = 0;
  // Delay of the AlphaFade exit in seconds (0).
  float mf_RevDelay = 0;
  // Fill amount the ImageFill exit starts from (1).
  float mf_FillVal = 1;
  // AlphaFade acts on the element's text instead of its image (false).
  bool mb_IsText = false;

  // ---- captured by the component itself -----------------------------------
  // Colour captured at set-up (white).
  engine::Vec4 mc_Originalcolor{1, 1, 1, 1};
  // The element's rectangle transform, taken at creation (null off a canvas).
  engine::RectTransform* m_rect = nullptr;
  // Designed anchored position (Slide), canvas units.
  engine::Vec2 mv_PosVec{0, 0};
  // Designed local x (SpreadFlash), canvas units.
  float _fXPos = 0;
  // The image's material parameters; null when the element has no image.
  engine::UiEffect* mat = nullptr;
  // Designed uniform scale: the local x scale at creation (1).
  float _scaleval = 1;

  void Awake() override;

  // Plays the entrance of the configured effect.
  void Call_Anim();
  // Plays the exit.
  void Reverse_Anim();
  // Puts the element back into its pre-entrance state.
  void Init();
  void Set_InitialPos();

  // ---- tween callbacks, addressed by name --------------------------------
  void MoveToObj(engine::Vec2 pos);
  void ChangeVal(float newVal);
  void TextFade(float value);
  void SpriteFade(float value);
  void OnTextFadeComplete();
  void OnSpriteFadeComplete();
  void OnTextFadeReverseComplete();
  void OnSpriteFadeReverseComplete();
  void DecreaseBlur(float v);
  void DecreaseFlash(float v);
  void DecreaseFade(float v);
  void DecreaseGlitch(float v);

  // Glow flash 3 -> 0 in 0.3 s; and its reverse 0 -> 3.
  void CallFlashEffect();
  void RemoveFlashEffect();

 private:
  void SetPreEntrance();
  void EnterEffect();
  void ExitEffect();
  void EnterSlide();
  void ExitSlide();
  void EnterAlphaFade();
  void ExitAlphaFade();
  void EnterSpreadFlash();
  void EnterGlitchGlow();
  // Stops this element's entrance / exit tweens and pending flashes, so a new
  // entrance or exit never races the completion of an older one.
  void StopEffects();
  void Track(engine::TweenHandle h) { effects_.push_back(h); }
  engine::TweenDef Def(float duration, float delay, bool looped = true) const;
  engine::UiEffect* Effect() const;
  float ImageAlpha() const;
  float TextAlpha() const;
  void SetImageEnabled(bool on);

  engine::Ref<engine::Image> image_;
  engine::Ref<engine::Text> text_;
  std::vector<engine::TweenHandle> effects_;
  bool posCaptured_ = false;
};
