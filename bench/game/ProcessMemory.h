#pragma once

#include <optional>

namespace lh {

// This process's resident memory in bytes as the kernel counts it (/proc/self/status):
// the peak since the process started (VmHWM) and now (VmRSS); nothing where there is no
// such file.
std::optional<long> PeakResidentBytes();
std::optional<long> ResidentBytes();

}  // namespace lh
