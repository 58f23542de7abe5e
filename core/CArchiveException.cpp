/*
 * Builds archive errors whose what() text is chosen from the cause, while the cause itself stays
 * readable through GetCause.
 */
#include "core/CArchiveException.h"

namespace {

const char* DescribeCause(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::endOfFile:
        return "archive: read past the end of the stream";
    case CArchiveException::badSchema:
        return "archive: unsupported length prefix";
    case CArchiveException::readOnly:
        return "archive: write to a loading archive";
    case CArchiveException::writeOnly:
        return "archive: read from a storing archive";
    }
    // Reached only for a value outside the enumerators.
    return "archive: error";
}

} // namespace

CArchiveException::CArchiveException(Cause cause) : std::runtime_error(DescribeCause(cause)), cause_(cause)
{
}

CArchiveException::Cause CArchiveException::GetCause() const
{
    return cause_;
}
