#pragma once
// Web GET on one worker thread. The result comes back on the main thread
// through the MainThreadQueue, so callers never lock. Only http and https
// addresses are fetched (redirects too, at most kMaxRedirects of them); the
// connect and total waits are bounded and the body is capped, so a slow or
// hostile server costs the game nothing but the wait on the worker.
//
//   HttpRequest request{.url = address};
//   Http::Get(request, [self = Ref<Me>(this)](const HttpResult& r) {
//     if (self && r.ok()) self->Use(r.body);
//   });
//
// The callback may outlive its caller: capture a Ref and check it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
  // The address; anything but http:// or https:// is refused without a fetch.
  std::string url{};
  // Extra request header lines, "Name: value".
  std::vector<std::string> headers{};
  // Longest wait for the connection, seconds (5).
  double connectTimeoutSeconds = 5;
  // Longest wait for the whole exchange, redirects included, seconds (10).
  double totalTimeoutSeconds = 10;
  // Largest body accepted, bytes (1 MiB); a longer one fails as TooLarge.
  std::size_t maxBytes = 1 << 20;
};

enum class HttpStatus {
  Ok,                // a 2xx answer, body complete
  BadAddress,        // not an http or https address (nothing was fetched)
  CouldNotConnect,   // no route, refused, name not found
  TimedOut,          // a connect or total wait ran out
  HttpError,         // the server answered with a status of 300 or more (code in httpCode)
  TooLarge,          // the body was longer than maxBytes
  TooManyRedirects,  // more than kMaxRedirects
  Failed,            // anything else (TLS, a broken answer, shut-down)
};

struct HttpResult {
  HttpStatus status = HttpStatus::Failed;
  long httpCode = 0;  // the last answer's status code; 0 when there was none
  std::string body;   // empty unless status is Ok
  std::string error;  // a readable reason when status is not Ok
  bool ok() const { return status == HttpStatus::Ok; }
};

// A short English name of a status ("time-out", "HTTP error", ...).
std::string_view HttpStatusName(HttpStatus status);

class Http {
 public:
  static constexpr int kMaxRedirects = 3;

  // Queues the GET; `done` runs on the main thread once it has finished (a
  // refused address also answers through the queue, never from inside Get).
  // Returns the request's number (from 1).
  static std::uint64_t Get(HttpRequest request, std::function<void(const HttpResult&)> done);

  // Requests queued or running.
  static int inFlight();

  // Stops the worker: the running request is cut short and answered Failed,
  // waiting ones are answered Failed too. Get starts a new worker afterwards.
  static void Shutdown();

  // The same fetch on the calling thread (the worker's body; tests and tools).
  static HttpResult Fetch(const HttpRequest& request);

  // True when the address starts with http:// or https:// (any case).
  static bool IsWebAddress(std::string_view url);
};

}  // namespace engine
