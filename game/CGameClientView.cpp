// The table view: construction of its widgets, and their end.
#include "game/CGameClientView.h"

#include "app/CGameFrameApp.h"
#include "app/CGameFrameDlg.h"
#include "app/MessageBoxStyles.h"
#include "cl/CL_Exception.h"
#include "cl/CL_FontDescription.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_PopupMenu.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "game/CGameClientView_Shared.h"
#include "view/CLE_EndDlg.h"
#include "view/CLE_HistoryScoreDlg.h"
#include "view/CLE_MatchInfoPrompt.h"
#include "view/CLE_MatchRewardDlg.h"
#include "view/CLE_Prompt.h"
#include "view/CLE_QrCodeDlg.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/CTableModeFlags.h"
#include "view/GetCardFaceCell.h"
#include "view/GiftAnimations.h"
#include "view/TableFiles.h"
#include "view/TableTextDrawing.h"
#include "view/ViewMessageCodes.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCard_SS.h"
#include "widgets/CLE_ImageButton_Pushed.h"
#include "widgets/CLE_ImageFlag.h"
#include "widgets/CLE_Placement.h"
#include "widgets/CLE_Timer.h"
#include "widgets/CLE_TimerEx.h"

using namespace table_view;

namespace {

// Shown in the message box when BuildTable throws; the detailed reason goes only to the log.
constexpr const char* InitFailureText = "Error!InitClanLib False.";
// One typeface for the name font and both bold fonts built at the end of BuildTable.
constexpr const char* TableTypeface = "宋体";
constexpr int NameFontHeight = 12;
constexpr int BoldFontHeight = 16;
// Font weight for m_BoldFont and m_ReplayBoldFont, on a scale where larger is heavier.
constexpr int BoldFontWeight = 800;
// Hours, minutes and seconds positions handed together, in that order, to the match clock's
// SetFieldPositions in CreateClocks.
constexpr CL_Point MatchClockHours(5, 8);
constexpr CL_Point MatchClockMinutes(45, 8);
constexpr CL_Point MatchClockSeconds(85, 8);
// Red, green, blue and alpha of the match info prompt's message text, set once at creation.
constexpr CL_Color MatchMessageColour(85, 195, 245, 255);

// Message codes of the plain buttons, in the order of CGameClientView::Button; 0 for the
// buttons with a callback of their own.
constexpr std::array<std::uint32_t, 16> ButtonMessages{
    0, WM_TRUSTEE, WM_SIGNAL_CARD, WM_SHOW_CONCEAL, WM_LAST_TURN, WM_HISTORY_SCORE, WM_REPLAY, 0,
    WM_STOP_TRUSTEE, 0, WM_START_GAME, WM_OUT_CARD, WM_OUT_PROMPT, WM_SEND_CONCEAL, WM_CHANGE_TABLE,
    WM_SIGN_NEXT_MATCH};

// These checks tie each name table to its enum or count, so the index loops in
// GiveButtonsTheirStrips, BindButtonClicks and CreateActionButtons cannot run past either array.
static_assert(table_files::SingleButtons.size() == Index(CGameClientView::Button::Count));
static_assert(ButtonMessages.size() == Index(CGameClientView::Button::Count));
static_assert(table_files::SeatPointNames.size() == Index(CGameClientView::SeatPoint::Count));
static_assert(table_files::TablePointNames.size() == Index(CGameClientView::TablePoint::Count));
static_assert(table_files::CallScoreButtons.size() == CGameClientView::CallScoreButtonCount);
static_assert(table_files::CallColorButtons.size() == CGameClientView::CallColorButtonCount);
static_assert(table_files::ReplayButtons.size() == CGameClientView::ReplayButtonCount);

} // namespace

// Every widget pointer starts null through its member initializer, so DeleteWidgets is harmless
// even if InitClanLib never ran.
CGameClientView::CGameClientView() = default;

CGameClientView::~CGameClientView()
{
    // Frees whatever BuildTable got to make, whether construction finished or stopped at a throw.
    DeleteWidgets();
}

// The log gets the library's reason, which names the file that failed.
bool CGameClientView::InitClanLib()
{
    // The frame view's own setup runs before any table widget is made.
    CGameFrameView::InitClanLib();
    // Any CL_Exception thrown by a construction step, such as a missing picture in LoadPicture,
    // turns into a false result here.
    try {
        BuildTable();
    } catch (const CL_Exception& exception) {
        // Without an application object nothing is logged or shown, but the failure is still
        // returned.
        if (CGameFrameApp* app = CGameFrameApp::GetApp()) {
            app->LogText(exception.get_message());
            app->DoMessageBox(InitFailureText, MB_OK, 0);
        }
        // Widgets made before the throw stay alive and m_bTableBuilt stays false; the destructor
        // frees them.
        return false;
    }
    return true;
}

// Creation order is stacking order: a later widget lies above an earlier one.
void CGameClientView::BuildTable()
{
    using namespace table_files;
    // Read once here; review mode decides which hands show, which buttons show and which dialogs
    // exist from the start.
    const bool review = CTableModeFlags::Instance().IsReviewMode();
    // Made before any widget because CreateAnimation loads every sprite through this manager.
    m_pTableResources = std::make_unique<CL_ResourceManager>(CL_System::resolve_file(TableResources).string());
    RequireLayoutFiles();
    // Fixes the index order of m_Pictures.frame: corners and edges from top-left, row by row, to
    // bottom-right.
    const std::array<const char*, 8> framePieces{FrameTopLeft,    FrameTop,    FrameTopRight,   FrameLeft,
                                                 FrameRight,      FrameBottomLeft, FrameBottom, FrameBottomRight};
    for (std::size_t piece = 0; piece < framePieces.size(); ++piece)
        m_Pictures.frame[piece] = LoadPicture(framePieces[piece]);
    m_Pictures.background = LoadPicture(Background);
    m_Pictures.centre = LoadPicture(Centre);
    m_Pictures.infoBack = LoadPicture(InfoBack);

    // Created first among the buttons, so it lies below all of them, and it gets its strip here;
    // GiveButtonsTheirStrips skips it for that reason.
    GiveStrip(*CreateButton(Button::QrCode), SingleButtons[Index(Button::QrCode)].strip,
              SingleButtons[Index(Button::QrCode)].cells);
    m_Pictures.trumpColours = LoadPicture(TrumpColourCells);
    m_Pictures.catchScoreBack = LoadPicture(CatchScoreBack);
    m_Pictures.catchScoreDigits = LoadPicture(CatchScoreDigits);
    m_Pictures.callScoreDigits = LoadPicture(CallScoreDigits);

    // Made before the card rows, so these seven lie beneath the cards.
    for (Button button : {Button::Trustee, Button::SignalCard, Button::ShowConceal, Button::LastTurn,
                          Button::HistroyScore, Button::Replay, Button::Voice})
        CreateButton(button);

    CreateCardRows();
    CreateMatchInfoPrompt();
    // In a review the hands of seats 0, 1 and 3 are shown too, seat 2 being the own hand already
    // visible; the side seats 1 and 3 get a narrower row.
    if (review) {
        for (std::uint16_t seat : {0, 1, 3})
            m_HandCards[seat]->set_visible(true);
        m_HandCards[1]->SetMaxWidth(ReplaySideHandWidth);
        m_HandCards[3]->SetMaxWidth(ReplaySideHandWidth);
    }

    // The remaining steps run in stacking order, so later ones such as the clocks, animations and
    // dialogs lie above the buttons and marks.
    CreateActionButtons();
    GiveButtonsTheirStrips();
    BindButtonClicks();
    SetInitialButtonStates();
    CreateMarks();
    CreateSeatAnimations();
    CreateClocks();
    CreateSeatMenu();
    CreateTableDialogs();

    // Fonts need the root component's graphic context, so they are made only after the widgets
    // exist.
    m_NameFont = CL_Font(GetRootComponent()->get_gc(), TableTypeface, NameFontHeight);
    CL_FontDescription bold;
    bold.set_typeface_name(TableTypeface);
    bold.set_height(BoldFontHeight);
    bold.set_weight(BoldFontWeight);
    m_BoldFont = CL_Font(GetRootComponent()->get_gc(), bold);
    // Built from the same description as m_BoldFont.
    m_ReplayBoldFont = CL_Font(GetRootComponent()->get_gc(), bold);
    BindTableInput();
    // Set last, so it is true only when every step above returned without throwing.
    m_bTableBuilt = true;
}

// A picture the table cannot do without: a missing one fails the construction.
CL_Image CGameClientView::LoadPicture(const char* file)
{
    return CL_Image(GetRootComponent()->get_gc(), file);
}

// LastTurnBtn is the one two-state button.
CLE_ImageButton* CGameClientView::CreateButton(Button button)
{
    // The widget is stored at the enum's index, and its id name comes from the same index of
    // SingleButtons.
    CLE_ImageButton* created = button == Button::LastTurn ? new CLE_ImageButton_Pushed(GetRootComponent())
                                                          : new CLE_ImageButton(GetRootComponent());
    created->set_id_name(table_files::SingleButtons[Index(button)].layoutName);
    m_Buttons[Index(button)] = created;
    return created;
}

// A cells value of 3 takes the three-state setter and any other value the four-state one; the
// call-score, colour and replay rows always pass 4.
void CGameClientView::GiveStrip(CLE_ImageButton& button, const char* file, int cells)
{
    const CL_Image strip = LoadPicture(file);
    if (cells == 3)
        button.SetImage_3s(strip);
    else
        button.SetImage_4s(strip);
}

void CGameClientView::CreateCardRows()
{
    CL_GUIComponent* root = GetRootComponent();
    // Every row, hand, played or concealed, gets the same card-face lookup and is kept at its
    // layout point by RecentreCardRow whenever its size changes.
    auto prepare = [this](CLE_GameCards& row) {
        row.FuncCardCell().set([](CLE_GameCards* cards, CardByte card, CL_Point& cell) {
            GetCardFaceCell(cards, card, cell);
        });
        row.FuncSizeChanged().set(this, &CGameClientView::RecentreCardRow);
    };
    // Per seat the played row is made before the hand, so a seat's hand lies above its played
    // cards, and each seat's rows lie above the earlier seats' rows.
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        m_OutCards[seat] = new CLE_GameCards(root);
        prepare(*m_OutCards[seat]);
        // Only the played rows and the concealed row get the fixed CardCell size here; the hand
        // rows do not.
        m_OutCards[seat]->SetCardSize(CardCell);
        m_HandCards[seat] = new CLE_GameCard_SS(root);
        prepare(*m_HandCards[seat]);
    }
    // Only the own hand shows outside replay mode; the others' rows keep their counts hidden.
    for (CLE_GameCard_SS* hand : m_HandCards)
        hand->set_visible(false);
    // Range selection, double-click selection and the select and right-click callbacks exist only
    // on the hand at OwnSeat (seat 2).
    CLE_GameCard_SS& own = *m_HandCards[OwnSeat];
    own.set_visible(true);
    own.LoadSelectMaskImage(table_files::RangeMask);
    own.EnableRangeSelect(true);
    own.FuncSelectChanged().set(this, &CGameClientView::OnHandSelectChanged);
    own.FuncRightClick().set(this, &CGameClientView::OnHandRightClick);
    own.EnableDoubleClickSelect(true);

    // Made after all eight seat rows, so the concealed cards lie above them.
    m_pConcealCards = new CLE_GameCards(root);
    prepare(*m_pConcealCards);
    m_pConcealCards->SetCardSize(CardCell);
    // Both sheets are required pictures: a layout change later can take either.
    m_Pictures.cards = LoadPicture(table_files::CardSheet);
    m_Pictures.cardsBig = LoadPicture(table_files::CardSheetBig);
    // Every row starts with the normal sheet.
    GiveCardSheet(m_Pictures.cards);
}

// Above the card rows and below the buttons; shown, though it draws nothing until the game
// dialog gives it a message or the match's progress.
void CGameClientView::CreateMatchInfoPrompt()
{
    // Ownership passes to m_Screens through AttachScreen; DeleteWidgets frees it with the other
    // screens.
    auto* matchInfo = new CLE_MatchInfoPrompt(GetRootComponent());
    matchInfo->SetMessageColor(MatchMessageColour);
    // The prompt's commands take the same PostCommand path as the plain buttons.
    matchInfo->FuncCommand().set(this, &CGameClientView::PostCommand);
    matchInfo->set_visible(true, false);
    AttachScreen(Screen::MatchInfoPrompt, matchInfo);
}

// Nine rows: the four hands by seat, the four played rows by seat, then the concealed row.
std::array<CLE_GameCards*, 2 * CGameClientView::SeatCount + 1> CGameClientView::CardRows() const
{
    return {m_HandCards[0], m_HandCards[1], m_HandCards[2], m_HandCards[3], m_OutCards[0],
            m_OutCards[1],  m_OutCards[2],  m_OutCards[3],  m_pConcealCards};
}

// The sheet is read once and shared by every row: it is the largest picture of the table.
void CGameClientView::GiveCardSheet(const CL_Image& sheet)
{
    for (CLE_GameCards* row : CardRows())
        row->SetCardImage(sheet);
}

// The order here is the stacking order of the play controls: stop-trustee, the trump mark, the
// score row, pass, the colour row, the single buttons, the replay row, then sign-next-match on
// top.
void CGameClientView::CreateActionButtons()
{
    CL_GUIComponent* root = GetRootComponent();
    CreateButton(Button::StopTrustee);
    m_pCallTrumpFlag = CreateFlag(table_files::CallTrumpMark);
    // Every button of the score row gets the same id name; only their index in m_CallScoreButtons
    // tells them apart.
    for (CLE_ImageButton*& button : m_CallScoreButtons) {
        button = new CLE_ImageButton(root);
        button->set_id_name(table_files::CallScoreRow);
    }
    CreateButton(Button::CallScorePass);
    for (CLE_ImageButton*& button : m_CallColorButtons) {
        button = new CLE_ImageButton(root);
        button->set_id_name(table_files::CallColorRow);
    }
    for (Button button : {Button::Start, Button::OutCard, Button::Prompt, Button::SendConceal, Button::ChangeTable})
        CreateButton(button);
    // Unlike the two call rows, each replay button has its own layout name, taken from
    // ReplayButtons at the same index.
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        m_ReplayButtons[index] = new CLE_ImageButton(root);
        m_ReplayButtons[index]->set_id_name(table_files::ReplayButtons[index].layoutName);
    }
    CreateButton(Button::SignNextMatch);
}

void CGameClientView::GiveButtonsTheirStrips()
{
    using namespace table_files;
    // QrCode already got its strip in BuildTable, so it is skipped here.
    for (std::size_t index = 0; index < m_Buttons.size(); ++index) {
        if (index != Index(Button::QrCode))
            GiveStrip(*m_Buttons[index], SingleButtons[index].strip, SingleButtons[index].cells);
    }
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index)
        GiveStrip(*m_CallScoreButtons[index], CallScoreButtons[index].strip, 4);
    for (std::size_t index = 0; index < m_CallColorButtons.size(); ++index)
        GiveStrip(*m_CallColorButtons[index], CallColorButtons[index].strip, 4);
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        // All replay buttons share one strip and differ only by their caption text.
        GiveStrip(*m_ReplayButtons[index], ReplayButtonStrip, 4);
        m_ReplayButtons[index]->SetText(ReplayButtons[index].caption);
    }
}

void CGameClientView::BindButtonClicks()
{
    for (std::size_t index = 0; index < m_Buttons.size(); ++index) {
        // A zero code marks a button with its own handler, bound below: QrCode, Voice and
        // CallScorePass. For example, index 1 (Trustee) posts WM_TRUSTEE.
        if (const std::uint32_t code = ButtonMessages[index]; code != 0)
            m_Buttons[index]->FuncClicked().set([this, code] { PostCommand(code); });
    }
    m_Buttons[Index(Button::QrCode)]->FuncClicked().set(this, &CGameClientView::OnToggleQrCodeDlg);
    m_Buttons[Index(Button::Voice)]->FuncClicked().set(this, &CGameClientView::OnToggleVoiceDlg);
    // Pass reports score 0, the value the header reserves for a pass.
    m_Buttons[Index(Button::CallScorePass)]->FuncClicked().set([this] { OnCallScoreButton(0); });
    for (std::size_t index = 0; index < m_CallScoreButtons.size(); ++index) {
        // Each lambda captures its own score by value, so every button reports its own value from
        // table_files::CallScoreButtons.
        const std::uint16_t score = table_files::CallScoreButtons[index].value;
        m_CallScoreButtons[index]->FuncClicked().set([this, score] { OnCallScoreButton(score); });
    }
    for (std::size_t index = 0; index < m_CallColorButtons.size(); ++index) {
        const auto suit = static_cast<std::uint8_t>(table_files::CallColorButtons[index].value);
        m_CallColorButtons[index]->FuncClicked().set([this, suit] { OnCallColorButton(suit); });
    }
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        // Replay codes are consecutive: button 0 sends ReplayControlLoad and button 7 sends
        // ReplayControlLoad + 7.
        const auto code = static_cast<std::uint8_t>(ReplayControlLoad + index);
        m_ReplayButtons[index]->FuncClicked().set([this, code] { OnReplayButton(code); });
    }
}

void CGameClientView::SetInitialButtonStates()
{
    const bool review = CTableModeFlags::Instance().IsReviewMode();
    // Every single button starts hidden; the lines below show only those the current mode needs.
    for (CLE_ImageButton* button : m_Buttons)
        button->set_visible(false);
    HideCallScoreRow();
    HideSuitRow();
    for (Button shown : {Button::ShowConceal, Button::LastTurn, Button::QrCode})
        m_Buttons[Index(shown)]->set_visible(!review);
    // The replay viewer plays with nobody: it has no phrases to say.
    m_Buttons[Index(Button::Voice)]->set_visible(!review);
    for (std::size_t index = 0; index < m_ReplayButtons.size(); ++index) {
        // The replay row shows only in review mode, and of it only indices 0 and 1 start enabled.
        m_ReplayButtons[index]->set_visible(review);
        // Only loading a replay is possible before one is loaded.
        m_ReplayButtons[index]->set_enabled(index < 2);
    }
    // Of these four, ShowConceal and LastTurn are visible outside review but still start disabled
    // until the game enables them.
    for (Button disabled : {Button::Trustee, Button::StopTrustee, Button::ShowConceal, Button::LastTurn})
        m_Buttons[Index(disabled)]->set_enabled(false);
}

CLE_ImageFlag* CGameClientView::CreateFlag(const char* file)
{
    auto* flag = new CLE_ImageFlag(GetRootComponent());
    // The picture is set as a single cell, one by one, and the flag starts hidden.
    flag->SetImage(LoadPicture(file), 1, 1);
    flag->set_visible(false);
    return flag;
}

void CGameClientView::CreateMarks()
{
    using namespace table_files;
    // One banker mark for the whole table; the game moves it to the banker's seat.
    m_pBankerFlag = CreateFlag(BankerMark);
    // The order must follow SeatFlag, since m_SeatFlags is indexed by flag first and seat second.
    const std::array<const char*, Index(SeatFlag::Count)> marks{ReadyMark, EscapeMark, OfflineMark, PassMark};
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        for (std::size_t flag = 0; flag < marks.size(); ++flag)
            m_SeatFlags[flag][seat] = CreateFlag(marks[flag]);
    }
}

void CGameClientView::CreateClocks()
{
    CL_GUIComponent* root = GetRootComponent();
    // Both the per-second tick and the timeout call OnClockEvent with this clock.
    m_pSeatClock = new CLE_Timer(root);
    m_pSeatClock->SetImg(LoadPicture(table_files::ClockBack), LoadPicture(table_files::ClockDigits));
    m_pSeatClock->FuncSecond().set(this, &CGameClientView::OnClockEvent);
    m_pSeatClock->FuncTimeOut().set(this, &CGameClientView::OnClockEvent);
    m_pSeatClock->set_visible(false);

    // The match clock reports only its timeout, not each second.
    m_pMatchClock = new CLE_TimerEx(root);
    m_pMatchClock->set_id_name(table_files::MatchClockName);
    m_pMatchClock->SetImg(LoadPicture(table_files::MatchClockBack), LoadPicture(table_files::MatchClockDigits));
    m_pMatchClock->FuncTimeOut().set(this, &CGameClientView::OnClockEvent);
    m_pMatchClock->SetFieldPositions(MatchClockHours, MatchClockMinutes, MatchClockSeconds);
    m_pMatchClock->set_visible(false);
    // Made here so the wait and tractor animations and the prompt lie above both clocks.
    CreatePlayAnimations();
}

// A sprite missing from the table's resources leaves its animation empty: it never shows.
CLE_AniFrame* CGameClientView::CreateAnimation(const char* sprite)
{
    // Hidden at creation; the view shows it through its Screen slot when needed.
    auto* animation = new CLE_AniFrame(GetRootComponent());
    animation->LoadSprite(GetRootComponent()->get_gc(), sprite, m_pTableResources.get());
    animation->set_visible(false, false);
    return animation;
}

void CGameClientView::CreateSeatAnimations()
{
    // Seat n goes to TrusteeAnimation0 + n, which relies on the four trustee enumerators being
    // consecutive; seat 2, for example, fills TrusteeAnimation2.
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat)
        AttachScreen(static_cast<Screen>(Index(Screen::TrusteeAnimation0) + seat),
                     CreateAnimation(table_files::TrusteeSprite));
}

// Stacked above the clocks: the wait and tractor animations, then the prompt.
void CGameClientView::CreatePlayAnimations()
{
    AttachScreen(Screen::WaitAnimation, CreateAnimation(table_files::WaitSprite));
    CLE_AniFrame* tractor = CreateAnimation(table_files::TractorSprite);
    // Only the tractor animation reports its end; the wait animation has no finished callback.
    tractor->FuncFinished().set([this](CLE_AniFrame* animation) { OnAniFrameFinished(animation); });
    AttachScreen(Screen::TractorAnimation, tractor);
    auto* prompt = new CLE_Prompt(GetRootComponent());
    AttachScreen(Screen::Prompt, prompt);
}

// In replay mode the dialogs made on first use exist from the start.
void CGameClientView::CreateTableDialogs()
{
    // The QR and phrase dialogs always exist after construction; the other dialogs wait for first
    // use outside review mode.
    auto* qrCode = new CLE_QrCodeDlg(GetRootComponent());
    AttachScreen(Screen::QrCodeDlg, qrCode);
    auto* phrases = new CLE_SndDlg(GetRootComponent());
    phrases->LoadPhrases(CL_System::resolve_file(table_files::Phrases).string());
    // The phrase dialog gets whatever sound SetSound gave before construction, possibly null.
    phrases->SetSound(m_pSound);
    phrases->FuncPhraseSelected().set(this, &CGameClientView::OnPhraseChosen);
    AttachScreen(Screen::VoiceDlg, phrases);
    if (CTableModeFlags::Instance().IsReviewMode()) {
        CreateEndDlg();
        CreateSignalCardDlg();
        CreateHistoryScoreDlg();
        CreateSetupDlg();
    }
}

void CGameClientView::CreateSeatMenu()
{
    // Six entries, with a separator after the second, which sets the call and speed-test entries
    // apart from the four gift entries.
    m_pSeatMenu = std::make_unique<CL_PopupMenu>();
    const std::pair<const char*, void (CGameClientView::*)()> entries[] = {
        {"呼叫", &CGameClientView::OnSeatMenuCall},        {"测试网速", &CGameClientView::OnSeatMenuTestSpeed},
        {"送鲜花", &CGameClientView::OnSeatMenuFlower},    {"送爱心", &CGameClientView::OnSeatMenuLove},
        {"砸鸡蛋", &CGameClientView::OnSeatMenuThrowEgg},  {"放礼花", &CGameClientView::OnSeatMenuFireworks}};
    for (std::size_t index = 0; index < std::size(entries); ++index) {
        // Each entry's click goes straight to the member function paired with it in entries.
        m_pSeatMenu->insert_item(entries[index].first).func_clicked().set(this, entries[index].second);
        if (index == 1)
            m_pSeatMenu->insert_separator();
    }
}

void CGameClientView::BindTableInput()
{
    CL_GUIComponent* root = GetRootComponent();
    // Mouse input on the table's root goes to the view's own handlers, and the root takes focus so
    // those handlers receive input.
    root->func_input_doubleclick().set(this, &CGameClientView::OnTableDoubleClick);
    root->func_input_released().set(this, &CGameClientView::OnTableInputReleased);
    root->func_input_pressed().set(this, &CGameClientView::OnTableInputPressed);
    root->set_focus(true);
}

// Seat by seat first, then the rest; whatever InitClanLib did not get to is null.
void CGameClientView::DeleteWidgets()
{
    // Deleting a null pointer does nothing, so entries never created are harmless; nulling keeps a
    // second call harmless too.
    auto release = [](auto*& widget) {
        delete widget;
        widget = nullptr;
    };
    // Each seat releases its hand, its played row and its four marks.
    for (std::uint16_t seat = 0; seat < SeatCount; ++seat) {
        release(m_HandCards[seat]);
        release(m_OutCards[seat]);
        for (auto& flags : m_SeatFlags)
            release(flags[seat]);
    }
    release(m_pConcealCards);
    // The four button arrays are deleted first and only then reset to nulls.
    for (auto* button : m_Buttons)
        delete button;
    for (auto* button : m_CallScoreButtons)
        delete button;
    for (auto* button : m_CallColorButtons)
        delete button;
    for (auto* button : m_ReplayButtons)
        delete button;
    m_Buttons = {};
    m_CallScoreButtons = {};
    m_CallColorButtons = {};
    m_ReplayButtons = {};
    release(m_pBankerFlag);
    release(m_pCallTrumpFlag);
    release(m_pSeatClock);
    release(m_pMatchClock);
    // This covers every attached screen, including those made elsewhere and handed over by
    // AttachScreen.
    for (auto*& screen : m_Screens)
        release(screen);
    // The menu is closed before it is destroyed.
    if (m_pSeatMenu)
        m_pSeatMenu->close();
    m_pSeatMenu.reset();
    // Transients are owned by the view: each widget is deleted, then the list and its update
    // functions are dropped.
    for (Transient& transient : m_Transients)
        delete transient.widget;
    m_Transients.clear();
    m_pGiftAnimations.reset();
    // Released last, after the screens' animations whose sprites were loaded through it.
    m_pTableResources.reset();
}
