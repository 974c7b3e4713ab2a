#pragma once

#include "engine/job_view.h"

#include <cstdint>
#include <string>

namespace kx {

struct Engine;

// Texts of the checks run_job makes before a job.
namespace job_text {
inline const std::string file_in_use =
    "This file is currently being used by another program. Please exit that program so KX-TRUX v2.0 could "
    "Encrypt/Decrypt that file.";
inline const std::string file_access_error = "File access error ";
inline const std::string forgot_file_name = "you forgot the file name.";
inline const std::string same_file =
    "The file to write is the file being read. Choose another name for the file to write.";
inline const std::string email_phrase =
    "The password or phrase for E-mail encryption may only hold the letters, digits, blanks and signs of an "
    "English keyboard.";
inline const std::string not_text = "This is not a text file use maxium encryption for this file";
}  // namespace job_text

// The jobs that read a message ('D' and 'A'); provided by the module that
// owns decryption and analysis.
class MessageJobs {
public:
    virtual ~MessageJobs() = default;
    // Runs once the message of a 'D' job has been recognised and the
    // request's phrase padded.
    virtual void decrypt_message(Engine& engine, JobView& view) = 0;
    virtual void analyse_message(Engine& engine, JobView& view) = 0;
};

// `run_job`: checks the input and the request, sets the engine parameters for
// the request's mode and runs the job of that mode, reporting to `view`.
// File errors inside a job propagate as IoError after the files are closed.
// 'D' and 'A' need `message_jobs`; without them those modes do nothing.
void run_job(Engine& engine, JobView& view, MessageJobs* message_jobs = nullptr);

}  // namespace kx
