/*
 * Fills the engine's request for an encryption between two folder files and runs the job,
 * recording into `view`.
 */
#include "support/engine_fixture.h"

#include "platform/file_ops.h"

namespace kx::test {

void EngineFixture::request_encryption(char mode, const std::string& plaintext, const std::string& phrase,
                                       char erase) {
    // The plaintext is written first, so the input path exists when the job reads it.
    write_file(folder.file("plain"), plaintext);
    engine.request.mode = mode;
    engine.request.input_path = folder.file("plain");
    engine.request.output_path = folder.file("message");
    engine.request.output_name = "message";
    engine.request.phrase = phrase;
    engine.request.erase_char = erase;
}

std::string EngineFixture::encrypt(char mode, const std::string& plaintext, const std::string& phrase, char erase) {
    request_encryption(mode, plaintext, phrase, erase);
    // A fresh view each time, so messages from an earlier job do not fail the checks below.
    view = RecordingJobView{};
    run_job(engine, view);
    EXPECT_TRUE(view.close_button);
    EXPECT_FALSE(view.access_denied);
    EXPECT_TRUE(view.messages.empty());
    return read_file(folder.file("message"));
}

}  // namespace kx::test
