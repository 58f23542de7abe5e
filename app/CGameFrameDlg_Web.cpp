// The main dialog: web addresses, web messages and the named web dialogs.
#include "app/CGameFrameDlg.h"

#include "app/CClientKernelSink.h"
#include "app/CGameFrameApp.h"
#include "app/CGameFrameView.h"
#include "app/CGlobalOption.h"
#include "app/CenterWindow.h"
#include "app/UrlTemplate.h"
#include "platform/OpenUrlInBrowser.h"
#include "panels/CGameFrameControl.h"

namespace {

// Page size used when ShowWebDialog is given no rectangle.
constexpr int DefaultWebPageWidth = 600;
constexpr int DefaultWebPageHeight = 500;

std::string_view NullAsEmpty(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

void CGameFrameDlg::OnWebMessage(const char* urlTemplate, std::int32_t mode)
{
    // Null and empty templates are ignored. An unknown mode expands the template but shows
    // nothing. The modal dialog has no owner and exists only for its modal run.
    if (urlTemplate == nullptr || *urlTemplate == '\0')
        return;
    const std::string address = ExpandUrlTemplate(urlTemplate);
    switch (mode) {
    case WebMessageNamedDialog:
        ShowWebDialog(WebMessageDialogName, address.c_str(), nullptr, nullptr);
        break;
    case WebMessageModalDialog:
        if (std::unique_ptr<IWebDialog> dialog = CreateWebDialog(nullptr, nullptr)) {
            dialog->Navigate(address);
            dialog->DoModal();
        }
        break;
    case WebMessageBrowser:
        platform::OpenUrlInBrowser(address);
        break;
    default:
        break;
    }
}

void CGameFrameDlg::ShowWebDialog(const char* name, const char* urlTemplate, const char* title, const QRect* rect)
{
    if (urlTemplate == nullptr)
        return;
    const std::string address = ExpandUrlTemplate(urlTemplate);
    // A null name counts as the empty name, so every such call shares one dialog.
    auto found = m_WebDialogs.find(name != nullptr ? name : "");
    if (found == m_WebDialogs.end()) {
        // A dialog is created on first use of its name. If creation fails, nothing is shown and
        // nothing is kept.
        std::unique_ptr<IWebDialog> created = CreateWebDialog(this, &m_port);
        if (created == nullptr)
            return;
        found = m_WebDialogs.emplace(name != nullptr ? name : "", std::move(created)).first;
    }
    IWebDialog& dialog = *found->second;
    // A dialog already created only navigates and keeps its title and size. A new one takes the
    // title, the game name by default, and the rectangle before it is created.
    if (dialog.IsCreated()) {
        dialog.Navigate(address);
    } else {
        dialog.SetPageInfo(address, title != nullptr ? title : GetGameName(),
                           rect != nullptr ? *rect : QRect(0, 0, DefaultWebPageWidth, DefaultWebPageHeight));
        dialog.Create();
    }
    CenterWindowOver(dialog.Window(), m_pGameView != nullptr ? m_pGameView->GetHwnd() : this);
    dialog.Window().show();
}

// Texts are percent-encoded where they land, so that no value can add to or cut the
// address around it; the sub-site's domain is the address's own host and stays as it is.
std::string CGameFrameDlg::ExpandUrlTemplate(const std::string& urlTemplate)
{
    std::string url = urlTemplate;
    const auto replace = [&url](std::initializer_list<std::string_view> placeholders, std::string_view value) {
        for (std::string_view placeholder : placeholders)
            UrlTemplate::ReplaceEvery(url, placeholder, value);
    };
    const auto replaceText = [&url](std::initializer_list<std::string_view> placeholders, std::string_view value) {
        for (std::string_view placeholder : placeholders)
            UrlTemplate::ReplaceEveryEncoded(url, placeholder, value);
    };
    // Each value goes in under both spellings of its placeholder. Numbers and the sub-site address
    // are inserted as they are, and names are encoded.
    replace({"<%GAME_ID%>", "$GameId$"}, std::to_string(GetGameId()));
    replaceText({"<%GAME_NAME%>", "$GameKey$"}, GetGameKey());
    replaceText({"<%GAME_CNNAME%>", "$GameName$"}, GetGameName());
    replace({"<%SUBSITE_ID%>", "$SubsiteId$"}, std::to_string(g_GlobalOption.GetSubsiteId()));
    replaceText({"<%SUBSITE_NAME_CN%>", "$SubsiteKey$"}, g_GlobalOption.GetSubsiteName());
    replaceText({"<%SUBSITE_NAME_EN%>", "$SubsiteName$"}, g_GlobalOption.GetSubsiteInternalName());
    replace({"<%SUBSITE_URL%>", "$SubsiteUrl$"}, g_GlobalOption.GetSubsiteDomain());
    replace({"$UserAuditionCityId$"}, std::to_string(g_GlobalOption.GetAuditionCityId()));
    // Without a local user, the user placeholders stay in the address unreplaced.
    if (IClientUserItem* user = LocalUser()) {
        replace({"$UserId$"}, std::to_string(user->GetUserID()));
        replaceText({"$UserName$"}, NullAsEmpty(user->GetAccounts()));
        replaceText({"$Nickname$"}, NullAsEmpty(user->GetNickName()));
    }
    return url;
}
