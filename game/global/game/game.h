#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/variant.h"
#include "global/event_manager/event_receiver.h"
#include "global/singletons.h"

class GameMainData;
class RoleTalentData;
class SaveData;
class Reward;
class MapEntity;
class Hero;
class ErrorBox;

// The game controller: the current run, the values that outlive runs, the
// game toggles of the settings file and the flags that pace a battle, and the
// services every screen uses (screens, toasts and tips, awaited dialogs,
// guides, energy, ad tickets with the rewarded video, the next map level).
class Game : public SingletonNode, public EventReceiver {
  public:
    Game();
    ~Game() override;
    std::string class_name() const override { return "Game"; }
    static std::shared_ptr<Game> instance();

    // Tickets granted for one completed rewarded video.
    static constexpr int AD_REWARD_TICKET_COUNT = 3;
    // Root nodes that a screen change never removes.
    static constexpr std::array<const char*, 8> PERSISTENT_ROOT_NAMES = {
        "Game",         "ToolManager",   "EventManager", "ItemManager", "SaveGameManager",
        "MusicManager", "StoreServices", "RewardedVideo"};
    static bool is_persistent_root_name(const std::string& name);

    // Viewing times of a rewarded video, in milliseconds.
    static constexpr long long AD_REQUIRED_MS_DEFAULT = 30000;
    static constexpr long long AD_REQUIRED_MS_STARTED = 25000;
    static constexpr long long AD_REQUIRED_MS_SHORT = 12000;

    // Treasure trigger tips: a column of tips, 56 apart, each for 1.2 s.
    static constexpr double TREASURE_TIP_WIDTH = 420.0;
    static constexpr double TREASURE_TIP_SPACING = 56.0;
    static constexpr double TREASURE_TIP_SECONDS = 1.2;
    // Between toasts stacked one below the other.
    static constexpr float TOAST_GAP = 10.0f;

    // Layouts the controller opens.
    static constexpr const char* TITLE_SCREEN = "home/home";
    static constexpr const char* WIN_PAGE = "home/win_page";
    static constexpr const char* END_PAGE = "home/end_page";
    static constexpr const char* BEGINNER_GUIDE = "music/beginner_guide";
    static constexpr const char* ANIMATIONS = "global/animations/animations";
    static constexpr const char* DROP_ITEMS = "global/drop_items/drop_items";
    static constexpr const char* FIGHT_RESULT_BOX = "global/message/fight_result_box";
    static constexpr const char* MAP_ENEMY_BOX = "global/message/map_enemy_box";
    static constexpr const char* FIGHT_GUIDE_TITLE = "战斗指引";

    void init() override;
    void _process(double delta) override;
    bool call_method(const std::string& method, const fb::VariantArray& args) override;

    // --- run and progress (the progress save and settings file hold these)
    std::shared_ptr<GameMainData> game_main_data;
    int talent_points = 0;
    int talent_odds_level = 1;
    fb::OrderedMap<std::string, std::shared_ptr<RoleTalentData>> role_talent_dic;
    int cleared_difficulty = -1;
    std::vector<std::string> unlocked_role_ids;

    // Ad tickets held. Every assignment writes the progress save, except
    // while the progress save is being read at start-up.
    int view_video_num() const { return view_video_num_; }
    void set_view_video_num(int value);

    bool add_card_open = true;
    bool treasure_trigger_tip_open = true;
    bool beginner_guide_shown = false;
    bool fight_guide_shown = false;

    // --- battle pacing (set by the battle page and the board slots)
    bool skip_fight_anim = false;
    bool is_ack_stop = false;

    // --- shared effect nodes
    fb::Ref<fb::Node> animation_scene_obj;
    fb::Ref<fb::Node> drop_item_scene_obj;
    fb::Ref<fb::Node> duplicate_node;

    // --- screens
    // Frees every non-persistent root child and shows the layout at `path`
    // (a missing layout is logged and the current screen stays).
    void setScene(const std::string& path);
    // Frees every root child whose name is not a persistent root name.
    void clear_root_ui();
    // Instantiates the layout at `path` (relative to assets/layout, without
    // ".json") and adds it on top of the root; null (logged) when missing.
    std::shared_ptr<fb::Node> open_on_top(const std::string& path);

    // --- toasts and tips
    void show_error_message(const std::string& message);
    void create_data_tip(const std::string& text, fb::Vector2 position);
    void show_treasure_trigger_tip(const std::string& treasure_name, const std::string& trigger_name);
    void show_numerical_change_page(int num, fb::Vector2 position, int direction = 1);
    // Shown one frame later; nobody waits for it. An empty title hides the title bar.
    void show_message_box(const std::string& message, const std::string& title);
    int stacked_treasure_tips() const { return treasure_tip_count_; }

    // --- dialogs that the caller waits on
    // True: confirmed; false: the player retried (the dialog has taken the ticket).
    fb::Task<bool> show_fight_result_box(bool is_victory, int exp_gained, int win_badge_gained,
                                         std::string force_loss_text, std::string spell_loss_text,
                                         int hp_lost, std::vector<std::shared_ptr<Reward>> reward_arr = {},
                                         bool requires_ad_ticket = false);
    // "fight" or "escape".
    fb::Task<std::string> show_map_enemy_box(std::shared_ptr<MapEntity> map_entity,
                                             std::shared_ptr<Hero> hero);
    // The yes/no box with `message`; the answer of its buttons.
    fb::Task<bool> ask_yes_no(std::string message, bool must_click = false);

    // --- guides shown once
    void try_show_beginner_guide();
    void try_show_fight_guide();

    // --- energy
    void handle_insufficient_ep();

    // --- ad tickets and the rewarded video
    void grant_ad_reward_tickets();
    fb::Task<bool> watch_reward_ad();
    fb::Task<bool> try_consume_ad_tickets_for_action(int count);
    fb::Task<bool> try_consume_ad_ticket_for_action();
    bool is_waiting_for_ad() const { return ad_waiting_; }
    // Handles one status code of the advertising service.
    void on_ad_status(const std::string& code);

    // --- run progression and saving
    void next_map();
    void on_save_game(std::vector<std::shared_ptr<SaveData>>& saved);

    // Whether the run may be saved as it stands: there is a run, it shows on
    // the exploration or home-base screen with no battle under way, and no
    // dialog waits for its answer (nor a rewarded video for its end).
    bool run_at_rest() const;

    // Raised after each dialog the controller opens is added (tests and tools).
    fb::Signal<std::shared_ptr<fb::Node>> dialog_opened;

  private:
    void finish_ad(bool watched);
    void report_won_run(const GameMainData& run);
    void add_on_top(const std::shared_ptr<fb::Node>& node);
    std::shared_ptr<fb::Node> add_hidden_template(const std::string& path);
    fb::Task<> show_message_box_later(std::string message, std::string title);
    // The save manager's writes and the rules library's next map.
    void save_progress();
    void save_progress_unless_loading();
    void save_settings();
    void build_next_map();

    // Shows the toast below those on screen; false (nothing shown) when it
    // would not fit on the screen.
    bool place_toast(const std::string& message);

    int view_video_num_ = 0;
    int treasure_tip_count_ = 0;
    std::vector<std::weak_ptr<ErrorBox>> toasts_;
    std::deque<std::string> waiting_toasts_;
    // Dialogs shown whose answer a caller still waits for.
    int awaited_dialogs_ = 0;
    struct AwaitedDialog;

    // The rewarded video in progress.
    bool ad_waiting_ = false;
    bool ad_started_ = false;
    long long ad_start_ms_ = 0;
    long long ad_required_ms_ = AD_REQUIRED_MS_DEFAULT;
    bool ad_callback_connected_ = false;
    std::optional<bool> ad_result_;
    fb::Signal<bool> ad_completed_;
};
