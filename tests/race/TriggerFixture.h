#pragma once
// Track triggers on a straight test track, met by real coaster cars: trigger
// volumes placed by distance along the track, the AI's head car, and counters
// for the race hooks a trigger raises.
#include <string>

#include "CarFixture.h"
#include "platform/physics/BoxCollider.h"
#include "race/Camerahandler.h"
#include "race/CoasterCars.h"
#include "race/CoasterTrigger.h"
#include "race/UImanager.h"

namespace race_test {

// Counts what enters its object's trigger volumes, by the entering collider's tag.
class EntryRecorder : public Component {
 public:
  int player = 0, ai = 0;
  void OnTriggerEnter(Collider& other) override {
    if (other.CompareTag("Player")) ++player;
    if (other.CompareTag("AI")) ++ai;
  }
};

class TriggerTest : public CarTest {
 protected:
  void TearDown() override {
    CoasterTrigger::AIcollapsedaction.Clear();
    Camerahandler::camerashakeaction.Clear();
    UImanager::Coincollected.Clear();
    Playercontroller::AddAITraileraction.Clear();
    Playercontroller::EnableAIMagnetaction.Clear();
    CarTest::TearDown();
  }
  // A trigger volume on `track` at `distance`, `lateral` to its right and `height` up.
  GameObject* Volume(PathCreator* track, const std::string& name, const std::string& tag, float distance,
                     Vec3 size = {1, 1, 1}, float lateral = 0, float height = 0.3f) {
    GameObject* go = scene().CreateObject(name);
    go->tag = tag;
    const VertexPath& path = track->path();
    const Quat q = path.GetRotationAtDistance(distance);
    go->transform().SetPositionAndRotation(path.GetPointAtDistance(distance) + q * Vec3(lateral, height, 0), q);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(size);
    return go;
  }
  CoasterTrigger* Trigger(PathCreator* track, Triggertype type, const std::string& tag, float distance,
                          Vec3 size = {1, 1, 1}) {
    GameObject* go = Volume(track, CoasterTrigger::NameOf(type), tag, distance, size);
    auto* t = go->AddComponent<CoasterTrigger>();
    t->currenttriggertype = type;
    return t;
  }

  // The AI's head car as the race tags it: root and hit box "AI".
  PathFollower* AIHead(PathCreator* track, float distance, float speed) {
    return AsAICar(Car(true, track, distance, speed), "AI");
  }
  // The player's head car as the race tags it.
  PathFollower* PlayerHead(PathCreator* track, float distance, float speed) {
    PathFollower* car = Car(true, track, distance, speed);
    car->gameObject().tag = "Player";
    return car;
  }
  PathFollower* AITrailer(PathCreator* track, float distance, float speed) {
    return AsAICar(Car(false, track, distance, speed), "Untagged");
  }
  // Marks a car as the race marks the AI's: root "AI", the hit box tagged
  // hitTag and on the AI train's layer.
  static PathFollower* AsAICar(PathFollower* car, const char* hitTag) {
    car->Is_AICoaster = true;
    car->gameObject().tag = "AI";
    car->Mainchildobj->tag = hitTag;
    car->Mainchildobj->layer = CoasterCars::kAITrainLayer;
    return car;
  }

  // Counts raises of a hook without arguments.
  template <class Hook>
  static void Count(Hook& hook, int& counter) {
    hook.Set(nullptr, "count", [&counter] { ++counter; });
  }
};

}  // namespace race_test
