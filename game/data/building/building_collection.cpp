/*
 * Lists and saves a run's buildings. The list from all follows the order of the saved fields and
 * drives the check after loading, while production_order gives the subset that produces. Both
 * return shared pointers to the objects the fields hold, so changes made through either list reach
 * the collection.
 */
#include "data/building/building_collection.h"

std::vector<std::shared_ptr<Building>> BuildingCollection::production_order() const {
    return {goldBuilding, woodBuilding,    stoneBuilding,     tieBuilding,
            foodBuilding, tiedingBuilding, magicTwoerBuilding};
}

std::vector<std::shared_ptr<Building>> BuildingCollection::all() const {
    return {stoneBuilding,
            woodBuilding,
            tieBuilding,
            goldBuilding,
            foodBuilding,
            tiedingBuilding,
            bingyingBuilding,
            magicTwoerBuilding,
            shitangBuilding,
            jitanBuilding,
            researchInstituteBuilding};
}

// The strings are the save keys, odd spelling included; a changed key would no longer match
// existing saves.
void BuildingCollection::serialize(fb::Archive& ar) {
    ar.field("stoneBuilding", stoneBuilding)
        .field("woodBuilding", woodBuilding)
        .field("tieBuilding", tieBuilding)
        .field("goldBuilding", goldBuilding)
        .field("foodBuilding", foodBuilding)
        .field("tiedingBuilding", tiedingBuilding)
        .field("bingyingBuilding", bingyingBuilding)
        .field("magicTwoerBuilding", magicTwoerBuilding)
        .field("shitangBuilding", shitangBuilding)
        .field("jitanBuilding", jitanBuilding)
        .field("researchInstituteBuilding", researchInstituteBuilding);
    if (ar.loading()) {
        // A building added to the class must also be listed in all, or a null one would pass this
        // check.
        for (auto& b : all())
            if (!b) ar.fail("building collection misses a building");
    }
}

FB_REGISTER_RECORD(BuildingCollection);
