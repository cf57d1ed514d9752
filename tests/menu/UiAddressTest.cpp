// How scripts name tagged menu objects.
#include <gtest/gtest.h>

#include "menu/UiAddress.h"

namespace {

TEST(UiAddress, ReadsClassIndexMemberAndArgument) {
  // One text and what parsing it must give. In rows with ok false the remaining columns are
  // placeholders that are not compared.
  struct Case {
    const char* text;
    bool ok;
    const char* cls;
    int index;
    const char* member;
    const char* arg;
  };
  // An index of -1 means none was given, and the leading @ is optional. The index may follow the
  // class or the member and lands in the same field, so a text with both is refused. Empty
  // parentheses are refused as well, so an empty argument means that there were no parentheses.
  const Case cases[] = {
      {"@S_Mainmenu.StartBtnClick", true, "S_Mainmenu", -1, "StartBtnClick", ""},
      {"@S_LevelSelectionItem[3].PlayBtnClick", true, "S_LevelSelectionItem", 3, "PlayBtnClick", ""},
      {"@S_ThemeSelectionPageHandler.SelectTheme(2)", true, "S_ThemeSelectionPageHandler", -1, "SelectTheme", "2"},
      {"S_Mainmenu.m_UpgradeBars[4]", true, "S_Mainmenu", 4, "m_UpgradeBars", ""},
      {"S_GiftSlot[1].t_Timer", true, "S_GiftSlot", 1, "t_Timer", ""},
      {"@S_Mainmenu", false, "", -1, "", ""},
      {"@S_Mainmenu.", false, "", -1, "", ""},
      {"@.StartBtnClick", false, "", -1, "", ""},
      {"@S_Item[-1].Play", false, "", -1, "", ""},
      {"@S_Item[x].Play", false, "", -1, "", ""},
      {"@S_Item[1].Play[2]", false, "", -1, "", ""},
      {"@S_Page.Select()", false, "", -1, "", ""},
      {"@S_Page.Select(2", false, "", -1, "", ""},
      {"@S_Page/Btn.Go", false, "", -1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UiAddress a;
    std::string error;
    // Stops the test if the verdict is wrong, since the fields below mean something only after a
    // successful parse.
    ASSERT_EQ(UiAddress::Parse(c.text, a, error), c.ok) << error;
    if (!c.ok) {
      // A refusal must come with a reason, whatever its wording.
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(a.className, c.cls);
    EXPECT_EQ(a.index, c.index);
    EXPECT_EQ(a.member, c.member);
    EXPECT_EQ(a.argument, c.arg);
  }
}

}  // namespace
