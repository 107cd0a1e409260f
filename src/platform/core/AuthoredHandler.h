#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace lh {

class BuildContext;

// A handler written in content, in one of three shapes:
//   {"target": path, "component": type, "method": name, "argument": value}  calls an operation
//   {"target": path, "setActive": true or false}                              shows or hides
//   {"loadScene": name}                                                       loads a scene
// An operation that takes a value and is given no "argument" receives the event's own value
// (a slider's position, a toggle's state).
struct AuthoredHandler {
    std::function<void(const MethodArgument& eventValue)> call;
};

// eventValue is the MethodArgument alternative the event carries, if it carries one. Reports
// what is wrong and yields nothing for a handler that does not fit the file's objects.
std::optional<AuthoredHandler> BuildAuthoredHandler(BuildContext& context,
                                                    const nlohmann::json& handler,
                                                    const std::string& pointer,
                                                    std::optional<std::size_t> eventValue);

}  // namespace lh
