/*
 * Lets the scene use a double-precision curve through float transforms: the children's local
 * positions go in as control points and results come back narrowed to float. Length, Evaluate,
 * Nearest and ControlPointT all go through curve(), so a child moved or added after the first
 * query changes their results only once Rebuild has been called. Evaluate and Nearest work in the
 * spline's space; the world variants convert through the transform.
 */
#include "platform/kits/spline/Spline.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/kits/spline/LookRotation.h"

namespace lh {

std::size_t Spline::controlPointCount() const {
    return gameObject().childCount();
}

const SplineCurve& Spline::curve() const {
    if (!built_) {
        std::vector<glm::dvec3> points;
        points.reserve(controlPointCount());
        for (std::size_t i = 0; i < controlPointCount(); ++i)
            points.emplace_back(gameObject().GetChild(i)->transform().localPosition());
        curve_ = SplineCurve(points);
        built_ = true;
    }
    return curve_;
}

float Spline::Length() const {
    return static_cast<float>(curve().Length());
}

SplinePoint Spline::Evaluate(float t) const {
    const CurvePoint at = curve().Evaluate(t);
    return {glm::vec3(at.position), glm::vec3(at.tangent)};
}

SplineHit Spline::Nearest(glm::vec3 localPosition) const {
    const CurveHit hit = curve().Nearest(glm::dvec3(localPosition));
    return {static_cast<float>(hit.t), glm::vec3(hit.point), static_cast<float>(hit.distance)};
}

float Spline::ControlPointT(std::size_t index) const {
    return static_cast<float>(curve().ControlPointT(index));
}

void Spline::ComputeOrientation() {
    // The children are counted live while the curve is cached: a child added without Rebuild gets
    // the tangent at the curve's end, because ControlPointT limits its index.
    for (std::size_t i = 0; i < controlPointCount(); ++i) {
        const glm::vec3 tangent = Evaluate(ControlPointT(i)).tangent;
        gameObject().GetChild(i)->transform().SetLocalRotation(
            LookRotation(tangent, glm::vec3(0, 1, 0)));
    }
}

glm::vec3 Spline::LocalToWorld(glm::vec3 localPosition) const {
    return transform().TransformPoint(localPosition);
}

glm::vec3 Spline::WorldToLocal(glm::vec3 worldPosition) const {
    return transform().InverseTransformPoint(worldPosition);
}

glm::vec3 Spline::LocalToWorldDirection(glm::vec3 localDirection) const {
    // The 3x3 part drops the translation, which a direction must not pick up. Scale can change the
    // length, so the result is normalised again, except a zero vector, which would divide by zero.
    const glm::vec3 world = glm::mat3(transform().localToWorldMatrix()) * localDirection;
    const float length = glm::length(world);
    return length > 0 ? world / length : world;
}

SplinePoint Spline::EvaluateWorld(float t) const {
    const SplinePoint local = Evaluate(t);
    return {LocalToWorld(local.position), LocalToWorldDirection(local.tangent)};
}

}  // namespace lh
