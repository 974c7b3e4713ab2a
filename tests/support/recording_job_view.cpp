/*
 * Gives the texts of the recorded message boxes in the order shown, without their kinds.
 */
#include "support/recording_job_view.h"

namespace kx::test {

std::vector<std::string> RecordingJobView::message_texts() const {
    std::vector<std::string> texts;
    for (const auto& message : messages) texts.push_back(message.second);
    return texts;
}

}  // namespace kx::test
