/*
 * Tests the prop catalogue, the prop bar and the buy dialog. CPropManager holds the supplied ids,
 * the definitions and the owned records, and both widgets read from it. The bar pages the owned
 * common props five cells at a time and passes a clicked prop's id to an action sink, while the
 * buy dialog shows one prop's name, price and ownership and offers up to three target users.
 * Definitions must follow the supply list, and owned records must follow the definitions; pictures
 * are checked in a staged game folder.
 */
#include "app/CGlobalOption.h"
#include "panels/CBuyPropDlg.h"
#include "panels/CPropManager.h"
#include "panels/CPropertyDlg.h"
#include "skin/CSkinButton.h"
#include "tests/app/ClientTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QLabel>
#include <QMouseEvent>

namespace {

using testing::ElementsAre;

// "鲜" is two GBK bytes and three UTF-8 bytes.
std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Builds a catalogue whose supply list is exactly the given ids, so AddPropInfo refuses any other
// id.
CPropManager Supplied(std::initializer_list<std::uint32_t> ids)
{
    CPropManager props;
    for (std::uint32_t id : ids)
        props.AddSupplyPropId(id);
    return props;
}

// Defines a prop with the given name and timed flag; the 10 is what the buy dialog shows as the
// price, and the description is fixed.
bool Define(CPropManager& props, std::uint32_t id, const std::string& name = "鲜花", std::uint8_t timed = 0)
{
    return props.AddPropInfo(id, name.c_str(), timed, 0, 0, 10, 0, "一束鲜花");
}

// The catalogue -------------------------------------------------------------------------

TEST(PropCatalogue, OnlySuppliedPropsAreDefinedAndOnlyDefinedPropsAreOwned)
{
    CPropManager props = Supplied({1001, 1002});
    EXPECT_FALSE(Define(props, 1003));
    EXPECT_EQ(props.FindPropInfo(1003), nullptr);
    EXPECT_FALSE(props.SetUserProp(1003, 2, 0, 0));
    // Order matters here: an owned record needs a definition, and a definition needs a supplied
    // id.
    EXPECT_FALSE(props.SetUserProp(1002, 2, 0, 0)) << "an owned prop before its definition";
    EXPECT_EQ(props.FindUserProp(1002), nullptr);
    EXPECT_TRUE(Define(props, 1002));
    // The last two arguments are the expiry's low and high 32 bits, so 0x1 placed above 0x5F5E1000
    // makes 0x15F5E1000.
    EXPECT_TRUE(props.SetUserProp(1002, 2, 0x5F5E1000u, 0x1u));
    ASSERT_NE(props.FindUserProp(1002), nullptr);
    EXPECT_EQ(props.FindUserProp(1002)->OwnedCount(), 2u);
    EXPECT_EQ(props.FindUserProp(1002)->GetExpiry(), 0x15F5E1000LL);
}

TEST(PropCatalogue, ASecondDefinitionOverwritesTheFirstInPlaceWithTheIconsOfTheCurrentFolder)
{
    CPropManager props = Supplied({1001, 1002});
    props.SetIconFolder("/old/");
    Define(props, 1002, "鲜花");
    Define(props, 1001, "礼花");
    props.SetIconFolder("/game/Images/Prop/");
    // Icon paths come from the folder that is current when the prop is defined, as id.png and
    // id_b.png; 1001 was defined earlier and keeps /old/.
    Define(props, 1002, "玫瑰");
    const PropInfo* flower = props.FindPropInfo(1002);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->GetName(), "玫瑰");
    EXPECT_EQ(flower->iconPath, "/game/Images/Prop/1002.png");
    EXPECT_EQ(flower->largeIconPath, "/game/Images/Prop/1002_b.png");
    EXPECT_EQ(props.FindPropInfo(1001)->iconPath, "/old/1001.png");
}

// Names keep 63 GBK bytes and descriptions 255, always whole characters.
TEST(PropCatalogue, LongNamesAndDescriptionsAreCutAtACharacterBoundary)
{
    CPropManager props = Supplied({1002});
    const std::string name = Repeat("鲜", 40);          // 80 GBK bytes
    const std::string description = Repeat("花", 200);  // 400 GBK bytes
    ASSERT_TRUE(props.AddPropInfo(1002, name.c_str(), 0, 0, 0, 10, 0, description.c_str()));
    const PropInfo* info = props.FindPropInfo(1002);
    // 63 bytes hold 31 two-byte characters, 62 bytes, because a 32nd would reach 64; in the same
    // way 255 bytes hold 127 characters of the description.
    EXPECT_EQ(info->GetName(), Repeat("鲜", 31));
    EXPECT_EQ(info->GetDescription(), Repeat("花", 127));
    const std::string ascii(80, 'a');
    props.AddPropInfo(1002, ascii.c_str(), 0, 0, 0, 10, 0, "");
    // An ASCII name is cut at exactly 63 bytes, one byte for each character.
    EXPECT_EQ(props.FindPropInfo(1002)->GetName(), std::string(63, 'a'));
}

// The kernel's count is signed: nothing below 1 is owned, and at most 65535 is shown.
TEST(PropCatalogue, OwnedCountsBelowOneAreNoneAndLargeOnesShowAtMost65535)
{
    const struct {
        std::int32_t count;
        std::uint32_t owned;
    } cases[] = {{-1, 0}, {-70000, 0}, {0, 0}, {1, 1}, {65535, 65535}, {65536, 65535}, {70000, 65535}};
    CPropManager props = Supplied({1002});
    Define(props, 1002);
    for (const auto& each : cases) {
        // Each call overwrites the same record, so every case is read on its own.
        props.SetUserProp(1002, each.count, 0, 0);
        EXPECT_EQ(props.FindUserProp(1002)->OwnedCount(), each.owned) << each.count;
    }
}

// The prop bar ----------------------------------------------------------------------------

class RecordingSink : public IPropActionSink {
public:
    // The prop ids received, in the order of the clicks.
    std::vector<std::uint32_t> actions;
    // AddRef minus Release, which shows how many holds the bar keeps.
    std::uint32_t references = 0;
    std::uint32_t AddRef() override { return ++references; }
    std::uint32_t Release() override { return --references; }
    std::int32_t QueryInterface(const GUID& id, void** out) override
    {
        // Serves only its own interface and the base one; any other id leaves out null and returns
        // E_NOINTERFACE.
        const bool served = id == IID_IPropActionSink || id == IID_IUnknownEx;
        *out = served ? static_cast<IPropActionSink*>(this) : nullptr;
        return served ? S_OK : E_NOINTERFACE;
    }
    std::int32_t OnPropAction(std::uint32_t propId) override
    {
        actions.push_back(propId);
        return 1;
    }
};

class PropBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        // 10001 is the game prop the bar stores but never shows; every prop is defined and owned
        // once, so AddProp accepts it.
        for (std::uint32_t id : {1, 2, 3, 4, 5, 6, 10001}) {
            props.AddSupplyPropId(id);
            Define(props, id, "道具" + std::to_string(id));
            props.SetUserProp(id, 1, 0, 0);
        }
        bar.Create(nullptr);
        // The bar's size matches its background picture, which the pictures test checks is 238 by
        // 66.
        bar.resize(238, 66);
    }

    void AddAll(std::initializer_list<std::uint32_t> ids)
    {
        for (std::uint32_t id : ids)
            ASSERT_TRUE(bar.AddProp(id));
    }

    // Ids of the current page, read cell by cell up to the page size; empty cells read 0 and are
    // skipped.
    std::vector<std::uint32_t> Page() const
    {
        std::vector<std::uint32_t> shown;
        for (int cell = 0; cell < bar.GetPageSize(); ++cell)
            if (bar.PropAtCell(cell) != 0)
                shown.push_back(bar.PropAtCell(cell));
        return shown;
    }

    bool Enabled(int id) const { return bar.GetPageButton(id)->isEnabled(); }

    void Press(QPoint at)
    {
        // The global position is mapped from the local one, so the two agree.
        QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
    }

    void Move(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }

    CPropManager props;
    // Before the bar, which lets go of it when it goes.
    RecordingSink sink;
    CPropertyDlg bar{props};
};

TEST_F(PropBarTest, SixPropsPageByFiveWithTheArrowButtons)
{
    AddAll({1, 2, 3, 4, 5, 6});
    EXPECT_THAT(Page(), ElementsAre(1u, 2u, 3u, 4u, 5u));
    EXPECT_FALSE(Enabled(CPropertyDlg::IdPreviousPage));
    EXPECT_TRUE(Enabled(CPropertyDlg::IdNextPage));
    // With six props and five to a page, the next page starts at index 5 and holds only the sixth.
    bar.GetPageButton(CPropertyDlg::IdNextPage)->click();
    EXPECT_EQ(bar.GetFirstIndex(), 5);
    EXPECT_THAT(Page(), ElementsAre(6u));
    EXPECT_TRUE(Enabled(CPropertyDlg::IdPreviousPage));
    EXPECT_FALSE(Enabled(CPropertyDlg::IdNextPage));
    bar.NextPage();
    EXPECT_EQ(bar.GetFirstIndex(), 5) << "no page after the last";
    bar.GetPageButton(CPropertyDlg::IdPreviousPage)->click();
    EXPECT_EQ(bar.GetFirstIndex(), 0);
    EXPECT_THAT(Page(), ElementsAre(1u, 2u, 3u, 4u, 5u));
    bar.PreviousPage();
    EXPECT_EQ(bar.GetFirstIndex(), 0);
}

TEST_F(PropBarTest, AGamePropIsStoredButNeverShownAndAnUndefinedPropIsRefused)
{
    // 2 is added twice but listed once, and 10001 goes to the game list only.
    AddAll({10001, 2, 2});
    EXPECT_THAT(bar.GetGameProps(), ElementsAre(10001u));
    EXPECT_THAT(bar.GetCommonProps(), ElementsAre(2u));
    EXPECT_THAT(Page(), ElementsAre(2u));
    EXPECT_FALSE(bar.AddProp(77));
}

TEST_F(PropBarTest, CellsAre30PixelsEvery44AndNoCellLiesAtOrBeyondThePageSize)
{
    QRect rect;
    ASSERT_TRUE(bar.GetItemRect(0, rect));
    // Cells are 30 pixels square from x 9 and y 31, stepping 44, so cell 4 starts at 9 + 4 × 44 =
    // 185.
    EXPECT_EQ(rect, QRect(9, 31, 30, 30));
    ASSERT_TRUE(bar.GetItemRect(4, rect));
    EXPECT_EQ(rect, QRect(185, 31, 30, 30));
    EXPECT_FALSE(bar.GetItemRect(-1, rect));
    EXPECT_FALSE(bar.GetItemRect(5, rect));
    bar.SetPageSize(3);
    // A smaller page size removes the cells from 3 onward.
    EXPECT_FALSE(bar.GetItemRect(3, rect));
}

// A prop whose count falls to 0 leaves, and the page and its buttons follow at once.
TEST_F(PropBarTest, RemovingAPropUpdatesThePageAndItsButtons)
{
    AddAll({1, 2, 3, 4, 5, 6});
    props.SetUserProp(3, 2, 0, 0);
    EXPECT_TRUE(bar.RemoveProp(3));
    // A prop still owned, with a count of 2, stays on the page even though RemoveProp reports
    // true.
    EXPECT_THAT(Page(), ElementsAre(1u, 2u, 3u, 4u, 5u)) << "a prop still owned stays";
    props.SetUserProp(3, 0, 0, 0);
    bar.RemoveProp(3);
    EXPECT_THAT(Page(), ElementsAre(1u, 2u, 4u, 5u, 6u));
    // Removing 3 pulls 6 onto the first page, which now holds all five.
    EXPECT_FALSE(Enabled(CPropertyDlg::IdNextPage)) << "five props fit on one page";

    AddAll({3});
    bar.NextPage();
    ASSERT_EQ(bar.GetFirstIndex(), 5);
    props.SetUserProp(3, -1, 0, 0);
    bar.RemoveProp(3);
    // Prop 3 was appended at index 5 as the second page's only prop; once it goes, the first index
    // falls back to 0 and both arrows disable.
    EXPECT_EQ(bar.GetFirstIndex(), 0) << "the last page emptied";
    EXPECT_THAT(Page(), ElementsAre(1u, 2u, 4u, 5u, 6u));
    EXPECT_FALSE(Enabled(CPropertyDlg::IdPreviousPage));
    EXPECT_FALSE(Enabled(CPropertyDlg::IdNextPage));
}

TEST_F(PropBarTest, AClickOnAPropGoesToTheSinkAndNowhereElse)
{
    AddAll({1, 2});
    // (20, 40) lies in cell 0, which spans x 9 to 39, and no sink is set yet.
    Press(QPoint(20, 40));
    EXPECT_TRUE(sink.actions.empty()) << "no sink yet";
    bar.SetActionSink(nullptr);
    bar.SetActionSink(&sink);
    // Setting null and then the sink leaves one reference on the sink.
    EXPECT_EQ(sink.references, 1u);
    Press(QPoint(44 + 20, 40));
    // x 86 falls after cell 1, which ends at 83, and before cell 2, which starts at 97.
    Press(QPoint(44 + 42, 40));  // between cells
    // Cell 2 spans x 97 to 127, but only two props are on the bar.
    Press(QPoint(2 * 44 + 20, 40));  // an empty cell
    EXPECT_THAT(sink.actions, ElementsAre(2u));
}

TEST(PropBarInterface, AnswersItsContainerAndNothingElseAndIsNeverDeletedByRelease)
{
    CPropManager props;
    CPropertyDlg bar(props);
    // out starts non-null, so the refused query is seen to clear it.
    void* out = &props;
    EXPECT_EQ(bar.QueryInterface(IID_IPropActionSink, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(bar.QueryInterface(IID_IPropContainer, &out), S_OK);
    EXPECT_EQ(out, static_cast<IPropContainer*>(&bar));
    EXPECT_EQ(bar.QueryInterface(IID_IUnknownEx, &out), S_OK);
    EXPECT_EQ(bar.AddRef(), 1u);
    EXPECT_EQ(bar.Release(), 0u);
    // A second Release stays at zero instead of wrapping, and the bar on the stack lives on.
    EXPECT_EQ(bar.Release(), 0u);
}

// The hot prop's name is the tool tip, as plain text.
TEST_F(PropBarTest, TheToolTipIsTheHotPropsNameAsPlainText)
{
    // Redefining prop 2 with markup in its name shows whether the tip keeps the name literal.
    props.AddPropInfo(2, "<b>花&草</b>", 0, 0, 0, 10, 0, "");
    AddAll({1, 2});
    Move(QPoint(44 + 20, 40));
    EXPECT_EQ(bar.GetHotCell(), 1);
    EXPECT_EQ(bar.GetToolText().toStdString(), "<b>花&草</b>");
    // The tip that is set escapes <, > and &, and wraps the name in a paragraph that keeps its
    // blanks.
    EXPECT_EQ(bar.toolTip().toStdString(), "<p style='white-space:pre'>&lt;b&gt;花&amp;草&lt;/b&gt;</p>");
    // x 86 lies between cells, so no cell is hot and the tip is cleared.
    Move(QPoint(44 + 42, 40));
    EXPECT_EQ(bar.GetHotCell(), -1);
    EXPECT_TRUE(bar.toolTip().isEmpty());
}

// The pictures --------------------------------------------------------------------------

TEST(PropPicturesStaged, EveryPictureOfTheBarTheDialogAndTheGiftsIsStaged)
{
    const testing_support::StagedTree tree;
    const auto size = [&](const std::string& name) {
        return QImageReader(QString::fromStdString((tree.GameFolder() / name).string())).size();
    };
    for (const char* name : CPropertyDlg::PictureFiles)
        EXPECT_TRUE(size(name).isValid()) << name;
    for (const char* name : CBuyPropDlg::PictureFiles)
        EXPECT_TRUE(size(name).isValid()) << name;
    for (const char* name : {"Images/Frame/ArrowL.png", "Images/Frame/ArrowR.png"})
        EXPECT_EQ(size(name).width() % 4, 0) << name;
    EXPECT_EQ(size("Images/Frame/control_PropBack.bmp"), QSize(238, 66));
    for (int id = 1001; id <= 1004; ++id) {
        // Small icons match the 30-pixel cells; the _b ones are the large 60-pixel icons.
        EXPECT_EQ(size("Images/Prop/" + std::to_string(id) + ".png"), QSize(30, 30)) << id;
        EXPECT_EQ(size("Images/Prop/" + std::to_string(id) + "_b.png"), QSize(60, 60)) << id;
    }
}

// The buy dialog ----------------------------------------------------------------------------

class BuyPropDlgTest : public StartedClientTest<CGameClientDlg> {
protected:
    void SetUp() override
    {
        Start();
        props.SetIconFolder(g_GlobalOption.GetGameFolder() + "Images/Prop/");
        for (std::uint32_t id : {1002u, 1003u, 3001u})
            props.AddSupplyPropId(id);
        props.AddPropInfo(1002, "鲜花", 0, 0, 0, 10, 0, "一束鲜花");
        // 1003 is supplied but never defined, and 3001 is the one timed prop, with 1 as its third
        // argument.
        props.AddPropInfo(3001, "双倍卡", 1, 0, 0, 50, 0, "积分翻倍");
    }

    // The catalogue must be set before the prop id, because SetPropId refuses an id when there is
    // none.
    std::unique_ptr<CBuyPropDlg> Dialog(std::uint32_t propId)
    {
        auto dialog = std::make_unique<CBuyPropDlg>(nullptr);
        dialog->SetPropManager(&props);
        dialog->SetPropId(propId);
        return dialog;
    }

    static std::string Text(CBuyPropDlg& dialog, int id) { return dialog.GetLabel(id)->text().toStdString(); }

    CPropManager props;
};

TEST_F(BuyPropDlgTest, ShowsNamePriceAndCountAndOffersTheFirstThreeOfFourTargets)
{
    props.SetUserProp(1002, 3, 0, 0);
    auto dialog = Dialog(1002);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog->AddTargetUser(i, ("玩家" + std::to_string(i)).c_str(), 500 + i), i < 4);
    ASSERT_EQ(dialog->GetTargets().size(), 4u);
    ASSERT_TRUE(dialog->OnInitDialog());
    EXPECT_EQ(Text(*dialog, CBuyPropDlg::IdName), "道具名称 : 鲜花");
    EXPECT_EQ(Text(*dialog, CBuyPropDlg::IdPrice), "道具价格 : 10 金蛋");
    // The owned line keeps its padding blanks on both sides.
    EXPECT_EQ(Text(*dialog, CBuyPropDlg::IdOwned), " 已有数量 : 3        ");
    EXPECT_TRUE(dialog->GetButton(CBuyPropDlg::IdUse)->isEnabled());
    EXPECT_FALSE(dialog->GetLabel(CBuyPropDlg::IdTargetsLabel)->isHidden());
    for (std::size_t slot = 0; slot < 3; ++slot) {
        CSkinButton* radio = dialog->GetButton(CBuyPropDlg::TargetButtonIds[slot]);
        EXPECT_FALSE(radio->isHidden());
        EXPECT_EQ(radio->text().toStdString(), "玩家" + std::to_string(slot));
    }
    EXPECT_EQ(dialog->size(), QSize(360, 312));
}

// Centred on its owner, the dialog still opens wholly on the screen when the owner's
// window stands at the screen's right or bottom edge.
TEST_F(BuyPropDlgTest, OpensCentredOnItsOwnerButWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint ownerAt;
        bool centred;
    };
    // The first owner sits centred in the available area, the second reaches past the right edge
    // and the third past the bottom, so only the first keeps the dialog centred.
    for (const Case c : {Case{area.center() - QPoint(200, 150), true}, Case{QPoint(area.right() - 150, area.top() + 20), false},
                         Case{QPoint(area.left() + 20, area.bottom() - 100), false}}) {
        QWidget owner;
        owner.setGeometry(QRect(c.ownerAt, QSize(400, 300)));
        owner.show();
        CBuyPropDlg dialog(&owner);
        dialog.SetPropManager(&props);
        dialog.SetPropId(1002);
        ASSERT_TRUE(dialog.OnInitDialog());
        const QRect placed(dialog.pos(), dialog.size());
        EXPECT_TRUE(area.contains(placed)) << "owner at " << c.ownerAt.x() << "," << c.ownerAt.y() << ": dialog at "
                                           << placed.x() << "," << placed.y();
        // Centred means the dialog's centre equals the owner's; a dialog pushed back onto the
        // screen fails that.
        EXPECT_EQ(placed.center() == owner.geometry().center(), c.centred);
    }
}

TEST_F(BuyPropDlgTest, WhatTheUserOwnsDecidesTheOwnedLineAndTheUseButton)
{
    const struct {
        const char* name;
        std::uint32_t propId;
        std::int32_t count;
        std::int64_t expiry;  // -1: no owned record
        const char* owned;    // prefix
        bool usable;
    } cases[] = {
        {"counted, none owned", 1002, 0, 0, "未购买", false},
        {"counted, negative count", 1002, -1, 0, "未购买", false},
        {"counted, huge count", 1002, 70000, 0, " 已有数量 : 65535        ", true},
        {"timed, expired", 3001, 0, 1000, "未购买", false},
        {"timed, valid", 3001, 0, 4102444800LL, "道具生效中\n有效期 :\n ", false},
    };
    // A count below 1 or an expiry in the past shows as not bought; the timed prop stays unusable
    // even while it holds.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The 64-bit expiry is split into its low and high 32 bits, as SetUserProp takes it.
        props.SetUserProp(each.propId, each.count, static_cast<std::uint32_t>(each.expiry),
                          static_cast<std::uint32_t>(each.expiry >> 32));
        auto dialog = Dialog(each.propId);
        ASSERT_TRUE(dialog->OnInitDialog());
        // rfind from 0 finds the expected text only as a prefix of the label.
        EXPECT_EQ(Text(*dialog, CBuyPropDlg::IdOwned).rfind(each.owned, 0), 0u) << Text(*dialog, CBuyPropDlg::IdOwned);
        EXPECT_EQ(dialog->GetButton(CBuyPropDlg::IdUse)->isEnabled(), each.usable);
    }
}

TEST_F(BuyPropDlgTest, UseWithTargetsButNoneChosenKeepsTheDialogOpenWithTheMessage)
{
    props.SetUserProp(1002, 2, 0, 0);
    auto dialog = Dialog(1002);
    dialog->AddTargetUser(0, "甲", 501);
    dialog->AddTargetUser(1, "乙", 502);
    ASSERT_TRUE(dialog->OnInitDialog());
    dialog->show();
    // The message goes to the application's box, which the fixture's app records.
    dialog->OnUseCommand();
    EXPECT_THAT(app.boxTexts, ElementsAre("必须要选择一个使用对象!"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsUseChosen());
    dialog->GetButton(CBuyPropDlg::TargetButtonIds[1])->setChecked(true);
    dialog->OnUseCommand();
    EXPECT_TRUE(dialog->IsUseChosen());
    // The second target slot holds user 502.
    EXPECT_EQ(dialog->GetTargetUser(), 502u);
    EXPECT_EQ(dialog->result(), CBuyPropDlg::ResultUse);
}

// Target names keep 31 GBK bytes of whole characters and show as plain text ('&' literal).
TEST_F(BuyPropDlgTest, TargetNamesAreCutAtACharacterBoundaryAndShownLiterally)
{
    props.SetUserProp(1002, 2, 0, 0);
    auto dialog = Dialog(1002);
    const std::string longName = Repeat("鲜", 20);  // 40 GBK bytes
    dialog->AddTargetUser(0, longName.c_str(), 501);
    dialog->AddTargetUser(1, "A&B", 502);
    // 40 GBK bytes cut to 31 keep 15 characters, 30 bytes, because a 16th would reach 32.
    EXPECT_EQ(dialog->GetTargets()[0].name, Repeat("鲜", 15));
    ASSERT_TRUE(dialog->OnInitDialog());
    // Qt reads a single & in button text as a shortcut mark, so the dialog doubles it to show it
    // as typed.
    EXPECT_EQ(dialog->GetButton(CBuyPropDlg::TargetButtonIds[1])->text().toStdString(), "A&&B");
    EXPECT_EQ(dialog->GetLabel(CBuyPropDlg::IdName)->textFormat(), Qt::PlainText);
}

// A dialog that cannot open says why in the application's box, and the answer is cancel:
// for a prop the catalogue does not know, and without the background picture.
TEST_F(BuyPropDlgTest, ADialogForAnUnknownPropSaysWhyItCannotOpen)
{
    auto unknown = Dialog(4242);
    // exec gives ResultCancel for 4242, which is neither supplied nor defined.
    EXPECT_EQ(unknown->exec(), CBuyPropDlg::ResultCancel);
    EXPECT_THAT(app.boxTexts, ElementsAre("道具窗口无法打开：还没有收到该道具的资料"));
}

TEST_F(BuyPropDlgTest, ADialogWithoutItsBackgroundSaysWhyItCannotOpen)
{
    props.SetUserProp(1002, 2, 0, 0);
    // Only the background is removed from the staged tree, so the message names that one file.
    std::filesystem::remove(tree.GameFolder() / "Images/Frame/BuyPropDlg_Back.bmp");
    auto unpictured = Dialog(1002);
    EXPECT_EQ(unpictured->exec(), CBuyPropDlg::ResultCancel);
    EXPECT_THAT(app.boxTexts, ElementsAre("道具窗口无法打开：缺少图片 Images/Frame/BuyPropDlg_Back.bmp"));
}

TEST_F(BuyPropDlgTest, WithoutACatalogueNothingIsStoredAndAnUnknownPropDoesNotInitialise)
{
    CBuyPropDlg bare(nullptr);
    // bare never got a catalogue, so SetPropId returns false.
    EXPECT_FALSE(bare.SetPropId(1002));
    auto unknown = Dialog(4242);
    EXPECT_FALSE(unknown->OnInitDialog());
}

} // namespace
