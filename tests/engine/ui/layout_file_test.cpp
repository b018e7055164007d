/*
 * Builds node trees from JSON, either handed in directly or read from files under the layout
 * folder, and checks what comes out: independent instances, a root driven by a registered class,
 * logged faults and duplicated trees. A broken part of a layout costs just that part, while a
 * layout that can't be read at all gives null from instantiate(). The tests read faults through
 * the fixture's errors and logged(), so errors is cleared between steps to tie a check to the
 * latest load. Files written into the asset folder are removed again by the test that wrote them.
 */
#include "engine/core/files.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "ui_test_util.h"

using namespace fb;

namespace {
// A page whose behaviour lives in code while its nodes come from a layout. _ready() looks them up
// by paths relative to the page, so Box must be a direct child of the root, as it is when the
// sample card's own root is turned into a CardPage.
class CardPage : public PanelContainer {
  public:
    std::string class_name() const override { return "CardPage"; }
    std::shared_ptr<Label> title;
    int uses = 0;
    void _ready() override {
        title = bind_node<Label>(*this, "Box/Title");
        // A layout without Box/Use skips the connection instead of dereferencing null.
        if (auto b = bind_node<Button>(*this, "Box/Use")) b->pressed.connect(this, [this] { ++uses; });
    }
};
// Ties the class to the string that the layouts below put in their "class" field.
FB_REGISTER_NODE(CardPage);
}  // namespace

TEST_F(UiFixture, LayoutInstancesAreIndependentAndBound) {
    auto a = layout::instantiate("engine/sample_card");
    auto b = layout::instantiate("engine/sample_card");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->get_node_as<Label>("Box/Title")->text(), "卡牌");
    // Both trees come from one file, so a change to one that showed up in the other would mean
    // shared nodes.
    a->get_node_as<Label>("Box/Title")->set_text("改");
    EXPECT_EQ(b->get_node_as<Label>("Box/Title")->text(), "卡牌");
    auto panel = std::dynamic_pointer_cast<PanelContainer>(a);
    auto sb = std::dynamic_pointer_cast<StyleBoxFlat>(panel->get_theme_stylebox("panel"));
    ASSERT_TRUE(sb);
    EXPECT_EQ(sb->border_color, Color::html("#ad61f2"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UiFixture, LayoutRootClassDrivesThePage) {
    Json j = {{"type", "PanelContainer"},
              {"class", "CardPage"},
              {"name", "Card"},
              {"children", Json::array({{{"layout", "engine/sample_card"}, {"name", "Inner"}}})}};
    // The page's own layout: the sample card's tree under a CardPage root.
    Json own = *layout::load("engine/sample_card");
    // own is a separate Json value, so this edit leaves the loaded sample card as it was for other
    // tests.
    own["class"] = "CardPage";
    auto n = layout::build(own, "card_page.json");
    auto page = std::dynamic_pointer_cast<CardPage>(n);
    ASSERT_TRUE(page);
    page->set_position({100, 100});
    // title is filled in by _ready(), so the page has to enter the tree before it is checked.
    tree.root()->add_child(page);
    ASSERT_TRUE(page->title);
    // Only the class was replaced, so the root still carries the sample's name and the path starts
    // with SampleCard.
    EXPECT_TRUE(test_input::click(tree, "SampleCard/Box/Use"));
    EXPECT_EQ(page->uses, 1);

    // Here the card is a child named Inner, which puts one more step in the path than in the page
    // above.
    auto nested = layout::build(j, "nested.json");
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->has_node("Inner/Box/Title"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UiFixture, LayoutFaultsAreLoggedWithFileAndNode) {
    // Three independent faults: an unknown type that has a child, an unknown property beside a
    // good one, and an unknown class beside a known type.
    Json j = {
        {"type", "Control"},
        {"name", "Root"},
        {"children",
         Json::array({{{"type", "NoSuchType"},
                       {"name", "Odd"},
                       {"children", Json::array({{{"type", "Label"}, {"name", "Kept"}}})}},
                      {{"type", "Label"}, {"name", "Text"}, {"properties", {{"colour", 1}, {"text", "好"}}}},
                      {{"class", "NoSuchClass"}, {"type", "Button"}, {"name", "B"}}})}};
    // The name given to build() is just the label for its log entries; the layout itself is the
    // Json value.
    auto n = layout::build(j, "bad.json");
    ASSERT_TRUE(n);
    EXPECT_TRUE(logged("bad.json") && logged("Root/Odd") && logged("NoSuchType"));
    EXPECT_TRUE(logged("Root/Text") && logged("colour"));
    EXPECT_TRUE(logged("NoSuchClass"));
    // The rest still loads.
    EXPECT_TRUE(n->has_node("Odd/Kept"));
    // The rejected "colour" doesn't stop "text" in the same properties object from being applied.
    EXPECT_EQ(n->get_node_as<Label>("Text")->text(), "好");
    // With its class unknown, the node falls back to its "type" and is still a Button.
    EXPECT_TRUE(n->get_node_as<Button>("B"));

    errors.clear();
    EXPECT_EQ(layout::instantiate("engine/does_not_exist"), nullptr);
    EXPECT_TRUE(logged("engine/does_not_exist.json"));
    // A bare page comes back so callers go on.
    auto fallback = layout::instantiate_as<CardPage>("engine/does_not_exist");
    EXPECT_TRUE(fallback);
    errors.clear();
    EXPECT_EQ(layout::instantiate("../escape"), nullptr);
    EXPECT_FALSE(errors.empty());

    // The checks up to the removal are EXPECTs, which don't end the test, so the file is deleted
    // even when one of them fails.
    files::write_file_atomic(files::asset_path("layout/engine/_malformed_test.json"), "{ not json");
    EXPECT_EQ(layout::instantiate("engine/_malformed_test"), nullptr);
    EXPECT_TRUE(logged("_malformed_test.json"));
    files::remove_file(files::asset_path("layout/engine/_malformed_test.json"));
}

// Each field holding the wrong kind of value: the file and the node are
// named, the field counts as absent and every other node still loads.
TEST_F(UiFixture, LayoutFieldsOfTheWrongTypeAreLoggedAndSkipped) {
    // One bad node, with the node path and field name its log entry must contain. The "name" case
    // expects just "Root/", because that node has no usable name to show.
    struct Case {
        const char* what;
        Json node;
        const char* logged_path;
        const char* field;
    };
    // A braced key and value make a JSON object, so "layout" gets an object in place of a string
    // and "children" one in place of an array. The "frames" case spoils several fields at once,
    // but only "fps" is looked for in the log.
    const std::vector<Case> cases = {
        {"name", {{"name", Json::object()}, {"type", "Label"}}, "Root/", "name"},
        {"type", {{"name", "T"}, {"type", Json::array({1})}}, "Root/T", "type"},
        {"class", {{"name", "C"}, {"class", 7}}, "Root/C", "class"},
        {"layout", {{"name", "L"}, {"layout", {{"x", 1}}}}, "Root/L", "layout"},
        {"groups", {{"name", "G"}, {"groups", "cards"}}, "Root/G", "groups"},
        {"group item", {{"name", "GI"}, {"groups", Json::array({3})}}, "Root/GI", "groups"},
        {"children", {{"name", "K"}, {"children", {{"a", 1}}}}, "Root/K", "children"},
        {"resource type",
         {{"name", "R"}, {"type", "Panel"}, {"properties", {{"theme_override_styles/panel", {{"type", 5}}}}}},
         "Root/R",
         "type"},
        {"frames",
         {{"name", "S"},
          {"type", "AnimatedSprite2D"},
          {"properties",
           {{"sprite_frames",
             {{"type", "SpriteFrames"},
              {"animations",
               {{"idle",
                 {{"fps", "fast"},
                  {"loop", 1},
                  {"frames", Json::array({Json::object()})},
                  {"sheet", {{"texture", Json::array()}, {"columns", 1e12}}}}}}}}}}}},
         "Root/S",
         "fps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        Json j = {{"type", "Control"},
                  {"name", "Root"},
                  {"children", Json::array({c.node, {{"type", "Label"}, {"name", "After"}}})}};
        std::shared_ptr<Node> n;
        // Reading a JSON value as the wrong type can throw, so this makes sure a mismatch ends as
        // a log entry and not as an exception.
        ASSERT_NO_THROW(n = layout::build(j, "typed.json"));
        ASSERT_TRUE(n);
        EXPECT_TRUE(logged("typed.json") && logged(c.logged_path) && logged(c.field));
        EXPECT_TRUE(n->get_node_as<Label>("After"));
        // The count is 2 because the faulty node stays in the tree too, beside After.
        EXPECT_EQ(n->child_count(), 2u);
    }
    // A wrong root on disk: the same, through the file reader.
    errors.clear();
    files::write_file_atomic(files::asset_path("layout/engine/_typed_test.json"),
                             R"({"name": ["x"], "type": {"a": 1}, "children": [{"name": 3}]})");
    std::shared_ptr<Node> n;
    ASSERT_NO_THROW(n = layout::instantiate("engine/_typed_test"));
    ASSERT_TRUE(n);
    EXPECT_TRUE(logged("_typed_test.json") && logged("name") && logged("type"));
    EXPECT_EQ(n->child_count(), 1u);
    files::remove_file(files::asset_path("layout/engine/_typed_test.json"));
    // Drops cached layouts, so that the one whose file was just deleted can't be handed out later.
    layout::clear_cache();
}

TEST_F(UiFixture, DuplicateCopiesPropertiesAndChildren) {
    auto p = page();
    auto panel = add<Panel>(p, "Card", {10, 20, 180, 180});
    panel->set_modulate({1, 1, 1, 0.5f});
    auto label = std::make_shared<Label>("Name", "弓箭手");
    label->set_font_size(15);
    panel->add_child(label);
    auto copy = std::dynamic_pointer_cast<Panel>(layout::duplicate(*panel));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), Vector2(180, 180));
    EXPECT_FLOAT_EQ(copy->modulate().a, 0.5f);
    auto cl = copy->get_node_as<Label>("Name");
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->text(), "弓箭手");
    EXPECT_EQ(cl->font_size(), 15);

    auto inst = layout::instantiate("engine/sample_card");
    // The text is changed after loading, so the copy must take the node's present value and not
    // the one in the layout file.
    inst->get_node_as<Label>("Box/Title")->set_text("复制");
    auto icopy = layout::duplicate(*inst);
    EXPECT_EQ(icopy->get_node_as<Label>("Box/Title")->text(), "复制");
}
