#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kx {

// A file of fixed-size 78-byte records, read and written whole by index.
// A size that is not a whole number of records (a write cut short) counts
// only its whole records; the next append overwrites the partial tail.
class RegisterFile {
public:
    static constexpr std::size_t record_size = 78;
    using Record = std::array<std::uint8_t, record_size>;

    enum class Access { update, read_only };

    // Opens the file for reading and writing, creating it (mode 0600) and its
    // missing folders (mode 0700) when needed; or, read-only, an existing
    // file. Throws IoError.
    explicit RegisterFile(const std::string& path, Access access = Access::update);
    ~RegisterFile();
    RegisterFile(const RegisterFile&) = delete;
    RegisterFile& operator=(const RegisterFile&) = delete;

    std::uint64_t record_count() const;
    void read(std::uint64_t index, Record& record) const;
    // Writes the record and makes it durable before returning.
    void write(std::uint64_t index, const Record& record);

private:
    int fd_ = -1;
};

}  // namespace kx
