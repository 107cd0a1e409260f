/*
 * Writes clips as WAV files and checks the bytes on disk by offset, and checks that a path that
 * cannot be written yields an error naming it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "support/TempDir.h"

namespace lh {
namespace {

// WAV numbers are little-endian, so this starts at the highest byte and works down: 22 56 00 00 in
// hex gives 0x5622, which is 22050.
std::uint32_t Read(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

TEST(WavFileTest, WritesAMonoSixteenBitFileRepeatedBackToBack) {
    const test::TempDir dir("lh-wav");
    const std::filesystem::path path = dir / "Tick.wav";
    const AudioClip clip("Tick", 22050, std::vector<std::int16_t>{1, -2, 300});
    ASSERT_TRUE(WriteWav(clip, path, 2).ok());

    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    // A 44-byte header, then 3 samples of 2 bytes each, written twice.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file, so only 36 of the header's 44 count.
    EXPECT_EQ(Read(bytes, 4, 4), 36u + 12u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Read(bytes, 24, 4), 22050u);
    EXPECT_EQ(Read(bytes, 34, 2), 16u);
    EXPECT_EQ(Read(bytes, 40, 4), 12u);
    EXPECT_EQ(static_cast<std::int16_t>(Read(bytes, 46, 2)), -2);
    // Samples start at 44 and one pass takes 6 bytes, so 50 is the first sample of the second
    // pass.
    EXPECT_EQ(static_cast<std::int16_t>(Read(bytes, 50, 2)), 1) << "the second time round";
}

TEST(WavFileTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    const AudioClip clip("Tick", 22050, std::vector<float>{0.1f});
    const Status written = WriteWav(clip, "/nonexistent-folder/Tick.wav");
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.message(), ::testing::HasSubstr("/nonexistent-folder/Tick.wav"));
}

}  // namespace
}  // namespace lh
