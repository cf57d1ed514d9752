#pragma once
// The sample game's menu: shows the wallet and reports the menu page to the
// ad policy menuAdDelay seconds after it starts; its buttons show how a game
// asks for ads, rewarded videos, more games and sharing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

class MenuSample : public engine::Component {
 public:
  engine::Ref<engine::Text> CoinsTxt;

  void Start() override;

  void PlayClick();
  void WatchVideoClick();
  void _WatchVideoClick();
  void MoreGamesClick();
  void ShareClick();
  void ShowAdClick();
  void ShowBannerClick();
  void HideBannerClick();
  void AdsCheckClick();
  void SocialClick();
  // Leaderboard, achievements, login, score and ad-network test: nothing.
  void InertClick() {}
  void RefreshCoins();
};
