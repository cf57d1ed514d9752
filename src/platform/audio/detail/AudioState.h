#pragma once
// The audio front end's state, shared by Audio and AudioSource.
#include <memory>
#include <vector>

#include "platform/audio/detail/AudioBackend.h"

namespace engine {
class AudioSource;
}

namespace engine::detail {

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  // Changes with every back end, so sources know their voice is stale.
  unsigned generation = 1;
  bool hasDevice = false;
  bool paused = false;
  std::vector<AudioSource*> sources;
  // The source that last started the music stream.
  AudioSource* musicOwner = nullptr;
};

// Never destroyed, so that sources outliving static destruction stay safe.
AudioState& State();
// The running back end; a null one when Init has not run.
AudioBackend& Backend();

}  // namespace engine::detail
