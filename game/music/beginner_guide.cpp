/*
 * Composes the guide texts as BBCode strings and shows one of them in a closable dialog. The two
 * static texts are built once at program start and share their battle section. setup only stores a
 * title and a text; apply_pending writes them to the labels, either at the end of _ready or at
 * once on a page that is already ready, so setup may be called before or after that point. Callers
 * that know only names reach the same things through call_method and get_prop.
 */
#include "music/beginner_guide.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(BeginnerGuide);

namespace {

// The look of the guide texts: headings large and light blue, one line per
// point in near white with its key terms in bold, the closing hint in grey blue.
std::string heading(const char* text) {
    return std::string("[font_size=40][color=#8fd0ff][b]") + text + "[/b][/color][/font_size]\n";
}

// The text may carry its own bold tags, which must be closed within it because the colour tag is
// closed around them.
std::string point(const char* text) {
    return std::string("[color=#eef2f8]· ") + text + "[/color]\n";
}

// Ends without a line break, unlike the other two helpers, because a hint is the last line of a
// guide.
std::string hint(const char* text) {
    return std::string("[color=#8a9cc0]") + text + "[/color]";
}

// The ten battle points, shared by both guides.
std::string battle_points() {
    // An edit here changes both guides. The figures are plain text and are not read from the
    // game's rules, so a change of a rule must be repeated here by hand.
    std::string s;
    s += point(
        "在地图上遇到敌人并选择[b]战斗[/b]后进入战斗，英雄携带的兵种与法术就是你的手牌（最多携带 [b]10 "
        "种[/b]）。");
    s += point("战斗[b]能量[/b]第一回合为 2，之后每回合增加 1。");
    s += point("每张卡牌左上角的数字是它的[b]能量消耗[/b]，能量不足时无法打出。");
    s +=
        point("把卡牌[b]拖到[/b]己方格子上部署；每回合先放置兵种，再释放法术，最后各排单位[b]依次攻击[/b]。");
    s += point("[b]长按[/b]卡牌或单位可以查看它的详细说明。");
    s += point("兵种与法术在战斗中使用会获得[b]经验[/b]并升级；[b]阵亡[/b]的兵种会从英雄的部队中永久失去。");
    s += point("[b]宝物[/b]会在特定时机自动触发，可以在设置中开关[b]宝物触发提示[/b]。");
    s += point("战斗[b]胜利[/b]后获得英雄经验、胜利徽章和地图奖励。");
    s += point("英雄生命归零即[b]阵亡[/b]，阵亡的英雄需要在[b]祭坛[/b]复活后才能再次出战。");
    s += point("第 14 回合起每隔 7 回合会爆发一次[b]领主战争[/b]，务必提前做好准备。");
    return s;
}

std::string general_guide() {
    std::string s;
    s += heading("一、游戏简介");
    s += point("这是一款[b]回合制卡牌策略[/b]游戏：探索迷雾笼罩的地图，发展领地，组建军队，击败强敌。");
    s += point("每回合拥有 [b]150 体力[/b]；地图有[b]探索模式[/b]和[b]移动模式[/b]两种操作方式。");
    s += point("点击[b]下一回合[/b]会恢复体力、让资源建筑产出资源，并为英雄恢复少量生命和魔力。");
    s += point("击败第 4 层地图的[b]首领[/b]即可赢得本局。");
    s += point("通关某一难度后会记录为[b]最高通关难度[/b]，并解锁下一个难度。");
    s += point("每局结束都会根据表现获得[b]天赋点[/b]，天赋点在局与局之间永久保留。");
    // The point before has already ended its line, so this extra break leaves one blank line
    // between sections.
    s += "\n";
    s += heading("二、领地");
    s += point("[b]兵营[/b]：招募兵种，升级后解锁更多兵种。");
    s += point("[b]魔法塔[/b]：制作法术，升级后解锁更多法术。");
    s += point("[b]伐木场[/b]：每回合产出木头。");
    s += point("[b]采石场[/b]：每回合产出石头。");
    s += point("[b]农田[/b]：每回合产出食物。");
    s += point("[b]铁矿[/b]：每回合产出铁矿石。");
    s += point("[b]熔炉[/b]：把铁矿石熔炼成铁锭。");
    s += point("[b]金矿[/b]：每回合产出金币。");
    s += point("[b]食堂[/b]：提高每回合的体力上限。");
    s += point("[b]祭坛[/b]：召唤与复活英雄。");
    s += point("[b]研究所[/b]：研究科技，获得永久加成。");
    s += "\n";
    s += heading("三、地图探索");
    s += point("点击英雄[b]所在的格子[/b]可以与该处的事物互动。");
    s += point("相邻的迷雾格子：探索模式下花费 [b]10 体力[/b]揭开，移动模式下花费 [b]5 体力[/b]移动过去。");
    s += point("[b]长按[/b]地图格子可以查看它的详细信息。");
    s += "\n";
    s += heading("四、战斗");
    s += battle_points();
    s += "\n";
    s += hint("提示：随时可以在设置中再次打开本指引。");
    return s;
}

std::string fight_guide() {
    std::string s;
    s += heading("战斗指引");
    s += battle_points();
    s += "\n";
    s += hint("提示：合理安排出牌顺序，善用法术和宝物，才能以少胜多。");
    return s;
}

}  // namespace

// Both texts are built during static initialisation, before main runs. The helpers must therefore
// work from their literals alone, and static objects in other source files cannot count on these
// strings being filled yet.
const std::string BeginnerGuide::GUIDE_TEXT = general_guide();
const std::string BeginnerGuide::FIGHT_GUIDE_TEXT = fight_guide();

std::shared_ptr<BeginnerGuide> BeginnerGuide::make() {
    return fb::layout::instantiate_as<BeginnerGuide>(LAYOUT);
}

void BeginnerGuide::setup(const std::string& title, const std::string& text) {
    _pending_title = title;
    _pending_text = text;
    if (is_ready()) apply_pending();
}

void BeginnerGuide::_ready() {
    const char* who = "BeginnerGuide";
    // BBCode is switched on before apply_pending sets the text at the end of this method, so that
    // the tags are read as formatting.
    if (auto content = fb::bind_node<fb::RichTextLabel>(*this, "Panel/Content", who))
        content->bbcode_enabled = true;
    if (auto button = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", who))
        button->pressed.connect(this, [this] { close(); });
    if (auto back = fb::bind_node<fb::Control>(*this, "BackPanel", who)) {
        back->gui_input.connect(this, [this](fb::InputEvent& e) {
            if (e.is_press(fb::MouseButton::Left)) close();
        });
    }
    apply_pending();
}

void BeginnerGuide::apply_pending() {
    if (!_pending_title.empty())
        if (auto title = get_node_as<fb::Label>("Panel/Title")) title->set_text(_pending_title);
    if (auto content = get_node_as<fb::RichTextLabel>("Panel/Content")) {
        content->set_text(_pending_text.empty() ? GUIDE_TEXT : _pending_text);
        // A text set on an open page starts at its top, not where the previous one was scrolled
        // to.
        content->set_scroll(0);
    }
}

void BeginnerGuide::close() {
    // The button and the backdrop can both ask for closing; the check keeps a second call from
    // queueing the page again.
    if (is_alive()) queue_free();
}

bool BeginnerGuide::call_method(const std::string& method, const fb::VariantArray& args) {
    if (method != "setup") return false;
    // Missing arguments become empty strings, so a call without any keeps the layout's title and
    // shows the general guide. Arguments after the second are ignored.
    auto arg = [&](std::size_t i) { return i < args.size() ? args[i].to_string() : std::string(); };
    setup(arg(0), arg(1));
    return true;
}

bool BeginnerGuide::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "FIGHT_GUIDE_TEXT") {
        out = fb::Variant(FIGHT_GUIDE_TEXT);
        return true;
    }
    if (key == "GUIDE_TEXT") {
        out = fb::Variant(GUIDE_TEXT);
        return true;
    }
    return fb::Control::get_prop(key, out);
}
