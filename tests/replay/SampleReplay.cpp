/*
 * Builds fixtures for the replay and score history tests. SampleReplay fills a CGameSave's info
 * with fixed times, a room, the own chair and four players. It then appends one record per game
 * event through ReplayRecordWriter in play order and stores the serialized summary in the info
 * last. WriteUnderFileSizeLimit lowers the process's soft file-size limit around a write callback
 * so a write past it fails, then restores the limit and the SIGXFSZ handler.
 */
#include "tests/replay/SampleReplay.h"

#include "core/ReplayRecordWriter.h"

#include <csignal>
#include <sys/resource.h>

namespace replay_test {

CGameSave SampleReplay(std::size_t plays)
{
    CGameSave save;
    ReplayInfo& info = save.GetInfo();
    info.startTime = 1765700000;
    info.endTime = 1765700900;
    info.roomName = "欢乐房间";
    info.ownChair = 2;
    // The scores cover a negative value, zero and the largest signed 32-bit value.
    info.players = {{"东家", 120}, {"south", -30}, {"", 0}, {"北", 2147483647}};

    const CardByte hand[] = {0x11, 0x11, 0x2D, 0x3A, 0x4C, 0x5E, 0x5F};
    const CardByte bottom[] = {0x12, 0x23, 0x34, 0x45, 0x16, 0x27, 0x38, 0x49};
    save.AppendRecord(ReplayRecordWriter::Start(1, 7, 2));
    save.AppendRecord(ReplayRecordWriter::SendCard({{hand, {}, hand, {}}, bottom}));
    save.AppendRecord(ReplayRecordWriter::CallScore(1, 120));
    save.AppendRecord(ReplayRecordWriter::CallScore(2, 0));
    save.AppendRecord(ReplayRecordWriter::TrumpColor(0x30));
    save.AppendRecord(ReplayRecordWriter::BankerBottom(1, bottom));
    save.AppendRecord(ReplayRecordWriter::Bury(bottom));
    // Each play's first body byte is the seat, cycling 0 to 3. With the default 100 plays a
    // TrickEnd follows plays 3, 7, …, 99, which makes 25 of them. A count not divisible by four
    // leaves the last trick without one.
    for (std::size_t play = 0; play < plays; ++play) {
        const std::uint8_t body[] = {static_cast<std::uint8_t>(play % 4), 0, 1, 0, 1, 0x11, 0x00, 0x00};
        save.AppendRecord(ReplayRecordWriter::OutCard(body));
        if (play % 4 == 3)
            save.AppendRecord(ReplayRecordWriter::TrickEnd(static_cast<std::uint16_t>(play % 4)));
    }
    const std::uint8_t settlement[] = {0, 0, 10, 0, 0, 0, 246, 255, 255, 255, 1, 2, 3};
    save.AppendRecord(ReplayRecordWriter::GameEnd(settlement));

    ReplaySummary summary;
    summary.banker = 1;
    summary.bid = 120;
    summary.trump = 0x30;
    summary.caughtTotal = 85;
    summary.caught[0] = 40;
    summary.caught[2] = 45;
    summary.bottomCount = 8;
    std::copy(std::begin(bottom), std::end(bottom), summary.bottom);
    info.summary = Serialized(summary);
    return save;
}

std::vector<std::uint8_t> Serialized(const ReplaySummary& summary)
{
    return ReplaySummary::ToBytes(summary);
}

bool WriteUnderFileSizeLimit(std::size_t limitBytes, const std::function<bool()>& write)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // While SIGXFSZ is ignored, a write past the soft limit fails with an error instead of the
    // signal ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = limitBytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    return written;
}

} // namespace replay_test
