#pragma once

#include <memory>
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/scene/scene_tree.h"
#include "global/singletons.h"

// Owns all audio: the three bus volumes, the one music track that plays at a
// time, the named sound effects, and the click that every button makes.
class MusicManager : public SingletonNode {
  public:
    FB_CLASS_NAME(MusicManager)

    enum Bus { MASTER = 0, SFX = 1, BGM = 2 };

    static constexpr const char* EXPLORE_BGM = "music/背景音乐.ogg";
    static constexpr const char* FIGHT_BGM = "music/战斗.mp3";
    static constexpr double EXPLORE_BGM_VOLUME_DB = -20.0;
    static constexpr double FIGHT_BGM_VOLUME_DB = -10.0;
    static constexpr double VICTORY_SFX_START_OFFSET = 0.85;
    static constexpr double EXPLORE_EP_SFX_DURATION = 0.05;
    static constexpr const char* CLICK_SFX_META = "click_sfx_connected";

    MusicManager();
    static std::shared_ptr<MusicManager> instance();

    void init() override;
    void _exit_tree() override;

    double get_volume(int bus_index) const;
    void set_volume(int bus_index, double v);

    void switch_BGM(const std::string& url, bool should_loop = true);
    void play_fight_bgm();
    void play_explore_bgm();
    void stop_bgm();

    void play_sfx(const std::string& name);
    void stop_sfx(const std::string& name);
    void play_button_click_sfx() { play_sfx("click"); }
    void play_upgrade_sfx() { play_sfx("upgrade"); }
    void play_victory_sfx();
    void play_defeat_sfx() { play_sfx("defeat"); }
    void play_clear_sfx() { play_sfx("clear"); }
    void stop_clear_sfx() { stop_sfx("clear"); }
    void play_fight_result_sfx(bool is_victory);
    void play_explore_ep_sfx();

    // The sound file of an effect player (asset-relative).
    static std::string sfx_path(const std::string& name);

    // Gives a button the click sound once (buttons entering the tree get it
    // automatically).
    void connect_click(fb::Node* node);

    // For tests: how often each effect was started and stopped.
    int started(const std::string& name) const { return started_.get(name, 0); }
    int stopped(const std::string& name) const { return stopped_.get(name, 0); }

  private:
    void start_effect(const std::string& name, double offset, double stop_after);

    fb::OrderedMap<std::string, int> handles_;
    fb::OrderedMap<std::string, int> started_;
    fb::OrderedMap<std::string, int> stopped_;
    std::shared_ptr<fb::SceneTreeTimer> ep_stop_;
    fb::Connection node_added_;
};
