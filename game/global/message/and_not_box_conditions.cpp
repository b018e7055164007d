/*
 * Builds a question box from its condition and remark lists, enlarges the panel to fit them, and
 * reports one true or false answer. All of the building happens in _ready, so the lists and button
 * texts must be filled before that. Both buttons end in choose, which answers once and closes the
 * box.
 */
#include "global/message/and_not_box_conditions.h"

#include <algorithm>

#include "engine/layout/layout.h"
#include "global/message/and_not_box_conditions_item.h"

FB_REGISTER_NODE(AndNotBoxConditions);

std::shared_ptr<AndNotBoxConditions> AndNotBoxConditions::make() {
    return fb::layout::instantiate_as<AndNotBoxConditions>(LAYOUT);
}

void AndNotBoxConditions::_ready() {
    const char* who = "AndNotBoxConditions";
    auto rows = fb::bind_node<fb::Container>(*this, "Panel/Content/Conditions", who);
    for (auto& [text, met] : conditions) {
        auto row = AndNotBoxConditionsItem::make();
        row->message = text;
        row->success = met;
        if (rows) rows->add_child(row);
    }
    auto remarks = fb::bind_node<fb::Container>(*this, "Panel/Content/Remarks", who);
    for (auto& text : remarks_arr) {
        auto line = std::make_shared<fb::Label>("Remark", text);
        line->set_font_size(REMARK_FONT_SIZE);
        line->set_font_color(fb::Color::html(REMARK_COLOR));
        line->horizontal_alignment = fb::HAlign::Center;
        line->vertical_alignment = fb::VAlign::Center;
        line->set_custom_minimum_size({0.0f, REMARK_MIN_HEIGHT});
        if (remarks) remarks->add_child(line);
    }
    // Hidden when there are no remarks, in which case the height sum below leaves them out as
    // well.
    if (remarks) remarks->set_visible(!remarks_arr.empty());

    if (auto panel = fb::bind_node<fb::Control>(*this, "Panel", who)) {
        // The size is cast to int before subtracting, as an unsigned result would wrap for fewer
        // than two conditions. Four conditions give 2 extra rows and 128 units of growth; one
        // gives 0.
        float extra_rows =
            static_cast<float>(std::max<int>(0, static_cast<int>(conditions.size()) - BASE_ROWS));
        float grow = extra_rows * ROW_HEIGHT;
        if (!remarks_arr.empty() && remarks) {
            float sep = static_cast<float>(remarks->get_theme_constant("separation"));
            // Counts one separation per remark: two remarks with a separation of 4 add 2 * 25 + 2
            // * 4 = 58.
            grow += static_cast<float>(remarks_arr.size()) * REMARK_MIN_HEIGHT +
                    sep * static_cast<float>(remarks_arr.size());
        }
        auto size = panel->size();
        panel->set_size({size.x, size.y + grow});
        // Comes after the resize, so it is the grown panel that gets centred.
        panel->set_anchors_and_offsets_preset(fb::LayoutPreset::Center);
    }

    const char* answers[] = {"Panel/Content/Buttons/Success", "Panel/Content/Buttons/Fail"};
    const std::string* labels[] = {&success_message, &fail_message};
    for (int i = 0; i < 2; ++i) {
        auto button = fb::bind_node<fb::Button>(*this, answers[i], who);
        if (!button) continue;
        // An empty message keeps the text from the layout.
        if (!labels[i]->empty()) button->set_text(*labels[i]);
        // Index 0 is the Success button, hence true. The lambda captures this copy by value, since
        // i is gone by the time of a press.
        bool result = i == 0;
        button->pressed.connect(this, [this, result] { choose(result); });
    }
}

void AndNotBoxConditions::choose(bool result) {
    if (answered_) return;
    answered_ = true;
    // Keeps the box alive through the emit, so queue_free is still valid if a handler releases it.
    auto keep = self();
    selectResult.emit(result);
    queue_free();
}
