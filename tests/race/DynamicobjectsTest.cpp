// Knock-over scenery: any car of the player's train throws it; nothing else does.
#include "TriggerFixture.h"

#include "platform/physics/Rigidbody.h"
#include "race/Dynamicobjects.h"

namespace race_test {
namespace {

struct Piece {
  Dynamicobjects* dyn;
  Rigidbody* body;
  BoxCollider* box;
};

Piece MakePiece(GameObject& volume) {
  Piece p{};
  p.body = volume.AddComponent<Rigidbody>();
  p.box = volume.GetComponent<BoxCollider>();
  p.box->SetTrigger(false);  // made a trigger when the piece is enabled
  p.dyn = volume.AddComponent<Dynamicobjects>();
  return p;
}

TEST_F(TriggerTest, KnockOverPieceWaitsHeldAndTriggering) {
  Load();
  Piece piece = MakePiece(*Volume(StraightTrack(), "Crate", "Untagged", 10));
  EXPECT_TRUE(piece.body->isKinematic);
  EXPECT_FALSE(piece.body->useGravity);
  EXPECT_TRUE(piece.box->isTrigger());
}

// A trailer of the player's train knocks it over: the camera shakes, the piece
// falls as a solid body and switches itself off 5 s later.
TEST_F(TriggerTest, PlayersTrailerKnocksThePieceOver) {
  Load();
  PathCreator* track = StraightTrack();
  Race();
  Piece piece = MakePiece(*Volume(track, "Crate", "Untagged", 10));
  int shakes = 0;
  Count(Camerahandler::camerashakeaction, shakes);
  Car(false, track, 8, 10);
  Seconds(0.5f);
  EXPECT_EQ(shakes, 1);
  EXPECT_FALSE(piece.body->isKinematic);
  EXPECT_TRUE(piece.body->useGravity);
  EXPECT_FALSE(piece.box->isTrigger());
  Seconds(4.2f);
  EXPECT_TRUE(piece.dyn->gameObject().activeSelf());
  Seconds(0.5f);
  EXPECT_FALSE(piece.dyn->gameObject().activeSelf());
}

TEST_F(TriggerTest, AIsTrainLeavesThePieceStanding) {
  Load();
  PathCreator* track = StraightTrack();
  Piece piece = MakePiece(*Volume(track, "Crate", "Untagged", 10));
  int shakes = 0;
  Count(Camerahandler::camerashakeaction, shakes);
  AIHead(track, 8, 10);
  Seconds(0.5f);
  EXPECT_TRUE(piece.body->isKinematic);
  EXPECT_EQ(shakes, 0);
}

}  // namespace
}  // namespace race_test
