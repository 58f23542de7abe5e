#include "app/CGlobalOption.h"
#include "panels/CGameFrameControl.h"
#include "platform/OpenUrlInBrowser.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "tests/gamedialog/RecordedHandFixture.h"
#include "tests/support/ReviewMode.h"
#include "widgets/CLE_ImageButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>

namespace {

// What the game's frame shows in play and in replay mode.
struct FrameCase {
    const char* name;
    bool review;
    bool sidePanelShown;
    bool saveRecordShown;
    bool maximizeDisabled;
    bool liveControlsShown; // the phrases' button and the others of a live hand
};

class FrameModeTest : public GameDialogFixture, public testing::WithParamInterface<FrameCase> {};

TEST_P(FrameModeTest, ShowsWhatItsModeNeeds)
{
    const FrameCase& c = GetParam();
    ReviewMode review(c.review);
    Start();
    // The room record that arrives does not rename the replay viewer.
    EXPECT_EQ(dialog->windowTitle() == QString::fromUtf8(CGameClientDlg::ReplayTitle), c.review);
    EXPECT_EQ(dialog->GetFrameTitle() == CGameClientDlg::ReplayTitle, c.review) << "the title painted in the top band";
    // The window never shrinks below the least size its layouts are drawn for, whatever the
    // screen (the test screen is narrower).
    dialog->resize(300, 200);
    EXPECT_EQ(dialog->size(), QSize(1024, 680));
    EXPECT_EQ(dialog->IsMaximizeDisabled(), c.maximizeDisabled);
    EXPECT_EQ(dialog->GetFacePanel()->isVisible(), c.sidePanelShown);
    CSkinButton* complaint = dialog->GetTableFrameButton(CGameClientDlg::IdComplaint);
    CSkinButton* saveRecord = dialog->GetTableFrameButton(CGameClientDlg::IdSaveRecord);
    ASSERT_NE(complaint, nullptr);
    ASSERT_NE(saveRecord, nullptr);
    EXPECT_TRUE(complaint->isVisible());
    EXPECT_EQ(saveRecord->isVisible(), c.saveRecordShown);
    // The pictures stand on the skin's key colour, which never shows.
    EXPECT_TRUE(IsPictureLoaded(saveRecord->ButtonImage()));
    EXPECT_NE(complaint->grab().toImage().pixelColor(0, 0), QColor(255, 0, 255));
    for (CGameClientView::Button live : {CGameClientView::Button::Voice, CGameClientView::Button::QrCode})
        EXPECT_EQ(dialog->GetView().GetButton(live)->is_visible(), c.liveControlsShown);
    for (CGameClientView::Button live : {CGameClientView::Button::Start, CGameClientView::Button::Trustee})
        EXPECT_FALSE(dialog->GetView().GetButton(live)->is_visible());
    // Replay mode offers only the two loads until a replay is loaded.
    for (int index = 0; index < CGameClientView::ReplayButtonCount; ++index) {
        const CLE_ImageButton* button = dialog->GetView().GetReplayButton(index);
        EXPECT_EQ(button->is_visible(), c.review) << index;
        EXPECT_EQ(button->is_enabled(), index < 2) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FrameModeTest,
                         testing::Values(FrameCase{"Play", false, true, true, false, true},
                                         FrameCase{"Replay", true, false, false, true, false}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// The save-record button writes the last hand's replay under the chosen name, only
// between hands and only once a hand was recorded.
class SaveRecordTest : public ReplayRecordingTest {
protected:
    void ClickSave() { dialog->GetTableFrameButton(CGameClientDlg::IdSaveRecord)->click(); }
    std::filesystem::path Chosen() const { return tree.GameFolder() / "chosen.mdsv"; }
};

TEST_F(SaveRecordTest, RefusedDuringAHandAndBeforeAnyRecord)
{
    Scene(0);
    ClickSave();
    StartAndDeal(Banker);
    ClickSave();
    EXPECT_EQ(app.boxTexts, (std::vector<std::string>{"请在游戏结束后保存记录", "请在游戏结束后保存记录."}));
    EXPECT_TRUE(dialog->replayPathDefaults.empty());
}

TEST_F(SaveRecordTest, WritesTheLastHandUnderTheChosenName)
{
    dialog->replayPathAnswer = Chosen().string();
    PlayUpToTheSettlement();
    Receive(Settlement());
    ClickSave();
    ASSERT_EQ(dialog->replayPathDefaults.size(), 1u);
    EXPECT_TRUE(QRegularExpression("^Tovu_[0-9]{8}$").match(QString::fromStdString(dialog->replayPathDefaults[0])).hasMatch())
        << dialog->replayPathDefaults[0];
    EXPECT_TRUE(app.boxTexts.empty());
    const std::optional<std::string> saved = FileText(Chosen());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved, FileText(DefaultReplay()));
}

// A cancelled dialog writes nothing; a write that fails says so and keeps nothing half.
TEST_F(SaveRecordTest, ACancelWritesNothingAndAFailedWriteIsReported)
{
    PlayUpToTheSettlement();
    Receive(Settlement());
    ClickSave();
    EXPECT_FALSE(std::filesystem::exists(Chosen()));
    EXPECT_TRUE(app.boxTexts.empty());
    dialog->replayPathAnswer = (tree.GameFolder() / "no-such-folder" / "chosen.mdsv").string();
    ClickSave();
    ASSERT_EQ(app.boxTexts.size(), 1u);
    EXPECT_TRUE(app.boxTexts[0].starts_with("记录未能保存")) << app.boxTexts[0];
}

// The complaint page is on the operator's site.
TEST_F(GameDialogFixture, TheComplaintButtonOpensTheComplaintPage)
{
    Start();
    const std::string& domain = g_GlobalOption.GetSubsiteDomain();
    ASSERT_FALSE(domain.empty());
    std::vector<std::string> opened;
    platform::SetBrowserLauncher([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    dialog->GetTableFrameButton(CGameClientDlg::IdComplaint)->click();
    platform::SetBrowserLauncher({});
    EXPECT_EQ(opened, (std::vector<std::string>{"http://" + domain + "/bugsubmit.aspx"}));
}

// The desktop's task bar shows the window's icon: the game folder's large and small
// pictures, each at its own size, for the game window and every other window of the program.
TEST_F(GameDialogFixture, TheWindowsCarryTheGameIconInItsTwoSizes)
{
    Start();
    const std::filesystem::path frame = tree.GameFolder() / "Images" / "Frame";
    const QImage large(QString::fromStdString((frame / "GameIcon.png").string()));
    const QImage small(QString::fromStdString((frame / "GameIcon_Small.png").string()));
    ASSERT_EQ(large.size(), QSize(256, 256));
    ASSERT_EQ(small.size(), QSize(32, 32));
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_SetWindowIcon)) << "the game window's own icon";
    for (const QIcon& icon : {dialog->windowIcon(), QApplication::windowIcon()}) {
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(256, 256)));
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
                  small.convertToFormat(QImage::Format_ARGB32))
            << "the small picture is drawn for its size, not scaled down";
    }
}

} // namespace
