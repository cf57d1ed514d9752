/*
 * Checks how sound clips are made from files and from raw samples, and what a caller gets when
 * that fails. A failed load still yields a clip object, one that is not loaded and carries an
 * error text, so the tests look at loaded() before they trust the rest. The files come from three
 * places: bytes encoded in memory and written to a temporary folder, a fixture beside the tests,
 * and the game's own sound folder. The last test measures the game's sounds themselves, so it can
 * fail after a change to a sound or to the README alone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/detail/AudioDecode.h"

using namespace engine;
using audio_test::HeadlessGame;

namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/coaster-audio-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Returns the full path for AudioClip::Load. Binary mode keeps the bytes as given, and the
  // unnamed stream closes at the end of its statement, so the file is complete before the path is
  // returned. Writing the same name again replaces the file.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  std::string path_;
};

std::string AudioData() { return std::string(COASTER_DATA_SOURCE) + "/audio"; }
// Fixtures beside this test, reached from the data folder both sit next to.
std::string TestData() { return std::string(COASTER_DATA_SOURCE) + "/../tests/platform/audio/data"; }

}  // namespace

TEST(AudioClip, UnreadableFilesGiveAClipThatReportsWhyAndPlaysNothing) {
  TempDir dir;
  std::vector<std::uint8_t> wav = detail::EncodeWav(std::vector<std::int16_t>(2000, 100), 22050, 1);
  struct Case {
    const char* what;
    std::string path;
  };
  // The files are written while this table is built. The garbage is 3000 bytes, long enough for a
  // header, so its content must be what is refused. The cut file keeps 30 bytes, while a plain PCM
  // WAV header takes 44.
  const Case cases[] = {
      {"missing file", "/nonexistent/folder/coin.wav"},
      {"missing name in the sound folder", "no_such_sound.wav"},
      {"garbage", dir.Write("garbage.wav", std::string(3000, '\x5a'))},
      {"empty file", dir.Write("empty.wav", "")},
      {"WAV cut inside its header", dir.Write("cut.wav", std::string(wav.begin(), wav.begin() + 30))},
      {"OGG signature with nothing after it", dir.Write("fake.ogg", "OggS and then nothing useful")},
  };
  HeadlessGame game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto clip = AudioClip::Load(c.path);
    // Even a missing file must give an object and not null, because callers ask the clip itself
    // what went wrong.
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loaded());
    EXPECT_FALSE(clip->error().empty());
    EXPECT_EQ(clip->length(), 0.0f);
    AudioSource* src = game.AddSource(c.what, clip);
    // Playing such a clip must do nothing: the source does not count as playing, and the engine
    // still runs two more frames with it in the scene.
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    game.Frames(2);
  }
}

TEST(AudioClip, WavFilesReadBackSampleForSample) {
  TempDir dir;
  std::vector<std::int16_t> samples;
  // A sawtooth from -10000 to 9999: i = 540 gives 9980 and i = 541 wraps to -9983. Having both
  // signs and changing low bytes, it shows up errors in sign or byte order.
  for (int i = 0; i < 4410; ++i) samples.push_back(static_cast<std::int16_t>((i * 37) % 20000 - 10000));
  struct Case {
    int rate, channels;
  };
  // The count of 4410 is even, so it splits into 2205 whole stereo frames.
  for (Case c : {Case{22050, 1}, Case{44100, 2}, Case{8000, 1}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channel(s)");
    auto bytes = detail::EncodeWav(samples, c.rate, c.channels);
    auto clip = AudioClip::Load(dir.Write("round.wav", std::string(bytes.begin(), bytes.end())));
    ASSERT_TRUE(clip->loaded()) << clip->error();
    // The clip's name is the file name without its folder and extension.
    EXPECT_EQ(clip->name(), "round");
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->samples(), samples);
    // Samples are counted over both channels, so the length divides by the channels too: 4410 / 2
    // / 44100 is 0.05 s, while mono at 22050 Hz gives 0.2 s.
    EXPECT_FLOAT_EQ(clip->length(), 4410.0f / c.channels / c.rate);
  }
}

TEST(AudioClip, OggFilesDecode) {
  auto clip = AudioClip::Load(TestData() + "/tone.ogg");
  ASSERT_TRUE(clip->loaded()) << clip->error();
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  int16_t peak = 0;
  // OGG is lossy, so the samples cannot be compared one by one; the loudest one stands in for
  // them.
  for (int16_t s : clip->samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 8000);  // a half-scale tone, not silence
}

TEST(AudioClip, SamplesOutOfRangeGiveAClipThatIsNotLoaded) {
  struct Case {
    const char* what;
    size_t count;
    int rate, channels;
  };
  // Each row breaks one rule. The 99 samples would make 33 whole frames of three channels, so the
  // channel count is what fails there, and 101 samples leave half a stereo frame over.
  const Case cases[] = {{"no samples", 0, 22050, 1},
                        {"rate too low", 100, 10, 1},
                        {"three channels", 99, 22050, 3},
                        {"odd count in stereo", 101, 22050, 2}};
  for (const Case& c : cases) {
    auto clip = AudioClip::FromSamples(c.what, std::vector<std::int16_t>(c.count, 1), c.rate, c.channels);
    EXPECT_FALSE(clip->loaded()) << c.what;
    EXPECT_FALSE(clip->error().empty()) << c.what;
  }
  // The counterpart: 100 samples in stereo at 22050 Hz pass, so the refusals above come from the
  // bad values.
  EXPECT_TRUE(AudioClip::FromSamples("fine", std::vector<std::int16_t>(100, 1), 22050, 2)->loaded());
}

// Every sound the game ships: listed in the folder's README, readable, mono
// 22050 Hz, neither silent nor clipped; loops no longer than a few seconds.
TEST(AudioClip, TheGamesSoundFilesAllLoad) {
  std::ifstream readme(AudioData() + "/README.md");
  ASSERT_TRUE(readme) << "no README.md in " << AudioData();
  std::stringstream text;
  text << readme.rdbuf();
  const std::string body = text.str();
  std::set<std::string> listed;
  // Matches a table cell that holds a file name in backquotes. A name with capitals or hyphens
  // would not match and would then show up as a difference between the two sets.
  const std::regex fileCell("\\| `([a-z_0-9]+\\.wav)` \\|");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), fileCell); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
  std::set<std::string> present;
  for (const auto& e : fs::directory_iterator(AudioData()))
    if (e.path().extension() == ".wav") present.insert(e.path().filename().string());
  EXPECT_EQ(listed, present) << "README.md and the files in data/audio differ";
  // Two empty sets would compare equal, so an empty folder needs its own check.
  ASSERT_FALSE(present.empty());

  for (const std::string& file : present) {
    SCOPED_TRACE(file);
    auto clip = AudioClip::Load(file);  // a bare name reads from the sound folder
    ASSERT_TRUE(clip->loaded()) << clip->error();
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), 12.0f);
    // A double, because the squares soon pass the range of an int: two samples at full scale are
    // enough.
    double sum = 0;
    int peak = 0;
    for (std::int16_t s : clip->samples()) {
      sum += static_cast<double>(s) * s;
      // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // Loudness relative to full scale. The limit of -30 dB corresponds to an RMS value of about
    // 1036 out of 32768.
    double rmsDb = 20 * std::log10(std::sqrt(sum / clip->samples().size()) / 32768.0);
    EXPECT_GT(rmsDb, -30.0) << "nearly silent";
    EXPECT_LT(peak, 32000) << "at or near full scale: clipped";
  }
}
