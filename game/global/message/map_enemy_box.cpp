#include "global/message/map_enemy_box.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(MapEnemyBox);
