#pragma once

#include "engine/job_view.h"

#include <cstdint>
#include <string>

namespace kx::bench {

// A job view that shows nothing: the benchmarks time the jobs alone.
class SilentView : public JobView {
public:
    void show_file_size(std::uint64_t) override {}
    void show_output_name(const std::string&) override {}
    void show_progress(const ProgressStep&) override {}
    void show_close_button() override {}
    void show_access_denied() override {}
    void show_message(BoxKind, const std::string&) override {}
};

}  // namespace kx::bench
