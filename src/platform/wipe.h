#pragma once

#include <string>

namespace kx {

// Overwrites every byte a string holds, its spare capacity included, with
// zeros and leaves it empty: for pass phrases once nothing needs them.
void wipe(std::string& secret);

// Wipes a pass phrase when the scope that uses it ends, on every way out.
class WipedAtEnd {
public:
    explicit WipedAtEnd(std::string& secret) : secret_(secret) {}
    ~WipedAtEnd() { wipe(secret_); }
    WipedAtEnd(const WipedAtEnd&) = delete;
    WipedAtEnd& operator=(const WipedAtEnd&) = delete;

private:
    std::string& secret_;
};

}  // namespace kx
