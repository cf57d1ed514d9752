/*
 * Types into an input field through injected text and key events and checks its text, focus and
 * events. SetUpField has to come first: it builds the field and records each change and each
 * finished edit in two lists. Focus comes from a tap on the field and ends with Return or a press
 * elsewhere; text typed without it is dropped.
 */
#include "UiFixture.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace engine::test {

namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
  // A limit of 0 means no limit, as the tests that pass it type freely.
  void SetUpField(int limit) {
    Build([&](Scene&, Transform& canvas) {
      field = CreateInputField(&canvas, "Name", Place(Anchor::Center, {0, 200}, {700, 110}),
                               {.characterLimit = limit})->GetComponent<InputField>();
    });
    field->onValueChanged.Add(nullptr, "Changed", [this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.Add(nullptr, "Ended", [this](const std::string& v) { ends.push_back(v); });
  }
  void Type(const std::string& utf8) {
    Input::InjectText(utf8);
    Frame();
  }
  // Press and release fall in separate frames, so the field sees the key go down before it comes
  // up.
  void Key(const char* key) {
    Input::InjectKeyDown(key);
    Frame();
    Input::InjectKeyUp(key);
    Frame();
  }
};

}  // namespace

TEST_F(InputFieldTest, TypingNeedsFocusAndStopsAtTheLimit) {
  SetUpField(5);
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  TapPath("UI/Name");
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(EventSystem::typing());
  Type("Héllo World");
  EXPECT_EQ(field->text(), "Héllo");  // five characters, one of them two bytes long
  Key("Backspace");
  EXPECT_EQ(field->text(), "Héll");
  // Four characters leave room for one more, so "!" is taken and "?" is dropped.
  Type("!?");
  EXPECT_EQ(field->text(), "Héll!");
  EXPECT_EQ(changes.back(), "Héll!");
  EXPECT_EQ(FindUiPath("UI/Name/Text")->GetComponent<Text>()->text, "Héll!");
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
  SetUpField(0);
  TapPath("UI/Name");
  Type("Ace");
  Key("Return");
  EXPECT_FALSE(field->isFocused());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "Ace");
  TapPath("UI/Name");
  ASSERT_TRUE(field->isFocused());
  // Well away from the field, which lies 200 off the centre.
  TapPixels(Px({540, 300}));
  EXPECT_FALSE(field->isFocused());
  // The second edit changed nothing and still reports its end.
  EXPECT_EQ(ends.size(), 2u);
  Type("more");
  EXPECT_EQ(field->text(), "Ace");
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmptyAndUnfocused) {
  SetUpField(0);
  GameObject* placeholder = FindUiPath("UI/Name/Placeholder");
  EXPECT_TRUE(placeholder->activeSelf());
  TapPath("UI/Name");
  // Focus alone hides it, although the field is still empty.
  EXPECT_FALSE(placeholder->activeSelf());
  Type("x");
  Key("Return");
  EXPECT_FALSE(placeholder->activeSelf());
  // Clearing the text from code, without focus, has to bring the placeholder back as well.
  field->SetText("");
  Frame();
  EXPECT_TRUE(placeholder->activeSelf());
}

}  // namespace engine::test
