/*
 * Shows the skinned message box through a fixed sequence of steps. It falls back to the active
 * window as owner and sends system-modal errors to Qt's critical box. It copies the caller's
 * record or makes one with the Chinese captions, then fills in the default icon path and returns
 * any remembered answer. Otherwise it builds the box, where an environment setting can answer at
 * once, and finally beeps unless muted and runs the modal loop.
 */
#include "skin/SkinMessageBox.h"

#include "skin/CDontAskAnswers.h"
#include "skin/CSkinAttribute.h"
#include "skin/CSkinDialogTemplate.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t MB_ICONMASK = 0xF0;
constexpr std::uint32_t MB_ICONERROR = 0x10;
constexpr std::uint32_t MB_SYSTEMMODAL = 0x1000;

// The file is keyed by the icon bits 0x10 to 0x40; any other value gives no file name.
std::string IconFile(std::uint32_t kind)
{
    switch (kind) {
    case 0x10: return "error.png";
    case 0x20: return "question.png";
    case 0x30: return "warning.png";
    case 0x40: return "infomation.png";
    default: return {};
    }
}

bool AutomaticAnswer(const CSkinDialogTemplate& box, int& answer)
{
    const char* setting = std::getenv("MARDLE_MESSAGEBOX_ANSWER");
    if (setting == nullptr || *setting == '\0')
        return false;
    // The answer starts as the default button's id, so any setting that is not wholly a number
    // answers with that button. An empty setting shows the box instead.
    answer = box.Layout().buttons[box.Layout().defaultButton].id;
    int given = 0;
    const char* end = setting + std::strlen(setting);
    if (std::from_chars(setting, end, given).ptr == end)
        answer = given;
    return true;
}

} // namespace

SkinMsgBoxParams ChineseCaptionParams()
{
    SkinMsgBoxParams params;
    params.useCaptions = true;
    params.Caption(MsgBoxCaption::Ok) = "确定";
    params.Caption(MsgBoxCaption::Cancel) = "取消";
    params.Caption(MsgBoxCaption::Yes) = "是";
    params.Caption(MsgBoxCaption::No) = "否";
    return params;
}

int SkinMessageBox(QWidget* owner, const std::string& text, const std::string& caption, std::uint32_t type,
                   const SkinMsgBoxParams* params, const SkinMsgBoxPictures* pictures)
{
    if (owner == nullptr)
        owner = QApplication::activeWindow();
    // Unless the answer setting exists, a system-modal error uses Qt's critical box. OK maps to 1
    // and anything else to 2.
    if ((type & MB_ICONERROR) && (type & MB_SYSTEMMODAL) && std::getenv("MARDLE_MESSAGEBOX_ANSWER") == nullptr)
        return QMessageBox::critical(owner, QString::fromStdString(caption), QString::fromStdString(text))
                == QMessageBox::Ok
            ? 1
            : 2;
    // The record is a copy, so the filled-in icon path never reaches the caller's record.
    SkinMsgBoxParams record = params != nullptr ? *params : ChineseCaptionParams();
    if ((type & MB_ICONMASK) != 0 && record.iconPath.empty())
        record.iconPath = GetSkinPath() + "msgbox\\" + IconFile(type & MB_ICONMASK);
    if ((type & MB_DONOTMASK) != 0 && !record.moduleText.empty()) {
        const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
        const std::uint32_t remembered = CDontAskAnswers::Read(CDontAskAnswers::KeyName(record.companyName, program),
                                                               CDontAskAnswers::ValueName(record.moduleText, record.line));
        // Only a stored value carrying a check-box flag counts as remembered. It is returned as it
        // is, flag included.
        if (remembered & MB_DONOTMASK)
            return static_cast<int>(remembered);
    }
    CSkinDialogTemplate box(owner, QString::fromStdString(text), QString::fromStdString(caption), type, record,
                            pictures);
    int answer = 0;
    if (AutomaticAnswer(box, answer)) {
        std::fprintf(stderr, "message box: %s: %s\n", caption.c_str(), text.c_str());
        return answer;
    }
    if ((type & MB_NOSOUND) == 0)
        QApplication::beep();
    // Shown before the modal loop: a frameless modal box shown only by the loop stays
    // unmapped on an X server without a window manager.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    return box.exec();
}
