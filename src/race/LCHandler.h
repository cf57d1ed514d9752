#pragma once
// The result screens of the race scene: the multi-player result (names,
// winner or loser, reward, chest, theme progress), the single-player level
// complete and level fail screens, the coin burst, and next, retry, home and
// share.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

class S_ChestBoxHandler;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LCHandler : public engine::Component {
 public:
  // The live result screens; the first one created wins.
  static inline engine::Ref<LCHandler> Instance;

  // Seconds of the reward count-up.
  static constexpr float kCountUpTime = 1.5f;
  // Multi-player wins on the newest open theme that open the next theme.
  static constexpr int kWinsToUnlockTheme = 3;
  // The last theme index a win can still open a theme from.
  static constexpr int kLastThemeThatUnlocks = 3;
  // Coin burst: coins, seconds between them, flight delay and time.
  static constexpr int kBurstCoins = 10;
  static constexpr float kBurstInterval = 0.1f;
  static constexpr float kBurstFlightDelay = 0.15f;
  static constexpr float kBurstFlightTime = 0.85f;
  // Seconds from a win screen opening to its coin burst.
  static constexpr float kBurstDelay = 0.4f;

  // Multi-player wins counted toward the next theme, 0..2 ("_ThemeUnlockCheck", default 0).
  static int ThemeUnlockCheck();
  static void ThemeUnlockCheck(int value);

  engine::Ref<engine::GameObject> _gLCMP;   // multi-player result
  engine::Ref<engine::GameObject> _gLCSP;   // single-player level complete
  engine::Ref<engine::GameObject> _gLFSP;   // single-player level fail
  engine::Ref<engine::Text> Text_PlayerName, Text_OpponentName;
  engine::Ref<engine::Text> Text_PlayerStatus;  // "Winner" or "Looser"
  engine::Ref<engine::GameObject> _gPlayerWinDetails, _gPlayerLoseDetails;
  engine::Ref<engine::GameObject> _gWinParticles;
  engine::Template _gCoinPrefab;                 // a coin of the coin burst
  engine::Ref<engine::GameObject> CoinRefPos, CoinTargetPos;  // where the burst starts and ends
  engine::Ref<engine::Text> Text_SPLvl_Reward;   // the level-complete reward counting up
  engine::Ref<engine::Text> Text_MPLvl_Reward;   // the multi-player reward counting up
  std::array<engine::Ref<S_ChestBoxHandler>, 4> ChestBoxes;  // chest displays by gift type 0..3

  void Awake() override;
  void Update() override;

  // Opens the multi-player result.
  void Set_Details(bool isPlayerWon);
  void Show_LCSP();
  void Show_LFSP();

  // ---- buttons
  void LCNextClick();
  void RetryClick();
  void HomeBtnClick();
  void ShareBtnClick();

  // One value of the reward count-up.
  void UpdateCoinsText(float value);
  engine::Routine Call_CoinAnim(float delay);

 private:
  void ShowMPWin();
  void ShowMPLoss();
  void PayAndCountUp(int reward);
  void CountTowardNextTheme();
  void ShowChest(int giftType);
  void OpenPage(const engine::Ref<engine::GameObject>& page);
  void DeveloperKeys();
};
