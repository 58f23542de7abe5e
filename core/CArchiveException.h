#pragma once

#include <stdexcept>

// The archive's error: a read past the end of the stream, a length prefix this program
// never writes, or a read from a storing archive (or a write to a loading one).
class CArchiveException : public std::runtime_error {
public:
    enum Cause { endOfFile, badSchema, readOnly, writeOnly };

    explicit CArchiveException(Cause cause);

    Cause GetCause() const;

private:
    Cause cause_;
};
