/*
 * Turns the text of a recorded run into a ReplayFile, and writes single words and floats in the
 * same notation. ReadReplay resets its output and hands the stream to Reader, which takes header,
 * steps and final settings in that order and stops at the first problem. Next supplies each line
 * already split into words, and Fail puts the current line number in front of a message. The
 * running frame total ties the parts together, as check and end lines must agree with it. What
 * ReplayWord and ReplayNumber write has to stay readable by SplitReplayLine and ToFloat.
 */
#include "app/ReplayFile.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <map>

namespace app {

namespace {

// True when a word can be written bare. Space and the double quote must stay out of the list,
// since SplitReplayLine ends a bare word at the first and rejects one holding the second. An empty
// word is not plain, because written bare it would vanish.
bool Plain(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '+' || c == ':' || c == '/' || c == '@' ||
          c == '=' || c == ',' || c == '[' || c == ']' || c == '(' || c == ')')) {
      return false;
    }
  }
  return s[0] != '#';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts a whole decimal number with nothing around it: from_chars skips no spaces and takes no
// plus sign, and the end check turns down 12x. Overflow fails through r.ec. On failure v may still
// have changed, as 12x leaves 12 in it.
bool ToLongLong(const std::string& s, long long& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

// Parses as long long first, so a number too large for int fails the range test instead of being
// cut by the cast. lo and hi are inclusive; v is written on success only.
bool ToInt(const std::string& s, int& v, long long lo, long long hi) {
  long long n = 0;
  if (!ToLongLong(s, n) || n < lo || n > hi) return false;
  v = static_cast<int>(n);
  return true;
}

// The isfinite check turns down inf, nan and overflow such as 1e99, which strtof returns as
// infinity. v keeps its old value on failure.
bool ToFloat(const std::string& s, float& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(f)) return false;
  v = f;
  return true;
}

// Checks that the value fits its kind but leaves it as text. SetPref in the player converts it
// later with std::stoi, which throws on what is turned down here, such as abc or 3000000000.
bool ValidPref(const ReplayPref& p, std::string& error) {
  if (p.kind == "int") {
    int v = 0;
    if (!ToInt(p.value, v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) {
      error = "pref " + p.key + ": not an int: " + p.value;
      return false;
    }
  } else if (p.kind == "float") {
    float v = 0;
    if (!ToFloat(p.value, v)) {
      error = "pref " + p.key + ": not a float: " + p.value;
      return false;
    }
  } else if (p.kind != "string") {
    error = "pref " + p.key + ": the kind must be int, float or string, not '" + p.kind + "'";
    return false;
  }
  return true;
}

// Reads one file section by section; every problem names its line.
class Reader {
 public:
  Reader(std::istream& in, ReplayFile& out) : in_(in), out_(out) {}

  // Final relies on the count that Body stores, so the order matters. After it Next should find
  // nothing: true means extra words, and false is either the end of the file or a bad line, which
  // error tells apart.
  bool Read(std::string& error) {
    if (!Header(error) || !Body(error) || !Final(error)) return false;
    std::vector<std::string> w;
    if (Next(w, error)) return Fail("nothing may follow the final saved settings", error);
    return error.empty();
  }

 private:
  // The next line's words, skipping comments and blank lines; false at the end or on an error.
  bool Next(std::vector<std::string>& words, std::string& error) {
    // The two kinds of false differ only in error, which stays empty at the end of the file.
    // Callers test error.empty() for that, so it has to be empty when reading begins.
    std::string line;
    while (std::getline(in_, line)) {
      ++number_;
      // getline leaves the \r of a CRLF line in place, and it would become part of the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      std::string problem;
      if (!SplitReplayLine(line, words, problem)) {
        error = "line " + std::to_string(number_) + ": " + problem;
        return false;
      }
      // A line of spaces splits into no words. Skipping it here lets callers use w[0] without a
      // size check.
      if (words.empty()) continue;
      return true;
    }
    return false;
  }
  bool Fail(const std::string& problem, std::string& error) const {
    error = "line " + std::to_string(number_) + ": " + problem;
    return false;
  }
  bool Need(const std::vector<std::string>& w, size_t n, const char* shape, std::string& error) const {
    if (w.size() == n) return true;
    return Fail(std::string("'") + w[0] + "' needs " + shape, error);
  }

  // The settings have no closing line, so the count alone says where they stop: after prefs 2, the
  // next two lines that are not blank or comments must be pref lines. Serves both the starting
  // settings and the final ones.
  bool Prefs(size_t count, std::vector<ReplayPref>& into, std::string& error) {
    std::vector<std::string> w;
    for (size_t i = 0; i < count; ++i) {
      if (!Next(w, error)) return error.empty() ? Fail("the file ends inside the saved settings", error) : false;
      if (w[0] != "pref") return Fail("expected a pref line, not '" + w[0] + "'", error);
      if (!Need(w, 4, "KEY KIND VALUE", error)) return false;
      ReplayPref p{w[1], w[2], w[3]};
      std::string problem;
      if (!ValidPref(p, problem)) return Fail(problem, error);
      into.push_back(std::move(p));
    }
    return true;
  }

  // The version line must come first; the others may come in any order up to start. A line left
  // out keeps its default from ReplayFile, except seed, clock and prefs, without which a replay
  // could not begin from the recorded conditions.
  bool Header(std::string& error) {
    std::vector<std::string> w;
    if (!Next(w, error)) return error.empty() ? Fail("empty file, not a recorded run", error) : false;
    if (w[0] != "coaster-replay" || w.size() != 2) return Fail("not a recorded run (no 'coaster-replay VERSION' line)", error);
    int version = 0;
    if (!ToInt(w[1], version, 0, 1000000) || version != kReplayVersion) {
      return Fail("format version " + w[1] + " is not the version this game reads (" + std::to_string(kReplayVersion) + ")",
                  error);
    }
    bool sawClock = false, sawPrefs = false, sawSeed = false;
    while (true) {
      if (!Next(w, error)) return error.empty() ? Fail("the file ends before 'start'", error) : false;
      const std::string& k = w[0];
      if (k == "start") {
        if (!Need(w, 1, "nothing more", error)) return false;
        break;
      }
      if (k == "seed") {
        long long s = 0;
        if (!Need(w, 2, "a number", error)) return false;
        if (!ToLongLong(w[1], s) || s < 0) return Fail("seed needs a whole number", error);
        out_.seed = static_cast<unsigned long long>(s);
        sawSeed = true;
      } else if (k == "mode") {
        if (!Need(w, 2, "a run mode", error)) return false;
        if (w[1] != "window" && w[1] != "headless" && w[1] != "screenshot" && w[1] != "offscreen") {
          return Fail("mode must be window, headless, screenshot or offscreen, not '" + w[1] + "'", error);
        }
        out_.mode = w[1];
      } else if (k == "scene") {
        if (!Need(w, 2, "a scene name", error)) return false;
        out_.scene = w[1];
      } else if (k == "level") {
        if (!Need(w, 2, "a level number", error)) return false;
        if (!ToInt(w[1], out_.level, 0, 9)) return Fail("level needs a level number 0-9", error);
      } else if (k == "mp") {
        if (!Need(w, 3, "THEME TRACK", error)) return false;
        if (!ToInt(w[2], out_.mpTrack, 0, 2)) return Fail("mp needs a track number 0-2", error);
        out_.mpTheme = w[1];
      } else if (k == "autoplay") {
        if (w.size() < 2 || w.size() > 3) return Fail("autoplay needs bot, idle or skill S", error);
        if (w[1] != "bot" && w[1] != "idle" && w[1] != "skill") return Fail("autoplay needs bot, idle or skill S", error);
        out_.autoplay = w[1];
        if (w[1] == "skill" && (w.size() != 3 || !ToFloat(w[2], out_.skill) || out_.skill < 0 || out_.skill > 1)) {
          return Fail("autoplay skill needs a skill from 0 to 1", error);
        }
      } else if (k == "size") {
        if (!Need(w, 3, "W H", error)) return false;
        if (!ToInt(w[1], out_.width, 1, 100000) || !ToInt(w[2], out_.height, 1, 100000)) {
          return Fail("size needs two whole numbers of pixels", error);
        }
      } else if (k == "set") {
        if (!Need(w, 3, "NAME VALUE", error)) return false;
        out_.settings.emplace_back(w[1], w[2]);
      } else if (k == "clock") {
        if (!Need(w, 3, "UNIX_SECONDS OFFSET", error) || !Clock(w, error)) return false;
        sawClock = true;
      } else if (k == "file") {
        if (!Need(w, 3, "NAME TEXT", error)) return false;
        // Only the files a recording keeps: a recording never writes anything else into the data folder.
        if (w[1] != "notifications.json") return Fail("file: a recording holds notifications.json only, not '" + w[1] + "'", error);
        out_.files.emplace_back(w[1], w[2]);
      } else if (k == "prefs") {
        if (!Need(w, 2, "fresh or a count", error)) return false;
        long long n = 0;
        if (w[1] == "fresh") {
          out_.freshPrefs = true;
        } else if (ToLongLong(w[1], n) && n >= 0 && n <= 1000000) {
          out_.freshPrefs = false;
          if (!Prefs(static_cast<size_t>(n), out_.startPrefs, error)) return false;
        } else {
          return Fail("prefs needs fresh or a count", error);
        }
        sawPrefs = true;
      } else {
        return Fail("unknown header line '" + k + "'", error);
      }
    }
    if (!sawSeed) return Fail("the header has no seed", error);
    if (!sawClock) return Fail("the header has no clock", error);
    if (!sawPrefs) return Fail("the header has no saved settings (prefs)", error);
    return true;
  }

  // Reads the two sides of the dot as separate integers, because a double holds present-day Unix
  // seconds only to about 240 ns, coarser than the 100 ns ticks kept here.
  bool Clock(const std::vector<std::string>& w, std::string& error) {
    const std::string& t = w[1];
    const size_t dot = t.find('.');
    const std::string whole = t.substr(0, dot);
    const std::string frac = dot == std::string::npos ? "" : t.substr(dot + 1);
    long long s = 0, ticks = 0;
    // The digits-only test is there for a minus sign, which ToLongLong would accept: 12.-5 has to
    // fail.
    if (!ToLongLong(whole, s) || s < 0 || frac.size() > 7 ||
        (!frac.empty() && (!ToLongLong(frac, ticks) || frac.find_first_not_of("0123456789") != std::string::npos))) {
      return Fail("clock needs Unix seconds with at most 7 decimals", error);
    }
    // Pads the decimals to seven places: 12.5 gives ticks 5, and six rounds make that 5,000,000,
    // half a second in 100 ns steps. Without it 12.5 and 12.0000005 would mean the same.
    for (size_t i = frac.size(); i < 7; ++i) ticks *= 10;
    int offset = 0;
    if (!ToInt(w[2], offset, -18 * 3600, 18 * 3600)) return Fail("clock needs an offset of at most 18 hours in seconds", error);
    out_.clockSeconds = s;
    out_.clockTicks = ticks;
    out_.utcOffset = offset;
    return true;
  }

  bool Pointer(const std::vector<std::string>& w, ReplayStep& s, std::string& error) {
    if (!Need(w, 4, "FINGER X Y", error)) return false;
    if (!ToInt(w[1], s.finger, 0, 1000) || !ToFloat(w[2], s.x) || !ToFloat(w[3], s.y)) {
      return Fail("'" + w[0] + "' needs a finger 0-1000 and two finite pixel numbers", error);
    }
    return true;
  }

  // Turns each line into one step, added to the list once its words have passed their checks.
  // frames sums the counts on the way: f 0.016 3 followed by f 0.02 gives 4, so a check after them
  // must say 4, and so must end if no more frames come.
  bool Body(std::string& error) {
    static const std::map<std::string, ReplayStep::Kind> kinds = {
        {"f", ReplayStep::Kind::Frames},        {"screen", ReplayStep::Kind::Screen},
        {"down", ReplayStep::Kind::Down},       {"move", ReplayStep::Kind::Move},
        {"up", ReplayStep::Kind::Up},           {"cancel", ReplayStep::Kind::Cancel},
        {"keydown", ReplayStep::Kind::KeyDown}, {"keyup", ReplayStep::Kind::KeyUp},
        {"text", ReplayStep::Kind::Text},       {"focus-lost", ReplayStep::Kind::FocusLost},
        {"load", ReplayStep::Kind::Load},       {"set-pref", ReplayStep::Kind::SetPref},
        {"choose-race", ReplayStep::Kind::ChooseRace}, {"check", ReplayStep::Kind::Check}};
    std::vector<std::string> w;
    long frames = 0;
    while (true) {
      if (!Next(w, error)) return error.empty() ? Fail("the file ends before 'end' (an unfinished recording?)", error) : false;
      if (w[0] == "end") break;
      auto it = kinds.find(w[0]);
      if (it == kinds.end()) return Fail("unknown step '" + w[0] + "'", error);
      ReplayStep s;
      s.kind = it->second;
      s.line = number_;
      switch (s.kind) {
        case ReplayStep::Kind::Frames: {
          if (w.size() != 2 && w.size() != 3) return Fail("'f' needs DT [COUNT]", error);
          long long n = 1;
          if (!ToFloat(w[1], s.dt) || s.dt < 0 || s.dt > 3600) return Fail("'f' needs a frame time of 0-3600 seconds", error);
          if (w.size() == 3 && (!ToLongLong(w[2], n) || n < 1 || n > 100000000)) return Fail("'f' needs a count of 1 or more", error);
          s.count = static_cast<long>(n);
          frames += s.count;
          break;
        }
        case ReplayStep::Kind::Screen:
          if (!Need(w, 3, "W H", error)) return false;
          if (!ToFloat(w[1], s.x) || !ToFloat(w[2], s.y) || s.x < 1 || s.y < 1) return Fail("'screen' needs two pixel sizes of 1 or more", error);
          break;
        case ReplayStep::Kind::Down:
        case ReplayStep::Kind::Move:
        case ReplayStep::Kind::Up:
          if (!Pointer(w, s, error)) return false;
          break;
        case ReplayStep::Kind::Cancel:
          if (!Need(w, 2, "FINGER", error)) return false;
          if (!ToInt(w[1], s.finger, 0, 1000)) return Fail("'cancel' needs a finger 0-1000", error);
          break;
        case ReplayStep::Kind::KeyDown:
        case ReplayStep::Kind::KeyUp:
        case ReplayStep::Kind::Text:
        case ReplayStep::Kind::Load:
          if (!Need(w, 2, "one word", error)) return false;
          s.text = w[1];
          break;
        case ReplayStep::Kind::FocusLost:
        case ReplayStep::Kind::ChooseRace:
          if (!Need(w, 1, "nothing more", error)) return false;
          break;
        case ReplayStep::Kind::SetPref: {
          if (!Need(w, 4, "KEY KIND VALUE", error)) return false;
          s.pref = {w[1], w[2], w[3]};
          std::string problem;
          if (!ValidPref(s.pref, problem)) return Fail(problem, error);
          break;
        }
        case ReplayStep::Kind::Check: {
          long long n = 0;
          // Comparing with the running total finds a missing or repeated f line while the file is
          // read, before a game is started for it.
          if (w.size() < 3 || !ToLongLong(w[1], n) || n != frames) {
            return Fail("'check' needs the frame number (" + std::to_string(frames) + " here) and its fields", error);
          }
          s.count = static_cast<long>(n);
          for (size_t i = 2; i < w.size(); ++i) {
            if (w[i].find('=') == std::string::npos) return Fail("a check field needs NAME=VALUE, not '" + w[i] + "'", error);
            s.text += (i > 2 ? " " : "") + w[i];
          }
          break;
        }
      }
      out_.steps.push_back(std::move(s));
    }
    long long n = 0, prefs = 0;
    if (w.size() != 3 || !ToLongLong(w[1], n) || !ToLongLong(w[2], prefs) || prefs < 0 || prefs > 1000000) {
      return Fail("'end' needs FRAMES and the count of final saved settings", error);
    }
    if (n != frames) return Fail("'end' says " + w[1] + " frames, the file has " + std::to_string(frames), error);
    out_.frames = frames;
    finalCount_ = static_cast<size_t>(prefs);
    return true;
  }

  bool Final(std::string& error) { return Prefs(finalCount_, out_.finalPrefs, error); }

  std::istream& in_;
  ReplayFile& out_;
  int number_ = 0;
  size_t finalCount_ = 0;
};

}  // namespace

// Control bytes are escaped along with quotes and backslashes, so a text with line breaks still
// fits on one line. Bytes from 0x80 up go out unchanged inside the quotes. A new escape here needs
// its counterpart in SplitReplayLine.
std::string ReplayWord(const std::string& text) {
  if (Plain(text)) return text;
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      // Two digits even for small values, as the reader takes exactly two: byte 1 becomes \x01.
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Nine significant digits are enough to tell any two floats apart, so ToFloat gets the same value
// back: 0.1f is written as 0.100000001.
std::string ReplayNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Only a space separates words; a tab stays part of one. Escapes count inside quotes alone, so a
// backslash in a bare word is an ordinary character. On failure words holds just those before the
// bad one.
bool SplitReplayLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') word += line[i++];
      if (word.find('"') != std::string::npos) {
        error = "a quote inside a word";
        return false;
      }
      words.push_back(std::move(word));
      continue;
    }
    ++i;
    // Tells a finished word from a line that ran out. A backslash as the last character also
    // leaves the loop with this still false.
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      if (i >= line.size()) break;
      const char e = line[i++];
      if (e == '"' || e == '\\') {
        word += e;
      } else if (e == 'n') {
        word += '\n';
      } else if (e == 't') {
        word += '\t';
      } else if (e == 'x' && i + 1 < line.size() && HexDigit(line[i]) >= 0 && HexDigit(line[i + 1]) >= 0) {
        // The condition has made certain of two hex digits, and no more are read: \x41B gives A
        // and then a plain B.
        word += static_cast<char>(HexDigit(line[i]) * 16 + HexDigit(line[i + 1]));
        i += 2;
      } else {
        error = std::string("a bad escape \\") + e;
        return false;
      }
    }
    if (!closed) {
      error = "a quote that is not closed";
      return false;
    }
    // Turns down "a"b, which would otherwise pass as two words with no space between them.
    if (i < line.size() && line[i] != ' ') {
      error = "a quoted word runs into the next";
      return false;
    }
    // Pushed even when empty, so "" counts as a word.
    words.push_back(std::move(word));
  }
  return true;
}

// Starting from a fresh ReplayFile restores the defaults for lines the file leaves out and drops
// the results of an earlier read. error is cleared because Next signals the end of the file by
// leaving it empty. When the result is false, out may be partly filled.
bool ReadReplay(std::istream& in, ReplayFile& out, std::string& error) {
  out = ReplayFile{};
  error.clear();
  Reader reader(in, out);
  return reader.Read(error);
}

}  // namespace app
