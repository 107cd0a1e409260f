#pragma once

#include <filesystem>
#include <string>

#include "platform/render/PngFile.h"

namespace lh::test {

// How far a rendered picture may stray from its reference: a channel may differ by up to
// channelTolerance, and at most pixelFraction of the pixels may differ by more.
struct ImageTolerance {
    int channelTolerance = 8;
    double pixelFraction = 0.005;
};

struct ImageDifference {
    long differing = 0;  // pixels beyond the channel tolerance
    long total = 0;
    int largest = 0;  // the largest channel difference anywhere
    bool sizesMatch = true;
};

ImageDifference Compare(const RgbaImage& actual, const RgbaImage& expected, int channelTolerance);

// Compares a picture with the reference of that name in tests/platform/render/references.
// With LH_UPDATE_REFERENCES=1 in the environment it writes the reference instead. On a
// mismatch the picture is kept in the temporary folder as <name>.actual.png. An empty
// string means the picture matches.
std::string CheckAgainstReference(const RgbaImage& actual, const std::string& name,
                                  const ImageTolerance& tolerance);

}  // namespace lh::test
