#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameMainData;
class Hero;
class EnemySetting;
class Reward;

// The calls that the map entities make into the run's services (game
// controller, rules library, catalogues). Each entry is filled by default
// with the real service; tests may swap one out and put the defaults back
// with reset().
struct MapServices {
    // The current run, or null between runs.
    std::function<std::shared_ptr<GameMainData>()> run;
    // Too little energy: a toast, or the next turn when automatic turns are on.
    std::function<void()> handle_insufficient_ep;
    // A copy of a random enemy line-up of that intensity at that level, or null.
    std::function<std::shared_ptr<EnemySetting>(int intensity, int level)> create_enemy;
    // Builds and opens a battle; answers whether it was created.
    std::function<bool(const std::shared_ptr<Hero>&, const std::shared_ptr<EnemySetting>&)> create_fight;
    std::function<void(const std::vector<std::shared_ptr<Reward>>&)> obtain_reward;
    // The ids of the treasure catalogue, from which rewards pick treasures.
    std::function<std::vector<int>()> treasure_ids;

    static MapServices& get();
    static void reset();
};
