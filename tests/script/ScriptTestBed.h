#pragma once

#include "script/CScriptAddinManager.h"
#include "script/IScriptTable.h"
#include "tests/script/LocalTime.h"
#include "tests/support/StagedTree.h"
#include "tests/widgets/WidgetTestBed.h"

#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace script_test {

// A table as the scripts see it: an off-screen GUI with a root, and a record of every
// call into the frame.
class FakeTable : public IScriptTable {
public:
    explicit FakeTable(CL_GUIComponent* root) : root_(root) {}

    CL_GUIComponent* GetRootComponent() override { return root_; }
    void LoadGuiXml(const std::string& file, const std::string& parentId) override
    {
        calls.push_back("LoadGuiXml " + file + " " + parentId);
    }
    void LoadResources(const std::string& file) override { calls.push_back("LoadResources " + file); }
    void OpenUrl(const std::string& address, std::uint32_t mode) override
    {
        calls.push_back("OpenUrl " + address + " " + std::to_string(mode));
    }
    void ShowChatLine(const std::string& text, bool activity) override
    {
        calls.push_back((activity ? "Activity " : "System ") + text);
    }
    void ShowMessageBox(const std::string& text) override
    {
        calls.push_back("MessageBox " + text);
        if (whileMessageBox)
            whileMessageBox();
    }
    int GetRoomId() override { return 307; }
    int GetGameVersion() override { return 12; }

    std::vector<std::string> calls;
    // What happens while the box waits for the user.
    std::function<void()> whileMessageBox;

private:
    CL_GUIComponent* root_;
};

// A host with a table, a scripts folder in a temporary folder, a clock the test sets and
// the log kept as lines, in a fixed time zone.
struct ScriptBed {
    ScriptBed()
    {
        host.SetClock([this] { return now; });
        host.SetLogSink([this](const std::string& line) { log.push_back(line); });
        host.SetTable(&table);
        host.SetScriptFolder(Scripts().string());
        std::filesystem::create_directories(Scripts());
        host.RegisterScriptApi();
    }

    std::filesystem::path Scripts() const { return folder.Path() / "Scripts"; }

    // An add-in folder with its "Config.xml" (the text as given) and a script "main.lua".
    std::filesystem::path WriteAddin(const std::string& folderName, const std::string& config,
                                     const std::string& script = "")
    {
        const std::filesystem::path addin = Scripts() / folderName;
        std::filesystem::create_directories(addin);
        std::ofstream(addin / "Config.xml") << config;
        std::ofstream(addin / "main.lua") << script;
        return addin;
    }

    static std::string Config(const std::string& start, const std::string& end, const std::string& file = "main.lua")
    {
        return "<Config><TimeRange start=\"" + start + "\" end=\"" + end + "\"/><Script file=\"" + file
            + "\"/></Config>";
    }

    // Runs a piece of script in the host's state; the error text, or empty.
    std::string Run(const std::string& code)
    {
        lua_State* L = host.GetState();
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            std::string error = lua_tostring(L, -1);
            lua_pop(L, 1);
            return error;
        }
        return {};
    }

    // The value of a global after a script set it.
    std::string Global(const char* name)
    {
        lua_State* L = host.GetState();
        lua_getglobal(L, name);
        const char* text = lua_tostring(L, -1);
        std::string value = text != nullptr ? text : (lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false") : "nil");
        lua_pop(L, 1);
        return value;
    }

    testing_support::FixedTimeZone zone{"UTC0"};
    testing_support::TempFolder folder;
    widgets_test::TableBed bed;
    FakeTable table{bed.root};
    std::int64_t now = testing_support::LocalTime("2026-12-14 11:00:00");
    std::vector<std::string> log;
    CScriptAddinManager host;
};

} // namespace script_test
