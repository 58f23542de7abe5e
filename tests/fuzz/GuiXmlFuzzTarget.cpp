// GUI XML over any file: a file that is not XML is refused with CL_Exception, any other
// builds what it describes under a root window; nothing else may escape or crash.

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_Exception.h"
#include "cl/CL_GUIManager.h"
#include "cl/CL_Window.h"
#include "tests/fuzz/FuzzInputs.h"
#include "tests/fuzz/FuzzQtApplication.h"

#include <span>
#include <string>

namespace {

const std::string& FilePath()
{
    static const std::string path = (fuzz_support::ScratchFolder() / "gui.xml").string();
    return path;
}

// The views' factory makes a component for each custom element; this one refuses the
// element named "unknown", as a factory does for a tag it does not know.
CL_GUIComponent* MakeCustom(CL_GUIComponent* parent, const CL_DomElement& element)
{
    if (element.get_tag_name() == "unknown")
        return nullptr;
    auto* component = new CL_GUIComponent(parent);
    component->set_type_name(element.get_tag_name());
    return component;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::EnsureQtApplication();
    const std::string& file = FilePath();
    fuzz_support::WriteFile(file, std::span(data, size));

    CL_DisplayWindow display(CL_Size(64, 48));
    CL_GUIManager manager(display);
    auto* root = new CL_Window(&manager);
    root->set_geometry(CL_Rect(0, 0, 64, 48));
    root->func_create_custom_component().set(&MakeCustom);
    try {
        root->create_components(file);
    } catch (const CL_Exception&) {
    }
    manager.render_windows();
    return 0;
}
