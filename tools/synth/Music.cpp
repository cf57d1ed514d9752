// Music loops: 16 beats each, rendered on a wrapping buffer, so that every
// note tail and echo that runs past the end comes back in at the start and
// the loop joins without a seam.
#include <cmath>
#include <functional>
#include <initializer_list>

#include "Pieces.h"

namespace synth {

namespace {

// Four bars of four beats. The bar helpers step by 4 beats, so a new length must stay a multiple
// of 4 and needs chord lists to match.
constexpr double kBeats = 16;

// Turns beats into seconds, the unit Mix and the instruments take. At 120 bpm a beat is 0.5 s and
// the whole loop 8 s.
struct Clock {
  double bpm;
  double S(double beats) const { return beats * 60.0 / bpm; }
};

// One note: start and length in beats from the top of the loop, not of the bar.
struct N {
  double beat, len;
  int midi;
};

using Instrument = std::function<std::vector<float>(double hz, double seconds)>;

// Note length is only what the instrument is asked for; its tail may run on. In the menu tune at
// 120 bpm, the last note starts at 7.5 s and its marimba lasts 0.8 s, so the final 0.3 s wraps to
// the start of the 8 s loop.
void Play(Sound& s, const Clock& c, std::initializer_list<N> notes, const Instrument& inst, float gain) {
  for (const N& n : notes) s.Mix(inst(NoteHz(n.midi), c.S(n.len)), c.S(n.beat), gain);
}

// One chord per bar, for four bars.
using Chords = std::initializer_list<std::initializer_list<int>>;

// Chords are held 3.7 beats, and the 0.4 s release of Pad carries over the bar line to blend with
// the next chord. A fifth chord would wrap round and sound on top of the first.
void PadChords(Sound& s, const Clock& c, Chords chords, double cutoff, float gain) {
  int bar = 0;
  for (const auto& chord : chords) {
    for (int note : chord) s.Mix(Pad(NoteHz(note), c.S(3.7), cutoff), c.S(bar * 4.0), gain);
    ++bar;
  }
}

// Up and down the chord an octave higher, `step` beats a note.
void Arpeggio(Sound& s, const Clock& c, Chords chords, double step, int octave, const Instrument& inst, float gain) {
  int bar = 0;
  for (const auto& chordList : chords) {
    std::vector<int> chord(chordList);
    std::vector<int> order;
    for (int n : chord) order.push_back(n + 12 * octave);
    // Walks back down without repeating the top or bottom note, so the cycle joins smoothly: three
    // notes a b c give a b c b, four give a b c d c b. The test runs before the decrement, so the
    // body sees size - 2 down to 1. The chord must hold at least one note.
    for (size_t i = chord.size() - 1; i-- > 1;) order.push_back(chord[i] + 12 * octave);
    // The pattern restarts in each bar. With a step of 0.5 there are 8 notes, so a four-note chord
    // plays its cycle of 6 and then the first 2 again.
    int k = 0;
    // The small margin stops rounding in `b` from adding a note on the next bar line. Notes last
    // 1.5 steps, so each overlaps the one after.
    for (double b = 0; b < 4.0 - 1e-9; b += step, ++k)
      s.Mix(inst(NoteHz(order[k % order.size()]), c.S(step * 1.5)), c.S(bar * 4.0 + b), gain);
    ++bar;
  }
}

// Lists one bar of hits in beats and repeats it for the whole loop.
void Drums(Sound& s, const Clock& c, std::initializer_list<double> kicks, std::initializer_list<double> snares,
           double hatStep, float kickGain, float snareGain, float hatGain, double swing = 0.5) {
  for (double bar = 0; bar < kBeats; bar += 4) {
    for (double k : kicks) s.Mix(Kick(), c.S(bar + k), kickGain);
    // The seed comes from bar and beat, so hits differ in their noise yet each render is
    // identical: bar start 4, beat 1 gives 40 + 3 + 1 = 44.
    for (double sn : snares) s.Mix(Snare(static_cast<std::uint32_t>(bar * 10 + sn * 3 + 1)), c.S(bar + sn), snareGain);
    // Kicks and snares are already placed by now, so a step of 0 leaves out just the hats and also
    // keeps the loop below from running forever.
    if (hatStep <= 0) continue;
    int i = 0;
    // With a step of 0.5 and swing of 0.66, the hat due at 0.5 moves to 0.5 - 0.5 + 0.66 = 0.66
    // beats. Even hats play at 60 % gain, so the off-beats stand out.
    for (double b = 0; b < 4.0 - 1e-9; b += hatStep, ++i) {
      // Swing moves every second hat later (0.5 = straight).
      double at = (i % 2 == 1) ? b - hatStep + 2 * hatStep * swing : b;
      s.Mix(HiHat(static_cast<std::uint32_t>(bar * 100 + i + 7)), c.S(bar + at), i % 2 ? hatGain : hatGain * 0.6f);
    }
  }
}

// No fade here, since a dip at both ends would be heard at the seam. The target is 2 dB under that
// of the effects.
Sound Finish(Sound s) {
  Level(s, -16.0, 0.85f);
  return s;
}

// Cheerful and bright: the hub and every menu page.
Sound MenuLoop() {
  const Clock c{120};
  // The `true` makes Mix wrap round the end instead of dropping samples; the seamless join depends
  // on it.
  Sound s = Sound::Silence(c.S(kBeats), true);
  const Chords chords = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  Play(s, c, {{0, .5, 36}, {1.5, .5, 36}, {2, .5, 43}, {3, .5, 48},
              {4, .5, 43}, {5.5, .5, 43}, {6, .5, 38}, {7, .5, 50},
              {8, .5, 45}, {9.5, .5, 45}, {10, .5, 40}, {11, .5, 52},
              {12, .5, 41}, {13.5, .5, 41}, {14, .5, 36}, {15, .5, 43}},
       [](double hz, double sec) { return Bass(hz, sec, Wave::Saw, 600); }, 0.35f);
  int bar = 0;
  for (const auto& chord : chords) {
    // Chords fall on the half beats, between the kicks and snares, which are on whole beats.
    for (double off : {0.5, 1.5, 2.5, 3.5})
      for (int note : chord) s.Mix(Pluck(NoteHz(note), c.S(0.3), 0.6), c.S(bar * 4 + off), 0.09f);
    ++bar;
  }
  // Named because two instruments play it. The first item spells out N so that `auto` can deduce
  // the list type.
  const auto melody = {N{0, .5, 76}, {.5, .5, 79}, {1, .5, 81}, {1.5, .5, 79}, {2, 1, 76}, {3, 1, 72},
                       {4, .5, 74}, {4.5, .5, 76}, {5, 1, 79}, {6, .5, 74}, {6.5, .5, 71}, {7, 1, 74},
                       {8, .5, 72}, {8.5, .5, 76}, {9, 1, 81}, {10, .5, 79}, {10.5, .5, 76}, {11, 1, 72},
                       {12, .5, 77}, {12.5, .5, 76}, {13, .5, 74}, {13.5, .5, 72}, {14, 1, 74}, {15, 1, 67}};
  Play(s, c, melody, [](double hz, double sec) { return Marimba(hz, sec + 0.3); }, 0.35f);
  // Doubles the tune an octave up, very softly, to add shine to the marimba.
  Play(s, c, melody, [](double hz, double sec) { return Bell(hz * 2, sec + 0.2, 3.5, 0.8); }, 0.06f);
  Drums(s, c, {0, 2}, {1, 3}, 0.5, 0.5f, 0.25f, 0.08f);
  return Finish(s);
}

// Sky: airy and floating; soft pads, echoing bells, a light pulse.
Sound SkyLoop() {
  const Clock c{112};
  Sound s = Sound::Silence(c.S(kBeats), true);
  const Chords chords = {{53, 60, 64, 69}, {57, 64, 67, 72}, {58, 62, 65, 69}, {60, 65, 67, 72}};
  PadChords(s, c, chords, 1600, 0.09f);
  // The bells get their own buffer so that Echo repeats them alone and not the pads. It has to
  // loop and be as long as `s`, or the tails would not wrap at the same place.
  Sound bells = Sound::Silence(s.seconds(), true);
  Arpeggio(bells, c, chords, 0.5, 1, [](double hz, double sec) { return Bell(hz, sec + 0.6, 2.0, 1.0); }, 0.16f);
  // The delay of 0.75 beats puts the first repeat halfway between two arpeggio notes, which are
  // 0.5 beats apart. Repeats come at 0.6 * 0.45 = 0.27 of the bell, then 0.12.
  Echo(bells, c.S(0.75), 0.45f, 0.6f);
  s.Mix(bells.samples, 0);
  Play(s, c, {{0, 3.5, 41}, {4, 3.5, 45}, {8, 3.5, 46}, {12, 3.5, 48}},
       [](double hz, double sec) { return Bass(hz, sec, Wave::Triangle, 500); }, 0.35f);
  for (double b = 0; b < kBeats; b += 0.5) s.Mix(Shaker(static_cast<std::uint32_t>(b * 4 + 3)), c.S(b), 0.05f);
  Drums(s, c, {0, 2.5}, {}, 0, 0.3f, 0, 0);
  return Finish(s);
}

// Choco: warm and bouncy; swung marimba, walking bass, brushes.
Sound ChocoLoop() {
  const Clock c{112};
  Sound s = Sound::Silence(c.S(kBeats), true);
  Play(s, c, {{0, .9, 46}, {1, .9, 50}, {2, .9, 53}, {3, .9, 50},
              {4, .9, 43}, {5, .9, 46}, {6, .9, 50}, {7, .9, 46},
              {8, .9, 48}, {9, .9, 51}, {10, .9, 55}, {11, .9, 51},
              {12, .9, 41}, {13, .9, 45}, {14, .9, 48}, {15, .9, 45}},
       [](double hz, double sec) { return Bass(hz, sec, Wave::Square, 500); }, 0.3f);
  const Chords chords = {{58, 62, 65}, {55, 58, 62, 65}, {55, 58, 60, 63}, {57, 60, 63, 65}};
  int bar = 0;
  for (const auto& chord : chords) {
    for (double off : {1.0, 3.0})
      for (int note : chord) s.Mix(Pluck(NoteHz(note), c.S(0.4), 0.35), c.S(bar * 4 + off), 0.1f);
    ++bar;
  }
  // Pairs split a beat 0.66 to 0.34, close to a triplet, which gives the swing. The shaker and the
  // late kick use the same 0.66 and must follow if it changes.
  Play(s, c, {{0, .66, 74}, {.66, .34, 77}, {1, .66, 74}, {1.66, .34, 70}, {2, 1, 72},
              {4, .66, 70}, {4.66, .34, 74}, {5, 1, 77}, {6.66, .34, 79}, {7, 1, 77},
              {8, .66, 75}, {8.66, .34, 74}, {9, .66, 72}, {9.66, .34, 70}, {10, 1.5, 72},
              {12, .66, 69}, {12.66, .34, 72}, {13, 1, 75}, {14, .66, 74}, {14.66, .34, 72}, {15, .5, 70}},
       [](double hz, double sec) { return Marimba(hz, sec + 0.35); }, 0.45f);
  for (double b = 0; b < kBeats; b += 1) {
    // Odd seeds on the beat and even ones off it, so no two shakers in the loop share their noise.
    s.Mix(Shaker(static_cast<std::uint32_t>(b * 2 + 1)), c.S(b), 0.08f);
    s.Mix(Shaker(static_cast<std::uint32_t>(b * 2 + 2)), c.S(b + 0.66), 0.12f);
  }
  Drums(s, c, {0, 2.66}, {1, 3}, 0, 0.4f, 0.12f, 0);
  return Finish(s);
}

// Blue: cool and dreamy, under water; slow pads, rippling echoes, bubbles.
Sound BlueLoop() {
  const Clock c{104};
  Sound s = Sound::Silence(c.S(kBeats), true);
  const Chords chords = {{57, 60, 64, 67, 71}, {53, 57, 60, 64}, {48, 55, 59, 64}, {52, 55, 59, 62}};
  PadChords(s, c, chords, 1100, 0.08f);
  Sound ripples = Sound::Silence(s.seconds(), true);
  Arpeggio(ripples, c, chords, 0.5, 1, [](double hz, double sec) { return Marimba(hz, sec + 0.4); }, 0.16f);
  Echo(ripples, c.S(0.75), 0.5f, 0.7f);
  s.Mix(ripples.samples, 0);
  Play(s, c, {{0, 3.8, 45}, {4, 3.8, 41}, {8, 3.8, 48}, {12, 3.8, 40}},
       [](double hz, double sec) { return Bass(hz, sec, Wave::Sine, 300); }, 0.5f);
  // A fixed seed puts the bubbles at the same places in each render. Every bubble takes two draws,
  // time and then pitch.
  Noise pick(1234);
  for (int k = 0; k < 10; ++k) {
    // Any point of the loop will do: a bubble near the end wraps to the start.
    double at = (pick.Next() * 0.5 + 0.5) * s.seconds();
    double from = 350 + 250 * (pick.Next() * 0.5 + 0.5);
    std::vector<float> bubble(static_cast<size_t>(0.07 * kRate));
    double phase = 0;
    for (size_t i = 0; i < bubble.size(); ++i) {
      double u = static_cast<double>(i) / bubble.size();
      // The pitch rises to 3.5 times its start, for example from 400 to 1400 Hz, so the phase is
      // summed step by step. The half-sine below brings both ends to zero.
      phase += from * (1 + 2.5 * u) / kRate;
      bubble[i] = static_cast<float>(std::sin(2 * kPi * phase) * std::sin(kPi * u));
    }
    s.Mix(bubble, at, 0.12f);
  }
  Drums(s, c, {0, 2.5}, {}, 1.0, 0.3f, 0, 0.05f);
  return Finish(s);
}

// Mountain: adventurous and driving; galloping bass, brass, toms.
Sound MountainLoop() {
  const Clock c{136};
  Sound s = Sound::Silence(c.S(kBeats), true);
  const int roots[] = {38, 36, 34, 36};
  // Each beat holds one long and two short notes, at 0, 0.5 and 0.75: the gallop.
  for (int bar = 0; bar < 4; ++bar)
    for (double b = 0; b < 4; b += 1)
      for (auto [off, len] : {std::pair{0.0, 0.45}, {0.5, 0.22}, {0.75, 0.22}})
        s.Mix(Bass(NoteHz(roots[bar]), c.S(len), Wave::Saw, 800), c.S(bar * 4 + b + off), 0.3f);
  // Root, fifth and octave with no third, so the chords fit under the tune whether it sounds major
  // or minor.
  const Chords power = {{50, 57, 62}, {48, 55, 60}, {46, 53, 58}, {48, 55, 60}};
  int bar = 0;
  for (const auto& chord : power) {
    for (double at : {0.0, 1.5, 3.0})
      for (int note : chord) s.Mix(Brass(NoteHz(note), c.S(0.4), 1500), c.S(bar * 4 + at), 0.1f);
    ++bar;
  }
  Play(s, c, {{0, 1.5, 62}, {1.5, .5, 65}, {2, 2, 69}, {4, 1, 67}, {5, 1, 64}, {6, 2, 60},
              {8, 1.5, 65}, {9.5, .5, 62}, {10, 2, 58}, {12, 1, 60}, {13, 1, 64}, {14, 1, 67}, {15, 1, 69}},
       [](double hz, double sec) { return Brass(hz, sec, 2600); }, 0.3f);
  Drums(s, c, {0, 1, 2, 3}, {1, 3}, 0.5, 0.45f, 0.25f, 0.07f);
  // A falling tom fill over the end of bar four leads back to the top; the last hit is longer than
  // its half beat, so its tail wraps.
  for (auto [at, hz] : {std::pair{14.5, 160.0}, {14.75, 140.0}, {15.0, 120.0}, {15.25, 110.0}, {15.5, 95.0}})
    s.Mix(Tom(hz, 0.25), c.S(at), 0.35f);
  return Finish(s);
}

// Candy: hyper-sweet and quick; chiptune lead over a bouncing arpeggio.
Sound CandyLoop() {
  const Clock c{150};
  Sound s = Sound::Silence(c.S(kBeats), true);
  const int roots[] = {40, 37, 45, 47};
  // Eighth notes that jump between the root and the octave above: 40, 52, 40, 52.
  for (int bar = 0; bar < 4; ++bar)
    for (int i = 0; i < 8; ++i)
      s.Mix(Bass(NoteHz(roots[bar] + (i % 2) * 12), c.S(0.4), Wave::Square, 900), c.S(bar * 4 + i * 0.5), 0.22f);
  const Chords chords = {{64, 68, 71}, {61, 64, 68}, {57, 61, 64}, {59, 63, 66}};
  // Arpeggio asks for 1.5 * 0.25 beats and the factor 0.6 cuts that to 0.225, just under one step,
  // so the notes stay separate.
  Arpeggio(s, c, chords, 0.25, 1, [](double hz, double sec) { return Chip(hz, sec * 0.6, 0.5); }, 0.07f);
  Play(s, c, {{0, .5, 76}, {.5, .5, 78}, {1, 1, 80}, {2, .5, 83}, {2.5, .5, 80}, {3, 1, 78},
              {4, .5, 76}, {4.5, .5, 73}, {5, 1, 76}, {6, 1, 80}, {7, 1, 78},
              {8, .5, 76}, {8.5, .5, 78}, {9, 1, 81}, {10, .5, 80}, {10.5, .5, 78}, {11, 1, 76},
              {12, .5, 75}, {12.5, .5, 76}, {13, 1, 78}, {14, 1, 83}, {15, 1, 78}},
       [](double hz, double sec) { return Chip(hz, sec * 0.9, 0.125, 6.0); }, 0.2f);
  Drums(s, c, {0, 2, 2.5}, {1, 3}, 0.5, 0.45f, 0.2f, 0.06f);
  return Finish(s);
}

}  // namespace

// As with Effects, this only lists function pointers; a loop is rendered when the caller runs
// `make`.
std::vector<Piece> MusicLoops() {
  return {
      {"menu_loop.wav", "page music Menu (also Upgrade, ThemeSel, LvlSel): loops", MenuLoop},
      {"theme_sky.wav", "race music, theme 0 Sky: loops", SkyLoop},
      {"theme_choco.wav", "race music, theme 1 Choco: loops", ChocoLoop},
      {"theme_blue.wav", "race music, theme 2 Blue: loops", BlueLoop},
      {"theme_mountain.wav", "race music, theme 3 Mountain: loops", MountainLoop},
      {"theme_candy.wav", "race music, theme 4 Candy: loops", CandyLoop},
  };
}

}  // namespace synth
