#pragma once

#include <functional>
#include <string_view>
#include <utility>

namespace lh {

// Where a store reports what it recovered from on its own: a damaged file moved aside, a value
// that failed to authenticate, a write the disk refused. Lines go to stderr unless a sink is
// given, which is how tests listen.
class StoreLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    StoreLog() = default;
    explicit StoreLog(Sink sink) : sink_(std::move(sink)) {}

    void Write(std::string_view line) const;

  private:
    Sink sink_;
};

}  // namespace lh
