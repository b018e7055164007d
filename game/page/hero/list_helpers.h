#pragma once

#include <memory>

class BattleEntity;
namespace fb {
class Node;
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
