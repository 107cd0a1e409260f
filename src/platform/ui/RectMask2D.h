#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/RectTransform.h"

namespace lh {

class Screen;

// Clips what its object and everything under it draws, and where they catch touches, to the
// object's rectangle: a list scrolled inside a panel ends at the panel's edge. Masks nest,
// and an object inside two of them is clipped to where both overlap.
class RectMask2D : public Component {};

// The screen rectangle (pixels, origin bottom left) that the object's drawing and touches are
// clipped to: the overlap of the rectangles of every object with an enabled mask from the
// object itself up to its canvas. None when no mask encloses it; a zero-sized rectangle when
// the masks do not overlap, so nothing of the object shows.
std::optional<Rect> ClipRect(const GameObject& object, const Screen& screen);

// The part of a rectangle inside a clip rectangle; zero-sized where they do not overlap.
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace lh
