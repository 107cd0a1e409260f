/*
 * Adds the user and system times getrusage reports for the process, as fractional seconds; a
 * failed call gives 0.
 */
#include "ProcessCpu.h"

#include <sys/resource.h>

namespace lh {

double ProcessCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace lh
