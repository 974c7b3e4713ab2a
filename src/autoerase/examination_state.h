#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kx {

// The examination's program-wide values; one instance lives for the whole run
// and carries what one examination found over to the wrong-phrase handling.
struct Examination {
    static constexpr std::size_t record_size = 78;
    using Record = std::array<std::uint8_t, record_size>;

    char info_ok = 'Y';
    char tries_left = 'U';  // '1'..'9', 'U' unlimited, 'E' erased
    std::string info_text;
    std::string message_id = std::string(76, ' ');
    // The erase number the message itself carries: '1'..'9' or 'U'; ' ' when
    // the examination did not get as far as reading it.
    char erase_number = ' ';

    // The register of erased messages, as the last look-up left it.
    std::string register_path;
    std::uint64_t register_index = 0;
    Record record{};
    char found_flag = 'N';
};

}  // namespace kx
