#pragma once

#include "engine/engine.h"
#include "engine/job_driver.h"
#include "support/recording_job_view.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

namespace kx::test {

// An engine with its own generator and a temporary folder for its files.
class EngineFixture : public ::testing::Test {
protected:
    Random random;
    Engine engine{random};
    TempFolder folder;
    RecordingJobView view;

    // Fills the request for an encryption of `plaintext` (written to "plain")
    // into "message".
    void request_encryption(char mode, const std::string& plaintext, const std::string& phrase, char erase = '3');

    // Encrypts `plaintext` and returns the message; the job must succeed.
    std::string encrypt(char mode, const std::string& plaintext, const std::string& phrase, char erase = '3');
};

}  // namespace kx::test
