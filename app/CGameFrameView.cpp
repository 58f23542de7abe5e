#include "app/CGameFrameView.h"

#include "app/CGameFrameApp.h"
#include "cl/CL_Color.h"
#include "cl/CL_DisplayWindow.h"
#include "cl/CL_DomElement.h"
#include "cl/CL_Draw.h"
#include "cl/CL_GUIComponent.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_System.h"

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
    SetKernel(nullptr);
}

bool CGameFrameView::InitClanLib()
{
    if (!CClanLibFrameWnd::InitClanLib())
        return false;
    GetRootComponent()->func_create_custom_component().set(this, &CGameFrameView::CreateCustomComponent);
    return true;
}

// The program's own elements ("imagebutton", "aniframe", "imageflag") are made here once
// their widgets exist; until then an element of an unknown type gives no component.
CL_GUIComponent* CGameFrameView::CreateCustomComponent(CL_GUIComponent*, const CL_DomElement&)
{
    return nullptr;
}

void CGameFrameView::ClearTransients()
{
    for (CL_GUIComponent* component : m_CreatedComponents) {
        component->remove_from_parent();
        delete component;
    }
    m_CreatedComponents.clear();
}

CL_Point CGameFrameView::AnchorPoint(int kind, int width, int height)
{
    switch (kind) {
    case 2: return {width / 2, 0};
    case 3: return {width, 0};
    case 4: return {0, height / 2};
    case 5: return {width / 2, height / 2};
    case 6: return {width, height / 2};
    case 7: return {0, height};
    case 8: return {width / 2, height};
    case 9: return {width, height};
    default: return {0, 0};
    }
}

void CGameFrameView::RectifyComponents(int width, int height)
{
    CL_GUIComponent* root = GetRootComponent();
    if (root == nullptr)
        return;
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

void CGameFrameView::Update(unsigned int) {}

bool CGameFrameView::RefreshUser(IClientUserItem*)
{
    return true;
}

void CGameFrameView::SetKernel(IClientKernel* kernel)
{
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
    if (m_pKernel == nullptr)
        return 255;
    const ServerAttribute* room = m_pKernel->GetServerAttribute();
    return room != nullptr ? room->wServerType : 255;
}

IClientUserItem* CGameFrameView::GetUserItem(std::uint16_t viewSeat) const
{
    return viewSeat < m_SeatUsers.size() ? m_SeatUsers[viewSeat] : nullptr;
}

bool CGameFrameView::SetUserItem(std::uint16_t viewSeat, IClientUserItem* user)
{
    if (viewSeat == InvalidViewSeat)
        return false;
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
    CL_GUIComponent* parent = parentId.empty() ? nullptr : root->get_named_item(parentId);
    if (parent == nullptr)
        parent = root;
    if (parent != root && parent->func_create_custom_component().is_null())
        parent->func_create_custom_component().set(this, &CGameFrameView::CreateCustomComponent);
    parent->create_components(path);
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
    if (!m_bTicking) {
        m_bTicking = true;
        m_dwLastTick = now;
    }
    const unsigned int elapsed = now - m_dwLastTick;
    if (IsQuitting())
        return;
    m_dwLastTick = now;
    Update(elapsed);
    GetGuiManager()->render_windows();
}
