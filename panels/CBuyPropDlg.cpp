/*
 * Builds and runs the modal dialog of one prop. The constructor lays out fixed labels, three
 * hidden target radio buttons and the use, buy and cancel buttons. exec runs OnInitDialog once,
 * which loads the skin pictures, looks the prop up in the manager given to SetPropManager and
 * fills the texts; so SetPropManager must come before SetPropId, and targets must be added before
 * exec. paintEvent draws the background, the large icon and the description on every paint, and
 * the use handler reads the checked radio before closing with ResultUse.
 */
#include "panels/CBuyPropDlg.h"

#include "app/CGameFrameApp.h"
#include "app/CGlobalOption.h"
#include "app/MessageBoxStyles.h"
#include "panels/CPropManager.h"
#include "panels/PropIcon.h"
#include "skin/CSkinButton.h"
#include "skin/CSkinPicture.h"
#include "skin/CUtilitFun.h"
#include "skin/ScreenPlacement.h"
#include "skin/SkinColor.h"
#include "view/GbkTextCut.h"

#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr const char* BackgroundPicture = CBuyPropDlg::PictureFiles[0];
constexpr const char* ButtonPicture = CBuyPropDlg::PictureFiles[1];
constexpr const char* MustChooseTarget = "必须要选择一个使用对象!";
constexpr std::uint32_t ButtonTextColor = 0x000E58;
constexpr std::uint32_t TargetTextColor = 0xFFFA89;
constexpr std::uint32_t DescriptionColor = 0xFFFA89;
constexpr std::uint32_t LabelColor = 0x00F0FF;
// Positions in dialog coordinates, relative to the background picture's top-left corner.
const QRect LargeIconRect(32, 62, 60, 60);
const QRect DescriptionRect(90, 141, 240, 100);

// Outside text on a button: '&' stays a literal '&'.
QString ButtonText(const std::string& text)
{
    return QString::fromStdString(text).replace('&', QStringLiteral("&&"));
}

} // namespace

CBuyPropDlg::CBuyPropDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Kept here and given to the labels and radios only in OnInitDialog, after their texts are
    // set.
    m_Font = QFont(QStringLiteral("宋体"));
    m_Font.setPixelSize(12);
    AddLabel(IdName, QRect(110, 64, 220, 16), QString());
    AddLabel(IdPrice, QRect(110, 84, 220, 16), QString());
    AddLabel(IdOwned, QRect(110, 104, 220, 36), QString());
    AddLabel(IdDescriptionLabel, QRect(24, 141, 64, 16), QStringLiteral("道具描述:"));
    AddLabel(IdTargetsLabel, QRect(24, 246, 64, 18), QStringLiteral("使用对象:"));
    const auto addButton = [this](int id, CSkinButton::Kind kind, const QRect& rect, const QString& text) {
        auto* button = new CSkinButton(text, this, kind);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(rect);
        m_Buttons.emplace_back(id, button);
        return button;
    };
    // Radio x positions follow 90 + slot × 80: slot 0 at 90, slot 1 at 170, slot 2 at 250, all on
    // row 246.
    for (std::size_t slot = 0; slot < TargetButtonIds.size(); ++slot) {
        CSkinButton* radio = addButton(TargetButtonIds[slot], CSkinButton::Kind::Radio,
                                       QRect(90 + static_cast<int>(slot) * 80, 246, 78, 18), QString());
        // Stays hidden unless OnInitDialog finds a target for its slot and the prop usable.
        radio->hide();
    }
    connect(addButton(IdUse, CSkinButton::Kind::Push, QRect(70, 276, 64, 24), QStringLiteral("使用")),
            &QPushButton::clicked, this, [this] { OnUseCommand(); });
    // Buy and cancel close at once; only use has a check before closing.
    connect(addButton(IdBuy, CSkinButton::Kind::Push, QRect(148, 276, 64, 24), QStringLiteral("购买")),
            &QPushButton::clicked, this, [this] { done(ResultBuy); });
    connect(addButton(IdCancel, CSkinButton::Kind::Push, QRect(226, 276, 64, 24), QStringLiteral("取消")),
            &QPushButton::clicked, this, [this] { done(ResultCancel); });
    // Shown by OnInitDialog only when the prop is usable and has targets.
    GetLabel(IdTargetsLabel)->hide();
}

CBuyPropDlg::~CBuyPropDlg() = default;

QLabel* CBuyPropDlg::AddLabel(int id, const QRect& rect, const QString& text)
{
    auto* label = new QLabel(text, this);
    // Names and descriptions come from outside: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorFromColorRef(LabelColor));
    label->setPalette(palette);
    m_Labels.emplace_back(id, label);
    return label;
}

QLabel* CBuyPropDlg::GetLabel(int id) const
{
    for (const auto& [labelId, label] : m_Labels)
        if (labelId == id)
            return label;
    return nullptr;
}

CSkinButton* CBuyPropDlg::GetButton(int id) const
{
    for (const auto& [buttonId, button] : m_Buttons)
        if (buttonId == id)
            return button;
    return nullptr;
}

bool CBuyPropDlg::SetPropId(std::uint32_t propId)
{
    // Without a manager the id would name nothing, so it is not stored.
    if (m_pProps == nullptr)
        return false;
    m_dwPropId = propId;
    return true;
}

bool CBuyPropDlg::AddTargetUser(int, const char* name, std::uint32_t userId)
{
    if (m_Targets.size() >= MaxTargets)
        return false;
    const std::string_view whole = name != nullptr ? std::string_view(name) : std::string_view();
    // A null name becomes an empty one; otherwise the name is cut to TargetNameUnits by
    // GbkTextCut.
    m_Targets.push_back({userId, std::string(whole.substr(0, GbkTextCut::PrefixBytes(whole, TargetNameUnits)))});
    return true;
}

std::string CBuyPropDlg::OwnedText(bool& usable) const
{
    usable = false;
    // Runs only from OnInitDialog after a prop was found, so m_pProps is non-null here.
    const PropInfo* info = m_pProps->FindPropInfo(m_dwPropId);
    const UserPropInfo* owned = m_pProps->FindUserProp(m_dwPropId);
    // Only an untimed prop with a non-zero owned count makes "使用" usable; a timed prop never does.
    if (info != nullptr && !info->IsTimed() && owned != nullptr && owned->OwnedCount() != 0) {
        usable = true;
        return " 已有数量 : " + std::to_string(owned->OwnedCount()) + "        ";
    }
    // A prop whose expiry lies ahead shows that expiry as a local date and minute, with the use
    // button disabled.
    if (owned != nullptr && owned->GetExpiry() > QDateTime::currentSecsSinceEpoch()) {
        const QString expiry =
            QDateTime::fromSecsSinceEpoch(owned->GetExpiry()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        return "道具生效中\n有效期 :\n " + expiry.toStdString();
    }
    return "未购买";
}

bool CBuyPropDlg::OnInitDialog()
{
    m_pBackground =
        CUtilitFun::GetCachedImage(g_GlobalOption.GetGameFolder() + BackgroundPicture, CUtilitFun::FormatBmp);
    // A failure leaves m_bInitialised false, so the next exec tries the whole setup again.
    if (!IsPictureLoaded(m_pBackground)) {
        m_InitFailure = std::string("道具窗口无法打开：缺少图片 ") + BackgroundPicture;
        return false;
    }
    m_pBackground->SetTransparentColor(SkinKeyColorRef);
    setFixedSize(m_pBackground->Width(), m_pBackground->Height());
    // The window shape follows the picture: its magenta areas are cut out of the mask.
    setMask(QRegion(rect()).subtracted(m_pBackground->MagentaRegion()));
    // The prop is looked up only after the background is set, so both failures report their own
    // reason.
    const PropInfo* info = m_pProps != nullptr ? m_pProps->FindPropInfo(m_dwPropId) : nullptr;
    if (info == nullptr) {
        m_InitFailure = "道具窗口无法打开：还没有收到该道具的资料";
        return false;
    }
    GetLabel(IdName)->setText(QString::fromStdString("道具名称 : " + info->GetName()));
    GetLabel(IdPrice)->setText(QString::fromStdString("道具价格 : " + std::to_string(info->GetPrice()) + " 金蛋"));
    CSkinPicture* strip =
        CUtilitFun::GetCachedImage(g_GlobalOption.GetGameFolder() + ButtonPicture, CUtilitFun::FormatPng);
    for (int id : {IdUse, IdBuy, IdCancel}) {
        GetButton(id)->SetButtonImage(CSkinButton::LayoutFourCells, true, strip);
        GetButton(id)->SetTextColor(ButtonTextColor);
    }
    bool usable = false;
    GetLabel(IdOwned)->setText(QString::fromStdString(OwnedText(usable)));
    // The enabled state follows OwnedText: owned untimed count only.
    GetButton(IdUse)->setEnabled(usable);
    for (const auto& [id, label] : m_Labels)
        label->setFont(m_Font);
    // For an unusable prop the radios and their label stay hidden, so OnUseCommand finds none
    // checked but still sees the stored targets.
    if (usable) {
        GetLabel(IdTargetsLabel)->setVisible(!m_Targets.empty());
        for (std::size_t slot = 0; slot < TargetButtonIds.size(); ++slot) {
            CSkinButton* radio = GetButton(TargetButtonIds[slot]);
            radio->SetTextColor(TargetTextColor);
            radio->setFont(m_Font);
            if (slot < m_Targets.size())
                radio->setText(ButtonText(m_Targets[slot].name));
            // Slots beyond the target count are hidden; with two targets only slots 0 and 1 show.
            radio->setVisible(slot < m_Targets.size());
        }
    }
    // Centred on the owner, and wholly on the screen when the owner is at its edge.
    if (QWidget* owner = parentWidget()) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(KeepOnScreen(QRect(centre - rect().center(), size()), centre).topLeft());
    }
    // Set last, so exec rebuilds nothing once every step has passed.
    m_bInitialised = true;
    return true;
}

void CBuyPropDlg::OnUseCommand()
{
    if (!m_Targets.empty()) {
        // Reset first so an earlier choice does not carry over.
        m_dwTargetUser = 0;
        // Only targets with a radio can be checked: the list may hold four but there are three
        // radios, so a fourth is never chosen.
        const std::size_t shown = std::min(m_Targets.size(), TargetButtonIds.size());
        for (std::size_t slot = 0; slot < shown && m_dwTargetUser == 0; ++slot) {
            if (GetButton(TargetButtonIds[slot])->isChecked())
                m_dwTargetUser = m_Targets[slot].userId;
        }
        // Targets exist but none is checked: a message box, and the dialog stays open.
        if (m_dwTargetUser == 0) {
            if (CGameFrameApp* app = CGameFrameApp::GetApp())
                app->DoMessageBox(MustChooseTarget, MB_OK, 0);
            return;
        }
    }
    // Without targets the use goes ahead with target 0.
    m_bUseChosen = true;
    done(ResultUse);
}

int CBuyPropDlg::exec()
{
    // The setup runs only on the first exec that finds it not done.
    if (!m_bInitialised && !OnInitDialog()) {
        if (CGameFrameApp* app = CGameFrameApp::GetApp())
            app->DoMessageBox(m_InitFailure, MB_OK, 0);
        return ResultCancel;
    }
    return QDialog::exec();
}

void CBuyPropDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (IsPictureLoaded(m_pBackground))
        m_pBackground->Draw(painter, QPoint(0, 0));
    // Looked up on every paint; without prop info only the background is drawn.
    const PropInfo* info = m_pProps != nullptr ? m_pProps->FindPropInfo(m_dwPropId) : nullptr;
    if (info == nullptr)
        return;
    // The large icon is drawn into the 60 × 60 square at (32, 62).
    PropIcon::Draw(painter, info->largeIconPath, LargeIconRect);
    painter.setFont(m_Font);
    painter.setPen(ColorFromColorRef(DescriptionColor));
    painter.drawText(DescriptionRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(info->GetDescription()));
}

// No caption: the dialog is dragged by any point.
void CBuyPropDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CBuyPropDlg::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0)
        move(event->globalPosition().toPoint() - m_DragOffset);
    QDialog::mouseMoveEvent(event);
}
