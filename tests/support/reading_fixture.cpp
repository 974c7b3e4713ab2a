/*
 * Gives each test its own XDG_DATA_HOME inside the temp folder, so the register of erased messages
 * lands there. TearDown sets the saved value back. The other members drive the one engine through
 * decryption, analysis, examination, a counted wrong phrase and a whole session. `exam`, `jobs`
 * and `view` are shared, so the state one step leaves carries into the next.
 */
#include "support/reading_fixture.h"

#include "autoerase/erase_register.h"
#include "platform/file_ops.h"

#include <cstdlib>

namespace kx::test {

void ReadingFixture::SetUp() {
    if (const char* value = std::getenv("XDG_DATA_HOME")) saved_data_home_ = value;
    ::setenv("XDG_DATA_HOME", folder.file("data-home").c_str(), 1);
}

void ReadingFixture::TearDown() { ::setenv("XDG_DATA_HOME", saved_data_home_.c_str(), 1); }

std::string ReadingFixture::put(const std::string& name, const std::string& content) {
    write_file(folder.file(name), content);
    return folder.file(name);
}

void ReadingFixture::decrypt(const std::string& message_path, const std::string& phrase) {
    engine.request.mode = 'D';
    engine.request.input_path = message_path;
    engine.request.output_path = output_path();
    engine.request.output_name = "plain.out";
    engine.request.phrase = phrase;
    view = RecordingJobView{};
    // `jobs` is the same object across calls within one test.
    run_job(engine, view, &jobs);
}

void ReadingFixture::analyse(const std::string& message_path) {
    engine.request.mode = 'A';
    engine.request.input_path = message_path;
    view = RecordingJobView{};
    run_job(engine, view, &jobs);
}

// Records into `exam`, the object that wrong_phrase and session also use.
void ReadingFixture::examine(const std::string& message_path) { get_info(exam, engine, message_path); }

CountedTry ReadingFixture::wrong_phrase() { return kx::wrong_phrase(exam, engine); }

SessionOutcome ReadingFixture::session(const std::string& message_path, const std::string& phrase,
                                       MessageHome home) {
    view = RecordingJobView{};
    // The session's job reports into the fresh view, and the log holds only this session's
    // entries.
    front.view = &view;
    front.log.clear();
    return run_message_session(engine, exam, {message_path, output_path(), "plain.out", phrase, home}, front);
}

}  // namespace kx::test
