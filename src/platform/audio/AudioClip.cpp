/*
 * Holds one sound as either 16-bit or float samples and converts between the two only on request.
 * The constructor chosen decides which vector the variant holds, and no method here changes it
 * afterwards, so each accessor branches on the type it finds. Reading in the stored form costs no
 * conversion, while ToPcm16 hands back a separate vector.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

std::int16_t ToPcm16Sample(float value) {
    const float clipped = std::clamp(value, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends within 16 bits: 1.0 gives 32767 and -1.0 gives -32767.
    // Halves round away from zero, so 0.5 (16383.5) becomes 16384.
    return static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

SampleFormat AudioClip::format() const {
    return std::holds_alternative<std::vector<float>>(samples_) ? SampleFormat::Float32
                                                                : SampleFormat::Pcm16;
}

std::size_t AudioClip::sampleCount() const {
    return std::visit([](const auto& samples) { return samples.size(); }, samples_);
}

double AudioClip::length() const {
    // 22050 samples at a rate of 44100 last 0.5 seconds. A rate of zero or below gives 0 instead
    // of dividing by it.
    return sampleRate_ > 0 ? static_cast<double>(sampleCount()) / sampleRate_ : 0.0;
}

float AudioClip::Sample(std::size_t index) const {
    if (const auto* floats = std::get_if<std::vector<float>>(&samples_)) return (*floats)[index];
    // Dividing by 32768 puts the lowest value, -32768, exactly on -1, and 32767 just under 1. The
    // index is not checked in either branch, so it must be below sampleCount().
    return static_cast<float>(std::get<std::vector<std::int16_t>>(samples_)[index]) / 32768.0f;
}

std::span<const float> AudioClip::floatSamples() const {
    // The span points into this clip's own vector, so it must not outlive the clip.
    if (const auto* floats = std::get_if<std::vector<float>>(&samples_)) return *floats;
    return {};
}

std::span<const std::int16_t> AudioClip::pcm16Samples() const {
    if (const auto* pcm = std::get_if<std::vector<std::int16_t>>(&samples_)) return *pcm;
    return {};
}

std::vector<std::int16_t> AudioClip::ToPcm16() const {
    if (const auto* pcm = std::get_if<std::vector<std::int16_t>>(&samples_)) return *pcm;
    const auto& floats = std::get<std::vector<float>>(samples_);
    std::vector<std::int16_t> pcm(floats.size());
    std::transform(floats.begin(), floats.end(), pcm.begin(), ToPcm16Sample);
    return pcm;
}

}  // namespace lh
