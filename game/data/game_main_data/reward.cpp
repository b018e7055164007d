/*
 * Fills a reward when its resource number is at least 0, taking the amount as given.
 */
#include "data/game_main_data/reward.h"

Reward::Reward(int no, int num) {
    if (no < 0) return;
    resource_no = no;
    resource_num = num;
}

void Reward::serialize(fb::Archive& ar) {
    ar.field("resource_no", resource_no);
    ar.field("resource_num", resource_num);
}

FB_REGISTER_RECORD(Reward);
