#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/UiAnimationClip.h"

namespace lh {

// Plays the authored clips of a widget by name: a panel sliding in, a pulsing warning. One
// clip plays at a time; Play restarts it from its first key.
class UiAnimation : public Component {
  public:
    std::vector<UiAnimationClip> clips;
    // How fast clips play: 1 as authored, 0 holds them where they are. Below 0 counts as 0.
    float speed = 1;
    std::string playOnEnable;  // a clip to start each time the widget shows, if any
    Event<> onFinished;        // a clip that does not loop reached its last key

    // Starts a clip from its beginning; a name no clip has is reported and changes nothing.
    void Play(const std::string& name);
    void Stop() { playing_.reset(); }
    bool isPlaying() const { return playing_.has_value(); }
    // The clip playing, or "" when none is.
    std::string_view currentClip() const;
    float time() const { return time_; }
    const UiAnimationClip* FindClip(std::string_view name) const;

    void Fields(FieldReader& fields) override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void Apply(const UiAnimationClip& clip) const;

    std::optional<std::size_t> playing_;
    float time_ = 0;
};

}  // namespace lh
