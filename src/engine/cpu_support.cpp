#include "cpu_support.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kx::cpu {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Register state the operating system saves, as bits of XCR0.
constexpr std::uint32_t sse_state = 1u << 1;
constexpr std::uint32_t ymm_state = 1u << 2;

// XCR0, or 0 when the operating system has not enabled XGETBV (in which case
// it saves nothing beyond the SSE registers either way).
std::uint32_t saved_state() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & bit_OSXSAVE) == 0) return 0;
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0u));
    return low;
}

bool saves(std::uint32_t state) { return (saved_state() & state) == state; }

}  // namespace

bool runs_avx2() { return __builtin_cpu_supports("avx2") && saves(sse_state | ymm_state); }

#else

bool runs_avx2() { return false; }

#endif

}  // namespace kx::cpu
