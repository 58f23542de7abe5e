// Resource files over any file: a file that is not XML is refused with CL_Exception; from
// any other, every resource it names is looked up and made, an image or sprite whose
// picture is missing being refused with CL_Exception. One picture lies beside the file.

#include "cl/CL_DisplayWindow.h"
#include "cl/CL_Exception.h"
#include "cl/CL_ResourceManager.h"
#include "tests/fuzz/FuzzInputs.h"
#include "tests/fuzz/FuzzQtApplication.h"

#include <QImage>
#include <span>
#include <string>

namespace {

const std::string& FilePath()
{
    static const std::string path = [] {
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(0xFF336699);
        picture.save(QString::fromStdString((fuzz_support::ScratchFolder() / "cards.png").string()));
        return (fuzz_support::ScratchFolder() / "resources.xml").string();
    }();
    return path;
}

void MakeEach(CL_ResourceManager& resources, CL_GraphicContext& gc)
{
    for (const std::string& name : resources.get_resource_names()) {
        try {
            const std::string type = resources.get_resource_type(name);
            if (type == "image")
                resources.get_image(gc, name);
            else if (type == "sprite")
                resources.get_sprite(gc, name);
        } catch (const CL_Exception&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_support::EnsureQtApplication();
    const std::string& file = FilePath();
    fuzz_support::WriteFile(file, std::span(data, size));

    CL_DisplayWindow display(CL_Size(16, 16));
    try {
        CL_ResourceManager resources(file);
        MakeEach(resources, display.get_gc());
    } catch (const CL_Exception&) {
    }
    return 0;
}
