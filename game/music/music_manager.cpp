/*
 * Puts named music and effect calls in front of fb::audio. Effects go through start_effect, which
 * remembers one handle per name so that a sound can be restarted or stopped, and counts starts and
 * stops. After init, nodes entering the tree are offered to connect_click, which gives those with
 * a press signal the click sound.
 */
#include "music/music_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/files.h"

FB_REGISTER_SINGLETON(MusicManager, 60);

namespace {
// Effect players and their files; the music plays on BGM, effects on SFX.
const fb::OrderedMap<std::string, std::string>& effect_files() {
    static const fb::OrderedMap<std::string, std::string> files{
        {"click", "music/sfx/click.wav"},     {"upgrade", "music/sfx/upgrade.wav"},
        {"victory", "music/sfx/victory.wav"}, {"defeat", "music/sfx/defeat.wav"},
        {"clear", "music/sfx/clear.wav"},     {"mouse_short", "music/sfx/mouse_short.wav"},
    };
    return files;
}
}  // namespace

MusicManager::MusicManager() : SingletonNode("MusicManager") {}

std::shared_ptr<MusicManager> MusicManager::instance() {
    return singletons::get<MusicManager>("MusicManager");
}

void MusicManager::init() {
    fb::audio::init();
    if (auto* t = tree()) {
        // Only nodes added from now on are heard; those already in the tree are not visited.
        node_added_ = t->node_added.connect(this, [this](fb::Node* n) { connect_click(n); });
    }
}

void MusicManager::_exit_tree() {
    node_added_.disconnect();
}

double MusicManager::get_volume(int bus_index) const {
    return fb::audio::bus_volume_linear(bus_index);
}

void MusicManager::set_volume(int bus_index, double v) {
    fb::audio::set_bus_volume_linear(bus_index, v);
}

void MusicManager::switch_BGM(const std::string& url, bool should_loop) {
    fb::audio::play_music(url, should_loop);
}

void MusicManager::play_fight_bgm() {
    switch_BGM(FIGHT_BGM);
    // Battle and exploration music use different levels, -10 dB and -20 dB, so each switch has to
    // be followed by its own level.
    fb::audio::set_music_player_db(FIGHT_BGM_VOLUME_DB);
}

void MusicManager::play_explore_bgm() {
    switch_BGM(EXPLORE_BGM);
    fb::audio::set_music_player_db(EXPLORE_BGM_VOLUME_DB);
}

void MusicManager::stop_bgm() {
    fb::audio::stop_music();
}

std::string MusicManager::sfx_path(const std::string& name) {
    return effect_files().get(name, "");
}

void MusicManager::start_effect(const std::string& name, double offset, double stop_after) {
    auto path = sfx_path(name);
    if (path.empty()) return;
    // A player plays from its start: a sound still playing is restarted.
    if (auto* h = handles_.get_ptr(name)) fb::audio::stop_sfx(*h);
    int h = fb::audio::play_sfx(path, offset, stop_after);
    // A sound that did not start is neither remembered nor counted.
    if (h < 0) return;
    handles_.set(name, h);
    started_[name] += 1;
}

void MusicManager::play_sfx(const std::string& name) {
    start_effect(name, 0.0, 0.0);
}

// A second stop finds no handle and is not counted. A sound that ended by itself keeps its handle,
// so stopping it afterwards still counts.
void MusicManager::stop_sfx(const std::string& name) {
    auto* h = handles_.get_ptr(name);
    if (!h) return;
    fb::audio::stop_sfx(*h);
    handles_.erase(name);
    stopped_[name] += 1;
}

void MusicManager::play_victory_sfx() {
    start_effect("victory", VICTORY_SFX_START_OFFSET, 0.0);
}

void MusicManager::play_fight_result_sfx(bool is_victory) {
    stop_bgm();
    if (is_victory) {
        play_victory_sfx();
    } else {
        play_defeat_sfx();
    }
}

void MusicManager::play_explore_ep_sfx() {
    play_sfx("mouse_short");
    // One stop delay, restarted by every call: the tick is cut 0.05 s after the last spend.
    auto* t = tree() ? tree() : fb::SceneTree::instance();
    if (!t) return;
    // The older timer is marked done so that it cannot cut the restarted sound. With calls at 0.00
    // s and 0.03 s, the stop comes at 0.08 s instead of 0.05 s.
    if (ep_stop_) ep_stop_->done = true;
    ep_stop_ = t->create_timer(EXPLORE_EP_SFX_DURATION, self());
    ep_stop_->timeout.connect([this] { stop_sfx("mouse_short"); });
}

void MusicManager::connect_click(fb::Node* node) {
    if (!node) return;
    fb::Signal<>* pressed = node->press_signal();
    // The mark stays on the node, so a button that leaves the tree and enters again does not click
    // twice.
    if (!pressed || node->has_meta(CLICK_SFX_META)) return;
    node->set_meta(CLICK_SFX_META, true);
    pressed->connect(node, [this] { play_button_click_sfx(); });
}
