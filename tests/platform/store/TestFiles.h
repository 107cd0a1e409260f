/*
 * Helpers that read and write whole files as raw bytes, so tests can prepare files and inspect
 * what the stores leave on disk.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace lh::test {

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take each byte as it is, whitespace included. A file that cannot be
    // opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
    // Truncation discards older contents, and the stream closes when the function returns, so the
    // caller can read the file straight away.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Every file in dir whose name starts with prefix, as one byte string.
inline std::string ReadAllFilesStartingWith(const std::filesystem::path& dir,
                                            const std::string& prefix) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            const std::vector<std::uint8_t> bytes = ReadFileBytes(entry.path());
            all.append(bytes.begin(), bytes.end());
        }
    }
    return all;
}

}  // namespace lh::test
