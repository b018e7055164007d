#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

class BattleEntity;
namespace fb {
class Texture;
}  // namespace fb

// The picture a hero list shows for a card: a unit's back picture (its
// paths are built first when the card has none), a spell's spell picture;
// none when the file is not there.
std::shared_ptr<fb::Texture> hero_list_card_picture(const std::shared_ptr<BattleEntity>& card);

// Empties a list that is rebuilt: the old rows leave the list at once and
// are freed at the end of the frame, so a row whose own button caused the
// rebuild is still there while its handler finishes.
void clear_hero_list(const std::shared_ptr<fb::Node>& list);

// The rows of a list that are of type T, in list order; none without a list.
template <class T>
std::vector<std::shared_ptr<T>> list_rows(const std::shared_ptr<fb::Node>& list) {
    std::vector<std::shared_ptr<T>> rows;
    if (!list) return rows;
    for (const auto& child : list->children())
        if (auto row = std::dynamic_pointer_cast<T>(child)) rows.push_back(row);
    return rows;
}
