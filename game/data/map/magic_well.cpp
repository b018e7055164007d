/*
 * Gives its mana to the visiting hero and then asks to be taken off the map.
 */
#include "data/map/magic_well.h"

#include "data/game_main_data/hero.h"
#include "engine/core/format.h"

MagicWell::MagicWell() {
    address_name = "魔力井";
}

void MagicWell::chick(const std::shared_ptr<Hero>& hero) {
    const auto keep = keep_alive();
    address_color = COLOR_GREEN;
    // Without a hero the well still turns green but is not used up.
    if (!hero) return;
    hero->add_mp(magic_amount());
    request_removal();
}

std::string MagicWell::get_desc() const {
    return fb::fmt("使用后恢复%s魔力", magic_amount());
}

FB_REGISTER_RECORD(MagicWell);
