/*
 * Writes real PNG and layout files into the asset directories, then loads them back through the
 * texture cache, the preloader and the layout builder. Tests clear the caches after writing, so
 * that what they load comes from the new files and cache counts start at zero. Handing out the
 * same texture pointer shows that the cache was used, and the fixture's error list shows how often
 * a bad path was reported.
 */
#include <SDL_image.h>

#include "engine/core/files.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "ui_test_util.h"

using namespace fb;

namespace {
// Writes a small sheet (two 8x8 frames, red then blue) under a Chinese name.
std::string write_sheet() {
    // The relative path is what textures and layouts are asked for; asset_path() turns it into the
    // place on disk.
    std::string rel = "resource/测试生成/双帧图.png";
    auto t = Texture::create(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) t->set_pixel(x, y, x < 8 ? Color(1, 0, 0) : Color(0, 0, 1));
    // The directory has to exist first, as IMG_SavePNG creates only the file.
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
    // x 12 lies in the second frame, columns 8 to 15, which is blue.
    EXPECT_LT(std::fabs(tex->get_pixel(12, 4).b - 1.0f), 0.01f);

    // Names the same sheet in three ways: a region of a TextureRect, the frames of an animation,
    // and a style box in a theme override.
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
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto pic = n->get_node_as<TextureRect>("Pic");
    EXPECT_EQ(pic->texture, tex);
    // The minimum size comes from the 8x8 region, not from the 16x8 sheet.
    EXPECT_EQ(pic->get_combined_minimum_size(), Vector2(8, 8));
    auto anim = n->get_node_as<AnimatedSprite2D>("Anim");
    ASSERT_TRUE(anim->sprite_frames);
    // Two columns by one row cut the sheet into two frames.
    EXPECT_EQ(anim->frame_count(), 2);
    auto sb = n->get_node_as<Panel>("Framed")->get_theme_stylebox("panel");
    EXPECT_TRUE(std::dynamic_pointer_cast<StyleBoxTexture>(sb));
    files::remove_file(files::asset_path(rel));
}

// Images preloaded together on several threads are the cached images load()
// then gives, with their pixels; a repeated path is loaded once; a broken
// file is reported once, a path with no file is left to load() to report.
TEST_F(UiFixture, PreloadedImagesAreTheCachedOnes) {
    files::make_dirs(files::asset_path("resource/测试生成"));
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        std::string rel = "resource/测试生成/预载" + std::to_string(i) + ".png";
        // Width and red level both depend on i, so a texture stored under the wrong path would be
        // noticed: image 3 is 7 wide with red 3/11.
        auto t = Texture::create(4 + i, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4 + i; ++x) t->set_pixel(x, y, Color(i / 11.0f, 0.5f, 1, 1));
        IMG_SavePNG(t->surface(), files::asset_path(rel).c_str());
        paths.push_back(rel);
    }
    const std::string broken = "resource/测试生成/坏图.png";
    // This file exists but cannot be decoded, which is a different failure from a path with no
    // file.
    files::write_file_atomic(files::asset_path(broken), "not an image");
    textures::clear_cache();
    // Fifteen paths are asked for: twelve good ones, a repeat, a missing one and a broken one.
    // Only the twelve may end up in the cache.
    std::vector<std::string> asked = paths;
    asked.push_back(paths[3]);
    asked.push_back("resource/没有这个预载.png");
    asked.push_back(broken);
    textures::preload(asked);
    EXPECT_EQ(textures::cache_size(), paths.size());
    for (int i = 0; i < 12; ++i) {
        auto tex = textures::load(paths[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(tex) << i;
        EXPECT_EQ(tex->size(), Vector2(static_cast<float>(4 + i), 3));
        // A PNG channel of 8 bits rounds i/11 to a step of 1/255, about 0.004, which stays within
        // the tolerance.
        EXPECT_LT(std::fabs(tex->get_pixel(2, 1).r - i / 11.0f), 0.01f) << i;
    }
    EXPECT_EQ(textures::cache_size(), paths.size());  // nothing loaded again
    // Counted before load() is called on the broken path, so the one report must come from
    // preload().
    int reported = 0;
    for (auto& e : errors) reported += e.find("坏图") != std::string::npos;
    EXPECT_EQ(reported, 1);  // the broken file, once
    EXPECT_EQ(textures::load(broken), nullptr);
    EXPECT_EQ(textures::load("resource/没有这个预载.png"), nullptr);
    // Counts over both preload() and load(), so a report from each would make two and fail.
    int missing = 0;
    for (auto& e : errors) missing += e.find("没有这个预载") != std::string::npos;
    EXPECT_EQ(missing, 1);
}

// A layout's images are loaded together before its nodes are built: each node
// gets the cached image, and a missing one is still reported once.
TEST_F(UiFixture, LayoutImagesAreLoadedTogether) {
    files::make_dirs(files::asset_path("resource/测试生成"));
    Json children = Json::array();
    for (int i = 0; i < 3; ++i) {
        // The capital suffix checks that image paths are recognised whatever the case of their
        // ending.
        std::string rel = "resource/测试生成/布局图" + std::to_string(i) + ".PNG";
        // The pixels are left unset because only the width, 2 to 4, and the pointer are compared.
        auto t = Texture::create(2 + i, 2);
        IMG_SavePNG(t->surface(), files::asset_path(rel).c_str());
        children.push_back({{"type", "TextureRect"},
                            {"name", "Pic" + std::to_string(i)},
                            {"properties", {{"texture", rel}}}});
    }
    // Placed among good images to show that one missing file does not stop the layout from being
    // built.
    children.push_back({{"type", "TextureRect"},
                        {"name", "Gone"},
                        {"properties", {{"texture", "resource/测试生成/无图.png"}}}});
    files::make_dirs(files::asset_path("layout/测试生成"));
    files::write_file_atomic(files::asset_path("layout/测试生成/多图.json"),
                             Json{{"type", "Control"}, {"name", "Root"}, {"children", children}}.dump());
    textures::clear_cache();
    // The layout cache is cleared as well, so that instantiate() reads the file just written.
    layout::clear_cache();
    auto n = layout::instantiate("测试生成/多图");
    ASSERT_TRUE(n);
    // Three entries for four image nodes: the missing file adds none.
    EXPECT_EQ(textures::cache_size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto pic = n->get_node_as<TextureRect>("Pic" + std::to_string(i));
        ASSERT_TRUE(pic && pic->texture) << i;
        // load() has to return the very texture the node holds, not an equal copy.
        EXPECT_EQ(pic->texture, textures::load("resource/测试生成/布局图" + std::to_string(i) + ".PNG"));
        EXPECT_EQ(pic->texture->width(), 2 + i);
    }
    EXPECT_EQ(n->get_node_as<TextureRect>("Gone")->texture, nullptr);
    // Builds the layout a second time; the missing image must still have been reported only once
    // in total.
    layout::instantiate("测试生成/多图");
    int reported = 0;
    for (auto& e : errors) reported += e.find("无图") != std::string::npos;
    EXPECT_EQ(reported, 1);
}
