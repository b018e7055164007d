// The frame a change happens in is drawn finished: the layout has settled by
// the end of it, and the hover is what lies under the pointer in the tree as
// it now stands. What still needs a frame asks for one, so the window loop
// never rests on a half-done picture.
#include <functional>
#include <limits>
#include <vector>

#include "engine/input/test_input.h"
#include "ui_test_util.h"

using namespace fb;
namespace ti = fb::test_input;

namespace {
constexpr double FOREVER = std::numeric_limits<double>::infinity();

// Every control's rectangle under `n`, in tree order.
void rects_of(const Node& n, std::vector<Rect2>& out) {
    for (auto& c : n.children()) {
        if (auto* ctl = dynamic_cast<const Control*>(c.get())) out.push_back(ctl->get_global_rect());
        rects_of(*c, out);
    }
}
std::vector<Rect2> rects_of(const Node& n) {
    std::vector<Rect2> out;
    rects_of(n, out);
    return out;
}

std::shared_ptr<Label> wrapped(const std::string& text) {
    auto l = std::make_shared<Label>("Text", text);
    l->autowrap_mode = AutowrapMode::WordSmart;
    return l;
}

// A scroll area over a flow of `cards` cards of `card` size, the flow as wide
// as the area less its bar's room.
std::shared_ptr<ScrollContainer> cards_in_scroll(int cards, Vector2 card) {
    auto scroll = std::make_shared<ScrollContainer>("Scroll");
    auto flow = std::make_shared<HFlowContainer>("Cards");
    flow->set_custom_minimum_size({570, 0});
    scroll->add_child(flow);
    for (int i = 0; i < cards; ++i) {
        auto c = std::make_shared<Control>("Card");
        c->set_custom_minimum_size(card);
        flow->add_child(c);
    }
    return scroll;
}

// A control whose minimum is always a pixel wider than it is: it never settles.
class EverWider : public Control {
  public:
    Vector2 _get_minimum_size() const override { return {size().x + 1, 10}; }
};
}  // namespace

// Minimum sizes that follow a control's own size (a wrapped text's height
// follows its width, a flow's lines follow its width and a scroll area's
// range follows the flow) are measured before the container gives that size:
// the frame lays out again until they agree.
TEST_F(UiFixture, LayoutsThatFollowTheirOwnSizesSettleInTheirFirstFrame) {
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<Control>&)> build;
    };
    const std::string words =
        "A long line of words that wraps at the width its box gives it, and so is taller than "
        "one line of text would be.";
    const std::vector<Case> cases = {
        {"a wrapped text above a button in a column",
         [&](const std::shared_ptr<Control>& p) {
             auto column = add<VBoxContainer>(p, "Column", {100, 100, 300, 10});
             column->add_child(wrapped(words));
             auto b = std::make_shared<Button>("OK", "OK");
             column->add_child(b);
         }},
        {"wrapped texts side by side in a row of a panel",
         [&](const std::shared_ptr<Control>& p) {
             auto panel = add<PanelContainer>(p, "Panel", {50, 50, 600, 10});
             auto row = std::make_shared<HBoxContainer>("Row");
             panel->add_child(row);
             for (int i = 0; i < 3; ++i) {
                 auto l = wrapped(words);
                 l->size_flags_horizontal = SIZE_EXPAND_FILL;
                 row->add_child(l);
             }
         }},
        {"a flow of cards in a scroll area",
         [&](const std::shared_ptr<Control>& p) {
             auto scroll = cards_in_scroll(12, {270, 44});
             scroll->set_rect({100, 100, 590, 290});
             p->add_child(scroll);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = page();
        // Built within a frame, as a click's handler builds a dialog.
        tree.call_deferred([&] { c.build(p); });
        tree.step(1.0 / 60);
        EXPECT_EQ(tree.time_until_work(), FOREVER) << tree.awake_reasons();
        const auto first = rects_of(*p);
        tree.step(1.0 / 60);
        EXPECT_EQ(rects_of(*p), first) << "the next frame moved something";
        p->queue_free();
        tree.step(1.0 / 60);
    }
}

TEST_F(UiFixture, AScrollAreaWhoseFlowFitsShowsNoRangeInItsFirstFrame) {
    auto p = page();
    auto scroll = cards_in_scroll(6, {270, 60});
    scroll->set_rect({0, 0, 590, 250});
    p->add_child(scroll);
    tree.step(1.0 / 60);
    EXPECT_EQ(scroll->max_scroll(), Vector2(0, 0)) << "three rows of two fit";
}

TEST_F(UiFixture, ALayoutThatDoesNotSettleKeepsTheTreeAwake) {
    auto p = page();
    auto box = add<VBoxContainer>(p, "Box", {0, 0, 100, 100});
    tree.step(1.0 / 60);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
    box->add_child(std::make_shared<EverWider>());
    tree.step(1.0 / 60);
    EXPECT_EQ(tree.time_until_work(), 0.0) << "one more frame would draw it wider";
    box->queue_free();
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
}

// A click that opens a page over its button, the page closing again, and a
// control that appears under the pointer: each time, with no pointer event,
// the hover goes to what is now under the pointer.
TEST_F(UiFixture, TheHoverFollowsTheTreeUnderAStillPointer) {
    auto p = page();
    auto button = add<Button>(p, "Open", {100, 100, 200, 80});
    std::shared_ptr<ColorRect> dim;
    button->pressed.connect([&] {
        dim = std::make_shared<ColorRect>("Dim");
        dim->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
        dim->set_mouse_filter(MouseFilter::Stop);
        tree.root()->add_child(dim);
    });
    ASSERT_TRUE(ti::click(button));
    ASSERT_TRUE(dim);
    EXPECT_EQ(vp.hovered(), dim) << "the page under the pointer, not the button it covers";
    EXPECT_FALSE(button->is_hovered());

    dim->queue_free();
    tree.step(1.0 / 60);
    EXPECT_EQ(vp.hovered(), button) << "the page closed: the button is under the pointer again";

    auto late = add<Button>(p, "Late", {0, 0, 10, 10});
    tree.call_deferred([&] { late->set_rect({90, 90, 300, 200}); });
    tree.step(1.0 / 60);
    EXPECT_EQ(vp.hovered(), late) << "a control moved under the pointer";
    // Nothing else changed: the hover is not looked at again, the tree rests.
    tree.step(1.0 / 60);
    EXPECT_EQ(tree.time_until_work(), FOREVER) << tree.awake_reasons();
}

// Before any pointer event the pointer is nowhere: a control at the corner
// the pointer position starts at is not hovered.
TEST_F(UiFixture, NoHoverBeforeThePointerIsSeen) {
    auto p = page();
    auto corner = add<Button>(p, "Corner", {0, 0, 100, 100});
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_FALSE(corner->is_hovered());
}
