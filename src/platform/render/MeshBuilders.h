#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

#include "platform/render/Mesh.h"

namespace lh {

// Procedural meshes, centred on the origin, with normals and uvs.
Mesh BuildBox(glm::vec3 size = glm::vec3(1.0f));
// In the xz plane facing up, split into divisions x divisions cells.
Mesh BuildPlane(glm::vec2 size = glm::vec2(10.0f), int divisions = 10);
// In the xy plane facing -z, towards a camera that looks along +z.
Mesh BuildQuad(glm::vec2 size = glm::vec2(1.0f));
Mesh BuildSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Upright along y, with caps.
Mesh BuildCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);

// The built-in primitives content names: "Cube" (1 m), "Plane" (10 m), "Quad" (1 m),
// "Sphere" (1 m across) and "Cylinder" (1 m across, 2 m high); nothing for another name.
std::optional<Mesh> BuildBuiltinMesh(std::string_view name);

}  // namespace lh
