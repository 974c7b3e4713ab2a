#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kx {

// The register of erased messages as a file of fixed-size 78-byte records,
// read and written whole by index. A size that is not a whole number of
// records (a write cut short) counts only its whole records; the next append
// overwrites the partial tail.
//
// An open RegisterFile holds the register's lock: exclusive when opened for
// update, shared when opened to read. Every running copy of the program
// takes it, so one transaction (look up, decide, write) is never interleaved
// with another's. Keep one open only for a transaction, never while the user
// is asked something.
class RegisterFile {
public:
    static constexpr std::size_t record_size = 78;
    using Record = std::array<std::uint8_t, record_size>;

    // Opens the register for update, creating it and its folders when
    // missing. The register's folder and the folder above it (the program's
    // data folder) must be the user's own and get mode 0700; the file must
    // be a regular file of the user's and gets mode 0600. A link, a foreign
    // owner or another kind of file is IoError 5. Waits for the lock.
    explicit RegisterFile(const std::string& path);
    // The register opened to read, by the same rules; nothing when it or its
    // folders do not exist (nothing is created).
    static std::optional<RegisterFile> open_to_read(const std::string& path);

    ~RegisterFile();
    RegisterFile(RegisterFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    RegisterFile(const RegisterFile&) = delete;
    RegisterFile& operator=(const RegisterFile&) = delete;
    RegisterFile& operator=(RegisterFile&&) = delete;

    std::uint64_t record_count() const;
    void read(std::uint64_t index, Record& record) const;
    // Writes the record and makes it durable before returning.
    void write(std::uint64_t index, const Record& record);

private:
    enum class Access { update, read };
    RegisterFile(const std::string& path, Access access);

    int fd_ = -1;
};

}  // namespace kx
