/*
 * Runs web requests one after the other on a background thread and hands the results back through
 * the main thread's queue. Get stores a Job and starts the thread when none runs; Loop takes the
 * oldest job, lets Fetch do the blocking libcurl transfer and passes the outcome to Answer. The
 * queue and its counters are used under the worker's mutex, but the transfer runs unlocked, so Get
 * and inFlight do not wait for the network. Stop drains the queue with failures, joins the thread
 * and resets the flags for a later Get.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace engine {
namespace {

struct Job {
  std::uint64_t id;
  HttpRequest request;
  std::function<void(const HttpResult&)> done;
};

// The worker and its queue. The worker thread is started by the first Get
// and joined by Shutdown (or at exit).
struct Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  std::thread thread;
  bool stopping = false;
  int running = 0;
  std::uint64_t nextId = 1;

  // At exit nothing is answered any more: the game and its queue are gone.
  ~Worker() {
    exiting = true;
    Stop();
  }
  std::atomic<bool> exiting{false};
  void Stop();
  void Loop();
};

// Set while the worker is being stopped: the running transfer aborts.
std::atomic<bool> gAbort{false};

Worker& TheWorker() {
  // The queue's state is made first, so that it outlives the worker at exit.
  static const int queueFirst = MainThreadQueue::pending();
  (void)queueFirst;
  static Worker worker;
  return worker;
}

// The function-local static makes the initialisation run once, even when several threads fetch at
// the same time; a failure is logged on each call.
void EnsureCurlGlobal() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) Log::Error("web: libcurl could not be initialised");
}

HttpResult Failure(HttpStatus status, std::string error, long httpCode = 0) {
  HttpResult r;
  r.status = status;
  r.httpCode = httpCode;
  r.error = std::move(error);
  return r;
}

// Moves the callback and the result into the posted closure, since the job ends with the worker's
// loop pass. Without a callback the result is dropped.
void Answer(Job& job, HttpResult result) {
  if (!job.done) return;
  MainThreadQueue::Post([done = std::move(job.done), result = std::move(result)] { done(result); });
}

void Worker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex);
      // Stopping alone does not end the loop: the exit below needs an empty queue, so three jobs
      // waiting at Stop are all taken off before the thread returns.
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;
      job = std::move(jobs.front());
      jobs.pop_front();
      // Raised under the same lock that removes the job, so inFlight cannot miss a request between
      // queued and running.
      ++running;
    }
    HttpResult result = stopping ? Failure(HttpStatus::Failed, "the game is shutting down") : Http::Fetch(job.request);
    if (!exiting) Answer(job, std::move(result));
    std::lock_guard lock(mutex);
    --running;
  }
}

void Worker::Stop() {
  {
    std::lock_guard lock(mutex);
    if (!thread.joinable()) return;
    stopping = true;
  }
  gAbort = true;
  wake.notify_all();
  // Joined without the lock, because Loop needs the mutex to drain the jobs and to lower its
  // counter; holding it here would deadlock.
  thread.join();
  std::lock_guard lock(mutex);
  thread = std::thread();
  // Both flags go back to false, or the next worker would refuse its jobs and its transfers would
  // abort.
  stopping = false;
  gAbort = false;
}

struct Body {
  std::string text;
  std::size_t cap;
  bool overflow = false;
};

// libcurl calls this for each piece of the body. Exactly cap bytes still pass: with cap 1000 and
// 900 stored, a piece of 100 fits, while one of 101 sets overflow and is not stored.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t n = size * count;
  if (body->text.size() + n > body->cap) {
    body->overflow = true;
    return 0;  // makes libcurl stop with a write error
  }
  body->text.append(data, n);
  return n;
}

// libcurl polls this during a transfer, also while no data arrives, and a non-zero return ends it
// as CURLE_ABORTED_BY_CALLBACK. The flag is shared, so a Fetch running on another thread during
// Stop is cut short too.
int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return gAbort ? 1 : 0; }

HttpResult FromCurl(CURLcode code, const Body& body, long httpCode, const char* detail) {
  HttpResult r;
  r.httpCode = httpCode;
  const std::string reason = detail && *detail ? detail : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OK:
      if (httpCode >= 300) {
        r.status = HttpStatus::HttpError;
        r.error = "the server answered " + std::to_string(httpCode);
      } else {
        r.status = HttpStatus::Ok;
        r.body = body.text;
      }
      return r;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      // A write error counts as too large only when OnBody set overflow; otherwise it leaves the
      // switch and ends as Failed.
      if (body.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        r.status = HttpStatus::TooLarge;
        r.error = "the answer is longer than " + std::to_string(body.cap) + " bytes";
        return r;
      }
      break;
    case CURLE_OPERATION_TIMEDOUT:
      r.status = HttpStatus::TimedOut;
      r.error = reason;
      return r;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      r.status = HttpStatus::CouldNotConnect;
      r.error = reason;
      return r;
    case CURLE_TOO_MANY_REDIRECTS:
      r.status = HttpStatus::TooManyRedirects;
      r.error = "more than " + std::to_string(Http::kMaxRedirects) + " redirects";
      return r;
    case CURLE_UNSUPPORTED_PROTOCOL:
      r.status = HttpStatus::BadAddress;
      r.error = "a redirect led to an address that is not http or https";
      return r;
    default:
      break;
  }
  r.status = HttpStatus::Failed;
  r.error = reason;
  return r;
}

// Keeps waits between 1 ms and 600 s: 2.5 gives 2500 and 0 gives 1. A plain 0 would make libcurl
// use its own default or no limit.
long Millis(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 600.0) * 1000.0); }

}  // namespace

std::string_view HttpStatusName(HttpStatus status) {
  switch (status) {
    case HttpStatus::Ok: return "ok";
    case HttpStatus::BadAddress: return "not a web address";
    case HttpStatus::CouldNotConnect: return "could not connect";
    case HttpStatus::TimedOut: return "time-out";
    case HttpStatus::HttpError: return "HTTP error";
    case HttpStatus::TooLarge: return "answer too large";
    case HttpStatus::TooManyRedirects: return "too many redirects";
    case HttpStatus::Failed: return "failed";
  }
  return "failed";
}

bool Http::IsWebAddress(std::string_view url) {
  auto starts = [url](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

HttpResult Http::Fetch(const HttpRequest& request) {
  if (!IsWebAddress(request.url)) {
    return Failure(HttpStatus::BadAddress, "only http and https addresses are fetched");
  }
  EnsureCurlGlobal();
  CURL* curl = curl_easy_init();
  if (!curl) return Failure(HttpStatus::Failed, "libcurl could not start a transfer");
  Body body{.text = {}, .cap = request.maxBytes};
  char detail[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(request.totalTimeoutSeconds));
  // Ends the transfer early when the announced length is over the cap; OnBody catches bodies sent
  // without a length.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  // Progress calls are off by default; without this line OnProgress would not run and Stop would
  // have to wait for the transfer to end.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "coaster");
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  const CURLcode code = curl_easy_perform(curl);
  long httpCode = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpCode);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code == CURLE_ABORTED_BY_CALLBACK) return Failure(HttpStatus::Failed, "the game is shutting down", httpCode);
  return FromCurl(code, body, httpCode, detail);
}

std::uint64_t Http::Get(HttpRequest request, std::function<void(const HttpResult&)> done) {
  Worker& w = TheWorker();
  std::lock_guard lock(w.mutex);
  const std::uint64_t id = w.nextId++;
  w.jobs.push_back(Job{id, std::move(request), std::move(done)});
  // The new thread has to wait for the mutex held here, so it finds the job already queued. After
  // Shutdown the thread is no longer joinable, and this starts another.
  if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Loop(); });
  w.wake.notify_one();
  return id;
}

int Http::inFlight() {
  Worker& w = TheWorker();
  std::lock_guard lock(w.mutex);
  return static_cast<int>(w.jobs.size()) + w.running;
}

void Http::Shutdown() { TheWorker().Stop(); }

}  // namespace engine
