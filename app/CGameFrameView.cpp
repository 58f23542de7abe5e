/*
 * Builds the program's own GUI-XML components (image buttons, image flags and animated frames) for
 * the table's ClanLib view and keeps them on lists it owns. Root-level components are placed by
 * anchors read from the same XML. Each frame tick advances animations and script cron timers by
 * the time since the last tick, then renders, and work queued before the first rendered frame runs
 * right after that frame. TickSleepMs tells the dialog how long the tick may sleep: 0 while
 * something changes or moves, the time to the next wall-clock second when script timers exist, and
 * NoTickDue otherwise. The view also holds the kernel interface and the user on each view seat.
 */
#include "app/CGameFrameView.h"

#include <utility>

#include "app/CGameFrameApp.h"
#include "cl/CL_Color.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_DomElement.h"
#include "cl/CL_Draw.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_Exception.h"
#include "cl/CL_Image.h"
#include "cl/CL_ResourceManager.h"
#include "cl/CL_System.h"
#include "script/CScriptAddinManager.h"
#include "widgets/CLE_AniFrame.h"
#include "widgets/CLE_ImageButton.h"
#include "view/ViewAnchor.h"
#include "widgets/CLE_ImageFlag.h"

#include <chrono>

namespace {

bool IsQuitting()
{
    const CGameFrameApp* app = CGameFrameApp::GetApp();
    return app != nullptr && app->IsQuitting();
}

} // namespace

CGameFrameView::CGameFrameView() = default;

CGameFrameView::~CGameFrameView()
{
    // Releases the kernel reference taken by SetKernel.
    SetKernel(nullptr);
}

bool CGameFrameView::InitClanLib()
{
    if (!CClanLibFrameWnd::InitClanLib())
        return false;
    // Lets GUI-XML loaded into the root create the program's own tags.
    GetRootComponent()->func_create_custom_component().set(this, &CGameFrameView::CreateCustomComponent);
    return true;
}

// The program's own GUI-XML elements.
CL_GUIComponent* CGameFrameView::CreateCustomComponent(CL_GUIComponent* parent, const CL_DomElement& element)
{
    // Unknown tags give null and are not recorded. Every component made here is kept for
    // ClearTransients.
    CL_GUIComponent* component = nullptr;
    if (element.get_tag_name() == "imagebutton")
        component = CreateImageButton(parent, element);
    else if (element.get_tag_name() == "imageflag")
        component = CreateImageFlag(parent, element);
    else if (element.get_tag_name() == "aniframe")
        component = CreateAniFrame(parent, element);
    if (component != nullptr)
        m_CreatedComponents.Add(component);
    return component;
}

CL_GUIComponent* CGameFrameView::CreateImageButton(CL_GUIComponent* parent, const CL_DomElement& element)
{
    auto* button = new CLE_ImageButton(parent);
    CL_GraphicContext& gc = GetDisplayWindow()->get_gc();
    LoadButtonStrip(*button, element, gc);
    if (element.has_attribute("text"))
        button->SetText(element.get_attribute("text"));
    const std::string spriteId = element.get_attribute("sprite");
    CL_ResourceManager* resources = GetResourceManager();
    // The sprite is taken only when the id names a sprite resource. If loading fails, the button
    // stays off the animated list, so the tick never advances it.
    if (!spriteId.empty() && resources->get_resource_type(spriteId) == "sprite") {
        try {
            button->SetSprite(resources->get_sprite(gc, spriteId));
            m_AnimatedButtons.Add(button);
        } catch (const CL_Exception&) {
        }
    }
    button->SetHideAniWhenClicked(element.get_attribute_bool("hideani_when_clicked", false));
    button->SetHideAniWhenHover(element.get_attribute_bool("hideani_when_hover", false));
    return button;
}

// A picture that is not among the view's resources leaves the flag without one.
CL_GUIComponent* CGameFrameView::CreateImageFlag(CL_GUIComponent* parent, const CL_DomElement& element)
{
    auto* flag = new CLE_ImageFlag(parent);
    const std::string imageId = element.get_attribute("image");
    CL_ResourceManager* resources = GetResourceManager();
    if (!imageId.empty() && resources->get_resource_type(imageId) == "image") {
        try {
            flag->SetImage(resources->get_image(GetDisplayWindow()->get_gc(), imageId),
                           element.get_attribute_int("grid_x", 1), element.get_attribute_int("grid_y", 1));
        } catch (const CL_Exception&) {
        }
    }
    return flag;
}

// A sprite that is not among the view's resources leaves the frame without one. The tick
// moves the frame like an animated button: a frame animation nobody advanced would stand
// still on its first picture.
CL_GUIComponent* CGameFrameView::CreateAniFrame(CL_GUIComponent* parent, const CL_DomElement& element)
{
    auto* frame = new CLE_AniFrame(parent);
    const std::string spriteId = element.get_attribute("sprite");
    if (!spriteId.empty() && frame->LoadSprite(GetDisplayWindow()->get_gc(), spriteId, GetResourceManager()))
        m_AnimatedFrames.Add(frame);
    return frame;
}

// The first strip attribute present names the picture; a picture that cannot be loaded
// leaves the button without one, as a missing picture never is an error.
void CGameFrameView::LoadButtonStrip(CLE_ImageButton& button, const CL_DomElement& element, CL_GraphicContext& gc)
{
    using Setter = void (CLE_ImageButton::*)(const CL_Image&);
    // The attributes are listed in priority order. When image_file_3s is present, only that strip
    // is tried, even if it fails to load.
    const std::pair<const char*, Setter> strips[] = {{"image_file_3s", &CLE_ImageButton::SetImage_3s},
                                                     {"image_file_4s", &CLE_ImageButton::SetImage_4s},
                                                     {"image_file_5s", &CLE_ImageButton::SetImage_5s}};
    for (const auto& [attribute, setter] : strips) {
        if (!element.has_attribute(attribute))
            continue;
        try {
            (button.*setter)(CL_Image(gc, element.get_attribute(attribute)));
        } catch (const CL_Exception&) {
        }
        return;
    }
}

// Components are detached first, so that one made inside another is not deleted twice.
void CGameFrameView::ClearTransients()
{
    m_CreatedComponents.ForEach([](CL_GUIComponent* component) { component->remove_from_parent(); });
    m_CreatedComponents.ForEach([](CL_GUIComponent* component) { delete component; });
    m_CreatedComponents.Clear();
    m_AnimatedButtons.Clear();
    m_AnimatedFrames.Clear();
}

CL_Point CGameFrameView::AnchorPoint(int kind, int width, int height)
{
    return ViewAnchorPoint(kind, width, height);
}

void CGameFrameView::RectifyComponents(int width, int height)
{
    CL_GUIComponent* root = GetRootComponent();
    if (root == nullptr)
        return;
    // Each anchored id is placed at its corner plus offset and keeps its size. For example, a
    // corner (800,0) with offsets (-120,10) and a size of 100x30 gives 680,10 to 780,40.
    for (const auto& [id, anchor] : m_Anchors) {
        CL_GUIComponent* component = root->get_named_item(id);
        if (component == nullptr || component == root)
            continue;
        const CL_Point corner = AnchorPoint(anchor.kind, width, height);
        const CL_Size size = component->get_size();
        const int left = corner.x + anchor.offsetX;
        const int top = corner.y + anchor.offsetY;
        component->set_geometry(CL_Rect(left, top, left + size.width, top + size.height));
    }
}

void CGameFrameView::Render(CL_GraphicContext& gc, const CL_Rect&)
{
    CL_Draw::fill(gc, CL_Rect(0, 0, 100, 100), CL_Colorf(128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
}

void CGameFrameView::Update(unsigned int elapsedMs)
{
    // Only components whose sprite loaded are on these lists.
    m_AnimatedButtons.ForEach([elapsedMs](CLE_ImageButton* button) { button->UpdateSprite(static_cast<int>(elapsedMs)); });
    m_AnimatedFrames.ForEach([elapsedMs](CLE_AniFrame* frame) { frame->Update(static_cast<int>(elapsedMs)); });
}

bool CGameFrameView::RefreshUser(IClientUserItem*)
{
    return true;
}

void CGameFrameView::SetKernel(IClientKernel* kernel)
{
    // The old reference is released first. A failed query leaves the view with no kernel.
    if (m_pKernel != nullptr) {
        m_pKernel->Release();
        m_pKernel = nullptr;
    }
    void* queried = nullptr;
    if (kernel != nullptr && kernel->QueryInterface(IID_IClientKernel, &queried) >= 0)
        m_pKernel = static_cast<IClientKernel*>(queried);
}

std::uint16_t CGameFrameView::GetServerType()
{
    // Returns 255 when there is no kernel or no server attribute.
    if (m_pKernel == nullptr)
        return 255;
    const ServerAttribute* room = m_pKernel->GetServerAttribute();
    return room != nullptr ? room->wServerType : 255;
}

IClientUserItem* CGameFrameView::GetUserItem(std::uint16_t viewSeat) const
{
    // Seats never set read as null.
    return viewSeat < m_SeatUsers.size() ? m_SeatUsers[viewSeat] : nullptr;
}

bool CGameFrameView::SetUserItem(std::uint16_t viewSeat, IClientUserItem* user)
{
    if (viewSeat == InvalidViewSeat)
        return false;
    // The list grows on demand with null slots. For example, setting seat 3 on an empty list makes
    // four slots.
    if (viewSeat >= m_SeatUsers.size())
        m_SeatUsers.resize(static_cast<std::size_t>(viewSeat) + 1, nullptr);
    m_SeatUsers[viewSeat] = user;
    return true;
}

void CGameFrameView::LoadGuiXml(const std::string& file, const std::string& parentId)
{
    CL_GUIComponent* root = GetRootComponent();
    if (root == nullptr)
        return;
    const std::string path = CL_System::resolve_file(file).string();
    // An empty or unknown parent id loads into the root. A non-root parent without a factory gets
    // the custom one, so the program's tags work there too.
    CL_GUIComponent* parent = parentId.empty() ? nullptr : root->get_named_item(parentId);
    if (parent == nullptr)
        parent = root;
    if (parent != root && parent->func_create_custom_component().is_null())
        parent->func_create_custom_component().set(this, &CGameFrameView::CreateCustomComponent);
    parent->create_components(path);
    // Anchors are read only for files loaded into the root. Every load re-places all anchored
    // components at the root's current size.
    if (parent == root)
        ReadAnchors(path);
    RectifyComponents(root->get_width(), root->get_height());
}

void CGameFrameView::ReadAnchors(const std::string& file)
{
    const CL_DomElement document = CL_DomElement::load_file(file);
    for (const CL_DomElement& element : document.get_children()) {
        if (!element.has_attribute("id"))
            continue;
        // A later element with the same id replaces the earlier anchor. Only the document's direct
        // children are read.
        m_Anchors[element.get_attribute("id")] = {element.get_attribute_int("base_pos", 0),
                                                  element.get_attribute_int("off_x", 0),
                                                  element.get_attribute_int("off_y", 0)};
    }
}

void CGameFrameView::OnFrameTick()
{
    if (IsQuitting() || GetRootComponent() == nullptr)
        return;
    const unsigned int now = CL_System::get_time();
    // The first tick starts the clock at now, so it reports 0 ms elapsed.
    if (!m_bTicking) {
        m_bTicking = true;
        m_dwLastTick = now;
    }
    // Unsigned subtraction keeps the span right when the millisecond counter wraps.
    const unsigned int elapsed = now - m_dwLastTick;
    if (IsQuitting())
        return;
    m_dwLastTick = now;
    CScriptAddinManager::GetInstance().OnScriptCronTimer();
    // A timer's script may have waited in a box while the client began to end: the seats'
    // users may be gone with the kernel.
    if (IsQuitting())
        return;
    Update(elapsed);
    // The frame log and the first-frame work run only on ticks that rendered.
    if (!GetGuiManager()->render_windows())
        return;
    m_FrameLog.Write(GetDisplayWindow()->get_last_flip(), GetDisplayWindow()->get_size());
    if (m_bFirstFrameShown)
        return;
    m_bFirstFrameShown = true;
    // The list is emptied before its tasks run. Work queued from inside a task runs at once,
    // because the flag is already set.
    for (const std::function<void()>& work : std::exchange(m_afterFirstFrame, {}))
        work();
}

void CGameFrameView::CallAfterFirstFrame(std::function<void()> work)
{
    if (m_bFirstFrameShown)
        work();
    else
        m_afterFirstFrame.push_back(std::move(work));
}

unsigned int CGameFrameView::TickSleepMs()
{
    const CL_GUIManager* gui = GetGuiManager();
    if (gui == nullptr)
        return NoTickDue;
    // Pending changes or constant repaint need the next tick without delay.
    if (gui->has_changes() || gui->has_constant_repaint())
        return 0;
    bool moving = false;
    m_AnimatedButtons.ForEach([&moving](CLE_ImageButton* button) { moving = moving || button->IsSpriteAnimated(); });
    m_AnimatedFrames.ForEach([&moving](CLE_AniFrame* frame) {
        moving = moving || (frame->HasSprite() && !frame->GetSprite().is_finished());
    });
    if (moving)
        return 0;
    // Script timers are due on whole seconds of the wall clock.
    if (CScriptAddinManager::GetInstance().GetCronTimers().empty())
        return NoTickDue;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Gives the milliseconds to the next whole second, in the range 1 to 1000. For example, 345 ms
    // past a second gives 655.
    return 1000 - static_cast<unsigned int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000);
}

void CGameFrameView::RestartTickClock()
{
    m_dwLastTick = CL_System::get_time();
}
