#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/ui/all.h"

// The title screen, the hub between runs: the portraits of every role, the
// store login with the age check where the platform has store services,
// and the menu (start, with the offer to continue a saved run; settings;
// exit). It keeps nothing across visits.
class Home : public fb::Control {
  public:
    FB_CLASS_NAME(Home)
    static constexpr const char* LAYOUT = "home/home";
    static constexpr const char* ROLE_SELECT_PAGE = "page/hero/role_select_page";
    static constexpr const char* SETTINGS_PAGE = "music/setting_ui";
    static constexpr const char* MAIN_SCREEN = "page/main";
    static constexpr const char* HOME_BASE_SCREEN = "page/main_land/main_land";
    static constexpr const char* CONTINUE_TEXT = "检测到有存档，是否加载存档";
    static constexpr const char* RUN_OVER_TEXT = "上一局已经结束，请开始新的游戏";
    static constexpr const char* ROLE_PORTRAIT_DIR = "resource/role/";

    static constexpr float PORTRAIT_CORNER_RADIUS = 10.0f;
    static constexpr float PORTRAIT_SIDE_ALLOWANCE = 32.0f;
    static constexpr float PORTRAIT_HEIGHT_RATIO = 0.92f;

    // Store result codes the page reacts to.
    static constexpr int LOGIN_OK = 1001;
    static constexpr int COMPLIANCE_PASSED = 500;
    static constexpr int COMPLIANCE_LOG_OUT = 1001;

    Home();

    void _ready() override;

    // The buttons (the three menu buttons act when they go down).
    void press_start();
    void press_settings();
    void press_exit();
    void press_login();
    // The answer of the continue dialog.
    void selectResult(bool reslut, const fb::VariantArray& data);

    void on_login_result(int code, const std::string& message);
    void on_compliance_result(int code, const std::string& message);

    // Sizes the portraits to the panel (run one frame after opening).
    void size_portraits();

    std::shared_ptr<fb::Control> menu() const { return menu_; }
    std::shared_ptr<fb::Control> login_box() const { return login_box_; }
    std::shared_ptr<fb::Control> portrait_panel() const { return portrait_panel_; }
    std::shared_ptr<fb::BoxContainer> portrait_row() const { return portrait_row_; }
    std::shared_ptr<fb::Button> start_button() const { return start_; }
    std::shared_ptr<fb::Button> settings_button() const { return settings_; }
    std::shared_ptr<fb::Button> exit_button() const { return exit_; }
    std::shared_ptr<fb::Button> login_button() const { return login_; }

  private:
    void build_portraits();
    void start_login_flow();
    void open_role_select();
    void continue_saved_run();

    std::shared_ptr<fb::Control> menu_;
    std::shared_ptr<fb::Control> login_box_;
    std::shared_ptr<fb::Control> portrait_panel_;
    std::shared_ptr<fb::BoxContainer> portrait_row_;
    std::shared_ptr<fb::Button> start_;
    std::shared_ptr<fb::Button> settings_;
    std::shared_ptr<fb::Button> exit_;
    std::shared_ptr<fb::Button> login_;
    bool asking_ = false;
};
