#pragma once
// The coaster list: one entry per coaster to buy for coins, preview while
// locked, or select; the coaster in focus with its name and picture; the
// coin balance; the not-enough-coins toast. Its button "UPGRADE" leads to
// the selected coaster's page, where the card upgrades are.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class S_UpgradeItem;
class TweenHandler;
namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class S_UpgradePage : public engine::Component {
 public:
  // Toast timing: seconds to grow, to stay, to shrink.
  static constexpr float kToastIn = 0.25f;
  static constexpr float kToastStay = 1.0f;
  static constexpr float kToastOut = 0.25f;
  // Space kept above an entry scrolled to the top of the list, canvas units.
  static constexpr float kEntryMargin = 30;

  // The live coaster list, set on creation.
  static inline engine::Ref<S_UpgradePage> Instance;

  engine::Ref<engine::GameObject> m_MainObj;        // the page
  std::vector<std::string> m_UpgradeSprites;        // picture (sprite name) per coaster, every page's source
  std::vector<engine::Ref<S_UpgradeItem>> m_UpgradeItems;
  engine::Ref<engine::Text> t_Coins;
  engine::Ref<engine::Text> t_UpgradeName;          // the coaster in focus
  engine::Ref<engine::Image> m_UpgradeImage;
  engine::Ref<TweenHandler> m_Coaster;              // the focus picture's effect
  engine::Ref<engine::ScrollRect> UpgradeScrollRect;
  engine::Ref<engine::GameObject> _gToastObj;       // its first child text holds the message

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void BackBtnClick();
  // The coaster list's way into the selected coaster's page.
  void UpgradeInfoClick();

  void SetUpradeItems();
  void SetCurrentUpgrade();
  void SetCurrentUpgrade(int Index);
  void HideAllSelectedUpgradeItems();
  void ShowCoinsNGems();
  void UpdateCoinsNGems();
  void Show_Toast(int _val, int _ID);

  // Scrolls the list so that coaster `index`'s entry is at its top.
  void ScrollToEntry(int index);
  // Picture of coaster `index` (clamped to the table) shown in `image`.
  void ShowPicture(engine::Image* image, int index) const;
  // The toast's current text ("" when there is no toast).
  std::string ToastText() const;
  // The train waiting on the track (the race's intro) is rebuilt as the
  // selected coaster; once a race runs, the choice waits for the next race.
  static void RebuildWaitingTrain();
  // Name shown for coaster `index`: "COASTER-" + (index + 1).
  static std::string CoasterName(int index);
};
