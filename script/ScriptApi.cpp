/*
 * Gives scripts their programming interface: the global functions they call and the component
 * classes whose methods they may use on the table's GUI. Register opens the restricted standard
 * libraries first, then hands the binding layer the function that names a component's script
 * class, then registers the component and value classes, and only then sets the global functions.
 * Most functions do their work in a lambda passed to Guarded and reach the host through the
 * manager kept with the state. Those that touch the table test for its absence first and then do
 * nothing or answer no component or zero.
 */
#include "script/ScriptApi.h"

#include "platform/Utf8Text.h"
#include "script/CScriptAddinManager.h"
#include "script/IScriptTable.h"
#include "script/LuaBinding.h"
#include "script/SafeLibraries.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_GameCards.h"
#include "widgets/CLE_HeavyGameCards.h"
#include "widgets/CLE_ImageButton.h"
#include "widgets/CLE_Timer.h"

#include <lua.hpp>

#include <filesystem>

namespace {

using namespace lua_binding;

constexpr const char* Version = "Velmor-2.0";
// The chat style of `SystemMessage` type 3.
constexpr int ActivityMessageType = 3;
// The longest chat line and box text a script shows; a longer text is cut.
constexpr std::size_t MaxChatLine = 4096;
constexpr std::size_t MaxBoxText = 4096;

// FromState's result is dereferenced unchecked, so every state these functions run in must have
// been set up with a manager.
CScriptAddinManager& Host(lua_State* L)
{
    return *CScriptAddinManager::FromState(L);
}

IScriptTable* Table(lua_State* L)
{
    return Host(L).GetTable();
}

CL_GUIComponent* FindComponent(lua_State* L, const std::string& id)
{
    // The result is null when there is no table, when the table has no root, or when no item has
    // that id; callers treat all three alike.
    CL_GUIComponent* root = Table(L) != nullptr ? Table(L)->GetRootComponent() : nullptr;
    return root != nullptr ? root->get_named_item(id) : nullptr;
}

// A reference in the registry to the function argument at `index`.
int FunctionArgument(lua_State* L, int index)
{
    // The type is checked before the registry is touched, so a wrong argument leaves no reference
    // behind.
    if (lua_type(L, index) != LUA_TFUNCTION)
        throw ScriptError("argument " + std::to_string(index) + " must be a function");
    lua_pushvalue(L, index);
    // luaL_ref pops the pushed copy and returns an integer key. The registry entry keeps the
    // function alive after this call returns, even when the script drops its own references.
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

// How the log names the function at `index`: the global that holds it, else the file and
// line where it is written.
std::string FunctionName(lua_State* L, int index)
{
    std::string name;
    lua_pushnil(L);
    // index must be an absolute, positive stack index, because lua_next pushes keys and values
    // that would shift a negative one. The whole global table is walked, and lua_next's order is
    // unspecified, so when two globals hold the function either name may be reported.
    while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
        if (name.empty() && lua_type(L, -2) == LUA_TSTRING && lua_rawequal(L, -1, index))
            name = lua_tostring(L, -2);
        lua_pop(L, 1);
    }
    if (!name.empty())
        return name;
    lua_Debug where{};
    lua_pushvalue(L, index);
    // The '>' form takes the function from the top of the stack and pops it, leaving the stack as
    // it was before the push.
    lua_getinfo(L, ">S", &where);
    const std::string source = where.source != nullptr ? where.source : "?";
    const std::string file = source.rfind('@', 0) == 0 ? std::filesystem::path(source.substr(1)).filename().string()
                                                        : std::string("(text)");
    return file + ":" + std::to_string(where.linedefined);
}

// ---- Free functions ----------------------------------------------------------------------

// A component that is not an image button answers nil rather than a wrong kind of object.
int GetImageButton(lua_State* L)
{
    return Guarded(L, [L] {
        PushComponent(L, dynamic_cast<CLE_ImageButton*>(FindComponent(L, TextArgument(L, 1))));
        return 1;
    });
}

int MoveComponent(lua_State* L)
{
    return Guarded(L, [L] {
        CL_GUIComponent* component = ToComponent(L, 1, true);
        // The coordinates are read even when the component is null, so a bad x or y raises an
        // error either way.
        const int x = static_cast<int>(IntegerArgument(L, 2));
        const int y = static_cast<int>(IntegerArgument(L, 3));
        if (component != nullptr)
            component->set_geometry(CL_Rect(CL_Point(x, y), component->get_size()));
        return 0;
    });
}

int GetComponent(lua_State* L)
{
    return Guarded(L, [L] {
        PushComponent(L, FindComponent(L, TextArgument(L, 1)));
        return 1;
    });
}

int GetTopComponent(lua_State* L)
{
    return Guarded(L, [L] {
        PushComponent(L, Table(L) != nullptr ? Table(L)->GetRootComponent() : nullptr);
        return 1;
    });
}

int AddConfig(lua_State* L)
{
    return Guarded(L, [L] {
        std::string key;
        std::string value;
        // When either the key or the value gives no text, the call does nothing and raises no
        // error.
        if (NullableText(L, 1, key) != nullptr && NullableText(L, 2, value) != nullptr)
            Host(L).AddConfig(key, value);
        return 0;
    });
}

int OpenUrl(lua_State* L)
{
    return Guarded(L, [L] {
        const std::string address = TextArgument(L, 1);
        const auto mode = static_cast<std::uint32_t>(IntegerArgument(L, 2));
        // Both arguments are read before the table test, so a wrong argument fails even when no
        // table is open.
        if (Table(L) != nullptr) {
            // A page is shown to the user, who may take a while to close a modal one.
            Host(L).ChargeUserCall(CScriptAddinManager::UserCallCost, [L, &address, mode] {
                Table(L)->OpenUrl(address, mode);
            });
        }
        return 0;
    });
}

int RegisterCronTimerFunc(lua_State* L)
{
    return Guarded(L, [L] {
        const std::string expression = TextArgument(L, 1);
        // The room test comes before FunctionArgument. If it raises, no registry reference has yet
        // been taken that the host would never receive.
        Host(L).CheckTimerRoom();
        const int function = FunctionArgument(L, 2);
        Host(L).RegisterCronTimer(expression, function, FunctionName(L, 2));
        return 0;
    });
}

int RegisterCmdFunc(lua_State* L)
{
    return Guarded(L, [L] {
        const std::string category = TextArgument(L, 1);
        const std::string name = TextArgument(L, 2);
        // Same order as in RegisterCronTimerFunc: room for the category and name is checked before
        // a reference to the function is taken.
        Host(L).CheckCommandRoom(category, name);
        Host(L).RegisterCommand(category, name, FunctionArgument(L, 3));
        return 0;
    });
}

int LoadGuiScript(lua_State* L)
{
    return Guarded(L, [L] {
        const std::string file = TextArgument(L, 1);
        std::string parentId;
        // parentId stays empty when argument 2 gives no text.
        NullableText(L, 2, parentId);
        if (Table(L) != nullptr) {
            const auto path = Host(L).ScriptFile(file);
            // The file is charged before the table reads it, so a charge that raises stops the
            // load before it starts.
            Host(L).ChargeLoadedFile(path);
            Table(L)->LoadGuiXml(path.string(), parentId);
        }
        return 0;
    });
}

int LoadResources(lua_State* L)
{
    return Guarded(L, [L] {
        const std::string file = TextArgument(L, 1);
        if (Table(L) != nullptr) {
            const auto path = Host(L).ScriptFile(file);
            Host(L).ChargeLoadedFile(path);
            Table(L)->LoadResources(path.string());
        }
        return 0;
    });
}

// (type, ignored, text)
int SystemMessage(lua_State* L)
{
    return Guarded(L, [L] {
        const int type = static_cast<std::uint8_t>(IntegerArgument(L, 1));
        std::string text;
        // Argument 2 is never read. Without text or without a table, nothing is shown and nothing
        // is charged.
        if (NullableText(L, 3, text) != nullptr && Table(L) != nullptr) {
            Host(L).ChargeUserCall(CScriptAddinManager::ChatLineCost, [L, &text, type] {
                // Only a type equal to ActivityMessageType picks the activity style; every other
                // value shows a plain chat line.
                Table(L)->ShowChatLine(std::string(platform::Utf8Text::Cut(text, MaxChatLine)), type == ActivityMessageType);
            });
        }
        return 0;
    });
}

// (text, ignored) -> 1 when shown, 0 for no text.
int MessageBox(lua_State* L)
{
    return Guarded(L, [L] {
        // The client is ending: a new box would hold the end up.
        if (Host(L).ScriptsStopped())
            throw lua_binding::ScriptError("script stopped: the client is ending");
        std::string text;
        // 0 is answered for no text, for empty text and for no table alike, and none of these is
        // charged.
        const bool shown = NullableText(L, 1, text) != nullptr && !text.empty() && Table(L) != nullptr;
        if (shown) {
            // The wait for the user is no time the script spent, but a box is never free: a
            // box answered at once (unattended runs) costs its time all the same.
            Host(L).ChargeUserCall(CScriptAddinManager::UserCallCost, [L, &text] {
                Table(L)->ShowMessageBox(std::string(platform::Utf8Text::Cut(text, MaxBoxText)));
            });
        }
        lua_pushnumber(L, shown ? 1 : 0);
        return 1;
    });
}

int GetRoomId(lua_State* L)
{
    return Guarded(L, [L] {
        // Without a table, this and GetGameVersion answer 0 rather than raising.
        lua_pushnumber(L, Table(L) != nullptr ? Table(L)->GetRoomId() : 0);
        return 1;
    });
}

int GetGameVersion(lua_State* L)
{
    return Guarded(L, [L] {
        lua_pushnumber(L, Table(L) != nullptr ? Table(L)->GetGameVersion() : 0);
        return 1;
    });
}

int GetVersion(lua_State* L)
{
    // The same fixed text for every state; no table is needed.
    lua_pushstring(L, Version);
    return 1;
}

// ---- Component methods that need more than a plain binding ---------------------------

// Without an argument the whole component, with a rectangle that part.
int RequestRepaint(lua_State* L)
{
    return Guarded(L, [L] {
        CL_GUIComponent* component = ToComponent(L, 1, false);
        // A rectangle is read from argument 2 only when one is given. Nil counts as none and
        // repaints the whole component.
        if (lua_isnoneornil(L, 2))
            component->request_repaint();
        else
            component->request_repaint(CheckValue<CL_Rect>(L, 2));
        return 0;
    });
}

int SetVisible(lua_State* L)
{
    return Guarded(L, [L] {
        CL_GUIComponent* component = ToComponent(L, 1, false);
        const bool visible = BoolArgument(L, 2);
        // A missing or nil third argument counts as true, unlike Lua's usual reading of nil.
        const bool activate = lua_isnoneornil(L, 3) || BoolArgument(L, 3);
        component->set_visible(visible, activate);
        return 0;
    });
}

// All bits set (no wrapping) reads as -1, as a 32-bit integer would.
int GetMaxWidth(lua_State* L)
{
    return Guarded(L, [L] {
        lua_pushnumber(L, static_cast<std::int32_t>(CheckComponent<CLE_GameCards>(L, 1)->GetMaxWidth()));
        return 1;
    });
}

using C = CL_GUIComponent;

// The class names given here are the strings ScriptClassOf returns. Each entry names its base:
// CLE_HeavyGameCards names CLE_GameCards, and the others name CL_GUIComponent. set_visible,
// request_repaint and GetMaxWidth go through the functions above rather than plain bindings.
void RegisterComponentClasses(lua_State* L)
{
    RegisterComponentClass(L, "CL_GUIComponent", nullptr, {
        {"modify_child_zorder", Bound<C, &C::modify_child_zorder>},
        {"remove_child", Bound<C, &C::remove_child>},
        {"remove_from_parent", Bound<C, &C::remove_from_parent>},
        {"set_parent_component", Bound<C, &C::set_parent_component>},
        {"get_parent_component", Bound<C, &C::get_parent_component>},
        {"get_owner_component", Bound<C, &C::get_owner_component>},
        {"get_first_child", Bound<C, &C::get_first_child>},
        {"get_last_child", Bound<C, &C::get_last_child>},
        {"get_next_sibling", Bound<C, &C::get_next_sibling>},
        {"get_previous_sibling", Bound<C, &C::get_previous_sibling>},
        {"get_next_component_in_tree", Bound<C, &C::get_next_component_in_tree>},
        {"get_previous_component_in_tree", Bound<C, &C::get_previous_component_in_tree>},
        {"get_top_level_component", Bound<C, &C::get_top_level_component>},
        {"has_child_components", Bound<C, &C::has_child_components>},
        {"is_ancestor_of", Bound<C, &C::is_ancestor_of>},
        {"is_descendant_of", Bound<C, &C::is_descendant_of>},
        {"get_named_item", Bound<C, &C::get_named_item>},
        {"get_type_name", Bound<C, &C::get_type_name>},
        {"get_class_name", Bound<C, &C::get_class_name>},
        {"get_id_name", Bound<C, &C::get_id_name>},
        {"get_element_name", Bound<C, &C::get_element_name>},
        {"set_type_name", Bound<C, &C::set_type_name>},
        {"set_class_name", Bound<C, &C::set_class_name>},
        {"set_id_name", Bound<C, &C::set_id_name>},
        {"get_geometry", Bound<C, &C::get_geometry>},
        {"get_window_geometry", Bound<C, &C::get_window_geometry>},
        {"get_width", Bound<C, &C::get_width>},
        {"get_height", Bound<C, &C::get_height>},
        {"set_geometry", Bound<C, &C::set_geometry>},
        {"set_window_geometry", Bound<C, &C::set_window_geometry>},
        {"get_preferred_size", Bound<C, &C::get_preferred_size>},
        {"component_to_screen_coords", Bound<C, &C::component_to_screen_coords>},
        {"screen_to_component_coords", Bound<C, &C::screen_to_component_coords>},
        {"get_component_at", Bound<C, &C::get_component_at>},
        {"get_msg_component_at", Bound<C, &C::get_msg_component_at>},
        {"is_enabled", Bound<C, &C::is_enabled>},
        {"is_visible", Bound<C, &C::is_visible>},
        {"is_active", Bound<C, &C::is_active>},
        {"has_focus", Bound<C, &C::has_focus>},
        {"set_enabled", Bound<C, &C::set_enabled>},
        {"set_visible", SetVisible},
        {"set_focus", Bound<C, &C::set_focus>},
        {"focus_next", Bound<C, &C::focus_next>},
        {"focus_previous", Bound<C, &C::focus_previous>},
        {"capture_mouse", Bound<C, &C::capture_mouse>},
        {"capture_proximity", Bound<C, &C::capture_proximity>},
        {"set_constant_repaint", Bound<C, &C::set_constant_repaint>},
        {"request_repaint", RequestRepaint},
        {"set_accept_input_msg", Bound<C, &C::set_accept_input_msg>},
    });

    using T = CLE_Timer;
    RegisterComponentClass(L, "CLE_Timer", "CL_GUIComponent", {
        {"GetRemainTime", Bound<T, &T::GetRemainTime>},
        {"SetNumSpac", Bound<T, &T::SetNumSpac>},
        {"ShowTimer", Bound<T, &T::ShowTimer>},
        {"SetImg", Bound<T, &T::SetImg>},
    });

    using B = CLE_ImageButton;
    RegisterComponentClass(L, "CLE_ImageButton", "CL_GUIComponent", {
        {"SetToolTip", Bound<B, &B::SetToolTip>},
        {"SetHideAniWhenHover", Bound<B, &B::SetHideAniWhenHover>},
        {"SetHideAniWhenClicked", Bound<B, &B::SetHideAniWhenClicked>},
        {"ShowSprite", Bound<B, &B::ShowSprite>},
        {"SetSprite", Bound<B, &B::SetSprite>},
        {"SetCaptureMouse", Bound<B, &B::SetCaptureMouse>},
        {"SetImage_5s", Bound<B, &B::SetImage_5s>},
        {"SetImage_4s", Bound<B, &B::SetImage_4s>},
        {"SetImage_3s", Bound<B, &B::SetImage_3s>},
        {"SetColor", Bound<B, &B::SetColor>},
        {"SetFont", Bound<B, &B::SetFont>},
        {"SetText", Bound<B, &B::SetText>},
        {"GetButtonImageType", Bound<B, &B::GetButtonImageType>},
        {"GetImage", Bound<B, &B::GetImage>},
        {"GetText", Bound<B, &B::GetText>},
    });

    using G = CLE_GameCards;
    RegisterComponentClass(L, "CLE_GameCards", "CL_GUIComponent", {
        {"Clear", Bound<G, &G::Clear>},
        {"RemoveShootCards", Bound<G, &G::RemoveShootCards>},
        {"IsCardShoot", Bound<G, &G::IsCardShoot>},
        {"ShootAllCard", Bound<G, &G::ShootAllCard>},
        {"GetCard", Bound<G, &G::GetCard>},
        {"GetShootCount", Bound<G, &G::GetShootCount>},
        {"GetCardCount", Bound<G, &G::GetCardCount>},
        {"SetHorizontal", Bound<G, &G::SetHorizontal>},
        {"SetPositively", Bound<G, &G::SetPositively>},
        {"SetCardSize", Bound<G, &G::SetCardSize>},
        {"SetCardHeight", Bound<G, &G::SetCardHeight>},
        {"SetCardWidth", Bound<G, &G::SetCardWidth>},
        {"SetMaxWidth", Bound<G, &G::SetMaxWidth>},
        {"SetShootAltitude", Bound<G, &G::SetShootAltitude>},
        {"SetCardVSpace", Bound<G, &G::SetCardVSpace>},
        {"SetCardHSpace", Bound<G, &G::SetCardHSpace>},
        {"GetHorizontal", Bound<G, &G::GetHorizontal>},
        {"GetPositively", Bound<G, &G::GetPositively>},
        {"GetCardSize", Bound<G, &G::GetCardSize>},
        {"GetCardWidth", Bound<G, &G::GetCardWidth>},
        {"GetMaxWidth", GetMaxWidth},
        {"GetShootAltitude", Bound<G, &G::GetShootAltitude>},
        {"GetCardVSpace", Bound<G, &G::GetCardVSpace>},
        {"GetCardHSpace", Bound<G, &G::GetCardHSpace>},
    });

    using H = CLE_HeavyGameCards;
    RegisterComponentClass(L, "CLE_HeavyGameCards", "CLE_GameCards", {
        {"EnableRightBtnDrag", Bound<H, &H::EnableRightBtnDrag>},
        {"EnableLeftBtnDrag", Bound<H, &H::EnableLeftBtnDrag>},
        {"EnableRangeSelect", Bound<H, &H::EnableRangeSelect>},
        {"EnableIndexDraw", Bound<H, &H::EnableIndexDraw>},
    });

    using A = CLE_AniFrame;
    RegisterComponentClass(L, "CLE_AniFrame", "CL_GUIComponent", {
        {"ShowAndReStart", Bound<A, &A::ShowAndReStart>},
        {"SetSprite", Bound<A, &A::SetSprite>},
    });
}

// The most derived class a script knows the component as.
const char* ScriptClassOf(CL_GUIComponent* component)
{
    // This is tested before CLE_GameCards, so a heavy card component that also casts to
    // CLE_GameCards is still named by its own class. A component that matches none of these tests
    // is a plain CL_GUIComponent.
    if (dynamic_cast<CLE_HeavyGameCards*>(component) != nullptr)
        return "CLE_HeavyGameCards";
    if (dynamic_cast<CLE_GameCards*>(component) != nullptr)
        return "CLE_GameCards";
    if (dynamic_cast<CLE_Timer*>(component) != nullptr)
        return "CLE_Timer";
    if (dynamic_cast<CLE_ImageButton*>(component) != nullptr)
        return "CLE_ImageButton";
    if (dynamic_cast<CLE_AniFrame*>(component) != nullptr)
        return "CLE_AniFrame";
    return "CL_GUIComponent";
}

} // namespace

void ScriptApi::Register(lua_State* L)
{
    // Open ends by removing every global that is not on its reviewed list, so the functions below
    // must be set after it or they would be deleted.
    SafeLibraries::Open(L);
    // This is set before any component class is registered and before any function that pushes a
    // component is reachable.
    SetClassOfComponent(ScriptClassOf);
    RegisterComponentClasses(L);
    RegisterValueClasses(L);
    const luaL_Reg functions[] = {
        {"GetImageButton", GetImageButton},
        {"MoveComponent", MoveComponent},
        {"GetComponent", GetComponent},
        {"GetTopComponent", GetTopComponent},
        {"AddConfig", AddConfig},
        {"OpenUrl", OpenUrl},
        {"RegisterCronTimerFunc", RegisterCronTimerFunc},
        {"RegisterCmdFunc", RegisterCmdFunc},
        {"LoadGuiScript", LoadGuiScript},
        {"LoadResources", LoadResources},
        {"SystemMessage", SystemMessage},
        {"MessageBox", MessageBox},
        {"GetRoomId", GetRoomId},
        {"GetGameVersion", GetGameVersion},
        {"GetVersion", GetVersion},
    };
    // Each name becomes a plain global that a script calls directly, outside any library table.
    for (const luaL_Reg& function : functions) {
        lua_pushcfunction(L, function.func);
        lua_setglobal(L, function.name);
    }
}
