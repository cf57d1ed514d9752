/*
 * Drives the profile page through the headless scene-flow engine: a name is typed, a button is
 * tapped, and the saved settings are read back. Setup must load the scene before it uses the
 * page's instance, since the scene builder creates the page. Each test starts on fresh in-memory
 * settings, so "It's Me" is the name read until one is confirmed.
 */
#include <gtest/gtest.h>

#include "SceneFlowFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiFactory.h"
#include "profile/S_PreferenceHandler.h"
#include "race/Profile.h"

namespace {

using Prefs = S_PreferenceHandler;

class ProfileTest : public race_test::SceneFlowFixture {
 protected:
  void SetUp() override {
    SceneFlowFixture::SetUp();
    Register("Menu", [](engine::Scene& s) { BuildProfilePage(engine::CreateCanvas(s, "Hub")->transform()); });
    Open("Menu");
    Profile::Instance->Open();
    Seconds(0.5f);
  }
  void Type(const std::string& name) {
    Profile::Instance->_inputfield->SetText(name);
    Frames(1);
  }
};

struct NameCase {
  const char* name;
  bool confirmable;
};

class ProfileName : public ProfileTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProfileName, ConfirmsOnlyNamesOfFourCharactersOrMore) {
  const NameCase& c = GetParam();
  Type(c.name);
  Tap("Hub/ProfilePage/Panel/Btn_Start");
  Seconds(0.5f);
  // "Ann" must leave the default name stored and the page open, while "Anna" is stored and closes
  // it.
  EXPECT_EQ(Prefs::_sPlayerName(), c.confirmable ? c.name : "It's Me") << c.name;
  EXPECT_EQ(Shown("Hub/ProfilePage"), !c.confirmable) << "a confirmed name closes the page";
}

// "Zoë" is four bytes of UTF-8 but three characters.
INSTANTIATE_TEST_SUITE_P(Names, ProfileName,
                         ::testing::Values(NameCase{"", false}, NameCase{"Ann", false}, NameCase{"Zoë", false},
                                           NameCase{"Anna", true}, NameCase{"Zoë!", true},
                                           NameCase{"Coaster King", true}));

TEST_F(ProfileTest, ShorteningTheNameAgainMakesItUnconfirmable) {
  Type("Anna");
  // "Anna" alone could be confirmed, so this catches a page that stays confirmable once four
  // characters were reached.
  Type("Ann");
  Tap("Hub/ProfilePage/Panel/Btn_Start");
  EXPECT_EQ(Prefs::_sPlayerName(), "It's Me");
}

TEST_F(ProfileTest, APickedAvatarIsPreviewedAndStored) {
  Tap("Hub/ProfilePage/Panel/Avatars/Btn_Avatar_5");
  EXPECT_EQ(Prefs::_iSelectedAvatar(), 5);
  EXPECT_EQ(Profile::Instance->im_Avatar->sprite, "avatar_5");
}

}  // namespace
