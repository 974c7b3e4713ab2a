#pragma once

#include <QString>

namespace kx {

// Overwrites the characters of a typed pass phrase with zeros and empties it.
void wipe(QString& secret);

// Wipes a typed pass phrase when the command that read it ends, on every way out.
class TypedTextWiped {
public:
    explicit TypedTextWiped(QString& secret) : secret_(secret) {}
    ~TypedTextWiped() { wipe(secret_); }
    TypedTextWiped(const TypedTextWiped&) = delete;
    TypedTextWiped& operator=(const TypedTextWiped&) = delete;

private:
    QString& secret_;
};

}  // namespace kx
