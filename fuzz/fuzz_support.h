#pragma once

#include "autoerase/message_session.h"
#include "engine/job_view.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a private scratch folder, views that record
// or ignore what a reader shows, and the invariant check.
namespace kx::fuzz {

// The process's scratch folder under the temporary folder ($TMPDIR, else
// /tmp), made on first use and removed at exit. On first use it also points
// XDG_DATA_HOME at a folder inside it, so the register of erased messages a
// target writes is never the user's own.
const std::string& scratch_folder();
std::string scratch_file(const std::string& name);

// Writes `size` bytes as the whole file.
void put_file(const std::string& path, const std::uint8_t* data, std::size_t size);
void put_file(const std::string& path, std::string_view content);
// Deletes a file if it is there.
void remove_file(const std::string& path);

// The generator's clock: a constant reading, so runs repeat exactly.
inline constexpr std::uint32_t fixed_clock_reading = 1234u;

// Runs `reader` and sorts out how it ended. IoError and the other standard
// exceptions are the readers' ordinary error reports; anything else escapes
// and the fuzzer reports it.
enum class Ending { finished, io_error, engine_error };
template <class Reader>
Ending run_reader(Reader&& reader);

// A broken invariant: prints `what` and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what);
inline void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

// A job view that shows nothing but remembers the boxes a job showed.
class QuietJobView : public JobView {
public:
    void show_file_size(std::uint64_t) override {}
    void show_output_name(const std::string&) override {}
    void show_progress(const ProgressStep&) override {}
    void show_close_button() override {}
    void show_access_denied() override { access_denied = true; }
    void show_message(BoxKind, const std::string&) override { ++messages; }

    bool access_denied = false;
    int messages = 0;
};

// A decryption session that goes ahead at every verdict and remembers what
// it was shown.
class RecordingFrontEnd : public SessionFrontEnd {
public:
    bool show_verdict(const std::string& text, bool) override {
        texts.push_back(text);
        return true;
    }
    bool run_job(const std::function<void(JobView&)>& job, bool) override {
        job(view);
        return true;
    }
    void show_count(const std::string& text) override { texts.push_back(text); }
    void clear_editor() override { ++editor_cleared; }

    QuietJobView view;
    std::vector<std::string> texts;
    int editor_cleared = 0;
};

}  // namespace kx::fuzz

#include "platform/io_error.h"

#include <exception>

template <class Reader>
kx::fuzz::Ending kx::fuzz::run_reader(Reader&& reader) {
    try {
        reader();
        return Ending::finished;
    } catch (const IoError&) {
        return Ending::io_error;
    } catch (const std::exception&) {
        return Ending::engine_error;
    }
}
