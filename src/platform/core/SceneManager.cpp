/*
 * Builds a scene apart from the running one and then swaps it in. Begin checks the file and counts
 * its objects, Advance builds roots within a budget and resolves references after the last one,
 * and Switch hands the result to the world. LoadScene does all this in one call, leaving only
 * Switch to EndFrame when a frame is running; LoadSceneAsync queues the load, and EndFrame moves
 * the front of the queue on by one step. A failed load has error_ and done_ set and must not reach
 * Switch.
 */
#include "platform/core/SceneManager.h"

#include <fmt/format.h>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace lh {

SceneManager::~SceneManager() = default;

std::shared_ptr<SceneLoad> SceneManager::Begin(std::string_view name) {
    auto file = resources_.Scene(name);
    if (file) return Begin(file.value());
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->error_ = fmt::format("cannot load scene '{}': {}", name, file.error().message);
    load->done_ = true;
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::Begin(std::shared_ptr<const ContentFile> file) {
    auto load = std::make_shared<SceneLoad>();
    // Taken before file is moved from on the next line.
    load->name_ = file->name;
    load->file_ = std::move(file);
    load->context_ =
        std::make_unique<BuildContext>(load->file_->display, BuildContext::Kind::Scene, registry_);
    const auto& document = load->file_->document;
    const auto objects = document.find("objects");
    if (!document.is_object() || objects == document.end() || !objects->is_array()) {
        load->error_ = fmt::format("{}: at /objects: expected the array of the scene's objects",
                                   load->file_->display);
        load->done_ = true;
        return load;
    }
    for (const auto& [key, value] : document.items()) {
        // Unknown keys are recorded rather than returned at once, so they appear in Advance's
        // report together with the build errors.
        if (key != "objects") load->context_->Fail("/" + key, "no such key of a scene");
    }
    load->total_ = 0;
    for (const auto& root : *objects) {
        load->total_ += ObjectBuilder::CountObjects(root);
    }
    // Keeps Advance from dividing by zero for an empty scene.
    if (load->total_ == 0) load->total_ = 1;
    return load;
}

void SceneManager::Advance(SceneLoad& load, std::size_t budget) {
    const auto& objects = load.file_->document["objects"];
    std::size_t spent = 0;
    // The budget is checked between roots, and a root is never split. With a budget of 2000, roots
    // of 1500 objects each are built two per call, and a single root of 5000 is built whole.
    while (load.nextRoot_ < objects.size() && spent < budget) {
        const auto& json = objects[load.nextRoot_];
        auto root =
            builder_.BuildObject(json, fmt::format("/objects/{}", load.nextRoot_), *load.context_);
        if (root) {
            load.context_->AddRoot(*root);
            load.roots_.push_back(std::move(root));
        }
        // Counted even when the root failed to build, so that built_ still reaches total_ and
        // later roots add their errors to the same report.
        const std::size_t count = ObjectBuilder::CountObjects(json);
        spent += count;
        load.built_ += count;
        ++load.nextRoot_;
    }
    // The last tenth is the switch itself.
    load.progress_ = 0.9f * static_cast<float>(load.built_) / static_cast<float>(load.total_);
    if (load.nextRoot_ < objects.size()) return;

    // Runs only once all roots exist, since a reference may lead to an object in a later root.
    load.context_->ResolveDeferred();
    load.assembled_ = true;
    if (load.context_->failed()) {
        load.error_ =
            fmt::format("cannot load scene '{}':\n{}", load.name_, load.context_->Report());
        load.roots_.clear();
        load.done_ = true;
    }
}

// The old scene goes first and the scene clock restarts before the new roots are attached, so
// whatever attaching runs sees the new scene and its time.
void SceneManager::Switch(SceneLoad& load) {
    world_.ReplaceScene(load.name_);
    clock_.ResetSceneTime();
    world_.AttachRoots(std::move(load.roots_));
    load.roots_.clear();
    load.context_.reset();
    // Must come before ReleaseUnused, or this load's own reference would keep the scene file in
    // the cache.
    load.file_.reset();
    resources_.ReleaseUnused();
    load.progress_ = 1;
    load.done_ = true;
}

Status SceneManager::LoadScene(std::string_view name) {
    return Complete(Begin(name));
}

Status SceneManager::LoadScene(std::shared_ptr<const ContentFile> file) {
    return Complete(Begin(std::move(file)));
}

Status SceneManager::Complete(std::shared_ptr<SceneLoad> load) {
    // -1 converts to the largest size_t, so one call builds every root.
    if (!load->done_) Advance(*load, static_cast<std::size_t>(-1));
    if (!load->error_.empty()) return Error{load->error_};
    if (inFrame_) {
        // A second LoadScene in the same frame replaces the first, whose built objects are dropped
        // without ever being attached. Success here means built, not yet switched.
        pendingSwitch_ = std::move(load);
    } else {
        Switch(*load);
    }
    return {};
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    auto load = Begin(name);
    if (!load->error_.empty()) {
        log_.Error(load->error_);
    } else {
        loading_.push_back(load);
    }
    return load;
}

void SceneManager::EndFrame() {
    inFrame_ = false;
    if (pendingSwitch_) {
        auto load = std::move(pendingSwitch_);
        Switch(*load);
    }
    if (loading_.empty()) return;
    SceneLoad& load = *loading_.front();
    // Building and switching fall in separate frames. For 5000 single-object roots, three calls
    // build 2000, 2000 and 1000, and the fourth switches; loads queued behind wait until this one
    // leaves.
    if (!load.assembled_) {
        Advance(load, kObjectsPerFrame);
    } else {
        Switch(load);
    }
    if (!load.error_.empty()) log_.Error(load.error_);
    if (load.done_) loading_.erase(loading_.begin());
}

const std::string& SceneManager::currentSceneName() const {
    return world_.currentScene()->name();
}

}  // namespace lh
