/*
 * Checks that create_components turns a GUI XML file into components under the root. The tags
 * imagebutton, unknown and aniframe go to the root's custom-component factory, while component and
 * radiobutton are built without it. Id, class, geometry and enabled are applied after the factory
 * returns, and a null return drops the element together with everything nested in it. Further
 * tests cover a GBK-encoded file, which geometry strings are accepted, the exception on missing or
 * malformed files, and radio buttons of one group excluding each other. The fixture gives each
 * test a temporary folder for its files, a Gui, and a log of every factory call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ClTestSupport.h"
#include "cl/CL_Exception.h"
#include "cl/CL_RadioButton.h"
#include "platform/GbkCodec.h"
#include "tests/support/StagedTree.h"

using cl_test::Gui;

namespace {

// Copies what the factory was handed (the parent to create under, the tag and the attributes), so
// the checks can run after create_components has returned.
struct FactoryCall {
    CL_GUIComponent* parent;
    std::string tag;
    std::map<std::string, std::string> attributes;
};

class ClGuiXml : public ::testing::Test {
protected:
    // Writes text in binary mode, so GBK bytes and newlines reach the file unchanged. Returns the
    // path to pass to create_components.
    std::string Write(const std::string& name, const std::string& text)
    {
        const auto path = folder.Path() / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the path is used.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    testing_support::TempFolder folder;
    Gui gui;
    std::vector<FactoryCall> calls;
};

} // namespace

TEST_F(ClGuiXml, UnknownTagsGoToTheFactoryAndCommonAttributesFollowCreation)
{
    // Logs every call. It returns null for "unknown", so that element and its nested NeverMade are
    // never built. Any other tag gets a plain child of the given parent, whose type name is the
    // tag.
    gui.root->func_create_custom_component().set([this](CL_GUIComponent* parent, const CL_DomElement& element) -> CL_GUIComponent* {
        calls.push_back({parent, element.get_tag_name(), element.get_attributes()});
        if (element.get_tag_name() == "unknown") return nullptr;
        auto* made = new CL_GUIComponent(parent);
        made->set_type_name(element.get_tag_name());
        // The geometry the file gives comes after creation and wins.
        made->set_geometry(CL_Rect(0, 0, 1, 1));
        return made;
    });
    // Three elements reach the factory: imagebutton, unknown and aniframe, the last with Box as
    // its parent. Box's geom is separated by spaces rather than commas.
    const std::string file = Write("gui.xml", R"(<gui>
  <imagebutton id="Start" class="big" geom="10,20,110,60" image_file_3s="bt.png" text="开始" />
  <unknown id="Lost" geom="0,0,5,5"><component id="NeverMade" /></unknown>
  <component id="Box" geom="0 0 50 50" enabled="false">
    <aniframe id="Inner" sprite="Wait" geom="1,2,3,4" />
    <radiobutton id="On" text="开" group="snd" geom="5,5,25,25" />
  </component>
</gui>)");
    gui.root->create_components(file);

    // Exactly three calls: NeverMade sits under the dropped unknown element, so it is never
    // offered to the factory.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].parent, gui.root);
    EXPECT_EQ(calls[0].tag, "imagebutton");
    EXPECT_EQ(calls[0].attributes.at("image_file_3s"), "bt.png");
    EXPECT_EQ(calls[0].attributes.at("text"), "开始");
    EXPECT_EQ(calls[1].tag, "unknown");
    EXPECT_EQ(calls[2].tag, "aniframe");

    CL_GUIComponent* start = gui.root->get_named_item("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->get_geometry(), CL_Rect(10, 20, 110, 60));
    // The element name joins the type name set by the factory, the class and the id as
    // "tag.class#id".
    EXPECT_EQ(start->get_element_name(), "imagebutton.big#Start");
    EXPECT_EQ(gui.root->get_named_item("Lost"), nullptr);
    EXPECT_EQ(gui.root->get_named_item("NeverMade"), nullptr);

    CL_GUIComponent* box = gui.root->get_named_item("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->is_enabled());
    EXPECT_EQ(calls[2].parent, box);
    // Looking up from the root finds Inner two levels down, so the search covers descendants and
    // not only direct children.
    EXPECT_EQ(gui.root->get_named_item("Inner")->get_parent_component(), box);
    auto* radio = dynamic_cast<CL_RadioButton*>(box->get_named_item("On"));
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->get_group_name(), "snd");
}

TEST_F(ClGuiXml, GbkFileIsReadAsUtf8)
{
    // The id is written as GBK bytes under a gb2312 declaration. The UTF-8 lookup below succeeds
    // only if the reader decodes the declared encoding.
    const std::string gbk = platform::GbkCodec::FromUtf8("开始");
    const std::string file = Write("gbk.xml", "<?xml version=\"1.0\" encoding=\"gb2312\"?><gui><component id=\"" + gbk + "\" /></gui>");
    gui.root->create_components(file);
    EXPECT_NE(gui.root->get_named_item("开始"), nullptr);
}

TEST_F(ClGuiXml, GeometryIsTakenOnlyWhenItHoldsFourPlausibleCoordinates)
{
    struct Case {
        const char* geom;
        CL_Rect expected;
    };
    // A default rectangle: a rejected geom leaves the new component's geometry unchanged.
    const CL_Rect untouched; // a new component's geometry
    // Accepted: commas, spaces and tabs as separators, a leading plus, text after the fourth
    // number, and values up to ±65536. Rejected: 65537 and beyond (including int limits and values
    // too large for int), three numbers, and letters.
    const Case cases[] = {
        {"10,20,110,60", CL_Rect(10, 20, 110, 60)},
        {" +1 , 2\t3 4 and more", CL_Rect(1, 2, 3, 4)},
        {"-65536,0,65536,1", CL_Rect(-65536, 0, 65536, 1)},
        {"-5,-5,2147483647,-2147483648", untouched},
        {"0,0,65537,1", untouched},
        {"0,0,99999999999,1", untouched},
        {"1,2,3", untouched},
        {"a,b,c,d", untouched},
    };
    std::string text = "<gui>";
    for (std::size_t index = 0; index < std::size(cases); ++index)
        text += "<component id=\"c" + std::to_string(index) + "\" geom=\"" + cases[index].geom + "\" />";
    gui.root->func_create_custom_component().set([](CL_GUIComponent*, const CL_DomElement&) -> CL_GUIComponent* {
        return nullptr;
    });
    gui.root->create_components(Write("geometry.xml", text + "</gui>"));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        CL_GUIComponent* component = gui.root->get_named_item("c" + std::to_string(index));
        // Every component exists even when its geom was rejected; a bad geom leaves the element in
        // place and drops only the geometry.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->get_geometry(), cases[index].expected) << cases[index].geom;
    }
}

TEST_F(ClGuiXml, MissingOrBrokenFileThrows)
{
    EXPECT_THROW(gui.root->create_components((folder.Path() / "none.xml").string()), CL_Exception);
    // The component element is never closed, so the XML is malformed.
    EXPECT_THROW(gui.root->create_components(Write("bad.xml", "<gui><component></gui>")), CL_Exception);
}

TEST_F(ClGuiXml, RadioButtonsOfAGroupSelectOneAtATime)
{
    auto* on = new CL_RadioButton(gui.root);
    auto* off = new CL_RadioButton(gui.root);
    auto* other_group = new CL_RadioButton(gui.root);
    for (CL_RadioButton* radio : {on, off}) radio->set_group_name("snd_setup");
    other_group->set_group_name("look_setup");
    on->set_geometry(CL_Rect(0, 0, 20, 20));
    off->set_geometry(CL_Rect(30, 0, 50, 20));
    // The other group is selected first, which shows that a click in snd_setup leaves look_setup
    // alone.
    other_group->set_selected(true);
    on->set_selected(true);
    int selected = 0;
    off->func_selected().set([&] { ++selected; });

    // A press and release at (40,10) fall inside off's rectangle (30,0)-(50,20). Together they
    // select off, clear on and fire off's func_selected once.
    CL_InputEvent click;
    click.device = CL_InputEvent::pointer;
    click.mouse_pos = {40, 10};
    click.type = CL_InputEvent::pressed;
    gui.manager.process_input(click);
    click.type = CL_InputEvent::released;
    gui.manager.process_input(click);

    EXPECT_TRUE(off->is_selected());
    EXPECT_FALSE(on->is_selected());
    EXPECT_TRUE(other_group->is_selected());
    EXPECT_EQ(selected, 1);
}
