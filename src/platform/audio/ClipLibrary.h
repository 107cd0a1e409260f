#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Result.h"

namespace lh {

// The game's sounds by the names content uses. The built-in ones are synthesised the first
// time they are asked for and kept; a clip stays at the same address for the library's life,
// so devices may key their buffers on it.
class ClipLibrary {
  public:
    ClipLibrary();
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip with this name; an error naming the known clips if there is none.
    Result<const AudioClip*> Get(std::string_view name);
    bool Has(std::string_view name) const;
    // Synthesises every built-in clip now, behind a loading screen, rather than at the first
    // press of the horn.
    void Preload();

    // Adds a clip made elsewhere under its own name. A built-in clip of that name that has
    // not been used yet is replaced; one in use keeps playing as it was, so this is refused.
    Status Add(AudioClip clip);

    // Every name Get knows, built-in and added, in alphabetical order.
    std::vector<std::string> Names() const;
    // The names of the built-in clips.
    static std::vector<std::string> BuiltInNames();

  private:
    std::map<std::string, std::unique_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace lh
