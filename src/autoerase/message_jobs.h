#pragma once

#include "engine/job_driver.h"

namespace kx {

// Decryption and analysis as the job driver runs them.
class ReadingJobs : public MessageJobs {
public:
    void decrypt_message(Engine& engine, JobView& view) override;
    void analyse_message(Engine& engine, JobView& view) override;
};

}  // namespace kx
