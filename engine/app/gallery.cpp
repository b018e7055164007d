/*
 * Builds a page of sample controls as one node tree and hands back its root, with fixed sample
 * values and no signal handlers. Nodes are attached to their parent as soon as they are created
 * and set up afterwards, so the order of calls in make_gallery is the order of siblings. Under the
 * root sit a background, a title and three columns, 560 wide at x = 60, 680 and 1300, which leaves
 * gaps and side margins of 60 on a canvas 1920 wide. Helpers supply the style boxes and the
 * generated textures.
 */
#include "engine/app/gallery.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/ui/all.h"

namespace fb {

namespace {
// Each call makes a new style box, so changing one control's box leaves the others alone. A border
// of 0, as the list rows use, makes the border colour irrelevant.
std::shared_ptr<StyleBoxFlat> box(const char* bg, float radius, float border, const char* border_color) {
    auto s = std::make_shared<StyleBoxFlat>();
    s->bg_color = Color::html(bg);
    s->set_corner_radius_all(radius);
    s->set_border_width_all(border);
    s->border_color = Color::html(border_color);
    s->set_content_margin_all(12);
    return s;
}

// A checker image and a sheet of 8 frames of a turning bar, made in code so
// the gallery needs no files.
std::shared_ptr<Texture> checker(int w, int h, int cell) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The parity of cell column plus cell row picks the colour. With cell = 8, pixel (9,
            // 3) is in cell (1, 0), sum 1, dark; pixel (9, 9) is in cell (1, 1), sum 2, light.
            // cell must not be 0.
            bool dark = ((x / cell) + (y / cell)) % 2;
            t->set_pixel(x, y, dark ? Color::html("#3d6e9e") : Color::html("#d8e4f0"));
        }
    return t;
}

// The frames lie side by side in one row: 8 frames of 128 give a 1024x128 texture. The caller has
// to cut it with the same frame count.
std::shared_ptr<Texture> spinner_sheet(int frames, int size) {
    auto t = Texture::create(size * frames, size);
    for (int f = 0; f < frames; ++f) {
        // Frame 2 of 8 is a quarter turn. The last frame stops one step short of a full turn, so a
        // loop does not show the same picture twice in a row.
        float a = 6.2831853f * f / frames;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float dx = x - size / 2.0f, dy = y - size / 2.0f;
                float r = std::sqrt(dx * dx + dy * dy);
                // Turns the offset from the centre into the bar's own axes, so that one upright
                // rectangle test works at every angle.
                float along = dx * std::cos(a) + dy * std::sin(a);
                float across = -dx * std::sin(a) + dy * std::cos(a);
                Color c{0, 0, 0, 0};
                // A ring near the frame's edge: for size 128, radii between 58 and 63. Pixels that
                // match neither test stay transparent.
                if (r < size / 2.0f - 1 && r > size / 2.0f - 6) c = Color::html("#f0c040");
                // Needing along > 0 keeps one half of the bar, a hand from the centre outwards; a
                // full bar would look the same after half a turn. For size 128 it is 56 long and
                // about 10 wide, ending short of the ring.
                if (along > 0 && along < size / 2.0f - 8 && std::fabs(across) < 5) c = Color::html("#ff6a3d");
                t->set_pixel(f * size + x, y, c);
            }
    }
    return t;
}

// Creates a node, attaches it and returns it typed, so callers can set members of the concrete
// class. The parent must not be null.
template <class T, class... A>
std::shared_ptr<T> make(const std::shared_ptr<Node>& parent, A&&... args) {
    auto n = std::make_shared<T>(std::forward<A>(args)...);
    parent->add_child(n);
    return n;
}
}  // namespace

std::shared_ptr<Control> make_gallery() {
    auto root = std::make_shared<Control>("Gallery");
    root->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    auto bg = make<ColorRect>(root, "Background");
    bg->color = Color::html("#161a24");
    bg->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

    auto title = make<Label>(root, "Title", "雾境 控件一览 Gallery");
    title->set_font_size(56);
    title->set_font_color(Color::html("#ff4a4a"));
    title->set_outline(5, Color::html("#20e0ff"));
    title->set_position({60, 24});

    // A bright magenta block that is hidden at once: it would stand out on the page if hidden
    // controls were drawn.
    auto hidden = make<ColorRect>(root, "Hidden");
    hidden->color = Color::html("#ff00ff");
    hidden->set_rect({1700, 40, 160, 60});
    hidden->hide();

    // --- left column: text and simple controls
    auto left = make<VBoxContainer>(root, "Left");
    left->set_rect({60, 120, 560, 900});
    left->set_separation(14);
    auto wrap = make<Label>(left, "Wrapped",
                            "中文在任意两个字之间换行，English words break at spaces，标点不会出现在行首。");
    wrap->autowrap_mode = AutowrapMode::WordSmart;
    wrap->set_font_size(26);
    auto ell = make<Label>(left, "Ellipsis", "这是一段很长很长的文字，放不下时以省略号结尾");
    ell->text_overrun_behavior = OverrunBehavior::TrimEllipsis;
    ell->set_font_size(26);
    ell->set_font_color(Color::html("#f3f100"));
    auto row = make<HBoxContainer>(left, "Buttons");
    row->set_separation(12);
    make<Button>(row, "Normal", "开始游戏");
    auto dis = make<Button>(row, "Disabled", "不可用");
    dis->set_disabled(true);
    auto tog = make<Button>(row, "Toggle", "切换");
    tog->toggle_mode = true;
    tog->set_pressed_no_signal(true);
    auto styled = make<Button>(left, "Styled", "升级 (木头:10  石头:5)");
    // The three state boxes share radius, border and content margin and differ in colour alone, so
    // the button's frame keeps its measurements from state to state.
    styled->add_theme_stylebox_override("normal", box("#5a3a1a", 14, 3, "#f0c040"));
    styled->add_theme_stylebox_override("hover", box("#7a4a20", 14, 3, "#ffe080"));
    styled->add_theme_stylebox_override("pressed", box("#3a2410", 14, 3, "#f0c040"));
    styled->add_theme_color_override("font_color", Color::html("#ffe9b0"));
    styled->add_theme_constant_override("outline_size", 2);
    auto checks = make<HBoxContainer>(left, "Checks");
    auto cb = make<CheckBox>(checks, "Check", "自动回合");
    cb->set_pressed_no_signal(true);
    make<CheckButton>(checks, "Switch", "宝物提示");
    auto slider = make<HSlider>(left, "Volume");
    slider->set_value(0.6);
    slider->set_custom_minimum_size({0, 36});
    auto edit = make<LineEdit>(left, "Gift");
    edit->placeholder_text = "请输入礼包码";
    edit->max_length = 16;
    auto bar = make<ProgressBar>(left, "Hp");
    // 84 of 120 is a fill of 70%. The caption below is a separate literal, to be changed together
    // with these numbers.
    bar->set_max(120);
    bar->set_value(84);
    bar->text = "84/120";
    bar->set_custom_minimum_size({0, 36});
    bar->set_fill_color(Color::html("#d83a3a"));
    auto tbar = make<TextureProgressBar>(left, "Exp");
    // Both layers use the same pattern, so the dark tint on the lower one is what tells the empty
    // part from the filled part.
    tbar->texture_under = checker(64, 16, 8);
    tbar->tint_under = {0.3f, 0.3f, 0.3f, 1};
    tbar->texture_progress = checker(64, 16, 8);
    tbar->set_value(40);
    tbar->text = "经验 40%";
    tbar->set_custom_minimum_size({0, 32});

    // --- middle: panels, rich text, a scrolling list
    auto mid = make<VBoxContainer>(root, "Middle");
    mid->set_rect({680, 120, 560, 900});
    mid->set_separation(16);
    auto pc = make<PanelContainer>(mid, "Card");
    pc->add_theme_stylebox_override("panel", box("#241f30", 12, 3, "#ad61f2"));
    auto rich = make<RichTextLabel>(pc, "Rich");
    rich->fit_content = true;
    rich->set_text(
        "[font_size=34][color=#8fd0ff]新手指引[/color][/font_size]\n· 拖动[b]卡牌[/b]到己方格子\n· "
        "[color=#ff8080]长按[/color]查看详情\n[color=#7f8fb0]点击任意处关闭[/color]");
    auto scroll = make<ScrollContainer>(mid, "List");
    scroll->set_custom_minimum_size({0, 420});
    scroll->horizontal_scroll_mode = ScrollMode::Disabled;
    auto items = make<VBoxContainer>(scroll, "Items");
    items->size_flags_horizontal = SIZE_EXPAND_FILL;
    // Odd and even rows alternate in background. The level is i % 5 + 1, so row 1 shows LV2, row 4
    // LV5 and row 5 LV1.
    for (int i = 1; i <= 30; ++i) {
        auto rowp = make<PanelContainer>(items, "Row" + std::to_string(i));
        rowp->add_theme_stylebox_override("panel", box(i % 2 ? "#2a3142" : "#222838", 6, 0, "#000000"));
        auto l =
            make<Label>(rowp, "Text", "第" + std::to_string(i) + "项  兵营 LV" + std::to_string(i % 5 + 1));
        l->set_font_size(22);
    }
    // Starts the list part-way down. The rows are added first, so there is content to scroll over.
    scroll->set_scroll_vertical(120);

    // --- right: images, a grid, a flow, an animated sprite
    auto right = make<VBoxContainer>(root, "Right");
    right->set_rect({1300, 120, 560, 900});
    right->set_separation(16);
    // One 3:2 texture is shared by all five rectangles. Inside a 100x120 frame with a margin of 6
    // they have 88x108 to fill, a different shape, so the stretch modes give different pictures.
    auto tex = checker(96, 64, 16);
    auto images = make<HBoxContainer>(right, "Images");
    images->set_separation(10);
    // modes and names are read with the same index: keep their order equal, and their length equal
    // to the loop's 5.
    StretchMode modes[] = {StretchMode::Scale, StretchMode::Tile, StretchMode::KeepAspectCentered,
                           StretchMode::KeepAspectCovered, StretchMode::FitHeight};
    const char* names[] = {"Scale", "Tile", "Keep", "Cover", "FitHeight"};
    for (int i = 0; i < 5; ++i) {
        auto frame = make<Panel>(images, std::string("Frame") + names[i]);
        frame->set_custom_minimum_size({100, 120});
        auto tr = make<TextureRect>(frame, names[i]);
        tr->texture = tex;
        tr->expand = true;
        tr->stretch_mode = modes[i];
        // Mirrors the last image alone. The checker has 6 columns, an even number, so mirroring
        // swaps dark and light and can be seen.
        tr->flip_h = i == 4;
        tr->set_anchors_and_offsets_preset(LayoutPreset::FullRect, 6);
    }
    auto grid = make<GridContainer>(right, "Grid");
    grid->columns = 6;
    for (int i = 0; i < 12; ++i) {
        auto c = make<ColorRect>(grid, "Cell" + std::to_string(i));
        // Runs from (0.2, 0.5, 0.9) to (0.86, 0.5, 0.35) at i = 11. Red would pass 1 from i = 14,
        // so more cells need smaller steps.
        c->color = Color(0.2f + 0.06f * i, 0.5f, 0.9f - 0.05f * i, 1);
        c->set_custom_minimum_size({80, 40});
    }
    auto flow = make<HFlowContainer>(right, "Flow");
    for (const char* t : {"食物", "木头", "石头", "铁矿", "铁锭", "金矿", "魔力", "胜利徽章"}) {
        auto b = make<Button>(flow, t, t);
        b->add_theme_font_size_override("font_size", 20);
    }
    auto stage = make<Panel>(right, "Stage");
    stage->set_custom_minimum_size({0, 200});
    auto sprite = make<AnimatedSprite2D>(stage, "Spinner");
    auto frames = std::make_shared<SpriteFrames>();
    frames->add_animation("spin", 12, true);
    // 8 columns and 1 row must match what spinner_sheet lays out. The name is the one added above
    // and selected below.
    frames->add_sheet("spin", spinner_sheet(8, 128), 8, 1);
    sprite->sprite_frames = frames;
    sprite->animation = "spin";
    // The middle of a stage 560 wide and 200 high.
    sprite->set_position({280, 100});
    sprite->autoplay = true;
    auto cap = make<Label>(stage, "Caption", "动画精灵");
    cap->set_position({20, 16});
    cap->set_outline(3, Color::html("#400000"));
    cap->set_font_color(Color::html("#eb2e2e"));
    return root;
}

}  // namespace fb
