#pragma once
// A panel for a native ad (picture, heading, description). It hides itself
// when created; Open and Close show and hide it. Nothing in this game opens it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Scene;
}  // namespace engine

class NativeAdHandler : public engine::Component {
 public:
  static inline engine::Ref<NativeAdHandler> Instance;
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::Image> NativeAdImg;
  engine::Ref<engine::Text> HeadingTxt;
  engine::Ref<engine::Text> DescriptionTxt;

  static NativeAdHandler* Build(engine::Scene& scene);

  void Awake() override;
  void OnDestroy() override;
  void Open();
  void Close();
  bool isOpen() const;

 private:
  int backKey_ = 0;
};
