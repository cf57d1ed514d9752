/*
 * Checks that objects made by the UI factory calls behave as whole controls once the engine runs.
 * Fingers go in through the fixture, frames let the controls react, and the results are read from
 * components, callbacks and the draw list. The last test covers the path lookup that the other
 * tests and the fixture's TapPath depend on.
 */
#include "UiFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDraw.h"

namespace engine::test {

namespace {
class UiFactoryTest : public UiFixture {};
}  // namespace

TEST_F(UiFactoryTest, ToggleFlipsOnTapAndShowsItsCheck) {
  Toggle* toggle = nullptr;
  Build([&](Scene&, Transform& canvas) {
    toggle = CreateToggle(&canvas, "Music", Place(Anchor::Center, {0, 0}, {500, 100}), {.label = "Music"})
                 ->GetComponent<Toggle>();
  });
  std::vector<bool> seen;
  toggle->onValueChanged.Add(nullptr, "Seen", [&](bool on) { seen.push_back(on); });
  // A path also reaches inactive objects, and the pointer stays good while the check mark is
  // hidden, so it is looked up once.
  GameObject* check = FindUiPath("UI/Music/Box/Check");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->activeSelf());
  TapPath("UI/Music/Label");  // the label is part of the toggle
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->activeSelf());
  TapPath("UI/Music");
  // The toggle starts on, so the first tap reports false and the second true; each tap must report
  // exactly once.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UiFactoryTest, PressedButtonShrinksAndDarkensThenRecovers) {
  GameObject* button = nullptr;
  Build([&](Scene&, Transform& canvas) {
    button = CreateButton(&canvas, "Play", Place(Anchor::TopLeft, {100, -100}, {400, 160}), {.label = "PLAY"});
  });
  auto* rt = static_cast<RectTransform*>(&button->transform());
  auto* image = button->GetComponent<Image>();
  // Taken before the press, so it can show later whether shrinking moved the button.
  const Vec2 centre = UiCenterOnScreen(button);
  Input::InjectPointerDown(0, centre);
  // Twenty frames are a third of a second, enough for the change of scale and tint to finish;
  // right after the press they may still be on their way.
  Frame(20);
  EXPECT_NEAR(rt->drawScale, button->GetComponent<Button>()->pressedScale, 1e-3f);
  EXPECT_LT(image->tint.r, 0.9f);
  // Shrinking keeps the centre where it was, though the pivot is a corner.
  EXPECT_NEAR(glm::length(UiCenterOnScreen(button) - centre), 0, 0.01f);
  Input::InjectPointerUp(0, centre);
  Frame(20);
  EXPECT_NEAR(rt->drawScale, 1.0f, 1e-3f);
  EXPECT_NEAR(image->tint.r, 1.0f, 1e-3f);
}

TEST_F(UiFactoryTest, UiTemplatesGetARectTransform) {
  Transform* canvasTransform = nullptr;
  Build([&](Scene&, Transform& canvas) { canvasTransform = &canvas; });
  const Template coin{"FlyingCoin", [](GameObject& root) {
                        // This cast is unchecked, so the root must already have a RectTransform
                        // when the template's function runs, not gain one afterwards.
                        auto& rt = static_cast<RectTransform&>(root.transform());
                        rt.SetSizeDelta({90, 90});
                        root.AddComponent<Image>()->sprite = "coin";
                      }};
  GameObject* made = InstantiateUi(coin, canvasTransform);
  ASSERT_NE(dynamic_cast<RectTransform*>(&made->transform()), nullptr);
  Frame();
  UiDrawList list;
  BuildUiDrawList(Input::screenSize(), list);
  // The canvas holds nothing else, so any vertex here comes from the coin image.
  EXPECT_FALSE(list.vertices.empty());
}

TEST_F(UiFactoryTest, PathsStartAtARootOfEitherSceneAndFindHiddenObjects) {
  Build([&](Scene& s, Transform& canvas) {
    GameObject* page = CreateUiObject(&canvas, "Page", Stretch());
    CreateButton(&page->transform(), "Close", Place(Anchor::TopRight, {-20, -20}, {120, 120}));
    // Only the page is switched off; the button below it is inactive in the hierarchy through its
    // parent.
    page->SetActive(false);
    (void)s;
  });
  // This canvas goes into the persistent scene, so the lookups below have to search that one as
  // well as the loaded scene.
  GameObject* overlay = CreateCanvas(engine_->scenes().persistent(), "Overlay");
  CreateButton(&overlay->transform(), "Ok", Place(Anchor::Center, {0, 0}, {200, 100}));
  GameObject* hidden = FindUiPath("UI/Page/Close");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeInHierarchy());
  EXPECT_NE(FindUiPath("Overlay/Ok"), nullptr);
  EXPECT_EQ(FindUiPath("UI/Page/Nothing"), nullptr);
  EXPECT_EQ(FindUiPath("Close"), nullptr);  // a bare name only finds active objects
  EXPECT_EQ(FindUiPath("Ok"), FindUiPath("Overlay/Ok"));
  // A missing object gives a point outside the window, where coordinates start at 0, instead of a
  // crash.
  EXPECT_EQ(UiCenterOnScreen(nullptr), Vec2(-1, -1));
}

}  // namespace engine::test
