#pragma once
// Builds the upgrade pages under a canvas of the menu: the coaster list
// with its ten entries and toast, the unlock announcement, the selected
// coaster's page and the speed and control card pages, each hidden, with
// its controller's fields set and its buttons wired to their operations.
//
// Object paths (below the canvas):
//   UpgradePage/TopBar/{Btn_Back, Coins}          UpgradePage/Focus/{Picture, Name, Btn_Upgrade}
//   UpgradePage/List/Viewport/Content/Item_<i>/{Btn_Buy, Btn_Select, Lock, Frame}
//   UpgradePage/Toast/Text
//   UpgradeUnlockedPage/Card/Btn_Continue
//   UpgradeSelectedPage/Card/{Speed/Btn_Speed, Control/Btn_Control, Btn_Close}
//   SpeedUpgradePage/Card/{Btn_Upgrade, Btn_Close, Bar, Cards, Level}
//   ControlUpgradePage/Card/{Btn_Upgrade, Btn_Equip, Btn_Close, Bar, Cards, Level}
namespace engine {
class Transform;
}
class S_UpgradePage;

S_UpgradePage* BuildUpgradePages(engine::Transform& canvas);
