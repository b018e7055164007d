/*
 * Plays effects from the shared Animations template and checks their timing through the children
 * of a box node. A play call puts a visible copy into the box and the copy removes itself when its
 * time is up, so the child count shows how many effects are alive. The template itself stays
 * hidden and must outlive its copies. A separate start-up test builds its own tree to check that
 * no image is decoded early.
 */
#include <gtest/gtest.h>

#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "game_fixture.h"
#include "global/animations/animations.h"

class AnimationsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        templ = Animations::shared_template();
        box = std::make_shared<fb::Node2D>("Box");
        tree->root()->add_child(box);
    }
    std::shared_ptr<Animations> templ;
    std::shared_ptr<fb::Node2D> box;
};

TEST_F(AnimationsTest, ProjectileFliesForItsTimeThenGoes) {
    ASSERT_TRUE(templ);
    EXPECT_FALSE(templ->is_visible());
    Animations::Options o;
    o.set("box", fb::Variant(box));
    o.set("position", fb::Vector2{100, 100});
    // The path is 200 long and "speed" is the flight time in seconds, not a velocity: 0.2 s means
    // about 16.7 units per step of 1/60 s.
    o.set("end_position", fb::Vector2{300, 100});
    o.set("scale", 0.7);
    o.set("speed", 0.2);
    templ->yuan_cheng_play(o);
    templ->yuan_cheng_play(o);  // two at once
    ASSERT_EQ(box->children().size(), 2u);
    auto copy = std::dynamic_pointer_cast<Animations>(box->children()[0]);
    EXPECT_TRUE(copy->is_visible());
    EXPECT_FLOAT_EQ(copy->scale().x, 0.7f);
    for (int i = 0; i < 6; ++i) step();  // 0.1 s: half way
    // Half way is x = 200. The tolerance of 12 is smaller than the distance covered in one step,
    // so it leaves no room for being a full step off.
    EXPECT_NEAR(copy->global_position().x, 200, 12);
    // Fourteen steps make about 0.233 s, just past the flight time, so both copies must have gone.
    for (int i = 0; i < 8; ++i) step();
    EXPECT_TRUE(box->children().empty());
    EXPECT_FALSE(templ->is_queued_for_deletion());
}

TEST_F(AnimationsTest, NamedEffectIsStretchedToItsDuration) {
    ASSERT_TRUE(templ);
    // an effect of 6 frames at 12 per second lasts 0.5 s; asked for 0.25 s it plays twice as fast
    auto sprite = fb::bind_node<fb::AnimatedSprite2D>(*templ, Animations::SPRITE);
    ASSERT_TRUE(sprite && sprite->sprite_frames);
    auto frames = sprite->sprite_frames->duplicate();
    auto tex = fb::Texture::create(60, 10);
    frames->add_animation("six", 12, true);
    frames->add_sheet("six", tex, 6, 1);
    // The frames must be on the template before run_animation(), because the copy takes its
    // animations from there.
    sprite->sprite_frames = frames;
    Animations::Options o;
    o.set("box", fb::Variant(box));
    o.set("position", fb::Vector2{50, 50});
    o.set("ani_name", std::string("six"));
    o.set("duration", 0.25);
    templ->run_animation(o);
    ASSERT_EQ(box->children().size(), 1u);
    auto copy_sprite = fb::bind_node<fb::AnimatedSprite2D>(*box->children()[0], Animations::SPRITE);
    // The natural length of 0.5 s divided by the requested 0.25 s gives a speed scale of 2.
    EXPECT_DOUBLE_EQ(copy_sprite->speed_scale, 2.0);
    step(10);  // 0.167 s
    EXPECT_EQ(box->children().size(), 1u);
    // Eighteen steps in total are 0.3 s, past the end.
    step(8);  // past 0.25 s
    EXPECT_TRUE(box->children().empty());
    // without a name nothing is shown
    Animations::Options none;
    none.set("box", fb::Variant(box));
    none.set("position", fb::Vector2{50, 50});
    templ->run_animation(none);
    EXPECT_TRUE(box->children().empty());
}

// The effect template is built at start-up, but its sheets are decoded only
// when a copy is first drawn: a start decodes nothing it does not show.
TEST(AnimationsStartUp, TheHiddenTemplateDecodesNoSheet) {
    // Must come before the singletons are created: a sheet that an earlier test had decoded would
    // otherwise still be cached and spoil the zero count below.
    fb::textures::clear_cache();
    fb::SceneTree tree;
    singletons::create_all(tree);
    auto templ = Animations::shared_template();
    ASSERT_TRUE(templ);
    auto sprite = fb::bind_node<fb::AnimatedSprite2D>(*templ, Animations::SPRITE);
    ASSERT_TRUE(sprite && sprite->sprite_frames);
    auto burn = fb::textures::load("resource/texiao/quan_ti_shang_hai.png");
    ASSERT_TRUE(burn);
    // The size is already known although the pixels are not decoded, so layout can use it without
    // forcing a decode.
    EXPECT_EQ(burn->size(), fb::Vector2(3072, 384));
    EXPECT_FALSE(burn->decoded());
    EXPECT_EQ(fb::textures::decoded_total(), 0u);
}
