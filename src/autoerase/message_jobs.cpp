/*
 * Passes decryption and analysis straight to the free functions; decryption gets no wrong-phrase
 * counting step.
 */
#include "autoerase/message_jobs.h"

#include "autoerase/analysis.h"
#include "autoerase/decryption.h"

namespace kx {

void ReadingJobs::decrypt_message(Engine& engine, JobView& view) { kx::decrypt_message(engine, view); }

void ReadingJobs::analyse_message(Engine& engine, JobView& view) { kx::analyse_message(engine, view); }

}  // namespace kx
