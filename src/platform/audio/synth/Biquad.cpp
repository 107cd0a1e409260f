/*
 * Computes coefficients for each filter shape and runs the filter one sample at a time. The
 * factories share AngleOf, and the constructor divides by a0 so that Process needs no division.
 */
#include "platform/audio/synth/Biquad.h"

#include <cmath>
#include <numbers>

namespace lh::synth {

namespace {

struct Angle {
    double cosine;
    double alpha;
};

// The frequency should lie between 0 and half the rate, and q above 0. At a quarter of the rate w
// is pi/2, so the cosine is 0 and alpha is 1 / (2q).
Angle AngleOf(double rate, double frequency, double q) {
    const double w = 2.0 * std::numbers::pi * frequency / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(double rate, double cutoff, double q) {
    const auto [c, alpha] = AngleOf(rate, cutoff, q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::HighPass(double rate, double cutoff, double q) {
    const auto [c, alpha] = AngleOf(rate, cutoff, q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::BandPass(double rate, double centre, double q) {
    const auto [c, alpha] = AngleOf(rate, centre, q);
    return {alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha};
}

Biquad Biquad::Peak(double rate, double centre, double q, double gainDb) {
    const auto [c, alpha] = AngleOf(rate, centre, q);
    // The centre gain is a squared, hence 40 and not 20: +12 dB gives a of about 2 and a gain of
    // about 4. At 0 dB both halves match and the signal passes unchanged.
    const double a = std::pow(10.0, gainDb / 40.0);
    return {1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a};
}

// Leaves z1_ and z2_ alone; assigning the whole filter would also overwrite the state and could
// click mid-sound.
void Biquad::Retune(const Biquad& shape) {
    b0_ = shape.b0_;
    b1_ = shape.b1_;
    b2_ = shape.b2_;
    a1_ = shape.a1_;
    a2_ = shape.a2_;
}

float Biquad::Process(float input) {
    const double x = input;
    const double y = b0_ * x + z1_;
    // Needs the previous z2_, so it must run before z2_ is updated.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

}  // namespace lh::synth
