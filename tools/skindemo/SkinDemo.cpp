// mardle_skindemo PLATFORM_FOLDER frame|game-box|common-box
//
// Shows one skinned window on the staged skin, in the top-left part of the screen, for the
// screenshot script.

#include "skin/CSkinAttribute.h"
#include "skin/CSkinDialog.h"
#include "skin/CSkinDialogTemplate.h"
#include "skin/CUtilitFun.h"
#include "skin/SkinMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>

namespace {

void HoverCloseButton(CSkinDialog& dialog)
{
    const QPointF at(dialog.ButtonBoxes()[CSkinWndObject::CloseButton].center());
    QMouseEvent move(QEvent::MouseMove, at, at, dialog.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
}

int ShowFrame()
{
    CSkinDialog dialog(nullptr, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
    dialog.SetUseRegion(true);
    dialog.setWindowTitle(QStringLiteral("玛朵 - 欢乐场 - 第 3 桌"));
    dialog.setGeometry(40, 40, 420, 260);
    auto* label = new QLabel(QStringLiteral("皮肤对话框：圆角外形、标题和三个标题按钮"), &dialog);
    label->setGeometry(30, 80, 360, 24);
    dialog.show();
    QTimer::singleShot(300, &dialog, [&dialog] { HoverCloseButton(dialog); });
    return dialog.exec();
}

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
        pictures = {picture("bordertl.bmp"), picture("bordertm.bmp"), picture("bordertr.bmp"), picture("borderl.bmp"),
                    picture("borderr.bmp"),  picture("borderBl.bmp"), picture("borderBM.bmp"), picture("borderBR.bmp"),
                    picture("bg.bmp"),       picture("bt_close.bmp"), picture("bt_default.bmp")};
    }
    const std::uint32_t type = gameLook ? 0x04 | 0x20 : 0x01 | 0x40 | 0x01000000;
    const QString text = gameLook ? QStringLiteral("你正在游戏中，强行退出将被扣分，确实要强退吗？")
                                  : QStringLiteral("网络连接已断开。\n是否重新连接到游戏服务器？");
    CSkinDialogTemplate box(nullptr, text, QStringLiteral("提示信息"), type | 0x40000000, params,
                            gameLook ? &pictures : nullptr);
    box.move(40, 40);
    box.show();
    return box.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "mardle_skindemo PLATFORM_FOLDER frame|game-box|common-box\n");
        return 2;
    }
    const std::string platform = argv[1];
    LoadSkin(platform + "/Res/Common/");
    const std::string what = argv[2];
    if (what == "frame")
        return ShowFrame();
    return ShowBox(platform, what == "game-box");
}
