#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Resources.h"

namespace lh {

class ComponentRegistry;

// The road network template read once: the city pieces by path, and for every pair of cities
// the segments of "Roads", then of "Junction", in child order, whose route table lists the
// pair (as often as it lists it). Laying a route then copies only those objects.
class NavigationNetwork {
  public:
    // One object of the template to copy, with its JSON pointer for content errors.
    struct Piece {
        const nlohmann::json* object = nullptr;
        std::string pointer;
    };

    NavigationNetwork(std::shared_ptr<const ContentFile> file, const ComponentRegistry& registry);

    const ContentFile& file() const { return *file_; }
    // A piece by its path below the template's root ("City/BerlinExit"), or nothing.
    std::optional<Piece> Find(std::string_view path) const;
    // The segments of the route from one city to another; empty for a pair no table lists.
    const std::vector<Piece>& RouteSegments(const std::string& from, const std::string& to) const;

  private:
    void IndexGroup(std::string_view group, const ComponentRegistry& registry);

    std::shared_ptr<const ContentFile> file_;
    std::map<std::pair<std::string, std::string>, std::vector<Piece>> routes_;
};

}  // namespace lh
