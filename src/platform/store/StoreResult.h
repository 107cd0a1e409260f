#pragma once

#include <string>
#include <utility>
#include <variant>

namespace lh {

// Why a store, key file or profile folder could not be opened, naming the file involved.
struct StoreFailure {
    std::string message;
};

// A value or the reason there is none. Opening stores fails in ways the game reports to the
// player instead of unwinding through it, so failures travel as values.
template <typename T>
class [[nodiscard]] StoreResult {
  public:
    StoreResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    StoreResult(StoreFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool HasValue() const { return state_.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    T& Value() & { return std::get<0>(state_); }
    const T& Value() const& { return std::get<0>(state_); }
    T&& Value() && { return std::get<0>(std::move(state_)); }

    // Empty when there is a value.
    const std::string& Error() const {
        static const std::string none;
        return HasValue() ? none : std::get<1>(state_).message;
    }

  private:
    std::variant<T, StoreFailure> state_;
};

}  // namespace lh
