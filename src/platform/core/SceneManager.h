#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/BuildContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace lh {

class Clock;
class GameObject;
class Log;
class ObjectBuilder;
class World;

// An asynchronous scene load, as the code that asked for it watches it.
class SceneLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Why the load failed; empty while it goes on or after it succeeded.
    const std::string& error() const { return error_; }

  private:
    friend class SceneManager;

    std::string name_;
    std::shared_ptr<const ContentFile> file_;
    std::unique_ptr<BuildContext> context_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::size_t nextRoot_ = 0;
    std::size_t built_ = 0;
    std::size_t total_ = 1;
    float progress_ = 0;
    bool assembled_ = false;  // every object built and every reference resolved
    bool done_ = false;
    std::string error_;
};

// Loads scenes by name. A load builds the whole new scene first; only a complete scene
// replaces the current one, whose objects then run their disable and destroy hooks.
class SceneManager {
  public:
    SceneManager(World& world, ObjectBuilder& builder, Resources& resources, Clock& clock,
                 const ComponentRegistry& registry, const Log& log)
        : world_(world),
          builder_(builder),
          resources_(resources),
          clock_(clock),
          registry_(registry),
          log_(log) {}
    ~SceneManager();

    // Outside a frame the new scene replaces the current one at once; during a frame, at the
    // frame's end. A scene that cannot be built leaves the current one as it is.
    Status LoadScene(std::string_view name);
    // The same for a scene file already read, named after its resource name.
    Status LoadScene(std::shared_ptr<const ContentFile> file);
    // Builds a slice of the scene each frame; progress runs from 0 to 1.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

    void BeginFrame() { inFrame_ = true; }
    // Switches to a scene loaded during the frame and advances asynchronous loads.
    void EndFrame();

    const std::string& currentSceneName() const;

    // Objects an asynchronous load builds per frame.
    static constexpr std::size_t kObjectsPerFrame = 2000;

  private:
    std::shared_ptr<SceneLoad> Begin(std::string_view name);
    std::shared_ptr<SceneLoad> Begin(std::shared_ptr<const ContentFile> file);
    Status Complete(std::shared_ptr<SceneLoad> load);
    void Advance(SceneLoad& load, std::size_t budget);
    void Switch(SceneLoad& load);

    World& world_;
    ObjectBuilder& builder_;
    Resources& resources_;
    Clock& clock_;
    const ComponentRegistry& registry_;
    const Log& log_;
    bool inFrame_ = false;
    std::shared_ptr<SceneLoad> pendingSwitch_;
    std::vector<std::shared_ptr<SceneLoad>> loading_;
};

}  // namespace lh
