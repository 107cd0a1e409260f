/*
 * Writes a WAV file by hand: a fixed header whose sizes are computed up front, then the samples
 * once for each repeat. Failures come back as an Error, and the stream is checked after opening
 * and again after closing.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace lh {

namespace {

// RIFF fields are little-endian whatever the machine.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

Status WriteWav(const AudioClip& clip, const std::filesystem::path& path, int repeats) {
    // Checked before the file is opened, because opening truncates whatever is already there.
    if (repeats < 1) return Error{fmt::format("cannot write '{}' {} times", clip.name(), repeats)};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Error{fmt::format("cannot open '{}' for writing", path.string())};

    const std::vector<std::int16_t> pcm = clip.ToPcm16();
    const auto dataBytes =
        static_cast<std::uint32_t>(pcm.size() * 2 * static_cast<unsigned>(repeats));
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of data header.
    // 100 samples written twice give 400 data bytes and 436 here.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);        // size of the format chunk
    Put(out, 1, 2);         // integer PCM
    Put(out, 1, 2);         // mono
    Put(out, rate, 4);      // frames a second
    Put(out, rate * 2, 4);  // bytes a second
    Put(out, 2, 2);         // bytes a frame
    Put(out, 16, 2);        // bits a sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (int r = 0; r < repeats; ++r)
        for (const std::int16_t sample : pcm)
            Put(out, static_cast<std::uint16_t>(sample), 2);
    // Closing flushes the buffer, so a late write error shows up only after it.
    out.close();
    if (!out) return Error{fmt::format("writing '{}' failed", path.string())};
    return {};
}

}  // namespace lh
