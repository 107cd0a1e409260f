#pragma once

#include <memory>

namespace lh {

// Lets a cache of GPU copies tell whether the object it copied still lives, even when a new
// object later takes its address. A copy is a new object with a token of its own.
class LifeToken {
  public:
    LifeToken() : token_(std::make_shared<char>()) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const char> Watch() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

}  // namespace lh
