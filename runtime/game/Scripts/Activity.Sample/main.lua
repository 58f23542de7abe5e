-- A sample add-in: a table button whose clicks post a chat line, and a cron job that keeps
-- the time on the button's caption, second by second.

LoadGuiScript("Scripts/Activity.Sample/gui.xml", "")

local clicks = 0
RegisterCmdFunc("ClickBtn", "SampleScriptBtn", function()
    clicks = clicks + 1
    SystemMessage(3, 0, "脚本按钮第 " .. clicks .. " 次被按下 (" .. GetVersion() .. ")")
    return true
end)

RegisterCronTimerFunc("* * * * * ?", function()
    local button = GetImageButton("SampleScriptBtn")
    if button then
        button:SetText(os.date("%H:%M:%S"))
    end
end)
