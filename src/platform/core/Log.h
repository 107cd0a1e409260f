#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lh {

enum class LogLevel { Info, Warning, Error };

// The engine's message log. Messages go to standard error unless a sink is set, which tests
// use to read what was reported.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void SetSink(Sink sink) { sink_ = std::move(sink); }

    void Info(std::string_view message) const { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) const { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) const { Write(LogLevel::Error, message); }

  private:
    void Write(LogLevel level, std::string_view message) const;

    Sink sink_;
};

}  // namespace lh
