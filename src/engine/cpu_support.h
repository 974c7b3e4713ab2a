#pragma once

namespace kx::cpu {

// Whether this program may use a wider instruction set here: the processor
// must have it and the operating system must have turned its registers on
// (an operating system does so only when it saves them on a task switch;
// otherwise the instructions fault). Both answers are false on processors
// other than x86.

// AVX2 with the 256-bit YMM registers.
bool runs_avx2();

// AVX-512 Foundation and the 52-bit integer multiply-adds (IFMA), with the ZMM
// and mask registers.
bool runs_avx512_ifma();

}  // namespace kx::cpu
