/*
 * Checks how an Image finds its picture by name when the draw list is built: a name registered
 * with UiPictures gives that picture, another name gives the atlas. The test changes the
 * registration or the sprite name, rebuilds the draw list without touching the scene, and looks
 * for an image's address among the commands.
 */
#include "UiFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiPictures.h"

namespace engine::test {

namespace {

class UiPicturesTest : public UiFixture {
 protected:
  void TearDown() override {
    // The registration is made through a static function and would outlast the test, so it is
    // overwritten before the base fixture shuts down.
    UiPictures::Add("test_picture", nullptr);
    UiFixture::TearDown();
  }
  static std::shared_ptr<UiImage> Picture(int w, int h) {
    auto img = std::make_shared<UiImage>();
    img->width = w;
    img->height = h;
    // Four bytes a pixel, all 255, so opaque white. A 40 by 20 picture takes 3200 bytes.
    img->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    img->version = 1;
    return img;
  }
  // The images the draw list uses.
  static std::vector<const UiImage*> ImagesDrawn() {
    UiDrawList list;
    BuildUiDrawList(Input::screenSize(), list);
    std::vector<const UiImage*> out;
    for (const UiDrawCommand& c : list.commands) out.push_back(c.image);
    return out;
  }
};

}  // namespace

TEST_F(UiPicturesTest, ARegisteredNameDrawsItsPictureAndOtherNamesTheAtlas) {
  auto first = Picture(40, 20);
  UiPictures::Add("test_picture", first);
  Image* image = nullptr;
  Build([&](Scene&, Transform& canvas) {
    image = CreateImage(&canvas, "Picture", "test_picture", Place(Anchor::Center, {0, 0}, {400, 200}))
                ->GetComponent<Image>();
  });
  auto drawn = ImagesDrawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), first.get()), drawn.end());

  // The test still holds the first picture, so the second cannot get its address and comparing
  // pointers stays meaningful.
  auto second = Picture(10, 10);
  UiPictures::Add("test_picture", second);
  drawn = ImagesDrawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), second.get()), drawn.end()) << "a new picture replaces the old";
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), first.get()), drawn.end());

  image->sprite = "coin";
  drawn = ImagesDrawn();
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), &UiAtlas::Get().image()), drawn.end());
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), second.get()), drawn.end());
}

}  // namespace engine::test
