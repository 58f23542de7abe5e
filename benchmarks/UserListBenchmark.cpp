// The player list of a match room in the started client (staged game folder, the stand-in
// kernel with its test feed):
// - the users of a match listed: each handed to the side panel as the main dialog hands an
//   entering user of a match room over, then the one deferred sort that follows them (what the
//   sort timer does);
// - the same users' enter events handed to the main dialog's sink operation one after the
//   other, as the platform's kernel hands over the users of a message it received: the game's
//   own part (a chat line for each user) on top of the list's, until the chat has laid its
//   lines out (what its layout timer does);
// - the same users through the stand-in kernel's queue, which hands the events over in turns
//   of the event loop of at most one slice each, the window repainting between the turns,
//   until the chat has laid out its last lines;
// - one later score update of a user on the full list, and the deferred sort after it.
// Beside them, the floors: a plain Qt list given the same number of rows of five texts one at
// a time and sorted once, and a plain Qt text view given the same chat lines, three coloured
// pieces and a line end each, laid out once.
//
// Figures on the shared 8-core machine (2,000 users; medians of three, the old and the new
// program run in turns, five rounds), the chat laying out every piece as it came, then what
// is written in one go 16 ms after the first piece:
//   enter events at the game dialog   370-400 ms before    34-39 ms after   (chat floor 15 ms)
//   through the kernel's queue      1190-1340 ms before  405-475 ms after   (list floor 3.7 ms)
// and 40 ms once the queue hands over a slice of events per turn instead of one, so that the
// window (the player list's layout, the frame's and the side panel's pictures) repaints once
// per slice, not after every event.
#include "panels/CChatView.h"
#include "panels/CGameFrameControl.h"
#include "panels/CUserListView.h"
#include "tests/app/ClientTestSupport.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t FirstUser = 5000;

class MatchRoomClient : public StartedClientTest<CGameClientDlg> {
public:
    MatchRoomClient()
    {
        Start({"/UserID:1000", "/ServerType:4"});
        ServerAttribute room = dialog->GetServerAttribute();
        room.wServerType = SERVER_TYPE_MATCH;
        feed->SetServerAttribute(room);
        Settle();
        void* out = nullptr;
        if (feed->QueryInterface(IID_IClientKernel, &out) >= 0)
            kernel_ = static_cast<IClientKernel*>(out);
        Chat().FinishWriting();
    }
    ~MatchRoomClient() override
    {
        if (kernel_ != nullptr)
            kernel_->Release();
        TearDown();
    }
    void TestBody() override {}

    CUserListView& PlayerList() { return *dialog->GetFacePanel()->GetUserList(); }
    int Rows() { return PlayerList().topLevelItemCount(); }
    CChatView& Chat() { return *dialog->GetFacePanel()->GetChatViewControl(); }

    // Whether the chat's last line tells the last of `count` users entering, laid out with the
    // view at its bottom.
    bool ChatShowsTheLastEntering(int count)
    {
        const QString last = Chat().document()->lastBlock().previous().text();
        const QScrollBar& bar = *Chat().verticalScrollBar();
        return !Chat().IsWriting() && last == QStringLiteral("用户 [选手%1] 进入游戏").arg(count - 1) &&
               bar.maximum() > 0 && bar.value() == bar.maximum();
    }

    // The match's users, four to a table, each with a score and a rank of his own.
    static KernelUserSetup User(int index, std::int32_t score)
    {
        KernelUserSetup user;
        user.userId = FirstUser + static_cast<std::uint32_t>(index);
        user.nickname = "选手" + std::to_string(index);
        user.tableId = static_cast<std::uint16_t>(1 + index / 4);
        user.chair = static_cast<std::uint16_t>(index % 4);
        user.status = US_PLAYING;
        user.score.lScore = score;
        user.matchRank = static_cast<std::uint32_t>(1 + (index * 7919) % 2000);
        return user;
    }

    // The users enter the kernel, their events held back.
    std::vector<IClientUserItem*> Present(int count)
    {
        kernel_->SetMessageDelivery(0);
        std::vector<IClientUserItem*> users;
        for (int index = 0; index < count; ++index)
            users.push_back(feed->AddUser(User(index, index * 37 % 5000)));
        return users;
    }

    // Each user to the side panel, as the main dialog hands over an entering user.
    void ListEach(const std::vector<IClientUserItem*>& users)
    {
        CGameFrameControl& panel = *dialog->GetFacePanel();
        for (IClientUserItem* user : users)
            panel.InsertUserItem(user, false);
    }

    // The held events as the platform's kernel hands over a message's users: one call each.
    void HandOver(const std::vector<IClientUserItem*>& users)
    {
        CGameFrameDlg& sink = *dialog;
        for (IClientUserItem* user : users)
            sink.OnEventUserEnter(user, user->GetChairID(), 0);
    }

    // The users leave again, and every event held or queued goes its way; the chat lays out
    // their lines, so that the next measure starts on a chat at rest.
    void LeaveAll(int count)
    {
        for (int index = 0; index < count; ++index)
            feed->RemoveUser(FirstUser + static_cast<std::uint32_t>(index));
        kernel_->SetMessageDelivery(1);
        Deliver();
        Chat().FinishWriting();
    }

    void EnterThroughTheQueue(int count)
    {
        for (int index = 0; index < count; ++index)
            feed->AddUser(User(index, index * 37 % 5000));
        Deliver();
    }

    // The list of `count` users as a player sees it once they have all entered.
    void FillTheList(int count)
    {
        EnterThroughTheQueue(count);
        ShowTheEnteredUsers();
    }

    // What the sort timer and the chat's layout timer would do next.
    void ShowTheEnteredUsers()
    {
        PlayerList().SortNow();
        Chat().FinishWriting();
    }

    void Update(const KernelUserSetup& user)
    {
        feed->UpdateUser(user, KernelUserEvent::Score);
        Deliver();
    }

    // Hands every queued event to the client, as the client's event loop does.
    void Deliver()
    {
        while (feed->QueuedEventCount() != 0)
            QCoreApplication::processEvents();
    }

    bool Ready() const { return kernel_ != nullptr; }

private:
    IClientKernel* kernel_ = nullptr;
};

// `handOver` hands the present users to the client; with `chatLines` it writes a chat line
// for each of them, which the chat lays out once they are all written.
template <class HandOver>
void ListUsers(benchmark::State& state, bool chatLines, HandOver handOver)
{
    const int count = static_cast<int>(state.range(0));
    MatchRoomClient client;
    if (!client.Ready()) {
        state.SkipWithError("no kernel");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<IClientUserItem*> users = client.Present(count);
        state.ResumeTiming();

        handOver(client, users);
        const bool deferred = client.PlayerList().IsSortPending();
        client.PlayerList().SortNow();
        const bool heldBack = client.Chat().IsWriting();
        client.Chat().FinishWriting();

        state.PauseTiming();
        if (client.Rows() != count + 1)
            state.SkipWithError("not every user has his row");
        if (!deferred)
            state.SkipWithError("the match room's list sorted at once, not after its delay");
        if (chatLines && !(heldBack && client.ChatShowsTheLastEntering(count)))
            state.SkipWithError("the chat did not lay its lines out once, after the last one");
        client.LeaveAll(count);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_MatchRoomListsItsUsers(benchmark::State& state)
{
    ListUsers(state, false,
              [](MatchRoomClient& client, const std::vector<IClientUserItem*>& users) { client.ListEach(users); });
}
BENCHMARK(BM_MatchRoomListsItsUsers)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_MatchRoomTakesTheEnterEvents(benchmark::State& state)
{
    ListUsers(state, true,
              [](MatchRoomClient& client, const std::vector<IClientUserItem*>& users) { client.HandOver(users); });
}
BENCHMARK(BM_MatchRoomTakesTheEnterEvents)->Arg(2000)->Unit(benchmark::kMillisecond);


void BM_MatchRoomListsItsUsersThroughTheKernelsQueue(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    MatchRoomClient client;
    for (auto _ : state) {
        client.EnterThroughTheQueue(count);
        client.ShowTheEnteredUsers();

        state.PauseTiming();
        if (client.Rows() != count + 1)
            state.SkipWithError("not every user has his row");
        if (!client.ChatShowsTheLastEntering(count))
            state.SkipWithError("the chat does not show the last user entering");
        client.LeaveAll(count);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MatchRoomListsItsUsersThroughTheKernelsQueue)->Arg(2000)->Unit(benchmark::kMillisecond);

// The list of 2,000 users as a player sees it once they have all entered, and the one user
// whose updates reach it, with a new score each time.
class FullMatchRoom : public MatchRoomClient {
public:
    static constexpr int Count = 2000;
    static constexpr int Updated = Count / 2;

    FullMatchRoom() { FillTheList(Count); }

    KernelUserSetup NextUpdate() { return User(Updated, ++score); }

    std::int32_t score = 0;
};

// One user's new score reaching his row on the full list; the sort it asks for waits for
// the sort timer (measured apart, below).
void BM_OneUpdateOnTheFullList(benchmark::State& state)
{
    FullMatchRoom room;
    for (auto _ : state)
        room.Update(room.NextUpdate());
    const int row = room.PlayerList().FindRow(FirstUser + FullMatchRoom::Updated);
    if (row < 0 || room.PlayerList().topLevelItem(row)->text(2).toInt() != room.score)
        state.SkipWithError("the updated user's row does not show his score");
}
BENCHMARK(BM_OneUpdateOnTheFullList)->Unit(benchmark::kMicrosecond);

// The deferred sort of the full list after one user's rank changed.
void BM_SortOfTheFullListAfterOneUpdate(benchmark::State& state)
{
    FullMatchRoom room;
    for (auto _ : state) {
        state.PauseTiming();
        KernelUserSetup user = room.NextUpdate();
        user.matchRank = static_cast<std::uint32_t>(1 + room.score % FullMatchRoom::Count);
        room.Update(user);
        state.ResumeTiming();
        room.PlayerList().SortNow();
    }
}
BENCHMARK(BM_SortOfTheFullListAfterOneUpdate)->Unit(benchmark::kMicrosecond);

// The floor: a plain Qt list given the rows of five texts one at a time, sorted once by its
// first column.
void BM_FloorPlainListOfRows(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTreeWidget list;
    list.setColumnCount(5);
    for (auto _ : state) {
        for (int index = 0; index < count; ++index) {
            auto* row = new QTreeWidgetItem();
            row->setText(0, QString::number(1 + (index * 7919) % 2000));
            row->setText(1, QStringLiteral("选手%1").arg(index));
            row->setText(2, QString::number(index * 37 % 5000));
            row->setText(3, QStringLiteral("0"));
            row->setText(4, QString::number(FirstUser + index));
            list.addTopLevelItem(row);
        }
        list.sortItems(0, Qt::AscendingOrder);

        state.PauseTiming();
        list.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FloorPlainListOfRows)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

// The chat's floor: a plain Qt text view of the chat's size given the lines of the enter
// events (three coloured pieces and a line end each) in one edit and laid out once.
void BM_FloorPlainTextViewOfLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTextBrowser view;
    view.resize(240, 300);
    view.show();
    QTextCharFormat format;
    format.setForeground(QColor(0x20, 0x40, 0x60));
    for (auto _ : state) {
        QTextCursor cursor(view.document());
        cursor.beginEditBlock();
        for (int index = 0; index < count; ++index) {
            cursor.insertText(QStringLiteral("用户 ["), format);
            cursor.insertText(QStringLiteral("选手%1").arg(index), format);
            cursor.insertText(QStringLiteral("] 进入游戏"), format);
            cursor.insertText(QStringLiteral("\n"), format);
        }
        cursor.endEditBlock();
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());

        state.PauseTiming();
        view.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FloorPlainTextViewOfLines)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
