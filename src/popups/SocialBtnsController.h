#pragma once
// The follow panel: it offers one social platform at a time (0 Facebook,
// 1 YouTube, 2 Twitter, 3 Instagram), walking the platforms from the saved
// rotation index "ScocialBtnType" and skipping those already followed. A
// follow pays its coins two seconds later, through the ad policy's follow
// action; the next platform's button shows at once.
#include <array>

#include "popups/PopUpBase.h"

namespace engine {
class Text;
}

class SocialBtnsController : public PopUpBase {
 public:
  static inline engine::Ref<SocialBtnsController> instance;
  static constexpr const char* kRotationKey = "ScocialBtnType";
  static constexpr std::array<const char*, 4> kUsedKeys{"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"};

  engine::Ref<engine::GameObject> FacebookBtn, YoutubeBtn, TwitterBtn, InstagramBtn;
  engine::Ref<engine::Text> FBCoinsTxt, YoutubeCoinsTxt, TwitterCoinsTxt, InstagramCoinsTxt;
  int FBRewardCoins = 100, YoutubeRewardCoins = 100, TwitterRewardCoins = 100, InstagramRewardCoins = 100;
  int BtnType = 0;
  bool IsFoundPossibility = false;

  void Awake() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void hideAllBtns();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

  // The platform whose button shows (-1 none).
  int shownPlatform() const { return shown_; }

 private:
  engine::Ref<engine::GameObject> Button(int platform) const;
  int shown_ = -1;
};
