#pragma once
// The loading page of "LoadingScene". Stand-in until the page is built: it
// holds the scene request the other scenes leave before they open it.
#include <string>

#include "platform/core/Component.h"

class LoadingPage : public engine::Component {
 public:
  // Name of the scene to load; empty at program start, kept across scene changes.
  static inline std::string _sSceneToLoad;
};
