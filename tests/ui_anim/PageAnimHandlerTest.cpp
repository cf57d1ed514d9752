/*
 * Checks how a page gathers the tween elements in its hierarchy and plays them all in and out with
 * one call each. The page fills Tween_Objs when it is built, so elements must be placed and
 * switched on or off inside the Build lambda. Later changes, such as a destroyed element, are met
 * while playing.
 */
#include <gtest/gtest.h>

#include "ui_anim/PageAnimHandler.h"
#include "ui_anim/TweenHandler.h"
#include "UiAnimFixture.h"

using Effect = TweenHandler::e_EffectType;
using Side = TweenHandler::e_SlideFrom;

namespace {

class PageAnimHandlerTest : public ui_anim_test::UiAnimFixture {
 protected:
  TweenHandler* Effected(engine::Transform* parent, const char* name, Effect effect, Side side = Side::None) {
    engine::GameObject* go = UiObject(parent, name, {100, 200});
    auto* t = go->AddComponent<TweenHandler>();
    t->m_EffectType = effect;
    t->m_SlideFrom = side;
    t->mf_Time = 0.25f;
    return t;
  }
};

}  // namespace

TEST_F(PageAnimHandlerTest, PlaysTheEffectsOfThePagesActiveElementsInHierarchyOrder) {
  TweenHandler *title = nullptr, *hidden = nullptr, *button = nullptr, *banner = nullptr;
  PageAnimHandler* page = nullptr;
  Build([&] {
    engine::GameObject* root = UiObject(canvas(), "Page");
    page = root->AddComponent<PageAnimHandler>();
    // Sits on the page object itself, so the page must collect from its own object as well as its
    // children, and this one comes first.
    banner = root->AddComponent<TweenHandler>();
    banner->m_EffectType = Effect::Scale_Y;
    title = Effected(&root->transform(), "Title", Effect::Slide, Side::Left);
    engine::GameObject* panel = UiObject(&root->transform(), "Panel");
    hidden = Effected(&panel->transform(), "Hint", Effect::Scale);
    // Switched off before the page gathers its elements, which is why the list holds three entries
    // and not four.
    hidden->gameObject().SetActive(false);
    button = Effected(&panel->transform(), "Play", Effect::Scale_X);
    return root;
  });
  // Fatal on mismatch, since the next lines index the list.
  ASSERT_EQ(page->Tween_Objs.size(), 3u);
  EXPECT_EQ(page->Tween_Objs[0].get(), banner);
  EXPECT_EQ(page->Tween_Objs[1].get(), title);
  EXPECT_EQ(page->Tween_Objs[2].get(), button);

  page->Call_TweenIn();
  Seconds(1);
  EXPECT_EQ(Rect(&title->gameObject()).anchoredPosition(), engine::Vec2(100, 200));
  EXPECT_EQ(button->transform().localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(banner->transform().localScale(), engine::Vec3(1, 1, 1));

  // An element destroyed while the page lives is skipped.
  engine::Destroy(&button->gameObject());
  Frames(1);
  page->Call_TweenOut();
  Seconds(1);
  // The slide leaves by the side it came from: only x changes, from 100 to -1500, while y stays at
  // 200.
  EXPECT_EQ(Rect(&title->gameObject()).anchoredPosition(), engine::Vec2(-1500, 200));
  EXPECT_EQ(banner->transform().localScale(), engine::Vec3(1, 0, 1));
}
