#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace kx {

enum class BoxKind { warning, error, information, confirmation };

// One progress report: `count` units done of a job over a file of `file_size` bytes.
struct ProgressStep {
    std::uint64_t count;
    std::uint64_t file_size;

    // The percentage count / file_size * 100 as a whole number, no leading zeros.
    std::string percent_text() const;
};

// Thrown by a view from show_progress to stop the job it shows (its window
// was closed as the program ends). The job ends as on an error: an output not
// yet complete is dropped and the file under its name stays as it was.
class JobCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The job was stopped."; }
};

// What a job shows while it runs. The job dialog implements it; tests record it.
class JobView {
public:
    virtual ~JobView() = default;

    // The size of the input: the progress bar's maximum and the size box.
    virtual void show_file_size(std::uint64_t file_size) = 0;
    virtual void show_output_name(const std::string& name) = 0;
    // The counter box and the percentage; the progress bar advances one step.
    virtual void show_progress(const ProgressStep& step) = 0;
    virtual void show_close_button() = 0;
    virtual void show_access_denied() = 0;
    // A message box with a single OK button.
    virtual void show_message(BoxKind kind, const std::string& text) = 0;
};

// `counter_ALL`: shows the count, the percentage of the file size and steps
// the progress bar.
void counter_all(JobView& view, std::uint64_t count, std::uint64_t file_size);

}  // namespace kx
