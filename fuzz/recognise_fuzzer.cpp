// Fuzzes message recognition (id_check) with the input as the message file.

#include "fuzz_support.h"

#include "engine/engine.h"
#include "engine/message_format.h"
#include "engine/recognition.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace kx;

// What id_check promises about an e-mail message: the stamp is where it
// says, the identity copy is the block at its fixed place, and the CR count
// covers the bytes before the stamp.
void check_email(const Engine& engine, std::string_view input) {
    const std::size_t stamp = engine.stamp_offset;
    fuzz::require(stamp + format::email_identity_offset + format::identity_bytes <= input.size(),
                  "an e-mail message was read past the end of its file");
    fuzz::require(input.substr(stamp, format::stamp_match_recognition) ==
                      format::start_stamp.substr(0, format::stamp_match_recognition),
                  "stamp_offset does not point at the start stamp");
    fuzz::require(engine.identity_copy == input.substr(stamp + format::email_identity_offset, format::identity_bytes),
                  "the identity copy is not the identity block");
    fuzz::require(engine.lines_before_stamp ==
                      static_cast<std::uint64_t>(std::count(input.begin(), input.begin() + stamp, '\r')),
                  "lines_before_stamp is not the number of CR bytes before the stamp");
}

// A maximum message is recognised when each signature pattern decodes to its
// doubled character or lies above every band (which refuses access but lets
// the check go on); anything else refuses it outright.
void check_maximum(const Engine& engine, std::string_view input) {
    bool recognised = input.size() >= format::signature.size() * format::pattern_bytes;
    bool above_bands = false;
    for (std::size_t i = 0; recognised && i < format::signature.size(); ++i) {
        const auto* pattern = reinterpret_cast<const std::uint8_t*>(input.data() + i * format::pattern_bytes);
        std::uint64_t product = std::uint64_t{pattern[0]} * pattern[1] * pattern[2] * pattern[3];
        if (product > engine.bands.top()) {
            above_bands = true;
            continue;
        }
        auto code = engine.bands.decode(pattern);
        recognised = code && *code == static_cast<std::uint8_t>(2 * format::signature[i]);
    }
    fuzz::require((engine.recognised_flag == 'Y') == recognised, "wrong verdict on a maximum signature");
    fuzz::require((engine.access_denied == 'Y') == (!recognised || above_bands),
                  "access_denied does not follow the signature check");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string message = fuzz::scratch_file("message");
    fuzz::put_file(message, data, size);

    Random random{[] { return fuzz::fixed_clock_reading; }};
    Engine engine{random};
    engine.request.input_path = message;
    const fuzz::Ending ending = fuzz::run_reader([&] { id_check(engine); });

    if (ending == fuzz::Ending::finished) {
        std::string_view input(reinterpret_cast<const char*>(data), size);
        if (engine.email_format == 'Y') {
            check_email(engine, input);
        } else {
            check_maximum(engine, input);
        }
    }
    fuzz::remove_file(message);
    return 0;
}
