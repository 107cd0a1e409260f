#pragma once

#include <filesystem>

#include "platform/base/Result.h"

namespace lh {

class AudioClip;

// Writes the clip as a 16-bit mono WAV file, repeated back to back so that a person can hear
// whether a loop has a seam.
Status WriteWav(const AudioClip& clip, const std::filesystem::path& path, int repeats = 1);

}  // namespace lh
