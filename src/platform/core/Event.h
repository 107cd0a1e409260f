#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace lh {

// A handler list, as buttons, toggles and sliders carry: the authored handlers from content
// plus those added in code. RemoveAllListeners removes both kinds, so a rebuilt row ends up
// with exactly the handlers its code adds.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        // A handler may replace the list (a row rebuilding itself); call the list as it was.
        const auto handlers = handlers_;
        for (const auto& handler : handlers) {
            handler(args...);
        }
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace lh
