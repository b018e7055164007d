#include "global/message/fight_result_box.h"

#include "data/game_main_data/reward.h"
#include "engine/layout/layout.h"

FB_REGISTER_NODE(FightResultBox);
