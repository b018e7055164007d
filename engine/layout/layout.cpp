/*
 * Builds node trees from JSON layout files and copies existing trees. Names map to factories in a
 * registry, which is filled by static registration in other files and topped up with the built-in
 * types on first use. A path goes through the file cache and an image preload, then a recursive
 * build in which a node may instance another layout with its own context. Errors are logged with
 * the file and node, and a placeholder or default takes the faulty value's place where possible,
 * so one bad entry does not lose the whole tree. Both caches last until they are cleared.
 */
#include "engine/layout/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/render/texture.h"
#include "engine/scene/timer.h"
#include "engine/ui/all.h"

namespace fb::layout {

namespace {
// What the registry knows about a class: how to make a new instance, and how to tell whether a
// node is of that class or derives from it.
struct Entry {
    Factory make;
    IsA is_a;
};
// The map is a function-local static, so it exists as soon as a static initialiser in another file
// registers a class, whatever order those initialisers run in.
OrderedMap<std::string, Entry>& reg() {
    static OrderedMap<std::string, Entry> r;
    return r;
}

template <class T>
void builtin(const char* name) {
    // A name that is taken is skipped, so a class registered earlier under a built-in name keeps
    // it and no duplicate is logged.
    if (!reg().contains(name)) register_node<T>(name);
}

void ensure_builtins() {
    // The initialiser runs once, on the first call. register_class must not call this function: it
    // would re-enter the static while it is still being initialised, which is undefined behaviour.
    static bool done = [] {
        builtin<Node>("Node");
        builtin<Timer>("Timer");
        builtin<CanvasLayer>("CanvasLayer");
        builtin<CanvasItem>("CanvasItem");
        builtin<Node2D>("Node2D");
        builtin<Sprite2D>("Sprite2D");
        builtin<AnimatedSprite2D>("AnimatedSprite2D");
        builtin<Camera2D>("Camera2D");
        builtin<HitArea2D>("HitArea2D");
        builtin<Control>("Control");
        builtin<Label>("Label");
        builtin<RichTextLabel>("RichTextLabel");
        builtin<Button>("Button");
        builtin<TextureButton>("TextureButton");
        builtin<CheckBox>("CheckBox");
        builtin<CheckButton>("CheckButton");
        builtin<Panel>("Panel");
        builtin<PanelContainer>("PanelContainer");
        builtin<ColorRect>("ColorRect");
        builtin<TextureRect>("TextureRect");
        builtin<ProgressBar>("ProgressBar");
        builtin<TextureProgressBar>("TextureProgressBar");
        builtin<Container>("Container");
        builtin<HBoxContainer>("HBoxContainer");
        builtin<VBoxContainer>("VBoxContainer");
        builtin<GridContainer>("GridContainer");
        builtin<MarginContainer>("MarginContainer");
        builtin<CenterContainer>("CenterContainer");
        builtin<HFlowContainer>("HFlowContainer");
        builtin<VFlowContainer>("VFlowContainer");
        builtin<ScrollContainer>("ScrollContainer");
        builtin<LineEdit>("LineEdit");
        builtin<HSlider>("HSlider");
        return true;
    }();
    (void)done;
}

struct FileCache {
    // A null value marks a layout that failed to load, which is different from a path not tried
    // yet.
    std::unordered_map<std::string, std::shared_ptr<const Json>> files;
    // The image files each layout names, by layout path.
    std::unordered_map<std::string, std::vector<std::string>> images;
};
FileCache& cache() {
    static FileCache c;
    return c;
}

// Accepts relative paths with no ".." part. Parts are compared whole, so "a/../b" is refused while
// "a..b" passes; an empty path or a leading slash is refused too.
bool safe_path(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    std::size_t i = 0;
    // `<=` lets `i` equal the size after a trailing slash; substr then yields an empty part
    // instead of throwing.
    while (i <= p.size()) {
        auto j = p.find('/', i);
        auto part = p.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
        if (part == "..") return false;
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return true;
}

// State for building one document. `stack` holds the chain of layout paths from the outermost to
// the current one. Each nested file gets its own copy, so two siblings that instance the same
// layout are not taken for a cycle.
struct BuildCtx {
    std::string file;
    std::vector<std::string> stack;  // layouts being built (cycles)
};

void node_error(const BuildCtx& ctx, const std::string& node_path, const std::string& what) {
    log::error(fmt("布局 %s: 节点 %s: %s", ctx.file, node_path, what));
}

const char* kind_name(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "真假值";
    if (j.is_number()) return "数字";
    if (j.is_string()) return "文本";
    if (j.is_array()) return "数组";
    return "对象";
}

// One field of an object, read as T. A field that holds another kind of
// value (or a number out of T's range) is logged and read as absent, so a
// wrong type in a file never stops the rest of it from loading.
template <class T>
T field(const Json& obj, const char* key, T fallback, const BuildCtx& ctx, const std::string& where,
        double lo = -1e300, double hi = 1e300) {
    // An absent key gives the fallback silently; only a value that is present but unusable is
    // logged.
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    const Json& v = *it;
    const char* want = "数字";
    if constexpr (std::is_same_v<T, std::string>) {
        want = "文本";
        if (v.is_string()) return v.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        want = "真假值";
        if (v.is_boolean()) return v.get<bool>();
    } else {
        if (v.is_number()) {
            double d = v.get<double>();
            if constexpr (std::is_integral_v<T>) {
                // Narrows the allowed range to what T can hold, since casting an out-of-range
                // double to an integer is undefined. A fraction within range is cut: 2.7 becomes 2
                // for an int. With limits 1 to 256, a value of 300 is logged and the fallback
                // returned.
                lo = std::max(lo, static_cast<double>(std::numeric_limits<T>::min()));
                hi = std::min(hi, static_cast<double>(std::numeric_limits<T>::max()));
            }
            if (std::isfinite(d) && d >= lo && d <= hi) return static_cast<T>(d);
            node_error(ctx, where, fmt("%s 超出范围 (%s), 按未填处理", key, v.dump()));
            return fallback;
        }
    }
    node_error(ctx, where, fmt("%s 应为%s, 却是%s, 按未填处理", key, want, kind_name(v)));
    return fallback;
}

// A field that must hold an array or object to be used; another kind is logged.
const Json* container_field(const Json& obj, const char* key, bool want_array, const BuildCtx& ctx,
                            const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return nullptr;
    // Null covers both an absent field and one of the wrong kind, so callers need a single check;
    // just the second case is logged.
    if (want_array ? it->is_array() : it->is_object()) return &*it;
    node_error(ctx, where,
               fmt("%s 应为%s, 却是%s, 按未填处理", key, want_array ? "数组" : "对象", kind_name(*it)));
    return nullptr;
}

// Frames of a sprite sheet along one side: more are not a real sheet.
constexpr double MAX_SHEET_SIDE = 256;

// Returns an object even when nothing in it could be read: faulty animations and frames are logged
// and skipped one by one, leaving the others usable.
std::shared_ptr<SpriteFrames> make_frames(const Json& j, const BuildCtx& ctx, const std::string& where) {
    auto sf = std::make_shared<SpriteFrames>();
    const Json* anims = container_field(j, "animations", false, ctx, where);
    if (!anims) return sf;
    for (auto& [name, a] : anims->items()) {
        std::string at = where + " 动画 " + name;
        if (!a.is_object()) {
            node_error(ctx, at, fmt("应为对象, 却是%s", kind_name(a)));
            continue;
        }
        double fps = field(a, "fps", 5.0, ctx, at);
        bool loop = field(a, "loop", true, ctx, at);
        // The animation is added before its frames, which are then attached to it by name.
        sf->add_animation(name, fps, loop);
        if (const Json* fr = container_field(a, "frames", true, ctx, at))
            for (auto& f : *fr) {
                if (!f.is_string()) {
                    node_error(ctx, at, fmt("frames 的一项应为文本, 却是%s", kind_name(f)));
                    continue;
                }
                auto t = textures::load(f.get<std::string>());
                sf->add_frame(name, t);
            }
        // An animation may give both "frames" and "sheet"; the sheet is then added after the
        // single frames.
        if (const Json* sh = container_field(a, "sheet", false, ctx, at)) {
            auto t = textures::load(field(*sh, "texture", std::string(), ctx, at));
            if (t)
                sf->add_sheet(name, t, field(*sh, "columns", 1, ctx, at, 1, MAX_SHEET_SIDE),
                              field(*sh, "rows", 1, ctx, at, 1, MAX_SHEET_SIDE),
                              field(*sh, "count", 0, ctx, at, 0, MAX_SHEET_SIDE * MAX_SHEET_SIDE));
            else
                node_error(ctx, where, fmt("动画 %s 的图片缺失", name));
        }
    }
    return sf;
}

// Turns a JSON value into a property value. Arrays and objects recurse, so a resource nested
// inside another is built before the one that holds it.
Variant to_variant(const Json& j, const BuildCtx& ctx, const std::string& where, const std::string& key) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Has to come before the is_number test, which is true for integers as well: 2 stays an
    // integer and 2.0 becomes a double.
    if (j.is_number_integer()) return static_cast<long long>(j.get<std::int64_t>());
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return j.get<std::string>();
    if (j.is_array()) {
        VariantArray a;
        for (auto& e : j) a.push_back(to_variant(e, ctx, where, key));
        return a;
    }
    // Objects are resources: style boxes (the default) and sprite frames.
    std::string type = field(j, "type", std::string(), ctx, where + " 属性 " + key);
    if (type == "SpriteFrames") return make_frames(j, ctx, where);
    std::vector<std::pair<std::string, Variant>> props;
    // "type" picks the resource and is not one of its properties, so it is left out here.
    for (auto& [k, v] : j.items())
        if (k != "type") props.emplace_back(k, to_variant(v, ctx, where, key));
    std::vector<std::string> unknown;
    // Names the style box does not know come back in `unknown`. They are logged below, and the box
    // is still used with the rest.
    auto sb = make_style_box(type, props, &unknown);
    if (!sb) {
        node_error(ctx, where, fmt("属性 %s: 未知的资源类型 %s", key, type));
        return {};
    }
    for (auto& u : unknown) node_error(ctx, where, fmt("属性 %s: 样式没有 %s", key, u));
    return sb;
}

void apply_properties(Node& n, const Json& props, const BuildCtx& ctx, const std::string& where) {
    if (!props.is_object()) {
        node_error(ctx, where, "properties 应为对象");
        return;
    }
    const Json* preset = nullptr;
    for (auto& [k, v] : props.items()) {
        if (k == "anchors_preset" || k == "layout_preset") {
            // Both spellings share this one pointer, so if a file gives both, the one visited last
            // wins. Either is applied as "anchors_preset".
            preset = &v;
            continue;
        }
        if (!n.set_property(k, to_variant(v, ctx, where, k))) node_error(ctx, where, fmt("未知属性 %s", k));
    }
    // The preset places the control at its final size, so it goes last.
    if (preset && !n.set_property("anchors_preset", to_variant(*preset, ctx, where, "anchors_preset")))
        node_error(ctx, where, "未知属性 anchors_preset");
}

// Declared ahead because build_node, build_children and instantiate_in call one another: a child
// can be a whole layout of its own.
std::shared_ptr<Node> build_node(const Json& j, BuildCtx& ctx, const std::string& parent_path, bool is_root);

void build_children(Node& n, const Json& j, BuildCtx& ctx, const std::string& where) {
    const Json* ch = container_field(j, "children", true, ctx, where);
    if (!ch) return;
    // A child that is not an object yields null and is left out; its siblings are still added.
    for (auto& c : *ch)
        if (auto child = build_node(c, ctx, where, false)) n.add_child(child);
}

std::shared_ptr<Node> instantiate_in(std::string_view path, BuildCtx* outer);

// Makes the node, then sets its name, groups, children and properties, in that order. Null comes
// back only when `j` is not an object; when the class, type or sub-layout cannot be made, a plain
// Control stands in, so the children below it still load.
std::shared_ptr<Node> build_node(const Json& j, BuildCtx& ctx, const std::string& parent_path, bool is_root) {
    auto path_of = [&](const std::string& name) {
        // The path used in logs: "Page" under parent "", "Page/OK" for "OK" under "Page", and a
        // marker for a root without a name.
        return parent_path.empty() ? (name.empty() ? std::string("(根)") : name) : parent_path + "/" + name;
    };
    if (!j.is_object()) {
        node_error(ctx, path_of(""), "节点应为对象");
        return nullptr;
    }
    std::string name = field(j, "name", std::string(), ctx, path_of(""));
    std::string where = path_of(name);
    std::shared_ptr<Node> n;
    std::string lay = field(j, "layout", std::string(), ctx, where);
    // Tests the kind again because `lay` is also empty when "layout" holds a non-text value. Such
    // a node has been logged by field and is built from "class" and "type" instead.
    if (auto it = j.find("layout"); it != j.end() && it->is_string()) {
        n = instantiate_in(lay, &ctx);
        if (!n) {
            node_error(ctx, where, fmt("子布局 %s 无法加载", lay));
            n = std::make_shared<Control>();
        }
    } else {
        std::string type = field(j, "type", std::string(), ctx, where);
        std::string cls = field(j, "class", std::string(), ctx, where);
        // "class" wins over "type". When both are given, "type" serves as a check on the class: a
        // mismatch is logged, but the node made from "class" is kept.
        if (!cls.empty()) {
            n = create(cls);
            if (!n)
                node_error(ctx, where, fmt("未注册的类 %s", cls));
            else if (!type.empty() && has_class(type) && !is_a(n.get(), type))
                node_error(ctx, where, fmt("类 %s 不是 %s", cls, type));
        }
        // Reached without a node when no class was given or it is not registered. "type" is then
        // tried; Control is assumed silently only if both are empty.
        if (!n) {
            if (type.empty() && cls.empty()) type = "Control";
            if (!type.empty()) {
                n = create(type);
                if (!n) node_error(ctx, where, fmt("未知类型 %s", type));
            }
        }
        if (!n) n = std::make_shared<Control>();
    }
    // An instanced layout keeps the name from its own file when this entry gives none; the default
    // is for nodes still without a name.
    if (!name.empty())
        n->set_name(name);
    else if (n->name().empty())
        n->set_name(is_root ? "Root" : "Node");
    if (const Json* g = container_field(j, "groups", true, ctx, where))
        for (auto& e : *g) {
            if (e.is_string())
                n->add_to_group(e.get<std::string>());
            else
                node_error(ctx, where, fmt("groups 的一项应为文本, 却是%s", kind_name(e)));
        }
    // Runs before this entry's properties, so those are set on a node that already has its
    // children. For an instance, the inner file's own properties were applied inside
    // instantiate_in, so the values given here override them.
    build_children(*n, j, ctx, where);
    if (auto p = j.find("properties"); p != j.end()) apply_properties(*n, *p, ctx, where);
    return n;
}

// Tells an image file by its ending, ignoring the case of ASCII letters, so "A.PNG" matches. The
// endings passed to `ends` must be lower case, as only the letters of `s` are converted.
bool names_image(const std::string& s) {
    auto ends = [&](std::string_view e) {
        if (s.size() < e.size()) return false;
        for (std::size_t i = 0; i < e.size(); ++i) {
            char c = s[s.size() - e.size() + i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != e[i]) return false;
        }
        return true;
    };
    return ends(".png") || ends(".jpg") || ends(".jpeg");
}
// Gathers matching text values at any depth, whatever key they sit under; the keys themselves are
// not looked at. Images of a nested layout are not included, as that file is scanned when it is
// instanced.
void collect_images(const Json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (names_image(s)) out.push_back(s);
    } else if (j.is_object() || j.is_array()) {
        for (const auto& e : j) collect_images(e, out);
    }
}
// The images a layout names are decoded together (on several threads) before
// its nodes are built, instead of one after another as each node takes its own.
void preload_images(const std::string& path, const Json& json) {
    auto& c = cache();
    auto it = c.images.find(path);
    // The document is scanned once per path; later instances reuse the list, even when it is
    // empty.
    if (it == c.images.end()) {
        std::vector<std::string> found;
        collect_images(json, found);
        it = c.images.emplace(path, std::move(found)).first;
    }
    // A single image gains nothing from being decoded as a group, so it is left to the node that
    // uses it.
    if (it->second.size() > 1) textures::preload(it->second);
}

// Loads a layout and builds it with a fresh context. `outer` is the context of the layout that
// contains it, or null for a call from instantiate.
std::shared_ptr<Node> instantiate_in(std::string_view path, BuildCtx* outer) {
    std::string p(path);
    if (outer) {
        // If A holds B and B holds A, the inner A is reached with the stack [A, B] and refused.
        // build_node then puts a Control there, which ends the recursion.
        for (auto& s : outer->stack)
            if (s == p) {
                report_failure(p, "布局循环引用");
                return nullptr;
            }
    }
    auto json = load(path);
    if (!json) return nullptr;
    preload_images(p, *json);
    BuildCtx ctx;
    ctx.file = file_path(path);
    if (outer) ctx.stack = outer->stack;
    ctx.stack.push_back(p);
    auto n = build_node(*json, ctx, "", true);
    // Set after the build, so a root that itself instances another layout ends up with the outer
    // path. duplicate then starts from the outer file.
    if (auto* ci = dynamic_cast<CanvasItem*>(n.get())) ci->set_layout_source(p);
    return n;
}

// Carries state over by property name. A CanvasItem lists its own names; a Timer's are spelled out
// here.
void copy_properties(const Node& from, Node& to) {
    auto* a = dynamic_cast<const CanvasItem*>(&from);
    if (!a) {
        if (auto* t = dynamic_cast<const Timer*>(&from)) {
            for (const char* k : {"wait_time", "one_shot", "autostart"})
                to.set_property(k, t->get_property(k));
        }
        return;
    }
    std::vector<std::string> names;
    a->list_properties(names);
    for (auto& k : names) to.set_property(k, from.get_property(k));
    for (auto& g : from.groups()) to.add_to_group(g);
}

// Brings a freshly instanced copy in line with the original. Children are matched by name: those
// the layout already made are updated in place, and those added to the original later are
// duplicated.
void copy_tree(const Node& from, Node& to) {
    copy_properties(from, to);
    for (auto& c : from.children()) {
        if (c->name().starts_with("@")) continue;
        // The parent check accepts direct children only, so a name that resolves to a node
        // elsewhere is not overwritten.
        if (auto mine = to.get_node(c->name()); mine && mine->parent() == &to) {
            copy_tree(*c, *mine);
        } else if (auto d = duplicate(*c)) {
            to.add_child(d);
        }
    }
}
}  // namespace

// The first registration of a name stays; a later one is logged and refused. The result also lets
// FB_REGISTER_NODE do its work as the initialiser of a static.
bool register_class(const std::string& name, Factory make, IsA is_a_fn) {
    auto& r = reg();
    if (r.contains(name)) {
        log::error(fmt("重复注册的节点类: %s", name));
        return false;
    }
    r[name] = Entry{std::move(make), std::move(is_a_fn)};
    return true;
}

bool has_class(const std::string& name) {
    ensure_builtins();
    return reg().contains(name);
}

std::shared_ptr<Node> create(const std::string& name) {
    ensure_builtins();
    auto* e = reg().get_ptr(name);
    // An unknown name gives null without a log entry; callers such as build_node report it with
    // the node's path.
    return e ? e->make() : nullptr;
}

bool is_a(const Node* node, const std::string& name) {
    ensure_builtins();
    auto* e = reg().get_ptr(name);
    return e && node && e->is_a(node);
}

std::vector<std::string> class_names() {
    ensure_builtins();
    return reg().keys();
}

std::string file_path(std::string_view path) {
    return files::asset_path(std::string("layout/") + std::string(path) + ".json");
}

void report_failure(const std::string& path, const std::string& what) {
    log::error(fmt("布局 %s: %s", file_path(path), what));
}

// Parses a file once and shares the result. The document is const, because later instances of the
// same layout read the very same object.
std::shared_ptr<const Json> load(std::string_view path) {
    std::string p(path);
    auto& c = cache();
    // Returns a remembered null as well, so a bad path is neither read nor logged again until
    // clear_cache.
    if (auto it = c.files.find(p); it != c.files.end()) return it->second;
    std::shared_ptr<const Json> out;
    if (!safe_path(path)) {
        log::error(fmt("布局路径无效: %s", p));
    } else {
        std::string full = file_path(path);
        if (!files::exists(full)) {
            log::error(fmt("布局 %s: 文件不存在", full));
        } else {
            std::string err;
            auto j = load_json_file(full, &err);
            if (!j)
                log::error(fmt("布局 %s: 格式错误: %s", full, err));
            else if (!j->is_object())
                log::error(fmt("布局 %s: 根应为对象", full));
            else
                out = std::make_shared<const Json>(std::move(*j));
        }
    }
    // Faults are cached too: each is reported once.
    c.files[p] = out;
    return out;
}

bool exists(std::string_view path) {
    // Looks at the disk and not at the cache, so a file that exists may still load as null.
    return safe_path(path) && files::exists(file_path(path));
}

std::shared_ptr<Node> instantiate(std::string_view path) {
    ensure_builtins();
    return instantiate_in(path, nullptr);
}

std::shared_ptr<Node> build(const Json& root, const std::string& source) {
    ensure_builtins();
    // The stack starts empty because an in-memory document has no layout path; cycle checks begin
    // with the first layout it instances.
    BuildCtx ctx;
    ctx.file = source;
    return build_node(root, ctx, "", true);
}

void clear_cache() {
    // Documents already handed out live on through their shared pointers. The next load reads the
    // file again and reports its faults again.
    cache().files.clear();
    cache().images.clear();
}

std::string source_of(const Node& node) {
    if (auto* ci = dynamic_cast<const CanvasItem*>(&node)) return ci->layout_source();
    return {};
}

// Copies in one of two ways. A node that came from a layout is instanced again and then adjusted
// to the original; other nodes are made by class name, with properties and children copied one by
// one.
std::shared_ptr<Node> duplicate(const Node& node) {
    ensure_builtins();
    std::string src = source_of(node);
    if (!src.empty()) {
        // When the layout no longer loads, control falls through to the copy by class below.
        if (auto copy = instantiate(src)) {
            copy->set_name(node.name());
            copy_tree(node, *copy);
            return copy;
        }
    }
    auto copy = create(node.class_name());
    if (!copy) {
        log::error(fmt("无法复制节点 %s: 类 %s 未注册", node.name(), node.class_name()));
        return nullptr;
    }
    copy->set_name(node.name());
    copy_properties(node, *copy);
    for (auto& c : node.children()) {
        if (c->name().starts_with("@")) continue;
        // A child whose class is not registered is logged and left out; the rest of the subtree is
        // still copied.
        if (auto d = duplicate(*c)) copy->add_child(d);
    }
    return copy;
}

}  // namespace fb::layout
