/*
 * Fills the encounter dialog and reports which button was pressed. _ready writes the title and
 * text, shrinks the panel around the text and connects the buttons to choose(), which emits the
 * answer and frees the dialog. Without a map_entity the default title is used and the layout's
 * message stays.
 */
#include "global/message/map_enemy_box.h"

#include "global/tool_manager/tool_manager.h"

#include <vector>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/map_entity.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/ItemManager/ItemManager.h"

FB_REGISTER_NODE(MapEnemyBox);

std::string MapEnemyBox::enemy_info_text(const std::shared_ptr<MapEntity>& entity) {
    // The rules library writes the encounter text; the map board's tips use it too.
    auto tools = ToolManager::instance();
    // Without a ToolManager the entity's own description stands in, and a null entity then gives
    // an empty string.
    return tools ? tools->format_enemy_info_text(entity) : (entity ? entity->get_desc() : std::string());
}

void MapEnemyBox::_ready() {
    auto title = fb::bind_node<fb::Label>(*this, "Panel/Title", "MapEnemyBox");
    auto message = fb::bind_node<fb::Label>(*this, "Panel/Message", "MapEnemyBox");
    if (map_entity) {
        if (title) title->set_text(map_entity->address_name);
        if (message) message->set_text(enemy_info_text(map_entity));
    } else if (title) {
        title->set_text(DEFAULT_TITLE);
    }
    // Has to follow set_text(), since the height the message needs depends on its lines.
    if (message) close_up_under(*message);
    if (auto escape = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Escape", "MapEnemyBox")) {
        escape->set_text(ESCAPE_TEXT);
        escape->pressed.connect(this, [this] { choose("escape"); });
    }
    if (auto fight = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Fight", "MapEnemyBox")) {
        fight->set_text(FIGHT_TEXT);
        fight->pressed.connect(this, [this] { choose("fight"); });
    }
}

void MapEnemyBox::close_up_under(fb::Label& message) {
    // The message keeps the height its lines need (the layout's at most): the
    // buttons and the panel's bottom rise by the rest, and the panel stays centred.
    auto panel = get_node_as<fb::Control>("Panel");
    auto buttons = get_node_as<fb::Control>("Panel/Buttons");
    // A message 200 high whose lines need 120 has 80 to spare: message and panel each lose 80 in
    // height and the buttons move up by 80. Text that fills or exceeds its area gives 0 or less,
    // and the layout is left alone.
    const float spare = message.size().y - message._get_minimum_size().y;
    if (!panel || !buttons || spare <= 0) return;
    message.set_size({message.size().x, message.size().y - spare});
    buttons->set_position({buttons->position().x, buttons->position().y - spare});
    panel->set_size({panel->size().x, panel->size().y - spare});
    // Comes after the resize, so that the centring works with the new height.
    panel->set_anchors_and_offsets_preset(fb::LayoutPreset::Center);
}

void MapEnemyBox::choose(const std::string& choice) {
    if (answered_) return;
    answered_ = true;
    // Holds the dialog through the emit, in case a listener drops the last other reference to it.
    auto keep = self();
    choice_closed.emit(choice);
    queue_free();
}
