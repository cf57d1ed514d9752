/*
 * Prints log messages through one spdlog logger, created on first use, and holds the level that
 * Write tests before building the text.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <memory>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

static std::atomic<Log::Level> gLevel{Log::Level::Info};

static spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = spdlog::stderr_color_mt("coaster");
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // The logger itself lets every level through, so gLevel alone decides what is shown; a direct
    // call to Emit skips that test.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}

void Log::SetLevel(Level level) { gLevel = level; }
Log::Level Log::level() { return gLevel; }

void Log::Emit(Level level, std::string_view message) {
  switch (level) {
    case Level::Debug: Logger().debug("{}", message); break;
    case Level::Info: Logger().info("{}", message); break;
    case Level::Warn: Logger().warn("{}", message); break;
    case Level::Error: Logger().error("{}", message); break;
    case Level::Off: break;
  }
}

}  // namespace engine
