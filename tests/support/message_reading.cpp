/*
 * Reads 4-byte patterns of a message through BandTable::decode. A CR LF must follow every 19
 * patterns. The codes come back optional or, through block_codes, with -1 for a pattern that
 * decodes to nothing.
 */
#include "support/message_reading.h"

#include <gtest/gtest.h>

namespace kx::test {

std::vector<std::optional<std::uint8_t>> decode_block(const std::string& message, std::size_t offset,
                                                      std::size_t count, const BandTable& bands) {
    std::vector<std::optional<std::uint8_t>> codes;
    std::size_t pos = offset;
    for (std::size_t i = 0; i < count; ++i) {
        // Before patterns 19, 38 and so on. From offset 0, patterns 0–18 fill bytes 0–75, CR LF is
        // 76–77 and pattern 19 starts at 78. The position moves past the two bytes even when they
        // differ.
        if (i > 0 && i % 19 == 0) {
            EXPECT_EQ(message.substr(pos, 2), "\r\n") << "line break before pattern " << i;
            pos += 2;
        }
        // A short message records a failure and returns only the codes read so far, fewer than
        // `count`.
        if (pos + 4 > message.size()) {
            ADD_FAILURE() << "message ends inside pattern " << i;
            break;
        }
        codes.push_back(bands.decode(reinterpret_cast<const std::uint8_t*>(message.data() + pos)));
        pos += 4;
    }
    return codes;
}

std::vector<int> block_codes(const std::string& message, std::size_t offset, std::size_t count,
                             const BandTable& bands) {
    std::vector<int> codes;
    for (const auto& code : decode_block(message, offset, count, bands)) {
        EXPECT_TRUE(code.has_value()) << "a pattern decodes to nothing";
        // -1 keeps the failing pattern's place in the list.
        codes.push_back(code.value_or(-1));
    }
    return codes;
}

}  // namespace kx::test
