/*
 * Opens the settings page over known bus volumes, renders it in software and measures how much of
 * each slider has the fill colour. The fixture readies SDL and the viewport first, since the
 * canvas draws from the tree's viewport. One step runs between opening the page and rendering it.
 * The picture is also saved as setting_ui.png.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../global/game/controller_fixture.h"
#include "engine/ui/all.h"
#include "music/music_manager.h"
#include "music/setting_ui.h"
#include "music/volume_slider.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color GRABBER = fb::Color::html("#6fb0e8");
const fb::Color TRACK = fb::Color::html("#2a3048");

class SettingUiScreenshot : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        SDL_Init(0);
        fb::Viewport::of(*tree);
    }
};

}  // namespace

// The filled part of each volume slider is as long as its bus's volume:
// master at its default 0.5, music lowered to 0.25, effects full.
TEST_F(SettingUiScreenshot, EachSliderIsFilledToItsBusVolume) {
    // Set before the page is opened, so the slider has to pick up an existing volume and not a
    // later change.
    MusicManager::instance()->set_volume(MusicManager::BGM, 0.25);
    auto page = std::dynamic_pointer_cast<SettingUi>(game->open_on_top(SettingUi::LAYOUT));
    ASSERT_TRUE(page);
    tree->step(1.0 / 60.0);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "setting_ui.png"));

    struct Case {
        const char* path;
        double volume;
    };
    for (const Case c :
         {Case{"Panel/MasterSlider", 0.5}, Case{"Panel/MusicSlider", 0.25}, Case{"Panel/SfxSlider", 1.0}}) {
        SCOPED_TRACE(c.path);
        auto slider = page->get_node_as<VolumeSlider>(c.path);
        ASSERT_TRUE(slider);
        const auto r = slider->get_global_rect();
        // one pixel row through the middle of the track
        const fb::Rect2 row{r.position.x, r.position.y + r.size.y / 2, r.size.x, 1};
        // The share of matching pixels stands for the volume: on a track 200 pixels wide, 0.25
        // means about 50 filled, and the tolerance of 0.08 allows 16 either way.
        const int filled = screenshot::count_near(canvas, row, GRABBER, 0.05f);
        EXPECT_NEAR(filled / r.size.x, c.volume, 0.08);
        // A full slider may hide its track completely, so the unfilled colour is required below
        // 1.0 and not at 1.0.
        if (c.volume < 1.0) {
            EXPECT_GT(screenshot::count_near(canvas, row, TRACK, 0.05f), 0);
        }
    }
}
