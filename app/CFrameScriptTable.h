#pragma once

#include "script/IScriptTable.h"

class CGameFrameApp;

// The table as the application gives it to the scripts: the main dialog's chat, web pages
// and room record, the table view's components, GUI files and resources, and the
// application's message box.
class CFrameScriptTable : public IScriptTable {
public:
    explicit CFrameScriptTable(CGameFrameApp& app) : m_app(app) {}

    CL_GUIComponent* GetRootComponent() override;
    void LoadGuiXml(const std::string& file, const std::string& parentId) override;
    void LoadResources(const std::string& file) override;
    void OpenUrl(const std::string& address, std::uint32_t mode) override;
    void ShowChatLine(const std::string& text, bool activity) override;
    void ShowMessageBox(const std::string& text) override;
    int GetRoomId() override;
    int GetGameVersion() override;

private:
    CGameFrameApp& m_app;
};
