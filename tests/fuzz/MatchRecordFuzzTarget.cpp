#include "core/MatchRecordReader.h"
#include "tests/support/MatchRecordWriter.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

enum Kind : std::uint8_t { Config, Frame, Status, User, KindCount };

// What a reader accepted, the server's writer writes back byte for byte: the reader took
// exactly the record's fields, within the bytes it was given.
void CheckPrefix(std::span<const std::uint8_t> body, const std::vector<std::uint8_t>& written)
{
    if (written.size() > body.size() || !std::equal(written.begin(), written.end(), body.begin()))
        std::abort();
}

} // namespace

// The first byte chooses the record kind: the kernel's match information, the frame
// message's match record, the status block or the own match-user record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    switch (static_cast<Kind>(data[0] % KindCount)) {
    case Config:
        if (const auto config = MatchRecordReader::ReadConfig(body)) {
            CheckPrefix(body, match_writer::ConfigRecord(*config));
            (void)config->Name();
        }
        break;
    case Frame:
        if (const auto record = MatchRecordReader::ReadFrameRecord(body)) {
            if (MatchRecordReader::kFrameRecordBase + 4 * record->config.values.size() > body.size())
                std::abort();
            // The four bytes after the values are not kept.
            CheckPrefix(body, match_writer::ConfigRecord(record->config));
            (void)record->config.Name();
        }
        break;
    case Status:
        if (const auto status = MatchRecordReader::ReadStatus(body))
            CheckPrefix(body, match_writer::StatusBlock(*status));
        break;
    case User:
        if (const auto user = MatchRecordReader::ReadUserRecord(body)) {
            CheckPrefix(body, match_writer::UserRecord(*user));
            (void)user->RewardText();
        }
        break;
    default:
        break;
    }
    return 0;
}
