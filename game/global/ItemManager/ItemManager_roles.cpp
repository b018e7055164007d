#include "global/ItemManager/ItemManager.h"

// Roles are read once the role record exists.
void ItemManager::load_all_role(const std::string&) {}
