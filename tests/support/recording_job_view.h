/*
 * Provides a JobView that stores what each call passes in public fields, for tests to inspect
 * after the job. Fields keep their defaults until the job calls. Size and name hold the latest
 * value, progress holds a count and the last step, and the close button and access denied are
 * flags that stay set. Every message box is kept with its kind.
 */
#pragma once

#include "engine/job_view.h"

#include <string>
#include <utility>
#include <vector>

namespace kx::test {

// A job view that remembers what the job showed.
class RecordingJobView : public JobView {
public:
    void show_file_size(std::uint64_t size) override { file_size = size; }
    void show_output_name(const std::string& name) override { output_name = name; }
    // Counts every step but keeps only the last one.
    void show_progress(const ProgressStep& step) override {
        ++progress_steps;
        last_step = step;
    }
    void show_close_button() override { close_button = true; }
    void show_access_denied() override { access_denied = true; }
    void show_message(BoxKind kind, const std::string& text) override { messages.emplace_back(kind, text); }

    // The texts of all message boxes, in order.
    std::vector<std::string> message_texts() const;

    std::uint64_t file_size = 0;
    std::string output_name;
    std::uint64_t progress_steps = 0;
    // Stays {0, 0} until the first step arrives.
    ProgressStep last_step{0, 0};
    bool close_button = false;
    bool access_denied = false;
    std::vector<std::pair<BoxKind, std::string>> messages;
};

}  // namespace kx::test
