#pragma once

#include <memory>
#include <vector>

#include "data/building/bingying_building.h"
#include "data/building/food_building.h"
#include "data/building/gold_building.h"
#include "data/building/jitan_building.h"
#include "data/building/magic_tower_building.h"
#include "data/building/research_institute_building.h"
#include "data/building/shitang_building.h"
#include "data/building/stone_building.h"
#include "data/building/tie_building.h"
#include "data/building/tieding_building.h"
#include "data/building/wood_building.h"
#include "engine/core/archive.h"

// The eleven buildings of a run, each made new with the collection.
class BuildingCollection : public fb::Record {
  public:
    FB_CLASS_NAME(BuildingCollection)

    std::shared_ptr<StoneBuilding> stoneBuilding = std::make_shared<StoneBuilding>();
    std::shared_ptr<WoodBuilding> woodBuilding = std::make_shared<WoodBuilding>();
    std::shared_ptr<TieBuilding> tieBuilding = std::make_shared<TieBuilding>();
    std::shared_ptr<GoldBuilding> goldBuilding = std::make_shared<GoldBuilding>();
    std::shared_ptr<FoodBuilding> foodBuilding = std::make_shared<FoodBuilding>();
    std::shared_ptr<TiedingBuilding> tiedingBuilding = std::make_shared<TiedingBuilding>();
    std::shared_ptr<BingyingBuilding> bingyingBuilding = std::make_shared<BingyingBuilding>();
    std::shared_ptr<MagicTowerBuilding> magicTwoerBuilding = std::make_shared<MagicTowerBuilding>();
    std::shared_ptr<ShitangBuilding> shitangBuilding = std::make_shared<ShitangBuilding>();
    std::shared_ptr<JitanBuilding> jitanBuilding = std::make_shared<JitanBuilding>();
    std::shared_ptr<ResearchInstituteBuilding> researchInstituteBuilding =
        std::make_shared<ResearchInstituteBuilding>();

    // The buildings that produce at the next turn, in their order: gold mine,
    // lumber yard, quarry, iron mine, farm, furnace, magic tower.
    std::vector<std::shared_ptr<Building>> production_order() const;
    // All eleven, in field order.
    std::vector<std::shared_ptr<Building>> all() const;

    void serialize(fb::Archive& ar) override;
};
