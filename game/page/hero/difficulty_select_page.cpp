/*
 * Builds the difficulty choice in code: a backdrop, a panel, a card for each loaded difficulty and
 * two buttons. A card press goes through _select_level, which ignores locked levels, stores the
 * choice in `_selected_level` and restyles the cards held in `_cards`. Start hands that level and
 * `role` to the new game and changes scene; back puts the hero choice into the tree and frees this
 * page. The two share `leaving_`, so once one of them goes through, further presses do nothing.
 * `role` has to be set before start can succeed.
 */
#include "page/hero/difficulty_select_page.h"

#include <algorithm>
#include <vector>

#include "data/Difficulty.h"
#include "data/game_main_data/role.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/style_box.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/role_select_page.h"

FB_REGISTER_NODE(DifficultySelectPage);

namespace {

constexpr fb::Vector2 PANEL_SIZE{1640.0f, 780.0f};
constexpr fb::Vector2 CARD_SIZE{290.0f, 440.0f};
const fb::Color PLAIN_FILL(0.12f, 0.13f, 0.17f);
const fb::Color SELECTED_FILL(0.24f, 0.26f, 0.32f);
const fb::Color PLAIN_BORDER(0.42f, 0.42f, 0.46f);
const fb::Color TEXT(0.93f, 0.90f, 0.84f);
const fb::Color LOCKED_RED(0.92f, 0.25f, 0.25f);

// Returns a new box on each call, so restyling one card can't alter the look of another.
std::shared_ptr<fb::StyleBoxFlat> card_box(fb::Color fill, fb::Color border, float width) {
    auto box = std::make_shared<fb::StyleBoxFlat>();
    box->bg_color = fill;
    box->border_color = border;
    box->set_border_width_all(width);
    box->set_corner_radius_all(14);
    box->set_content_margin_all(18);
    return box;
}

std::shared_ptr<fb::Label> text_label(const std::string& name, const std::string& text, int size,
                                      fb::Color color) {
    auto label = std::make_shared<fb::Label>(name, text);
    label->set_font_size(size);
    label->set_font_color(color);
    label->horizontal_alignment = fb::HAlign::Center;
    return label;
}

// The painted buttons of the hero choice before it: `face` is "red" or "gold".
std::shared_ptr<fb::Button> button(const std::string& name, const std::string& text,
                                   const std::string& face) {
    auto b = std::make_shared<fb::Button>(name, text);
    b->set_custom_minimum_size({260, 84});
    b->add_theme_font_size_override("font_size", 32);
    b->add_theme_color_override("font_color", fb::Color::html("#fff4dc"));
    b->add_theme_constant_override("outline_size", 3);
    b->add_theme_color_override("font_outline_color", fb::Color::html("#2a1a08"));
    // Each state needs its own image: face "red" with the hover suffix loads
    // resource/ui/button_red_hover.png, and the normal state loads resource/ui/button_red.png. A
    // new face therefore needs four files.
    for (const auto& [state, suffix] : {std::pair<const char*, const char*>{"normal", ""},
                                        {"hover", "_hover"},
                                        {"pressed", "_pressed"},
                                        {"disabled", "_disabled"}}) {
        auto box = std::make_shared<fb::StyleBoxTexture>();
        box->texture = fb::textures::load("resource/ui/button_" + face + suffix + ".png");
        box->texture_margin = {28, 28, 28, 28};
        b->add_theme_stylebox_override(state, box);
    }
    return b;
}

}  // namespace

fb::Color DifficultySelectPage::difficulty_color(int level) {
    // Levels begin at -1, so adding 1 makes an index, and the clamp keeps it within 0 to 4: level
    // -1 takes colour 0, level 2 takes colour 3, and level 3 or higher takes colour 4.
    return DIFFICULTY_COLORS[static_cast<std::size_t>(std::clamp(level + 1, 0, 4))];
}

DifficultySelectPage::DifficultySelectPage() : fb::Control("DifficultySelectPage") {}

void DifficultySelectPage::_ready() {
    build();
    // Runs after build because it styles the cards that build puts into `_cards`. Level -1 is open
    // even when nothing has been cleared, so it can serve as the starting choice.
    _select_level(-1);
}

void DifficultySelectPage::build() {
    set_anchors_and_offsets_preset(fb::LayoutPreset::FullRect);
    set_mouse_filter(fb::MouseFilter::Ignore);

    // 1. a dark backdrop that takes every press
    auto backdrop = std::make_shared<fb::ColorRect>("Backdrop");
    backdrop->color = fb::Color(0.0f, 0.0f, 0.0f, 0.88f);
    backdrop->set_anchors_and_offsets_preset(fb::LayoutPreset::FullRect);
    backdrop->set_mouse_filter(fb::MouseFilter::Stop);
    add_child(backdrop);

    // 2. the centred panel
    auto panel = std::make_shared<fb::Panel>("Panel");
    panel->set_size(PANEL_SIZE);
    // Half the space left over in a 1920 by 1080 area: (1920 - 1640) / 2 = 140 across and (1080 -
    // 780) / 2 = 150 down.
    panel->set_position((fb::Vector2(1920.0f, 1080.0f) - PANEL_SIZE) * 0.5f);
    panel->add_theme_stylebox_override(
        "panel", card_box(fb::Color(0.08f, 0.09f, 0.13f), fb::Color(0.79f, 0.65f, 0.36f), 3));
    add_child(panel);
    auto column = std::make_shared<fb::VBoxContainer>("Column");
    column->set_anchors_and_offsets_preset(fb::LayoutPreset::FullRect, 30);
    column->set_separation(22);
    column->alignment = fb::BoxContainer::Alignment::Center;
    panel->add_child(column);

    column->add_child(text_label("Title", TITLE_TEXT, 48, fb::Color(1.0f, 0.89f, 0.63f)));
    column->add_child(text_label("Tip", TIP_TEXT, 24, fb::Color(0.75f, 0.72f, 0.66f)));

    auto cards = std::make_shared<fb::HBoxContainer>("Cards");
    cards->alignment = fb::BoxContainer::Alignment::Center;
    cards->set_separation(20);
    column->add_child(cards);

    // 3. one card per difficulty, lowest level first
    std::vector<std::shared_ptr<Difficulty>> rows;
    // Without an item manager the row of cards stays empty. Null records are skipped because the
    // sort and the loop below read through the pointers.
    if (auto items = ItemManager::instance())
        for (const auto& [level, d] : items->difficulty_all_dic)
            if (d) rows.push_back(d);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->level < b->level; });
    for (const auto& d : rows) {
        auto card = make_card(d->level, d->name, d->desc);
        // Keyed by the record's own level, the same number the press handler and style_card use to
        // find the card.
        _cards[d->level] = card;
        cards->add_child(card);
    }

    auto buttons = std::make_shared<fb::HBoxContainer>("Buttons");
    buttons->alignment = fb::BoxContainer::Alignment::Center;
    buttons->set_separation(80);
    back_ = button("Back", "返回", "red");
    start_ = button("Start", "开始游戏", "gold");
    back_->pressed.connect(this, [this] { press_back(); });
    start_->pressed.connect(this, [this] { press_start(); });
    buttons->add_child(back_);
    buttons->add_child(start_);
    column->add_child(buttons);
}

std::shared_ptr<fb::PanelContainer> DifficultySelectPage::make_card(int level, const std::string& name,
                                                                    const std::string& desc) {
    auto card = std::make_shared<fb::PanelContainer>(fb::fmt("Card%s", level));
    card->set_custom_minimum_size(CARD_SIZE);
    auto column = std::make_shared<fb::VBoxContainer>("Column");
    column->set_separation(12);
    card->add_child(column);

    column->add_child(text_label("Name", name, 34, difficulty_color(level)));
    auto line = std::make_shared<fb::ColorRect>("Line");
    line->color = fb::Color(0.6f, 0.6f, 0.62f, 0.7f);
    line->set_custom_minimum_size({0, 2});
    line->set_mouse_filter(fb::MouseFilter::Ignore);
    column->add_child(line);
    auto text = text_label("Desc", desc, 22, TEXT);
    text->horizontal_alignment = fb::HAlign::Left;
    text->autowrap_mode = fb::AutowrapMode::WordSmart;
    // 290 - 40 = 250, which fits within the 254 left by the card box's margins of 18 on both
    // sides.
    text->set_custom_minimum_size({CARD_SIZE.x - 40.0f, 0});
    column->add_child(text);

    // The lock's look is decided once, here, and lasts as long as the card; a press asks
    // _is_unlocked again.
    const bool open = _is_unlocked(level);
    if (!open) {
        auto locked = text_label("Locked", LOCKED_TEXT, 24, LOCKED_RED);
        column->add_child(locked);
        card->set_modulate(fb::Color(LOCKED_DIM.r, LOCKED_DIM.g, LOCKED_DIM.b, 1.0f));
    }
    // The handler lives in the card's own signal: it holds the card by a plain pointer.
    fb::Control* raw = card.get();
    // A shared pointer captured here would make the card own itself through its signal and never
    // be freed. Locked cards are connected too; _select_level turns their presses away.
    card->gui_input.connect(this, [this, raw, level](fb::InputEvent& e) {
        if (!e.is_press()) return;
        raw->accept_event();
        _select_level(level);
    });
    // Matches the unselected box in style_card; change both together.
    card->add_theme_stylebox_override("panel", card_box(PLAIN_FILL, PLAIN_BORDER, 2));
    return card;
}

bool DifficultySelectPage::_is_unlocked(int level) const {
    auto game = Game::instance();
    const int cleared = game ? game->cleared_difficulty : -1;
    // Everything up to one level past the cleared one is open: with -1 cleared, levels up to 0;
    // with 2 cleared, levels up to 3. A missing game counts as -1.
    return level <= cleared + 1;
}

void DifficultySelectPage::_select_level(int level) {
    // Pressing a locked card leaves the earlier choice and its highlight as they were.
    if (!_is_unlocked(level)) return;
    _selected_level = level;
    // Goes over all the cards, not just the new one, so the previous choice loses its highlight.
    for (const auto& [l, card] : _cards) style_card(l, l == level);
}

void DifficultySelectPage::style_card(int level, bool selected) {
    auto card = _cards.get(level);
    if (!card) return;
    if (selected) {
        card->add_theme_stylebox_override("panel",
                                          card_box(SELECTED_FILL, difficulty_color(level), SELECTED_BORDER));
    } else {
        card->add_theme_stylebox_override("panel", card_box(PLAIN_FILL, PLAIN_BORDER, 2));
    }
}

bool DifficultySelectPage::is_highlighted(int level) const {
    auto card = _cards.get(level);
    if (!card) return false;
    auto box = std::dynamic_pointer_cast<fb::StyleBoxFlat>(card->get_theme_stylebox_override("panel"));
    // Reads the border actually set on the card instead of `_selected_level`. This works only
    // while SELECTED_BORDER is wider than the plain border of 2.
    return box && box->border_width[0] >= SELECTED_BORDER;
}

void DifficultySelectPage::press_start() {
    if (leaving_) return;
    if (!role) {
        if (auto game = Game::instance()) game->show_error_message(NO_ROLE_TEXT);
        return;
    }
    auto tools = ToolManager::instance();
    auto game = Game::instance();
    if (!tools || !game) return;
    // Set only after the role and both managers are found, so a refused start can be tried again,
    // and before the load, so another press can't begin a second game.
    leaving_ = true;
    tools->load_new_game(role, _selected_level);
    game->setScene(STORY_SCREEN);
}

void DifficultySelectPage::press_back() {
    if (leaving_) return;
    auto* t = tree();
    if (!t || !t->root()) return;
    // Set after the tree check: a page outside the tree has nowhere to add the hero choice, and
    // the press then changes nothing.
    leaving_ = true;
    t->root()->add_child(fb::layout::instantiate_as<RoleSelectPage>(ROLE_SELECT_PAGE));
    queue_free();
}
