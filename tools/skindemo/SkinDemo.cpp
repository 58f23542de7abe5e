// mardle_skindemo PLATFORM_FOLDER frame|game-box|common-box|buttons
//
// Shows one skinned window on the staged skin, in the top-left part of the screen, for the
// screenshot script.

#include "skin/CSkinAttribute.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinDialog.h"
#include "skin/CSkinDialogTemplate.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinButtonStyles.h"
#include "skin/SkinMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

namespace {

// Sends a synthetic mouse move to the centre of the close button's box, so the dialog draws that
// button in its hover state without a real pointer.
void HoverCloseButton(CSkinDialog& dialog)
{
    const QPointF at(dialog.ButtonBoxes()[CSkinWndObject::CloseButton].center());
    QMouseEvent move(QEvent::MouseMove, at, at, dialog.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
}

// A resizable captioned dialog with minimize, maximize and close buttons, drawn with its shaped
// region; exec returns when it is closed, and main returns that value.
int ShowFrame()
{
    CSkinDialog dialog(nullptr, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
    dialog.SetUseRegion(true);
    dialog.setWindowTitle(QStringLiteral("玛朵 - 欢乐场 - 第 3 桌"));
    dialog.setGeometry(40, 40, 420, 260);
    auto* label = new QLabel(QStringLiteral("皮肤对话框：圆角外形、标题和三个标题按钮"), &dialog);
    label->setGeometry(30, 80, 360, 24);
    dialog.show();
    // The timer fires inside exec's event loop, after the window is shown; the dialog as context
    // drops the timer if the dialog goes first.
    QTimer::singleShot(300, &dialog, [&dialog] { HoverCloseButton(dialog); });
    return dialog.exec();
}

// A dialog with every kind of skinned button: group boxes round check boxes (one
// indeterminate, one disabled) and radio buttons (one with its glyph at the right), push
// buttons with an icon, with wrapped text, disabled, and a push-like check box held in.
int ShowButtons(const std::string& platform)
{
    using Kind = CSkinButton::Kind;
    CSkinDialog dialog(nullptr, WS_CAPTION | WS_SYSMENU);
    dialog.SetUseRegion(true);
    dialog.setWindowTitle(QStringLiteral("游戏设置"));
    dialog.setGeometry(40, 40, 440, 300);
    // Each button is a child of the dialog and is deleted with it; the style is set before the
    // geometry, and the pointer is returned so a caller can set a check or enabled state.
    const auto add = [&dialog](Kind kind, const QString& text, const QRect& place, std::uint32_t style = 0) {
        auto* button = new CSkinButton(text, &dialog, kind);
        button->SetButtonStyle(style);
        button->setGeometry(place);
        return button;
    };
    add(Kind::GroupBox, QStringLiteral("出牌提示"), QRect(16, 34, 196, 132));
    add(Kind::CheckBox, QStringLiteral("自动整理手牌"), QRect(30, 58, 170, 20))->setChecked(true);
    add(Kind::CheckBox, QStringLiteral("播放出牌音效"), QRect(30, 82, 170, 20));
    add(Kind::ThreeState, QStringLiteral("显示全部提示"), QRect(30, 106, 170, 20))->SetCheckState(Qt::PartiallyChecked);
    // Checked first, then disabled, so the shot shows a checked box in its disabled look.
    CSkinButton* locked = add(Kind::CheckBox, QStringLiteral("比赛中不可改"), QRect(30, 130, 170, 20));
    locked->setChecked(true);
    locked->setEnabled(false);
    add(Kind::GroupBox, QStringLiteral("旁观"), QRect(228, 34, 196, 132), BS_CENTER);
    add(Kind::Radio, QStringLiteral("允许旁观"), QRect(242, 58, 170, 20))->setChecked(true);
    add(Kind::Radio, QStringLiteral("不允许旁观"), QRect(242, 82, 170, 20));
    add(Kind::Radio, QStringLiteral("文字在左"), QRect(242, 106, 120, 20), BS_LEFTTEXT);
    CSkinButton* help = add(Kind::Push, QStringLiteral("帮助"), QRect(16, 180, 96, 28), BS_LEFT);
    // The icon is read from the platform folder named on the command line.
    help->setIcon(QIcon(QString::fromStdString(platform + "/Res/Common/msgbox/question.png")));
    add(Kind::CheckBox, QStringLiteral("托管"), QRect(122, 180, 80, 28), BS_PUSHLIKE)->setChecked(true);
    add(Kind::Push, QStringLiteral("两行文字的按钮"), QRect(212, 180, 80, 44), BS_MULTILINE);
    add(Kind::Push, QStringLiteral("不可用"), QRect(302, 180, 80, 28))->setEnabled(false);
    add(Kind::Push, QStringLiteral("确定"), QRect(248, 250, 80, 28));
    add(Kind::Push, QStringLiteral("取消"), QRect(340, 250, 80, 28));
    dialog.show();
    return dialog.exec();
}

// The game look gets white text, a spaced OK caption and eleven pictures from the game's MsgBox
// folder; the common look passes no pictures and is drawn from the skin loaded in main. Both boxes
// count down from 5 seconds.
int ShowBox(const std::string& platform, bool gameLook)
{
    SkinMsgBoxParams params = ChineseCaptionParams();
    params.timeoutSeconds = 5;
    SkinMsgBoxPictures pictures;
    if (gameLook) {
        params.textColor = 0xFFFFFF;
        params.Caption(MsgBoxCaption::Ok) = "确  定";
        const std::string folder = platform + "/Mardle/Images/MsgBox/";
        const auto picture = [&folder](const char* name) {
            return CUtilitFun::GetCachedImage(folder + name, CUtilitFun::FormatDetect);
        };
        // Brace initialization fills the struct's members in declaration order: the eight border
        // pieces, then the background, the close button and the default button.
        pictures = {picture("bordertl.bmp"), picture("bordertm.bmp"), picture("bordertr.bmp"), picture("borderl.bmp"),
                    picture("borderr.bmp"),  picture("borderBl.bmp"), picture("borderBM.bmp"), picture("borderBR.bmp"),
                    picture("bg.bmp"),       picture("bt_close.bmp"), picture("bt_default.bmp")};
    }
    const std::uint32_t type = gameLook ? 0x04 | 0x20 : 0x01 | 0x40 | 0x01000000;
    const QString text = gameLook ? QStringLiteral("你正在游戏中，强行退出将被扣分，确实要强退吗？")
                                  : QStringLiteral("网络连接已断开。\n是否重新连接到游戏服务器？");
    // The box keeps a pointer to pictures, which lives on this stack frame until exec returns.
    CSkinDialogTemplate box(nullptr, text, QStringLiteral("提示信息"), type | 0x40000000, params,
                            gameLook ? &pictures : nullptr);
    box.move(40, 40);
    box.show();
    return box.exec();
}

} // namespace

// Needs the platform folder and a window name, otherwise it prints usage and exits with 2.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "mardle_skindemo PLATFORM_FOLDER frame|game-box|common-box|buttons\n");
        return 2;
    }
    const std::string platform = argv[1];
    // The common skin is loaded before any skinned window is built, so each window is drawn with
    // it.
    LoadSkin(platform + "/Res/Common/");
    const std::string what = argv[2];
    if (what == "frame")
        return ShowFrame();
    if (what == "buttons")
        return ShowButtons(platform);
    // Any other name, "common-box" or a mistyped one alike, shows the common-look message box.
    return ShowBox(platform, what == "game-box");
}
