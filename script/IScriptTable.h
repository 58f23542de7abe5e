#pragma once

#include <cstdint>
#include <string>

class CL_GUIComponent;

// What the table gives the scripts beyond its components: the application implements it
// over the main dialog and the table view, tests over a table of their own. Each
// operation does nothing (or answers null or 0) when its dialog or view does not exist.
class IScriptTable {
public:
    virtual ~IScriptTable() = default;

    // The table view's root component; null without a view.
    virtual CL_GUIComponent* GetRootComponent() = 0;
    // Loads a GUI XML file under the component with that id, or under the root.
    virtual void LoadGuiXml(const std::string& file, const std::string& parentId) = 0;
    // Adds a resource file to the view's resource manager.
    virtual void LoadResources(const std::string& file) = 0;
    // The main dialog's web-page operation: 0 the "webmsg" dialog, 1 a modal one, 2 the
    // user's browser.
    virtual void OpenUrl(const std::string& address, std::uint32_t mode) = 0;
    // A chat line: an activity message for `activity`, else a system line.
    virtual void ShowChatLine(const std::string& text, bool activity) = 0;
    // Shows the text in the application's message box with an OK button and waits.
    virtual void ShowMessageBox(const std::string& text) = 0;
    virtual int GetRoomId() = 0;
    virtual int GetGameVersion() = 0;
};
