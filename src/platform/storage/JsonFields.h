/*
 * Turns one parsed JSON document into checked values, stopping at the first problem. A caller
 * loads the text with Open or Parse, then passes the resulting object to the typed readers, which
 * look the key up through Field and check its type before its range or size. Every rejection goes
 * through Fail, which stores the message and returns false, so calls chain with || and the message
 * left is that of the call that stopped the chain. A success does not clear an earlier message, so
 * the return value decides, not the text.
 */
#pragma once
// Strict reading of JSON data files: every failure names the file and the
// field, e.g. "levels.json: SPLevels[3].LevelTarget: expected an integer".
// Only .cpp files include this (it brings in nlohmann/json).
//
//   engine::JsonFields f("levels.json");
//   nlohmann::json j;
//   if (!f.Open(path, j) || !f.Int(j, "", "Total", total, 0, 99)) Log::Error(f.error);
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonFields {
 public:
  explicit JsonFields(std::string file) : file_(std::move(file)) {}

  // Parses the file; false with the error set when it is missing or not JSON.
  bool Open(const std::string& path, nlohmann::json& out) {
    std::ifstream in(path);
    if (!in) return Fail("", "cannot read the file");
    // With exceptions switched off, a syntax error comes back as a discarded value, which is what
    // the next check looks for.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded()) return Fail("", "not valid JSON");
    return true;
  }
  // The same for text already read (a reply, a test's table).
  bool Parse(const std::string& text, nlohmann::json& out) {
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) return Fail("", "not valid JSON");
    return true;
  }

  // `where` is the path of obj including its trailing dot, or "" at the root: "SPLevels[3]." and
  // "LevelTarget" join to the name reported. A number written 3.0 is refused, since the parser
  // stores it as floating point. v changes only on success.
  bool Int(const nlohmann::json& obj, const std::string& where, const char* key, int& v, int lo, int hi) {
    const auto* f = Field(obj, where, key);
    if (!f) return false;
    if (!f->is_number_integer()) return Fail(where + key, "expected an integer");
    const long long x = f->get<long long>();
    if (x < lo || x > hi) return Fail(where + key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    v = static_cast<int>(x);
    return true;
  }

  bool Float(const nlohmann::json& obj, const std::string& where, const char* key, float& v, float lo, float hi) {
    const auto* f = Field(obj, where, key);
    if (!f) return false;
    if (!f->is_number()) return Fail(where + key, "expected a number");
    const double x = f->get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(x >= lo && x <= hi)) return Fail(where + key, "must be between " + Num(lo) + " and " + Num(hi));
    v = static_cast<float>(x);
    return true;
  }

  bool String(const nlohmann::json& obj, const std::string& where, const char* key, std::string& v,
              bool allowEmpty = false) {
    const auto* f = Field(obj, where, key);
    if (!f) return false;
    if (!f->is_string()) return Fail(where + key, "expected a text");
    // Assigned before the emptiness check, so a refused empty text still overwrites v.
    v = f->get<std::string>();
    if (!allowEmpty && v.empty()) return Fail(where + key, "must not be empty");
    return true;
  }

  // The returned pointer refers into obj, so it must not outlive it; null means the error is set.
  const nlohmann::json* Array(const nlohmann::json& obj, const std::string& where, const char* key,
                              size_t minSize) {
    const auto* f = Field(obj, where, key);
    if (!f) return nullptr;
    if (!f->is_array()) {
      Fail(where + key, "expected a list");
      return nullptr;
    }
    if (f->size() < minSize) {
      Fail(where + key, "needs at least " + std::to_string(minSize) + " entries");
      return nullptr;
    }
    return f;
  }

  bool Color(const nlohmann::json& obj, const std::string& where, const char* key, float (&rgba)[4]) {
    const auto* a = Array(obj, where, key, 3);
    if (!a) return false;
    if (a->size() > 4) return Fail(where + key, "expected 3 or 4 numbers");
    // Three numbers leave alpha at 1; a fourth overwrites it. A bad later entry returns with the
    // earlier ones already stored.
    rgba[3] = 1;
    for (size_t i = 0; i < a->size(); ++i) {
      if (!(*a)[i].is_number()) return Fail(where + key, "expected numbers");
      const double c = (*a)[i].get<double>();
      if (!(c >= 0 && c <= 1)) return Fail(where + key, "colour parts are 0..1");
      rgba[i] = static_cast<float>(c);
    }
    return true;
  }

  bool Fail(const std::string& field, const std::string& what) {
    error = file_ + (field.empty() ? "" : ": " + field) + ": " + what;
    return false;
  }

  std::string error;

 private:
  const nlohmann::json* Field(const nlohmann::json& obj, const std::string& where, const char* key) {
    if (!obj.is_object()) {
      // Drops the trailing dot, so "SPLevels[3]." is reported as "SPLevels[3]".
      Fail(where.empty() ? "" : where.substr(0, where.size() - 1), "expected an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
      Fail(where + key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  static std::string Num(float x) {
    std::string s = std::to_string(x);
    // The decimal point stops the trimming: "10.000000" becomes "10." and then "10", while
    // "0.500000" becomes "0.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string file_;
};

}  // namespace engine
