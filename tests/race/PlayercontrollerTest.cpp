// The race controller's set-up and outcome: trains at their start distances,
// the alternating trailer materials, the AI's coaster draw, the multi-player
// finish decision, the gift earned by a win and the single-player unlock.
#include <map>
#include <set>
#include <utility>

#include "RaceControllerFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataPath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "race/AIBehavior.h"
#include "race/Camerahandler.h"
#include "race/CoasterDetails.h"
#include "race/SoundManager.h"
#include "race/TrackFallHandler.h"
#include "scenes/LevelFile.h"

namespace race_test {
namespace {

using engine::Ref;

// ---- set-up ---------------------------------------------------------------------------

TEST_F(RaceControllerTest, FourCarsStartAtSpacedDistancesLinkedToTheCarInFront) {
  MultiPlayer(1, 1);
  RaceValues v;
  v.aiCanMove = false;  // the AI train is held where it was spawned
  OpenStraightRace(v);
  ASSERT_EQ(cars(), 4);
  ASSERT_EQ(race().AllAICoasters().size(), 4u);
  const std::vector<float> start{3.2f, 2.25f, 1.5f, 0.75f};
  for (const auto* train : {&race().Allcoasters(), &race().AllAICoasters()}) {
    const std::vector<float> d = Distances(*train);
    for (size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(d[i], start[i], 1e-5f) << "car " << i;
    EXPECT_TRUE((*train)[0]->Ismaster);
    for (size_t i = 1; i < train->size(); ++i) {
      const PathFollower& car = *(*train)[i];
      const PathFollower& front = *(*train)[i - 1];
      EXPECT_FALSE(car.Ismaster);
      EXPECT_EQ(car.Mastercoaster.get(), front.Mainchildobj.get()) << "car " << i;
      EXPECT_EQ(car.CurrentLookAtObj.get(), front.RotRef.get()) << "car " << i;
    }
  }
}

TEST_F(RaceControllerTest, AITrainIsTaggedNarrowedAndSteeredOnlyAtItsHead) {
  MultiPlayer(1, 1);
  OpenStraightRace();
  for (int i = 0; i < cars(); ++i) {
    EXPECT_EQ(race().Allcoasters()[i]->gameObject().tag, "Player");
    EXPECT_EQ(race().Allcoasters()[i]->gameObject().name, "Coaster _ " + std::to_string(i));
  }
  const auto& ai = race().AllAICoasters();
  for (size_t i = 0; i < ai.size(); ++i) {
    PathFollower& car = *ai[i];
    const bool isHead = i == 0;
    EXPECT_TRUE(car.Is_AICoaster);
    EXPECT_EQ(car.gameObject().tag, "AI");
    EXPECT_EQ(car.gameObject().name, "AICoaster _ " + std::to_string(i));
    engine::GameObject& hitBox = car.transform().GetChild(0)->gameObject();
    EXPECT_EQ(hitBox.tag, isHead ? "AI" : "Untagged") << "car " << i;
    EXPECT_FLOAT_EQ(hitBox.GetComponent<engine::BoxCollider>()->size().x, 0.12f);
    auto* steering = car.gameObject().GetComponent<AIBehavior>();
    EXPECT_EQ(steering && steering->enabled(), isHead) << "car " << i;
    if (car._gTriggersObj) {
      EXPECT_EQ(car._gTriggersObj->activeSelf(), isHead) << "car " << i;
    }
  }
}

TEST_F(RaceControllerTest, HeldAITrainStandsWhileTheAllowedOneRolls) {
  for (const bool canMove : {false, true}) {
    SCOPED_TRACE(canMove ? "AI may move" : "AI held");
    MultiPlayer(1, 1);
    RaceValues v;
    v.aiCanMove = canMove;
    OpenStraightRace(v);
    const float before = aiHead().distanceTravelled;
    Seconds(2);
    if (canMove) {
      EXPECT_GT(aiHead().distanceTravelled, before + 0.1f);
    } else {
      EXPECT_FLOAT_EQ(aiHead().distanceTravelled, before);
    }
  }
}

// Coaster 4 alternates its trailers' second material; other coasters keep one.
TEST_F(RaceControllerTest, ZebraCoasterAlternatesItsTrailersSecondMaterial) {
  for (const int coaster : {4, 3}) {
    SCOPED_TRACE("coaster " + std::to_string(coaster));
    SinglePlayer(5, coaster);  // five cars
    OpenStraightRace();
    ASSERT_EQ(cars(), 5);
    for (int i = 0; i < 5; ++i) {
      PathFollower& car = *race().Allcoasters()[i];
      const auto& materials = car.MeshRend->materials;
      if (coaster != 4 || i == 0) {
        EXPECT_EQ(materials.size(), 1u) << "car " << i;
        continue;
      }
      ASSERT_EQ(materials.size(), 2u) << "car " << i;
      EXPECT_EQ(materials[1], i % 2 == 1 ? car.mat_1 : car.mat_2) << "car " << i;
      EXPECT_NE(car.mat_1, car.mat_2);
    }
  }
}

// Choosing another coaster in the race scene replaces the train with one of the new coaster.
TEST_F(RaceControllerTest, ChoosingAnotherCoasterReplacesTheTrain) {
  SinglePlayer(2, 0);  // four cars
  OpenStraightRace();
  const std::vector<Ref<PathFollower>> old = race().Allcoasters();
  Profile::SelectedUprade(6);
  Profile::set_Upgrade_Speed_Level(6, 3);
  race().Set_SelectedCoaster();
  Frames(1);
  for (const auto& car : old) EXPECT_FALSE(car) << "an old car is left in the scene";
  ASSERT_EQ(cars(), 4);
  const Coaster& six = CoasterDetails::Get().m_Coasters[6];
  EXPECT_FLOAT_EQ(race().speed(), six.Speeds[3]);
  EXPECT_NEAR(head().distanceTravelled, 3.2f, 1e-5f);
  EXPECT_TRUE(head().Ismaster);
  EXPECT_EQ(race().CoasterTrailerPrefab().name, six.CoasterTrailer.name);
}

// ---- the start ---------------------------------------------------------------------------

// The start releases a held train into GamePlay; a race already decided stays
// decided and its train stays where it is.
TEST_F(RaceControllerTest, StartReleasesTheHeldTrainUnlessTheOutcomeIsFinal) {
  for (const e_GameState before : {e_GameState::Init, e_GameState::LC, e_GameState::LF}) {
    SinglePlayer(0);
    OpenStraightRace();
    ASSERT_TRUE(race().IsIntro()) << "the train is held before the start";
    GameManager::Instance->m_GameState = before;
    const bool started = Playercontroller::StartRace();
    EXPECT_EQ(started, before == e_GameState::Init);
    EXPECT_EQ(state(), started ? e_GameState::GamePlay : before);
    EXPECT_EQ(race()._canPlayerMove(), started);
    EXPECT_EQ(race().IsIntro(), !started);
    Seconds(1);
    EXPECT_EQ(race().applyspeed() > 0, started);
  }
}

// A race scene loaded again in the same process starts from a fresh race
// state and ends as the first one did, though the first ended past its finish
// with its shield and magnet still on.
TEST_F(RaceControllerTest, ARaceStartedTwiceInOneProcessPlaysAsTheFirst) {
  struct Result {
    e_GameState state;
    int cars;
    float headDistance;
    bool operator==(const Result&) const = default;
  };
  std::vector<Result> results;
  for (int run = 0; run < 2; ++run) {
    SinglePlayer(0);
    OpenStraightRace();
    FinishLine(100);
    const RaceState& fresh = race().race();
    EXPECT_FALSE(fresh.Stopcoaster || fresh.SlowDownCoaster || fresh.IsPlayerReached) << "run " << run;
    EXPECT_FALSE(fresh.IsinShield || fresh.IsinMagnet) << "run " << run;
    EXPECT_FALSE(Playercontroller::IsinShield() || PathFollower::Stopcoaster()) << "run " << run;
    StartRace();
    Playercontroller::EnableShieldaction.Invoke();
    Playercontroller::EnableMagentaction.Invoke();
    race().SetCurrentSpeed(RaceSide::Player, race().speed());
    MoveTrain(race().Allcoasters(), 90);
    for (int f = 0; f < 500 && state() == e_GameState::GamePlay; ++f) Frames(1);
    ASSERT_TRUE(PathFollower::Stopcoaster()) << "run " << run;
    ASSERT_TRUE(Playercontroller::IsinShield()) << "run " << run;
    results.push_back({state(), cars(), head().distanceTravelled});
  }
  EXPECT_EQ(results[0].state, e_GameState::LC);
  EXPECT_TRUE(results[1] == results[0]);
}

// ---- the AI's coaster draw -------------------------------------------------------------

// One draw of the AI's coaster and speed as the race set-up makes it.
struct AIDraw {
  int track, aiCoaster, aiSpeedLevel;
  float aiSpeed;
};

class AIDrawTest : public RaceControllerTest {
 protected:
  void SetUp() override {
    RaceControllerTest::SetUp();
    MultiPlayer(1, 1);
    OpenStraightRace();
  }
  AIDraw Draw(int coaster, int speedLevel, int track) {
    Profile::SelectedUprade(coaster);
    Profile::set_Upgrade_Speed_Level(coaster, speedLevel);
    Profile::SelectedLevelMP(track);
    race().Check_AIProbability();
    return {race().ActualCoastertoPlay(), race().CurrentAICoaster(), race().CurrentAISpeedLvl(), race().AISpeed()};
  }
  static const Coaster& CoasterAt(int i) { return CoasterDetails::Get().m_Coasters.at(static_cast<size_t>(i)); }
};

// A player on a better coaster than the track meets the track's coaster at
// full speed 8 times in 11, else a coaster like their own at their speed.
TEST_F(AIDrawTest, BetterCoasterMeetsTheTracksCoasterAtFullSpeedEightTimesInEleven) {
  constexpr int kDraws = 11000;
  const float playerSpeed = CoasterAt(7).Speeds[2];
  std::map<int, int> tracksCoaster, likePlayers;  // AI coaster -> draws
  for (int n = 0; n < kDraws; ++n) {
    const AIDraw d = Draw(7, 2, 2);
    ASSERT_TRUE(d.track == 2 || d.track == 3) << d.track;
    if (d.aiSpeedLevel == 4) {
      EXPECT_EQ(d.aiCoaster, d.track);
      EXPECT_FLOAT_EQ(d.aiSpeed, CoasterAt(d.aiCoaster).Speeds[4]);
      ++tracksCoaster[d.aiCoaster];
    } else {
      EXPECT_EQ(d.aiSpeedLevel, 2);
      EXPECT_FLOAT_EQ(d.aiSpeed, playerSpeed);
      ++likePlayers[d.aiCoaster];
    }
  }
  const double full = tracksCoaster[2] + tracksCoaster[3];
  const double like = likePlayers[7] + likePlayers[8];
  EXPECT_EQ(full + like, kDraws) << "the AI drew a coaster outside both choices";
  EXPECT_NEAR(full / kDraws, 8.0 / 11.0, 0.02);
  EXPECT_NEAR(like / kDraws, 3.0 / 11.0, 0.02);
  // Each choice is itself an even draw of two neighbours.
  EXPECT_NEAR(tracksCoaster[2] / full, 0.5, 0.03);
  EXPECT_NEAR(likePlayers[7] / like, 0.5, 0.05);
}

TEST_F(AIDrawTest, NoBetterCoasterMeetsTheTracksCoasterAtThePlayersSpeed) {
  for (int n = 0; n < 200; ++n) {
    const AIDraw d = Draw(1, 3, 2);
    EXPECT_EQ(d.aiCoaster, d.track);
    EXPECT_EQ(d.aiSpeedLevel, 3);
    EXPECT_FLOAT_EQ(d.aiSpeed, CoasterAt(1).Speeds[3]);
  }
}

// The draws reach one past the track and one past the player's coaster:
// neither may leave the catalogue, and each reachable pair is drawn.
TEST_F(AIDrawTest, DrawsOnTheLastCoasterAndTheLastTracksStayInsideTheCatalogue) {
  const int last = static_cast<int>(CoasterDetails::Get().m_Coasters.size()) - 1;
  ASSERT_EQ(last, 9);
  const std::map<int, std::set<std::pair<int, int>>> expected{
      {2, {{2, 2}, {3, 3}, {2, 9}, {3, 9}}},
      {3, {{3, 3}, {4, 4}, {3, 9}, {4, 9}}},
      {4, {{4, 4}, {4, 9}}},
  };
  for (const auto& [track, pairs] : expected) {
    std::set<std::pair<int, int>> seen;
    for (int n = 0; n < 400; ++n) {
      const AIDraw d = Draw(9, 1, track);
      seen.insert({d.track, d.aiCoaster});
      EXPECT_EQ(race().AICoasterprefab().name, CoasterAt(d.aiCoaster).CoasterPrefab.name);
      EXPECT_EQ(race().AICoasterTrailerPrefab().name, CoasterAt(d.aiCoaster).CoasterTrailer.name);
    }
    EXPECT_EQ(seen, pairs) << "track " << track;
  }
  // Every coaster on every track: both draws inside their ranges.
  for (int coaster = 0; coaster <= last; ++coaster) {
    for (int track = 0; track <= 4; ++track) {
      for (int n = 0; n < 40; ++n) {
        const AIDraw d = Draw(coaster, 0, track);
        EXPECT_GE(d.track, track);
        EXPECT_LE(d.track, std::min(track + 1, 4));
        EXPECT_GE(d.aiCoaster, 0);
        EXPECT_LE(d.aiCoaster, last);
      }
    }
  }
}

TEST_F(AIDrawTest, RaceSetUpSpawnsTheDrawnCoastersTemplates) {
  Profile::set_Upgrade_Speed_Level(9, 0);
  MultiPlayer(2, 2, 9);
  OpenStraightRace();
  const std::string prefix = CoasterAt(race().CurrentAICoaster()).Name;
  EXPECT_EQ(race().AICoasterprefab().name, prefix + " Head");
  EXPECT_EQ(race().AICoasterTrailerPrefab().name, prefix + " Trailer");
}

// ---- multi-player finish ---------------------------------------------------------------------

// Who passes which volume first, played on a straight track with a finish line at 200.
struct FinishCase {
  const char* label;
  friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.label; }
  int extraCars;         // pickups before the finish (the track's target is 5, the train starts with 4)
  bool aiEntryFirst;     // the AI passes its finish entry before the player's train gets there
  e_GameState atPlayersFinish;  // state once the player's train has passed the finish
  e_GameState atAIsFinish;      // state once the AI's train has passed the finish too
};

class MultiPlayerFinish : public RaceControllerTest, public ::testing::WithParamInterface<FinishCase> {
 protected:
  static constexpr float kEntry = 200;
  // Puts a train 3 units before the finish entry, running, and lets it pass the finish.
  void RunThroughFinish(const std::vector<Ref<PathFollower>>& train) {
    MoveTrain(train, kEntry - 3);
    Seconds(3);
  }
};

TEST_P(MultiPlayerFinish, DecidesWhenTheRightTrainPassesTheFinish) {
  const FinishCase& c = GetParam();
  MultiPlayer(1, 0);  // four cars, target five
  RaceValues v;
  v.hud = true;
  OpenStraightRace(v);
  FinishLine(kEntry);
  StartRace();
  Seconds(1);
  for (int i = 0; i < c.extraCars; ++i) Playercontroller::Addtraileraction.Invoke();
  race().SetCurrentSpeed(RaceSide::Player, race().speed());
  race().SetCurrentSpeed(RaceSide::AI, race().AISpeed());

  if (c.aiEntryFirst) {
    MoveTrain(race().AllAICoasters(), kEntry - 3);
    Seconds(0.6f);  // the AI's head car passes its finish entry, not yet the finish
    ASSERT_TRUE(race().IsAIReached());
    ASSERT_FALSE(PathFollower::StopAI());
  }
  RunThroughFinish(race().Allcoasters());
  ASSERT_TRUE(PathFollower::Stopcoaster());
  EXPECT_EQ(state(), c.atPlayersFinish);
  EXPECT_FLOAT_EQ(Profile::ChestBox_ThemeSelection_FillBar(), 0.25f);
  // An AI that passed its entry first may already have passed the finish too.
  if (!PathFollower::StopAI()) RunThroughFinish(race().AllAICoasters());
  ASSERT_TRUE(PathFollower::StopAI());
  EXPECT_EQ(state(), c.atAIsFinish);
  EXPECT_FLOAT_EQ(Profile::ChestBox_ThemeSelection_FillBar(), 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Races, MultiPlayerFinish,
    ::testing::Values(
        // Too few cars: no decision at the player's finish; the AI's finish ends the race.
        FinishCase{"TooFewCarsEndsWhenTheAIFinishes", 0, false, e_GameState::GamePlay, e_GameState::LF},
        FinishCase{"TooFewCarsAfterTheAIsEntryLoses", 0, true, e_GameState::LF, e_GameState::LF},
        FinishCase{"EnoughCarsAfterTheAIsEntryLoses", 1, true, e_GameState::LF, e_GameState::LF},
        FinishCase{"EnoughCarsFirstWins", 1, false, e_GameState::LC, e_GameState::LC}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- gift earned by a multi-player win ------------------------------------------------------------

struct GiftCase {
  int total, collected, type;
};

class GiftTier : public RaceControllerTest, public ::testing::WithParamInterface<GiftCase> {
 protected:
  // Wins a multi-player race with `collected` of the track's `total` coins.
  void Win(int total, int collected) {
    MultiPlayer(0, 0);  // four cars, target four
    RaceValues v;
    v.hud = true;
    v.coins = total;
    OpenStraightRace(v);
    StartRace();
    for (int i = 0; i < collected; ++i) UImanager::Coincollected.Invoke();
    race().ReachFinishEntry(RaceSide::Player);
    Camerahandler::OnFinishReached.Invoke();
  }
};

// Contiguous tiers on the integer shares T*30/100, T*40/100, T*50/100: a
// count on a bound belongs to the tier below it.
TEST_P(GiftTier, WinFillsTheFirstSlotWithTheCoinsTier) {
  const GiftCase& c = GetParam();
  Win(c.total, c.collected);
  ASSERT_EQ(race().TotalCoins(), c.total);
  ASSERT_EQ(state(), e_GameState::LC);
  EXPECT_EQ(race().GiftBoxNum(), c.type);
  EXPECT_EQ(Profile::get_GiftSlot_Status(0), 1);
  EXPECT_EQ(Profile::get_GiftSlot_Type(0), c.type);
  EXPECT_EQ(Profile::get_GiftSlot_AnimStatus(0), 1);
  EXPECT_EQ(Profile::get_GiftSlot_Status(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Coins, GiftTier,
                         ::testing::Values(GiftCase{10, 6, 3}, GiftCase{10, 3, 0}, GiftCase{20, 7, 1},
                                           GiftCase{20, 9, 2}, GiftCase{20, 11, 3}, GiftCase{20, 8, 1},
                                           GiftCase{20, 10, 2}, GiftCase{20, 6, 0}, GiftCase{20, 0, 0}),
                         [](const auto& info) {
                           return "T" + std::to_string(info.param.total) + "_C" +
                                  std::to_string(info.param.collected);
                         });

TEST_F(GiftTier, WinFillsTheFirstEmptySlotAndNoneWhenAllAreTaken) {
  struct Slots {
    std::vector<int> status;  // before the win
    int filled;               // slot the gift lands in, -1 none
  };
  for (const Slots& s : {Slots{{1, 2, 0, 0}, 2}, Slots{{0, 1, 0, 1}, 0}, Slots{{1, 1, 2, 1}, -1}}) {
    for (int i = 0; i < 4; ++i) {
      Profile::set_GiftSlot_Status(i, s.status[i]);
      Profile::set_GiftSlot_Type(i, 0);
    }
    Win(10, 6);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Profile::get_GiftSlot_Status(i), i == s.filled ? 1 : s.status[i]) << "slot " << i;
      EXPECT_EQ(Profile::get_GiftSlot_Type(i), i == s.filled ? 3 : 0) << "slot " << i;
    }
  }
}

TEST_F(GiftTier, WinOnATrackWithoutCoinsFillsNoSlot) {
  Win(0, 0);
  ASSERT_EQ(state(), e_GameState::LC);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Profile::get_GiftSlot_Status(i), 0) << "slot " << i;
}

// ---- single-player finish ------------------------------------------------------------------------

class SinglePlayerFinish : public RaceControllerTest {
 protected:
  // Level 3 (four cars, target seven) raced with `pickups` cars added on the way.
  e_GameState Race(int pickups) {
    SinglePlayer(3);
    OpenStraightRace();
    StartRace();
    for (int i = 0; i < pickups; ++i) Playercontroller::Addtraileraction.Invoke();
    Camerahandler::OnFinishReached.Invoke();
    return state();
  }
};

TEST_F(SinglePlayerFinish, CompletingTheNewestLevelUnlocksTheNextOnce) {
  Profile::UnlockedLevelsSP(3);
  EXPECT_EQ(Race(3), e_GameState::LC);
  EXPECT_EQ(Profile::UnlockedLevelsSP(), 4);
  EXPECT_EQ(Profile::SP_PlayedCount(), 1);
  EXPECT_EQ(Race(3), e_GameState::LC);
  EXPECT_EQ(Profile::UnlockedLevelsSP(), 4);
  EXPECT_EQ(Profile::SP_PlayedCount(), 2);
}

TEST_F(SinglePlayerFinish, TooFewCarsFailsAndUnlocksNothing) {
  Profile::UnlockedLevelsSP(3);
  EXPECT_EQ(Race(1), e_GameState::LF);
  EXPECT_EQ(Profile::UnlockedLevelsSP(), 3);
  EXPECT_EQ(Profile::SP_PlayedCount(), 1);
}

// ---- a real level --------------------------------------------------------------------------

// The level file's scene values reach the race controller, every coin pickup
// of the level counts toward the gift, and a train run through the level's
// finish line first wins.
TEST_F(RaceControllerTest, RealLevelCountsItsCoinsAndIsWonAtItsFinishLine) {
  scenes::LevelFile level;
  std::string error;
  ASSERT_TRUE(scenes::LevelFile::Load(engine::DataPath("levels/Sky_Level_1.json"), level, error)) << error;
  int coins = 0;
  for (const auto& t : level.triggers) coins += t.tag == "Coin" ? 1 : 0;
  ASSERT_GT(coins, 0);

  MultiPlayer(0, 0);  // four cars, target four
  OpenLevel("Sky_Level_1");
  EXPECT_EQ(race().TotalCoins(), coins);
  EXPECT_FLOAT_EQ(race().Dragspeedmodifier, level.race.Dragspeedmodifier);
  EXPECT_EQ(static_cast<int>(race().AllAICoasters().size()), level.race.AINoofcoasters);
  ASSERT_EQ(cars(), 4);
  EXPECT_NEAR(head().distanceTravelled, 3.2f, 0.01f);

  const auto entries = scene().FindWithTag("Finish_Entry");
  ASSERT_EQ(entries.size(), 1u);
  const float entry = race().currentpath()->GetClosestDistanceAlongPath(entries[0]->transform().position());
  StartRace();
  race().SetCurrentSpeed(RaceSide::Player, race().speed());
  MoveTrain(race().Allcoasters(), entry - 3);
  for (int f = 0; f < 500 && state() == e_GameState::GamePlay; ++f) Frames(1);
  EXPECT_TRUE(race().IsPlayerWin());
  EXPECT_EQ(state(), e_GameState::LC);
  EXPECT_EQ(Profile::get_GiftSlot_Status(0), 1);
  EXPECT_EQ(Profile::get_GiftSlot_Type(0), 0) << "no coin collected";
}

// A released piece of a real level's track falls through the ground and is
// switched off once it is well below both ground and track.
TEST_F(RaceControllerTest, RealLevelsReleasedTrackLeavesTheLevelWellBelowItsGround) {
  scenes::LevelFile level;
  std::string error;
  ASSERT_TRUE(scenes::LevelFile::Load(engine::DataPath("levels/Blue_Level_1.json"), level, error)) << error;
  SinglePlayer(0);
  OpenLevel("Blue_Level_1");
  float lowest = level.track.groundY;
  for (const engine::Vec3& p : race().currentpath()->points()) lowest = std::min(lowest, p.y);
  const float killHeight = scene().Module<engine::PhysicsWorld>().killHeight();
  EXPECT_FLOAT_EQ(killHeight, lowest - 100);

  const TrackFallHandler* run = scene().FindObjectOfType<TrackFallHandler>();
  ASSERT_TRUE(run);
  ASSERT_FALSE(run->TrackPieces.empty());
  engine::Rigidbody& piece = *run->TrackPieces[0];
  piece.isKinematic = false;
  piece.useGravity = true;
  const float released = engine::Time::time();
  for (int frame = 0; piece.gameObject().activeSelf() && frame < 2000; ++frame) {
    EXPECT_GE(piece.transform().position().y, killHeight - 1) << "frame " << frame;
    Frames(1);
  }
  EXPECT_FALSE(piece.gameObject().activeSelf());
  // From rest, a hundred units down take 4.5 s.
  EXPECT_GT(engine::Time::time() - released, 4.5f) << "it fell more than a hundred units first";
}

// ---- race music ----------------------------------------------------------------------------

// The race's state holder starts the theme music of the selected single-player
// level on the persistent sound manager, and sets both volumes from the switches.
TEST_F(RaceControllerTest, RaceStartsTheThemeMusicOfTheSelectedLevel) {
  engine::CreateObject("SoundManager")->AddComponent<SoundManager>();
  ASSERT_TRUE(SoundManager::Instance);
  const auto& themes = SoundManager::Instance->m_SoundManager->ThemeBGClips;
  ASSERT_EQ(themes.size(), 5u);
  engine::AudioSource& music = *SoundManager::Instance->m_BGAudioSource;
  SinglePlayer(0);
  OpenStraightRace();
  EXPECT_EQ(music.clip, nullptr) << "level 0 starts no theme music";
  const int track[] = {0, 1, 2, 1, 3, 0, 4, 3, 4};  // levels 1..9
  for (int level = 1; level <= 9; ++level) {
    MultiPlayer(1, 1);
    Profile::SelectedLevelSP(level);  // read in both modes
    Profile::MusicStatus(level % 2);
    Profile::SoundStatus(1 - level % 2);
    OpenStraightRace();
    ASSERT_NE(music.clip, nullptr) << "level " << level;
    EXPECT_EQ(music.clip, themes[static_cast<size_t>(track[level - 1])]) << "level " << level;
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, static_cast<float>(level % 2));
    EXPECT_FLOAT_EQ(SoundManager::Instance->m_AudioSource->volume, static_cast<float>(1 - level % 2));
  }
}

}  // namespace
}  // namespace race_test
