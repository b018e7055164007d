#pragma once

#include "data/building/building.h"

// The research institute: carries a level and opens the research page.
class ResearchInstituteBuilding : public Building {
  public:
    FB_CLASS_NAME(ResearchInstituteBuilding)
    ResearchInstituteBuilding();

    std::string get_desc() const override { return "研究科技，强化资源与战斗能力"; }
    std::string get_next_desc() const override { return "无"; }

  protected:
    int info_event() const override;
};
