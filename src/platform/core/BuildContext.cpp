/*
 * Collects the errors of one content build and finds the objects its references name. Building
 * code records failures and queues lookups, and ResolveDeferred then runs those lookups against
 * the registered roots, which may record further failures.
 */
#include "platform/core/BuildContext.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"

namespace lh {

namespace {
constexpr std::size_t kReportedErrors = 20;
}

void BuildContext::Fail(std::string_view pointer, std::string_view what) {
    errors_.push_back(fmt::format("{}: at {}: {}", file_, pointer.empty() ? "/" : pointer, what));
}

void BuildContext::Merge(const BuildContext& nested) {
    errors_.insert(errors_.end(), nested.errors_.begin(), nested.errors_.end());
}

std::string BuildContext::Report() const {
    std::string report;
    for (std::size_t i = 0; i < errors_.size() && i < kReportedErrors; ++i) {
        if (i > 0) report += '\n';
        report += errors_[i];
    }
    if (errors_.size() > kReportedErrors) {
        report += fmt::format("\n... and {} more errors", errors_.size() - kReportedErrors);
    }
    return report;
}

void BuildContext::ResolveDeferred() {
    // A callback must not call Defer, because growing the vector would invalidate the iterators of
    // this loop.
    for (const auto& resolve : deferred_) {
        resolve();
    }
    deferred_.clear();
}

GameObject* BuildContext::ResolvePath(std::string_view path) const {
    if (kind_ == Kind::Template) {
        if (roots_.empty()) return nullptr;
        if (path == ".") return roots_.front();
        return roots_.front()->Find(path);
    }
    // Without a slash, substr(0, npos) takes the whole path as the root's name.
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // "A/B/C" asks root A for "B/C". If that fails, the search goes on to another root of the
        // same name.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace lh
