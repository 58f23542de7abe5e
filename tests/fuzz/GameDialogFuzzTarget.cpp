#include "game/CGameClientDlg.h"
#include "game/GameMessageReader.h"
#include "game/GameMessageRefusal.h"

#include <QApplication>
#include <cstdlib>
#include <span>

namespace {

// Qt's application object for the whole run, made once and never ended: the dialogs need
// it, and ending it from the exit handlers would outlive Qt's own globals.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "dialog_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)application;
}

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

// A fresh dialog, before its first scene or after it, takes the message. A message that
// the readers refuse, or that the dialog does not handle, must leave its state as it was.
// The dispatcher itself must never let an exception out.
void Dispatch(bool afterScene, std::uint16_t subCommand, std::span<const std::uint8_t> body, bool refused)
{
    CGameClientDlg dialog;
    if (afterScene)
        dialog.OnGameScene(0, 0, nullptr, 0);
    const GameDialogState before = dialog.GetState();
    const bool ignored = !dialog.HandlesMessage(subCommand);
    dialog.OnGameMessage(subCommand, body.empty() ? nullptr : body.data(), static_cast<std::uint16_t>(body.size()));
    if ((refused || ignored) && !(dialog.GetState() == before))
        std::abort();
}

} // namespace

// The first two bytes are the sub-command (little-endian), the rest is the body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size - 2 > 0xFFFF)
        return 0;
    EnsureApplication();
    const auto subCommand = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::span<const std::uint8_t> body(data + 2, size - 2);
    const bool refused = ReaderRefuses(subCommand, body);
    for (bool afterScene : {false, true})
        Dispatch(afterScene, subCommand, body, refused);
    return 0;
}
