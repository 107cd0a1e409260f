#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lh {

// Hands the heap's free pages back to the system. The C library keeps freed blocks for reuse,
// in an arena per thread (a software GPU's threads each have one), so a process that frees many
// megabytes at once, as streaming out a map piece does, would otherwise never shrink.
inline void ReturnFreeMemoryToSystem() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace lh
