#include "core/GameMessageReader.h"
#include "core/GameMessageRefusal.h"
#include "app/CGlobalOption.h"
#include "game/CGameClientDlg.h"
#include "tests/fuzz/FuzzQtApplication.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <span>

namespace {

bool ReaderRefuses(std::uint16_t subCommand, std::span<const std::uint8_t> body)
{
    try {
        GameMessageReader::ReadMessage(subCommand, body);
    } catch (const CArchiveException&) {
        return true;
    } catch (const GameMessageRefusal&) {
        return true;
    }
    return false;
}

bool WithinTable(const GameDialogState::ChairCounts& counts)
{
    return std::all_of(counts.begin(), counts.end(), [](std::uint16_t count) { return count <= kCardRowCapacity; });
}

// What holds after any message: every count within what its array holds. (An index past
// an array aborts in the fuzzing build, whose library checks every index.)
bool Consistent(const GameDialogState& state)
{
    return WithinTable(state.handCounts) && WithinTable(state.serverHandCounts) && WithinTable(state.trickCounts) &&
           WithinTable(state.lastTrickCounts) && state.bottomCount <= kBottomCapacity &&
           state.dealStep <= kDealtCardCount;
}

// A finished hand writes the last hand's replay into the game folder: the run gets a
// folder of its own, so that nothing lands in the folder it was started from.
void UseTemporaryGameFolder()
{
    static QTemporaryDir folder;
    static const bool set = [] {
        g_GlobalOption.SetFolders((folder.path() + "/Mardle").toStdString());
        return true;
    }();
    (void)set;
}

// One dialog before its first scene and one after it take every input in turn, so that
// the messages of a run build on each other as a hand does. A message that the readers
// refuse, or that the dialog does not handle, leaves the state as it was; the dispatcher
// never lets an exception out.
CGameClientDlg& DialogOf(bool afterScene)
{
    static CGameClientDlg* dialogs[2] = {};
    CGameClientDlg*& dialog = dialogs[afterScene ? 1 : 0];
    if (dialog == nullptr) {
        dialog = new CGameClientDlg();
        if (afterScene)
            dialog->OnGameScene(0, 0, nullptr, 0);
    }
    return *dialog;
}

void Dispatch(bool afterScene, std::uint16_t subCommand, std::span<const std::uint8_t> body, bool refused)
{
    CGameClientDlg& dialog = DialogOf(afterScene);
    const GameDialogState before = dialog.GetState();
    const bool ignored = !dialog.HandlesMessage(subCommand);
    dialog.OnGameMessage(subCommand, body.empty() ? nullptr : body.data(), static_cast<std::uint16_t>(body.size()));
    if ((refused || ignored) && !(dialog.GetState() == before))
        std::abort();
    if (!Consistent(dialog.GetState()))
        std::abort();
}

} // namespace

// The first two bytes are the sub-command (little-endian), the rest is the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size - 2 > 0xFFFF)
        return 0;
    fuzz_support::EnsureQtApplication();
    UseTemporaryGameFolder();
    const auto subCommand = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::span<const std::uint8_t> body(data + 2, size - 2);
    const bool refused = ReaderRefuses(subCommand, body);
    for (bool afterScene : {false, true})
        Dispatch(afterScene, subCommand, body, refused);
    return 0;
}
