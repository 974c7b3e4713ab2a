#include "engine/cpu_support.h"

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
constexpr std::uint32_t opmask_state = 1u << 5;
constexpr std::uint32_t zmm_high_state = 1u << 6;   // upper halves of ZMM0..15
constexpr std::uint32_t zmm16_31_state = 1u << 7;   // ZMM16..31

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

bool runs_avx512_ifma() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512ifma") &&
           saves(sse_state | ymm_state | opmask_state | zmm_high_state | zmm16_31_state);
}

#else

bool runs_avx2() { return false; }
bool runs_avx512_ifma() { return false; }

#endif

}  // namespace kx::cpu
