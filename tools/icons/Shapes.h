#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "Raster.h"

// Signed-distance shapes in design units, and the ways to combine them.
namespace lh::icons {

Shape Circle(glm::vec2 centre, float radius);
// A rectangle of this half size with corners rounded by radius.
Shape Box(glm::vec2 centre, glm::vec2 halfSize, float radius = 0);
// A line from a to b with round ends, halfWidth either side.
Shape Segment(glm::vec2 a, glm::vec2 b, float halfWidth);
// A closed polygon, corners in either winding order.
Shape Polygon(std::vector<glm::vec2> corners);
// A circle's outline, halfWidth either side of the radius.
Shape Ring(glm::vec2 centre, float radius, float halfWidth);
// A piece of a circle's outline from one angle to another (degrees counter-clockwise from +x,
// from < to), with round ends.
Shape Arc(glm::vec2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks (negative) a shape by this many units.
Shape Grow(Shape shape, float units);
// The band of this half width along the shape's edge.
Shape Outline(Shape shape, float halfWidth);
Shape Moved(Shape shape, glm::vec2 offset);
Shape Mirrored(Shape shape);  // left for right
// Turned counter-clockwise about the origin.
Shape Turned(Shape shape, float degrees);

// A point at this angle (degrees counter-clockwise from +x) and distance from centre.
glm::vec2 Polar(glm::vec2 centre, float radius, float degrees);

}  // namespace lh::icons
