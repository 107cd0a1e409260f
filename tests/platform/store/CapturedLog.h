#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreLog.h"

namespace lh::test {

// Collects what stores write to their log, so tests can check what the player would see.
class CapturedLog {
  public:
    StoreLog Log() const {
        return StoreLog([lines = lines_](std::string_view line) { lines->emplace_back(line); });
    }
    const std::vector<std::string>& Lines() const { return *lines_; }

  private:
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace lh::test
