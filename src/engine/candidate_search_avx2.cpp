// AVX2 path: eight candidates per 256-bit vector, several vectors per round.

#include "engine/candidate_search_lanes.h"
#include "engine/candidate_search_paths.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <bit>

namespace kx::search_paths {
namespace {

using namespace search_lanes;

constexpr unsigned avx2_vectors = 2;
constexpr unsigned avx2_lanes = 8 * avx2_vectors;
constexpr StartJumps<avx2_lanes> avx2_start = make_start_jumps<avx2_lanes>();
constexpr lcg::Jump avx2_stride = round_stride<avx2_lanes>;

// The round's few vectors stay in registers only when their loops are
// unrolled, which -O2 does not always do by itself.
#define KX_UNROLL _Pragma("GCC unroll 8")
#define KX_AVX2 __attribute__((target("avx2"), always_inline)) inline

// seed * mul + add in every lane (low 32 bits of the products).
KX_AVX2 __m256i jump8(__m256i seed, __m256i mul, __m256i add) {
    return _mm256_add_epi32(_mm256_mullo_epi32(seed, mul), add);
}

// The draw (seed * span) >> 32 in every lane. _mm256_mul_epu32 forms full
// 64-bit products of the even lanes; the odd lanes are moved down to be
// multiplied the same way. The high words then sit in the odd positions of
// each product, and one blend collects all eight.
KX_AVX2 __m256i draw8(__m256i seed, __m256i span) {
    __m256i even = _mm256_mul_epu32(seed, span);
    __m256i odd = _mm256_mul_epu32(_mm256_shuffle_epi32(seed, 0xF5), span);
    return _mm256_blend_epi32(_mm256_shuffle_epi32(even, 0xF5), odd, 0xAA);
}

}  // namespace

__attribute__((target("avx2"))) Pattern find_candidate_avx2(std::uint32_t& seed, const SearchBand& band) {
    if (!fits_fast_paths(band)) return find_candidate_plain(seed, band);
    constexpr unsigned V = avx2_vectors;

    const __m256i seed_v = _mm256_set1_epi32(static_cast<int>(seed));
    __m256i u[bytes_per_candidate][V];
    KX_UNROLL
    for (unsigned b = 0; b < bytes_per_candidate; ++b) {
        KX_UNROLL
        for (unsigned v = 0; v < V; ++v) {
            const auto* mul = reinterpret_cast<const __m256i*>(&avx2_start.mul[b][8 * v]);
            const auto* add = reinterpret_cast<const __m256i*>(&avx2_start.add[b][8 * v]);
            u[b][v] = jump8(seed_v, _mm256_loadu_si256(mul), _mm256_loadu_si256(add));
        }
    }

    const __m256i stride_mul = _mm256_set1_epi32(static_cast<int>(avx2_stride.mul));
    const __m256i stride_add = _mm256_set1_epi32(static_cast<int>(avx2_stride.add));
    const __m256i base = _mm256_set1_epi32(static_cast<int>(band.char_base));
    const __m256i span = _mm256_set1_epi32(static_cast<int>(band.char_span));
    const __m256i low = _mm256_set1_epi32(static_cast<int>(band.low));
    const __m256i width = _mm256_set1_epi32(static_cast<int>(band.high - band.low));

    for (;;) {
        __m256i in_band[V];
        __m256i any = _mm256_setzero_si256();
        KX_UNROLL
        for (unsigned v = 0; v < V; ++v) {
            __m256i c1 = _mm256_add_epi32(base, draw8(u[0][v], span));
            __m256i c2 = _mm256_add_epi32(base, draw8(u[1][v], span));
            __m256i c3 = _mm256_add_epi32(base, draw8(u[2][v], span));
            __m256i c4 = _mm256_add_epi32(base, draw8(u[3][v], span));
            // Bytes are below 256, so each pair's product fits the low 16
            // bits of its lane and the high 16 bits stay zero.
            __m256i product = _mm256_mullo_epi32(_mm256_mullo_epi16(c1, c2), _mm256_mullo_epi16(c3, c4));
            // low <= product <= high as (product - low) <= width, unsigned.
            __m256i offset = _mm256_sub_epi32(product, low);
            in_band[v] = _mm256_cmpeq_epi32(_mm256_min_epu32(offset, width), offset);
            any = _mm256_or_si256(any, in_band[v]);
        }
        if (!_mm256_testz_si256(any, any)) {
            KX_UNROLL
            for (unsigned v = 0; v < V; ++v) {
                auto lanes = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(in_band[v])));
                if (lanes == 0) continue;
                unsigned i = static_cast<unsigned>(std::countr_zero(lanes));
                alignas(32) std::uint32_t lane_seeds[bytes_per_candidate][8];
                KX_UNROLL
                for (unsigned b = 0; b < bytes_per_candidate; ++b)
                    _mm256_store_si256(reinterpret_cast<__m256i*>(lane_seeds[b]), u[b][v]);
                const std::uint32_t byte_seeds[4] = {lane_seeds[0][i], lane_seeds[1][i], lane_seeds[2][i],
                                                     lane_seeds[3][i]};
                return take_candidate(seed, band, byte_seeds);
            }
        }
        KX_UNROLL
        for (unsigned b = 0; b < bytes_per_candidate; ++b)
            KX_UNROLL
            for (unsigned v = 0; v < V; ++v) u[b][v] = jump8(u[b][v], stride_mul, stride_add);
    }
}

#undef KX_AVX2
#undef KX_UNROLL

}  // namespace kx::search_paths

#else  // not x86: the portable path stands in

namespace kx::search_paths {

Pattern find_candidate_avx2(std::uint32_t& seed, const SearchBand& band) {
    return find_candidate_portable(seed, band);
}

}  // namespace kx::search_paths

#endif
