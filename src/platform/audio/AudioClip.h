#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace lh {

enum class SampleFormat { Pcm16, Float32 };

// A mono sound held in memory: its samples, their rate and the name content refers to it by.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    SampleFormat format() const;
    std::size_t sampleCount() const;
    // Seconds at pitch 1.
    double length() const;

    // Sample index as -1..1, whatever the storage.
    float Sample(std::size_t index) const;
    // The stored samples; empty for the other format.
    std::span<const float> floatSamples() const;
    std::span<const std::int16_t> pcm16Samples() const;
    // The samples as 16-bit PCM, rounded and clipped.
    std::vector<std::int16_t> ToPcm16() const;

  private:
    std::string name_;
    int sampleRate_;
    std::variant<std::vector<std::int16_t>, std::vector<float>> samples_;
};

}  // namespace lh
