// The game dialog: the on-table dialogs (options, signal cards, quick phrases, the match prompt).
#include "game/CGameClientDlg.h"

#include "app/CGlobalOption.h"
#include "core/CMatchInfo.h"
#include "game/CGameClientDlg_Shared.h"
#include "view/CLE_SetupDlg.h"
#include "view/CLE_SignalCardDlg.h"
#include "view/CLE_SndDlg.h"
#include "view/CTableModeFlags.h"
#include "widgets/CLE_GameCards.h"

#include <algorithm>
#include <array>

using namespace game_dialog;

// If the setup dialog cannot be created, nothing is shown.
void CGameClientDlg::OnGameOptionSet()
{
    if (!m_GameClientView.CreateSetupDlg())
        return;
    // The dialog gets each current setting as 0 or 1, in this order: sound, look-on,
    // auto-activate, animation.
    m_GameClientView.GetSetupDlg()->ShowOptions({static_cast<std::uint8_t>(IsSoundOn() ? 1 : 0),
                                                 static_cast<std::uint8_t>(IsAllowUserLookon() != 0 ? 1 : 0),
                                                 static_cast<std::uint8_t>(m_State.autoActivate ? 1 : 0),
                                                 CTableModeFlags::Instance().IsPlayAnimation() ? std::uint8_t{1}
                                                                                               : std::uint8_t{0}});
}

// Look-on permission goes to the kernel, not to the file.
void CGameClientDlg::OnSetupChanged()
{
    // Without a setup dialog there is nothing to read, and no setting changes.
    const CLE_SetupDlg* dialog = m_GameClientView.GetSetupDlg();
    if (dialog == nullptr)
        return;
    const CLE_SetupDlg::Settings& settings = dialog->GetSettings();
    SetSoundOn(settings[CLE_SetupDlg::Sound] != 0);
    // The kernel is told only when look-on permission actually changed.
    if (settings[CLE_SetupDlg::AllowLookon] != IsAllowUserLookon())
        AllowUserLookon(settings[CLE_SetupDlg::AllowLookon]);
    m_State.autoActivate = settings[CLE_SetupDlg::AutoActivate] != 0;
    CTableModeFlags::Instance().SetPlayAnimation(settings[CLE_SetupDlg::PlayAnimation]);
    // Turning animation off also hides any tractor animation on screen now.
    if (!CTableModeFlags::Instance().IsPlayAnimation())
        HideScreen(Screen::TractorAnimation);
    // Sound, auto-activate and animation are written under GameOption as "0" or "1". Look-on is
    // not written here.
    for (const auto& [key, setting] : {std::pair{"GameSound", CLE_SetupDlg::Sound},
                                       std::pair{"AutoActive", CLE_SetupDlg::AutoActivate},
                                       std::pair{"PlayAni", CLE_SetupDlg::PlayAnimation}})
        SaveOption("GameOption", key, std::to_string(settings[setting] != 0 ? 1 : 0));
}

// A failure is told once, however many keys a change writes.
void CGameClientDlg::SaveOption(std::string_view section, std::string_view key, const std::string& value)
{
    // A failed write is reported with the config file's path, but only when the write returned a
    // failure text.
    if (std::string failure; !g_GlobalOption.WriteUserConfig(section, key, value, failure) && !failure.empty())
        ReportFailedWrite(g_GlobalOption.UserConfigFile(), failure, OptionsNotSaved);
}

void CGameClientDlg::OnSignalCard()
{
    // The signal-card dialog is created on demand. If creation fails, nothing opens.
    if (!m_GameClientView.CreateSignalCardDlg())
        return;
    // The dialog opens with the own seat's current signal cards.
    const std::span<const CardByte> own = m_GameClientView.GetSignalCards(OwnViewSeat);
    m_GameClientView.GetSignalCardDlg()->ShowCards(own.data(), static_cast<unsigned short>(own.size()));
}

// Only the signal-card dialog's own row is read: the message carries nothing else.
void CGameClientDlg::OnSignalCardChosen(std::uintptr_t row)
{
    const CLE_SignalCardDlg* dialog = m_GameClientView.GetSignalCardDlg();
    // wParam must be the address of this dialog's own card row; any other value is ignored.
    if (dialog == nullptr || reinterpret_cast<std::uintptr_t>(dialog->GetCardRow()) != row)
        return;
    std::array<CardByte, CGameClientView::MaxSignalCards> raised{};
    // A negative count from GetShootCards is clamped to zero, giving an empty selection.
    const int count = dialog->GetCardRow()->GetShootCards(raised.data(), static_cast<unsigned short>(raised.size()));
    const std::span<const CardByte> cards(raised.data(), static_cast<std::size_t>(std::max(count, 0)));
    m_GameClientView.SetSignalCards(OwnViewSeat, cards);
    std::string list;
    // The cards are saved as decimal bytes joined by commas, so bytes 1 and 17 give "1,17". An
    // empty selection saves an empty list.
    for (CardByte card : cards)
        list += (list.empty() ? "" : ",") + std::to_string(card);
    SaveOption("SignalCard", "MySignalCard", list);
    // The same cards are stored for the own seat, saved, sent to the server, and then the view is
    // redrawn.
    SendGameMessage(ClientSignalCard{.cards = CardList(cards.begin(), cards.end())});
    m_GameClientView.RefreshView();
}

void CGameClientDlg::OnPhraseChosen(std::intptr_t index)
{
    const CLE_SndDlg* phrases = m_GameClientView.GetPhraseDialog();
    // A negative index, a missing phrase dialog or a missing kernel sends nothing.
    if (index < 0 || phrases == nullptr || Kernel() == nullptr)
        return;
    const std::string text = phrases->GetPhrase(static_cast<int>(index));
    // An empty phrase is never sent.
    if (!text.empty())
        Kernel()->SendChatMessage(0, text.c_str(), m_State.chatSendColor, -1);
}

// A team match shows its progress in the match information panel, never in the prompt.
void CGameClientDlg::ShowTablePrompt(const char* text, std::int32_t seconds)
{
    // Outside team mode, the text and seconds pass straight through to ShowPrompt.
    if (GetMatchInfo().GetMatchConfig().mode != MatchConfig::ModeTeam)
        ShowPrompt(text, seconds);
}
