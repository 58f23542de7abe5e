/*
 * Implements a kernel that talks to no network. What the client sends is recorded and may be
 * handed to a local table and prop service. Room events supplied through the feed methods become
 * closures on one queue. InitKernel takes the sink and builds the local user from the command
 * line. StartKernel puts the room record and that user's enter at the head of the queue and starts
 * the local table. Each enqueue lets ScheduleDelivery post one DeliverQueued call to the Qt event
 * loop, which drains the queue in time slices while CanDeliver holds; leaving users move to
 * departed_, so pointers in queued events stay valid.
 */
#include "components/kernel/CClientKernel.h"

#include "interfaces/HallCommandLine.h"
#include "platform/CommandLine.h"

#include <QMetaObject>
#include <chrono>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Id given to the local user when the command line has no /UserID: switch.
constexpr std::uint32_t DefaultUserId = 1000;
// User status values written into KernelUserSetup: standing is used in review mode, sitting
// otherwise.
constexpr std::uint8_t StatusStanding = 1;
constexpr std::uint8_t StatusSitting = 2;
// Chairs of the default room; /ChairID: values are taken modulo this, so 6 gives chair 2.
constexpr std::uint16_t DefaultChairCount = 4;
// Only sends with this main command are passed on to the local table as game data.
constexpr std::uint16_t kGameMainCommand = 100;

// Equal only at equal length; each byte is lowered through unsigned char so bytes above 127 never
// reach std::tolower as negative values.
bool SameWithoutCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The number of a "/Key:number" argument, the key compared without regard to case.
std::optional<std::uint32_t> SwitchValue(const std::vector<std::string>& arguments, std::string_view key)
{
    // Example: key "UserID" gives "/UserID:", which matches "/userid:42" without regard to case
    // and yields 42.
    const std::string wanted = "/" + std::string(key) + ":";
    for (const std::string& argument : arguments) {
        if (argument.size() < wanted.size() || !SameWithoutCase(std::string_view(argument).substr(0, wanted.size()), wanted))
            continue;
        const char* first = argument.data() + wanted.size();
        std::uint32_t value = 0;
        // When digits are missing or the number overflows 32 bits, from_chars fails and the loop
        // tries the next argument, so the first argument that parses wins.
        const auto [end, error] = std::from_chars(first, argument.data() + argument.size(), value);
        if (error == std::errc() && end != first)
            return value;
    }
    return std::nullopt;
}

// Copies at most capacity - 1 bytes and always writes the terminator, so a long name is cut to fit
// the fixed field; capacity must be at least 1.
void CopyText(char* target, std::size_t capacity, const char* text)
{
    std::strncpy(target, text, capacity - 1);
    target[capacity - 1] = '\0';
}

ServerAttribute DefaultRoom(std::string_view commandLine)
{
    // Zero-initialised first, so every field not set below, and the unused tail of each name
    // buffer, holds zero.
    ServerAttribute room{};
    room.wServerID = 1;
    // The server type is read from the whole raw command line, not from the split arguments.
    room.wServerType = ServerTypeFromCommandLine(commandLine);
    room.wChairCount = DefaultChairCount;
    CopyText(room.szServerName, sizeof room.szServerName, "玛朵");
    CopyText(room.szRoomName, sizeof room.szRoomName, "本地练习房");
    return room;
}

// The arguments after the program path, joined as the client reads its own.
bool IsReviewLine(const std::vector<std::string>& arguments)
{
    std::string joined;
    // Starts at 1 to skip the program path; every argument is followed by a space, e.g.
    // {"game.exe", "/Review"} joins to "/Review ".
    for (std::size_t index = 1; index < arguments.size(); ++index)
        joined += arguments[index] + " ";
    return HasReviewSwitch(joined);
}

// Tests feed the kernel's events themselves; everything else plays at the local table.
bool HostsLocalTable()
{
    // Unset, or set to any text other than "feed", means the kernel hosts its own table.
    const char* events = std::getenv("MARDLE_KERNEL_EVENTS");
    return events == nullptr || std::string_view(events) != "feed";
}

std::vector<std::uint8_t> BytesOf(const void* data, std::uint16_t size)
{
    // A null pointer or zero size gives an empty body, so callers may pass nullptr with size 0.
    if (data == nullptr || size == 0)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return {bytes, bytes + size};
}

} // namespace

// The context object belongs to the constructing thread, which is where the posted deliveries
// later run.
CClientKernel::CClientKernel() : deliveryContext_(std::make_unique<QObject>()) {}

CClientKernel::~CClientKernel()
{
    // Drops the sink reference if CloseKernel never ran.
    ReleaseSink();
}

std::uint32_t CClientKernel::AddRef()
{
    return ++refCount_;
}

std::uint32_t CClientKernel::Release()
{
    // The count is kept in a local, since members are gone after delete this.
    const std::uint32_t count = --refCount_;
    if (count == 0)
        delete this;
    return count;
}

std::int32_t CClientKernel::QueryInterface(const GUID& id, void** out)
{
    if (out == nullptr)
        return E_NOINTERFACE;
    *out = nullptr;
    // IUnknownEx and IClientKernel share one pointer; each successful answer adds a reference the
    // caller must release.
    if (id == IID_IUnknownEx || id == IID_IClientKernel)
        *out = static_cast<IClientKernel*>(this);
    else if (id == IID_IClientKernelEx)
        *out = static_cast<IClientKernelEx*>(this);
    else if (id == IID_IClientKernelUserList)
        *out = static_cast<IClientKernelUserList*>(this);
    else if (id == IID_IKernelTestFeed)
        *out = static_cast<IKernelTestFeed*>(this);
    if (*out == nullptr)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

bool CClientKernel::SetMessageProxy(IMessageProxy* proxy)
{
    proxy_ = proxy;
    return true;
}

bool CClientKernel::InitKernel(const char* commandLine, IUnknownEx* sink)
{
    // A second call, or one without a sink, is refused; the sink must also answer
    // IClientKernelSink4.
    if (initialised_ || sink == nullptr)
        return false;
    void* sinkInterface = nullptr;
    if (sink->QueryInterface(IID_IClientKernelSink4, &sinkInterface) < 0 || sinkInterface == nullptr)
        return false;
    // The reference taken by QueryInterface is held in sink_ until ReleaseSink.
    sink_ = static_cast<IClientKernelSink4*>(sinkInterface);
    // A null command line is treated as empty for both the arguments and the room.
    arguments_ = platform::CommandLine::Split(commandLine != nullptr ? commandLine : "");
    room_ = DefaultRoom(commandLine != nullptr ? commandLine : "");
    // The replay viewer plays no hand: no table is hosted and nobody sits down.
    review_ = IsReviewLine(arguments_);
    // Must come after review_ is set, since the local user's table, chair and status depend on it.
    CreateLocalUser(arguments_);
    // The table is hosted unless the environment asks for a feed or the line is a review.
    hostsTable_ = HostsLocalTable() && !review_;
    initialised_ = true;
    return true;
}

void CClientKernel::CreateLocalUser(const std::vector<std::string>& commandLine)
{
    KernelUserSetup setup;
    // Example: "/ChairID:6" seats the user at chair 6 % 4 = 2; with no switches the user gets id
    // 1000 and chair 0.
    setup.userId = SwitchValue(commandLine, "UserID").value_or(DefaultUserId);
    setup.nickname = "Player";
    setup.gender = 1;
    setup.chair = static_cast<std::uint16_t>(SwitchValue(commandLine, "ChairID").value_or(0) % DefaultChairCount);
    setup.status = StatusSitting;
    if (review_) {
        setup.tableId = INVALID_TABLE;
        setup.chair = INVALID_CHAIR;
        setup.status = StatusStanding;
    }
    // The local user is the first present item and RemoveUser refuses it, so local_ stays valid
    // for the kernel's life.
    present_.push_back(std::make_unique<CKernelUserItem>(setup));
    local_ = present_.back().get();
    // try_emplace leaves an existing index entry for the same id untouched.
    presentById_.try_emplace(setup.userId, local_);
}

void CClientKernel::CloseKernel()
{
    Log("CloseKernel");
    // Closing is final: IsLinked and CanDeliver stay false and Enqueue drops every later event.
    closed_ = true;
    // The hosted table goes first, and events still queued are discarded rather than delivered.
    table_.reset();
    queue_.clear();
    ReleaseSink();
}

void CClientKernel::ReleaseSink()
{
    if (sink_ == nullptr)
        return;
    // sink_ is cleared before Release, so any call made during the release sees no sink and cannot
    // deliver.
    IClientKernelSink4* sink = sink_;
    sink_ = nullptr;
    sink->Release();
}

void CClientKernel::SetMessageDelivery(std::uint8_t on)
{
    // Any non-zero value is stored as 1; turning delivery on resumes a queue that was waiting.
    delivery_ = on != 0 ? 1 : 0;
    ScheduleDelivery();
}

std::uint8_t CClientKernel::IsQuitFree()
{
    // Unless a test fixed the answer, quitting is free only while the game status is 0.
    return quitFree_.value_or(gameStatus_ == 0 ? 1 : 0);
}

// The platform keeps the permission with the user: the own item answers it from now on.
void CClientKernel::AllowUserLookon(std::uint8_t allow)
{
    Log("AllowUserLookon " + std::to_string(allow));
    if (local_ == nullptr)
        return;
    // The whole record is copied, changed and assigned back, since the item only takes complete
    // setups.
    KernelUserSetup own = local_->Spec();
    own.allowUserLookon = allow != 0 ? 1 : 0;
    local_->Assign(own);
}

void CClientKernel::SetLookonRight(std::uint32_t userId, std::uint8_t allowed)
{
    Log("SetLookonRight " + std::to_string(userId) + " " + std::to_string(allowed));
}

std::uint16_t CClientKernel::GetMeChairID()
{
    return local_ != nullptr ? local_->GetChairID() : INVALID_CHAIR;
}

IClientUserItem* CClientKernel::GetUserItem(std::uint16_t chair)
{
    if (chair == INVALID_CHAIR)
        return nullptr;
    // The first user in entering order seated at that chair who is not looking on; onlookers can
    // carry the same chair number.
    for (const auto& user : present_) {
        if (user->GetChairID() == chair && user->IsLookonMode() == 0)
            return user.get();
    }
    return nullptr;
}

IClientUserItem* CClientKernel::SearchUserItem(std::uint32_t userId)
{
    return FindPresent(userId);
}

// The index finds a user at once; an item whose id changed after it entered (the local
// user's may) is found by the scan, as is any user the index does not hold.
CKernelUserItem* CClientKernel::FindPresent(std::uint32_t userId) const
{
    // An index hit is used only if that item still carries the id, since Assign can change it.
    if (const auto indexed = presentById_.find(userId);
        indexed != presentById_.end() && indexed->second->GetUserID() == userId)
        return indexed->second;
    for (const auto& user : present_) {
        if (user->GetUserID() == userId)
            return user.get();
    }
    return nullptr;
}

bool CClientKernel::SendSocketData(std::uint16_t mainCmd, std::uint16_t subCmd, const void* data, std::uint16_t size)
{
    // A null buffer is refused only when a size is given; nullptr with size 0 sends an empty body.
    if (!IsLinked() || (data == nullptr && size != 0))
        return false;
    // Every accepted send is recorded, whether or not a table exists to receive it.
    sent_.push_back({mainCmd, subCmd, BytesOf(data, size)});
    if (table_ && mainCmd == kGameMainCommand)
        table_->OnGameData(subCmd, sent_.back().body);
    return true;
}

bool CClientKernel::SendSocketCommand(std::uint16_t mainCmd, std::uint16_t subCmd)
{
    return SendSocketData(mainCmd, subCmd, nullptr, 0);
}

bool CClientKernel::SendUserReady(const void* data, std::uint16_t size)
{
    if (!IsLinked() || (data == nullptr && size != 0))
        return false;
    Log("SendUserReady " + std::to_string(size));
    if (table_)
        table_->OnUserReady();
    return true;
}

// The room echoes a line to everybody at the table, the sender included; a line to one user
// comes back as a whisper to him. The receiver is the one chosen when the line was sent.
bool CClientKernel::SendChatMessage(std::uint32_t targetUserId, const char* text, std::uint32_t color, std::int32_t)
{
    if (!IsLinked() || text == nullptr)
        return false;
    Log("SendChatMessage " + std::to_string(targetUserId) + " " + std::to_string(color) + " " + text);
    // Target 0 means the whole table and gives a null receiver; a non-zero id must name a present
    // user, else the line is refused.
    CKernelUserItem* receiver = targetUserId == 0 ? nullptr : FindPresent(targetUserId);
    if (targetUserId != 0 && receiver == nullptr)
        return false;
    // The text is copied now, since the caller's buffer may be gone by the time the event is
    // delivered.
    Enqueue([this, receiver, line = std::string(text), color](IClientKernelSink4& sink) {
        sink.OnUserChat(local_, receiver, line.c_str(), color, -1);
    });
    return true;
}

bool CClientKernel::KickUser(std::uint32_t userId)
{
    Log("KickUser " + std::to_string(userId));
    // Nothing is kicked; the result only says whether the kernel is initialised and not closed.
    return IsLinked();
}

std::uint8_t CClientKernel::SendStandupRequest(const char* text)
{
    Log(std::string("SendStandupRequest ") + (text != nullptr ? text : ""));
    if (!IsLinked())
        return 0;
    if (table_)
        table_->OnStandupRequest();
    return 1;
}

void CClientKernel::AnswerStandupRequest(std::uint16_t requester, std::uint8_t agreed)
{
    Log("AnswerStandupRequest " + std::to_string(requester) + " " + std::to_string(agreed));
}

// The answer is the stand-in's own round trip: from the request through its event queue
// back to the client.
void CClientKernel::TestNetSpeed(std::uint32_t userId)
{
    Log("TestNetSpeed " + std::to_string(userId));
    // The start is taken here and the elapsed milliseconds are measured when the queued event
    // runs, so a paused or busy queue shows as a slow reply.
    const auto asked = std::chrono::steady_clock::now();
    Enqueue([userId, asked](IClientKernelSink4& sink) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        sink.OnNetSpeedReply(userId, static_cast<std::uint32_t>(elapsed.count()));
    });
}

bool CClientKernel::RequestSafeQuit()
{
    Log("RequestSafeQuit");
    // Refused unless a test set the answer to true with SetSafeQuitAnswer.
    return IsLinked() && safeQuitAnswer_;
}

bool CClientKernel::SendPropMessage(std::uint32_t kind, const void* data, std::uint16_t size)
{
    if (!IsLinked() || (data == nullptr && size != 0))
        return false;
    const std::vector<std::uint8_t> body = BytesOf(data, size);
    std::string line = "SendPropMessage " + std::to_string(kind) + " " + std::to_string(size) + " ";
    static constexpr char Hex[] = "0123456789ABCDEF";
    // Each byte is logged as two upper-case hex digits, high nibble first: 0x1F becomes "1F".
    for (std::uint8_t byte : body) {
        line += Hex[byte >> 4];
        line += Hex[byte & 0xF];
    }
    Log(std::move(line));
    if (props_)
        props_->OnPropMessage(body);
    return true;
}

void CClientKernel::StartKernel()
{
    // Needs InitKernel first and runs only once; later calls do nothing.
    if (!IsLinked() || started_)
        return;
    started_ = true;
    CKernelUserItem* local = local_;
    const std::uint16_t chair = local->GetChairID();
    const std::uint8_t lookon = local->IsLookonMode();
    // Both are pushed to the front, the enter first, so the queue begins with the room record,
    // then the enter, then anything fed before the start.
    queue_.push_front([local, chair, lookon](IClientKernelSink4& sink) { sink.OnEventUserEnter(local, chair, lookon); });
    queue_.push_front([this](IClientKernelSink4& sink) { sink.OnServerAttribute(room_); });
    if (hostsTable_) {
        table_ = std::make_unique<CLocalTable>(*this, *local, LocalTableOptions::FromEnvironment());
        table_->Start();
        props_ = std::make_unique<CLocalPropService>(*this, local->GetUserID());
        props_->Start();
    }
    // Delivery can begin only now, since CanDeliver needs started_.
    ScheduleDelivery();
}

void CClientKernel::ShowTaskPage()
{
    Log("ShowTaskPage");
}

void CClientKernel::RequestChangeTable()
{
    Log("RequestChangeTable");
}

// The stand-in runs without the platform's hall: the request is only written down.
bool CClientKernel::OpenShop()
{
    Log("OpenShop");
    // Returns whatever a test set with SetHallPresent, false by default.
    return hallPresent_;
}

std::int32_t CClientKernel::NotifyLeftTable()
{
    Log("NotifyLeftTable");
    return 0;
}

void CClientKernel::SignUpNextMatch()
{
    Log("SignUpNextMatch");
}

void CClientKernel::SetMatchFocusUser(std::uint32_t userId)
{
    Log("SetMatchFocusUser " + std::to_string(userId));
    matchFocusUser_ = userId;
}

IClientUserItem* CClientKernel::EnumUserItem(std::uint16_t index)
{
    // Indexes present_ in entering order; each removal shifts later users down by one.
    return index < present_.size() ? present_[index].get() : nullptr;
}

void CClientKernel::SetServerAttribute(const ServerAttribute& room)
{
    room_ = room;
    // Before the start the record is only stored, since StartKernel delivers room_ anyway; the
    // event reads room_ at delivery, so two quick sets deliver the latest record twice.
    if (started_)
        Enqueue([this](IClientKernelSink4& sink) { sink.OnServerAttribute(room_); });
}

void CClientKernel::SetLocalUser(const KernelUserSetup& user)
{
    if (local_ != nullptr)
        local_->Assign(user);
}

IClientUserItem* CClientKernel::AddUser(const KernelUserSetup& user)
{
    present_.push_back(std::make_unique<CKernelUserItem>(user));
    CKernelUserItem* item = present_.back().get();
    // For a duplicate id the index keeps the earlier user, and the scan in FindPresent also finds
    // that one first.
    presentById_.try_emplace(user.userId, item);
    // Chair and lookon are copied at add time, so the enter event reports them even if the user
    // changes before delivery.
    Enqueue([item, chair = user.chair, lookon = user.lookon](IClientKernelSink4& sink) {
        sink.OnEventUserEnter(item, chair, lookon);
    });
    return item;
}

bool CClientKernel::UpdateUser(const KernelUserSetup& user, KernelUserEvent event)
{
    CKernelUserItem* item = FindPresent(user.userId);
    if (item == nullptr)
        return false;
    // The new record is applied at delivery, not now, so getters return the old values until this
    // event runs and the sink sees the change together with its event.
    Enqueue([item, user, event](IClientKernelSink4& sink) {
        // Read before Assign, so the net-state event reports the status the user had up to this
        // event.
        const std::uint8_t previousStatus = item->GetUserStatus();
        item->Assign(user);
        switch (event) {
        case KernelUserEvent::Score:
            sink.OnEventUserScore(item, user.chair, user.lookon);
            break;
        case KernelUserEvent::Status:
            sink.OnEventUserStatus(item, user.chair, user.lookon);
            break;
        case KernelUserEvent::NetState:
            sink.OnEventUserNetState(item, user.chair, previousStatus, 0);
            break;
        case KernelUserEvent::Update:
            sink.OnUserUpdate(item, 0);
            break;
        }
    });
    return true;
}

bool CClientKernel::RemoveUser(std::uint32_t userId)
{
    const auto found = std::find_if(present_.begin(), present_.end(),
                                    [userId](const auto& user) { return user->GetUserID() == userId; });
    // An unknown id and the local user are both refused.
    if (found == present_.end() || found->get() == local_)
        return false;
    CKernelUserItem* item = found->get();
    // The item is kept in departed_ rather than freed, because queued events and the sink may
    // still hold its pointer.
    departed_.push_back(std::move(*found));
    present_.erase(found);
    // A second user of the same id, when there is one, is the one found from now on.
    if (const auto indexed = presentById_.find(userId); indexed != presentById_.end() && indexed->second == item) {
        const auto next = std::find_if(present_.begin(), present_.end(),
                                       [userId](const auto& user) { return user->GetUserID() == userId; });
        if (next != present_.end())
            indexed->second = next->get();
        else
            presentById_.erase(indexed);
    }
    Enqueue([item, chair = item->GetChairID(), lookon = item->IsLookonMode()](IClientKernelSink4& sink) {
        sink.OnEventUserLeave(item, chair, lookon);
    });
    return true;
}

void CClientKernel::QueueSocketMessage(std::uint16_t mainCmd, std::uint16_t subCmd, const void* data,
                                       std::uint16_t size)
{
    // The payload is copied now; header and body are recorded in delivered_ only when the sink
    // actually gets them.
    Enqueue([this, header = KernelCommandHeader{mainCmd, subCmd}, body = BytesOf(data, size)](IClientKernelSink4& sink) {
        delivered_.push_back({header.wMainCmdID, header.wSubCmdID, body});
        const bool answer = sink.OnSocketMessage(header, body.data(), static_cast<std::uint16_t>(body.size()));
        // The answer is stored as 1 or 0, so -1 still means no message has been delivered; false
        // answers are also counted.
        lastSocketAnswer_ = answer ? 1 : 0;
        falseAnswers_ += answer ? 0 : 1;
    });
}

void CClientKernel::QueueGameScene(std::uint8_t status, std::uint8_t lookon, const void* data, std::uint16_t size)
{
    Enqueue([this, status, lookon, body = BytesOf(data, size)](IClientKernelSink4& sink) {
        // The status changes just before the sink sees the scene, so GetGameStatus during its
        // handling already gives the new value.
        gameStatus_ = status;
        sink.OnGameScene(status, lookon, body.data(), static_cast<std::uint16_t>(body.size()));
    });
}

void CClientKernel::QueueSinkEvent(SinkEvent event)
{
    // An empty event is dropped instead of queued.
    if (event)
        Enqueue(std::move(event));
}

void CClientKernel::Enqueue(SinkEvent event)
{
    // After CloseKernel, events are dropped instead of queued.
    if (closed_)
        return;
    queue_.push_back(std::move(event));
    ScheduleDelivery();
}

void CClientKernel::ScheduleDelivery()
{
    // At most one delivery call is posted at a time; while delivery cannot run nothing is posted,
    // and StartKernel or SetMessageDelivery schedule it again.
    if (deliveryScheduled_ || !CanDeliver() || queue_.empty())
        return;
    deliveryScheduled_ = true;
    // The queued connection runs DeliverQueued in a later turn of the context object's event loop,
    // never inside the caller's own call.
    QMetaObject::invokeMethod(deliveryContext_.get(), [this] { DeliverQueued(); }, Qt::QueuedConnection);
}

// The events waiting are handed over in turns of the event loop of at most one slice each,
// so that a room of thousands entering at once costs their handling and a repaint per
// slice, not a repaint of the window after every event. Each event is handed over only
// while delivery may go on, so a handler that pauses delivery or closes the kernel stops
// the turn with the rest of the queue as it stands.
void CClientKernel::DeliverQueued()
{
    constexpr auto slice = std::chrono::milliseconds(8);
    // Cleared first so the ScheduleDelivery at the end can post the next turn.
    deliveryScheduled_ = false;
    // Held for the whole turn, since a handler may release the last outside reference to the
    // kernel.
    AddRef();
    const auto turnEnd = std::chrono::steady_clock::now() + slice;
    while (CanDeliver() && !queue_.empty()) {
        // At least one event is handed over per turn, even if that one alone takes longer than 8
        // ms.
        DeliverFront();
        if (std::chrono::steady_clock::now() >= turnEnd)
            break;
    }
    // Posts another turn only if events remain and delivery may still go on.
    ScheduleDelivery();
    Release();
}

void CClientKernel::DeliverFront()
{
    // Taken off the queue before it runs, so CloseKernel clearing the queue from inside the
    // handler cannot destroy the running closure.
    SinkEvent event = std::move(queue_.front());
    queue_.pop_front();
    IClientKernelSink4* sink = sink_;
    // The sink is held for the call, as a handler that closes the kernel releases sink_ meanwhile.
    sink->AddRef();
    event(*sink);
    sink->Release();
}
