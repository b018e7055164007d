#include <SDL_image.h>

#include "engine/core/files.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "ui_test_util.h"

using namespace fb;

namespace {
// Writes a small sheet (two 8x8 frames, red then blue) under a Chinese name.
std::string write_sheet() {
    std::string rel = "resource/测试生成/双帧图.png";
    auto t = Texture::create(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) t->set_pixel(x, y, x < 8 ? Color(1, 0, 0) : Color(0, 0, 1));
    files::make_dirs(files::asset_path("resource/测试生成"));
    IMG_SavePNG(t->surface(), files::asset_path(rel).c_str());
    return rel;
}
}  // namespace

TEST_F(UiFixture, ImagesLoadByChinesePathsIntoLayouts) {
    std::string rel = write_sheet();
    textures::clear_cache();
    EXPECT_TRUE(textures::exists(rel));
    auto tex = textures::load(rel);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->size(), Vector2(16, 8));
    EXPECT_EQ(textures::load(rel), tex);  // cached
    EXPECT_LT(std::fabs(tex->get_pixel(12, 4).b - 1.0f), 0.01f);

    Json j = {
        {"type", "Control"},
        {"name", "Root"},
        {"children",
         Json::array({{{"type", "TextureRect"},
                       {"name", "Pic"},
                       {"properties", {{"texture", rel}, {"region_rect", {8, 0, 8, 8}}}}},
                      {{"type", "AnimatedSprite2D"},
                       {"name", "Anim"},
                       {"properties",
                        {{"animation", "idle"},
                         {"sprite_frames",
                          {{"type", "SpriteFrames"},
                           {"animations",
                            {{"idle",
                              {{"fps", 10},
                               {"loop", true},
                               {"sheet", {{"texture", rel}, {"columns", 2}, {"rows", 1}}}}}}}}}}}},
                      {{"type", "Panel"},
                       {"name", "Framed"},
                       {"properties",
                        {{"theme_override_styles/panel",
                          {{"type", "StyleBoxTexture"}, {"texture", rel}, {"texture_margin", 2}}}}}}})}};
    auto n = layout::build(j, "images.json");
    ASSERT_TRUE(n);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto pic = n->get_node_as<TextureRect>("Pic");
    EXPECT_EQ(pic->texture, tex);
    EXPECT_EQ(pic->get_combined_minimum_size(), Vector2(8, 8));
    auto anim = n->get_node_as<AnimatedSprite2D>("Anim");
    ASSERT_TRUE(anim->sprite_frames);
    EXPECT_EQ(anim->frame_count(), 2);
    auto sb = n->get_node_as<Panel>("Framed")->get_theme_stylebox("panel");
    EXPECT_TRUE(std::dynamic_pointer_cast<StyleBoxTexture>(sb));
    files::remove_file(files::asset_path(rel));
}
