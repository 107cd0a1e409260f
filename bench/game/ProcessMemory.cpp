/*
 * Scans the kernel's status text for one key and converts its figure to bytes, giving nothing if
 * the file or key is absent.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace lh {
namespace {

// A "Key:   1234 kB" line of /proc/self/status, in bytes.
std::optional<long> StatusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon is part of the match, so a longer key with the same beginning is passed over.
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        long kilobytes = 0;
        if (fields >> kilobytes) return kilobytes * 1024;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<long> PeakResidentBytes() {
    return StatusKilobytes("VmHWM");
}

std::optional<long> ResidentBytes() {
    return StatusKilobytes("VmRSS");
}

}  // namespace lh
