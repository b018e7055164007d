/*
 * Lays out child controls in boxes, grids, margins, centred or in wrapping lines.
 * _get_minimum_size adds up the least room the children need, and _sort_children divides the
 * actual size and gives each child its rectangle. Both start from sorted_children, so measuring
 * and placing agree on which children count and in what order. Except when centring, placement
 * ends in fit_child_in_rect, which applies the child's size flags inside its slot. Separations and
 * margins are read from theme constants on each pass; the grid, margin and flow property setters
 * store them as overrides under the same names.
 */
#include "engine/ui/container.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/property.h"

namespace fb {

Container::Container() {
    is_container_ = true;
    set_mouse_filter(MouseFilter::Pass);
}

Container::Container(std::string name) : Control(std::move(name)) {
    is_container_ = true;
    set_mouse_filter(MouseFilter::Pass);
}

// Places a child in its slot, each axis on its own. The child never gets less than its minimum, so
// it can stick out of a slot that is too small.
void Container::fit_child_in_rect(Control& c, const Rect2& r) {
    Vector2 m = c.get_combined_minimum_size();
    Rect2 out = r;
    auto axis = [](int flags, float start, float len, float mn, float& pos, float& size) {
        // Fill wins over the shrink flags. Without it the child keeps its minimum: in a slot of
        // 100 from 0, a minimum of 30 lands at 70 for the end, 35 for the centre and 0 otherwise.
        if (flags & SIZE_FILL) {
            pos = start;
            size = std::max(len, mn);
            return;
        }
        size = mn;
        if (flags & SIZE_SHRINK_END)
            pos = start + len - mn;
        else if (flags & SIZE_SHRINK_CENTER)
            pos = start + std::floor((len - mn) / 2);
        else
            pos = start;
    };
    axis(c.size_flags_horizontal, r.position.x, r.size.x, m.x, out.position.x, out.size.x);
    axis(c.size_flags_vertical, r.position.y, r.size.y, m.y, out.position.y, out.size.y);
    c.set_rect_from_container(out);
}

// Keeps child order, which is the layout order. Only the child's own visible flag is asked, not
// its ancestors', so a container inside a hidden parent still measures its children. The pointers
// are borrowed from children() and hold only while those children live.
std::vector<Control*> Container::sorted_children() const {
    std::vector<Control*> out;
    for (auto& ch : children()) {
        auto* c = dynamic_cast<Control*>(ch.get());
        if (c && c->is_visible() && !c->is_top_level()) out.push_back(c);
    }
    return out;
}

// For containers whose children share one area: the widest width and the tallest height may come
// from different children. Zero without children.
Vector2 Container::largest_child_minimum() const {
    Vector2 m;
    for (auto* c : sorted_children()) {
        Vector2 cm = c->get_combined_minimum_size();
        m.x = std::max(m.x, cm.x);
        m.y = std::max(m.y, cm.y);
    }
    return m;
}

// --- BoxContainer
BoxContainer::BoxContainer(bool vertical) : vertical_(vertical) {}
BoxContainer::BoxContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

Vector2 BoxContainer::_get_minimum_size() const {
    auto kids = sorted_children();
    float sep = static_cast<float>(get_theme_constant("separation"));
    float along = 0, across = 0;
    for (auto* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // The guard matters for an empty box: size() is unsigned, so size() - 1 would wrap to a huge
    // number of gaps.
    if (kids.size() > 1) along += sep * (kids.size() - 1);
    return vertical_ ? Vector2{across, along} : Vector2{along, across};
}

// Works in two directions: "along" the box, where lengths are shared out, and "across" it, where
// each child is offered the full size. Lengths are settled first, then positions follow by adding
// them up.
void BoxContainer::_sort_children() {
    auto kids = sorted_children();
    // Also keeps kids.size() - 1 below from wrapping.
    if (kids.empty()) return;
    float sep = static_cast<float>(get_theme_constant("separation"));
    float avail = vertical_ ? size().y : size().x;
    float across = vertical_ ? size().x : size().y;
    std::vector<float> mins, lens;
    float total_min = sep * (kids.size() - 1), ratio_sum = 0;
    for (auto* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        mins.push_back(vertical_ ? m.y : m.x);
        total_min += mins.back();
        int flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
        if (flags & SIZE_EXPAND) ratio_sum += std::max(0.0f, c->size_flags_stretch_ratio);
    }
    // Zero when the minimums and gaps do not fit; a negative value must not shrink children below
    // their minimum.
    float extra = std::max(0.0f, avail - total_min);
    // Minimums are the starting answer, so a child that gets no share of the room keeps its own.
    lens = mins;
    if (ratio_sum > 0) {
        // Share the room among expanding children by ratio; a child whose
        // minimum is above its share keeps its minimum and the rest share again.
        std::vector<bool> fixed(kids.size(), false);
        // The shared pool is the extra room plus the minimums of the expanding children, since a
        // share is a full length and not an addition. With 300 to fill, no separation and two
        // children of ratio 1 with minimums 50 and 200, extra is 50 and the pool 300. The share of
        // 150 is too little for the second, which is fixed at 200; the next round gives the first
        // the remaining 100.
        float stretch_room = extra;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            int flags = vertical_ ? kids[i]->size_flags_vertical : kids[i]->size_flags_horizontal;
            if (flags & SIZE_EXPAND)
                stretch_room += mins[i];
            else
                fixed[i] = true;
        }
        for (int round = 0; round < 8; ++round) {
            float rs = 0;
            for (std::size_t i = 0; i < kids.size(); ++i)
                if (!fixed[i]) rs += std::max(0.0f, kids[i]->size_flags_stretch_ratio);
            // Nobody is left to share with, and rs is about to be a divisor.
            if (rs <= 0) break;
            bool again = false;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                if (fixed[i]) continue;
                float share = stretch_room * std::max(0.0f, kids[i]->size_flags_stretch_ratio) / rs;
                if (share < mins[i]) {
                    fixed[i] = true;
                    lens[i] = mins[i];
                    stretch_room -= mins[i];
                    again = true;
                }
            }
            if (again) continue;
            // Lengths are written only after a round in which no child was fixed. Rounding down
            // keeps them whole: a pool of 100 for three equal children gives 33 each and leaves 1
            // unused at the end.
            for (std::size_t i = 0; i < kids.size(); ++i)
                if (!fixed[i])
                    lens[i] =
                        std::floor(stretch_room * std::max(0.0f, kids[i]->size_flags_stretch_ratio) / rs);
            break;
        }
    }
    float used = sep * (kids.size() - 1);
    for (float l : lens) used += l;
    float pos = 0;
    // Alignment has an effect only when no child takes up the spare room. With 200 available and
    // 120 used, the start is 40 for the centre and 80 for the end.
    if (ratio_sum <= 0) {
        if (alignment == Alignment::Center)
            pos = std::floor((avail - used) / 2);
        else if (alignment == Alignment::End)
            pos = avail - used;
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // The slot spans the full cross size; whether the child fills it is decided by its flags
        // for that axis.
        Rect2 r = vertical_ ? Rect2{0, pos, across, lens[i]} : Rect2{pos, 0, lens[i], across};
        fit_child_in_rect(*kids[i], r);
        pos += lens[i] + sep;
    }
}

namespace {
BoxContainer::Alignment parse_box_align(const Variant& v) {
    // Numbers become text first, so 1 and "1" take the same branch. Unknown values fall back to
    // Begin. get_prop returns the enumerator as an int, so Center has to stay 1 and End 2 for a
    // value to survive being read and set again.
    std::string s = v.is_number() ? std::to_string(v.to_int()) : v.to_string();
    if (s == "center" || s == "1") return BoxContainer::Alignment::Center;
    if (s == "end" || s == "2") return BoxContainer::Alignment::End;
    return BoxContainer::Alignment::Begin;
}
}  // namespace

bool BoxContainer::set_prop(const std::string& key, const Variant& value) {
    if (key == "alignment")
        alignment = parse_box_align(value);
    else if (key == "separation")
        set_separation(static_cast<int>(value.to_int()));
    else
        return Container::set_prop(key, value);
    return true;
}
bool BoxContainer::get_prop(const std::string& key, Variant& out) const {
    if (key == "alignment")
        out = static_cast<int>(alignment);
    else if (key == "separation")
        out = get_theme_constant("separation");
    else
        return Container::get_prop(key, out);
    return true;
}
void BoxContainer::list_properties(std::vector<std::string>& out) const {
    Container::list_properties(out);
    out.emplace_back("alignment");
}

// --- GridContainer
namespace {
// Column widths and row heights with a flag for each; one expanding child is enough to make its
// whole column or row expand.
struct GridDims {
    std::vector<float> cols, rows;
    std::vector<bool> col_expand, row_expand;
};
// Fills cells row by row, so child i sits in column i % nc and row i / nc. The clamp to 1 prevents
// a division by zero.
GridDims grid_dims(const std::vector<Control*>& kids, int columns) {
    GridDims d;
    int nc = std::max(1, columns);
    // Rounds up, so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    int nr = kids.empty() ? 0 : static_cast<int>((kids.size() + nc - 1) / nc);
    // Columns that no child reaches are left out, so they add neither width nor separation: 2
    // children in 4 columns make 2 entries.
    d.cols.assign(std::min<std::size_t>(nc, kids.size()), 0);
    d.col_expand.assign(d.cols.size(), false);
    d.rows.assign(nr, 0);
    d.row_expand.assign(nr, false);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vector2 m = kids[i]->get_combined_minimum_size();
        std::size_t c = i % nc, r = i / nc;
        d.cols[c] = std::max(d.cols[c], m.x);
        d.rows[r] = std::max(d.rows[r], m.y);
        if (kids[i]->size_flags_horizontal & SIZE_EXPAND) d.col_expand[c] = true;
        if (kids[i]->size_flags_vertical & SIZE_EXPAND) d.row_expand[r] = true;
    }
    return d;
}
// Grows the expanding tracks, columns or rows, by the room left over after the minimums. The
// others keep their size.
void spread(std::vector<float>& v, const std::vector<bool>& expand, float room) {
    int n = static_cast<int>(std::count(expand.begin(), expand.end(), true));
    if (n == 0 || room <= 0) return;
    // Expanding columns become equal where they can.
    std::vector<std::size_t> idx;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (expand[i]) idx.push_back(i);
    // As in the box, the pool is the room plus what the expanding tracks already hold. Tracks
    // {100, 20, 30}, all expanding, with room 60 have a pool of 210 and a share of 70. The 100 is
    // above that and drops out with its size, and the other two split 110 into 55 each.
    float total = room;
    for (auto i : idx) total += v[i];
    for (int round = 0; round < 8; ++round) {
        float share = total / idx.size();
        bool again = false;
        for (auto it = idx.begin(); it != idx.end();) {
            if (v[*it] > share) {
                total -= v[*it];
                it = idx.erase(it);
                again = true;
            } else {
                ++it;
            }
        }
        // The next round would divide by the size of idx.
        if (idx.empty()) return;
        if (!again) {
            for (auto i : idx) v[i] = std::floor(share);
            return;
        }
    }
}
}  // namespace

Vector2 GridContainer::_get_minimum_size() const {
    auto d = grid_dims(sorted_children(), columns);
    float hs = static_cast<float>(get_theme_constant("h_separation"));
    float vs = static_cast<float>(get_theme_constant("v_separation"));
    Vector2 s;
    for (float c : d.cols) s.x += c;
    for (float r : d.rows) s.y += r;
    // Separations lie only between tracks, so a single column or row has none; the test also
    // covers the empty grid, where the unsigned size() - 1 would wrap.
    if (d.cols.size() > 1) s.x += hs * (d.cols.size() - 1);
    if (d.rows.size() > 1) s.y += vs * (d.rows.size() - 1);
    return s;
}

void GridContainer::_sort_children() {
    auto kids = sorted_children();
    auto d = grid_dims(kids, columns);
    float hs = static_cast<float>(get_theme_constant("h_separation"));
    float vs = static_cast<float>(get_theme_constant("v_separation"));
    // Taken before spread changes d, so the room passed on is the actual size less minimums and
    // separations. spread does nothing when that is zero or negative.
    Vector2 mn = _get_minimum_size();
    spread(d.cols, d.col_expand, size().x - mn.x);
    spread(d.rows, d.row_expand, size().y - mn.y);
    // Must match the clamp in grid_dims, or the cell indices below would not fit its arrays.
    int nc = std::max(1, columns);
    // Running start offsets of the columns and rows: widths 50 and 30 with a separation of 4 start
    // at 0 and 54.
    std::vector<float> cx(d.cols.size()), ry(d.rows.size());
    float acc = 0;
    for (std::size_t c = 0; c < d.cols.size(); ++c) {
        cx[c] = acc;
        acc += d.cols[c] + hs;
    }
    acc = 0;
    for (std::size_t r = 0; r < d.rows.size(); ++r) {
        ry[r] = acc;
        acc += d.rows[r] + vs;
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        std::size_t c = i % nc, r = i / nc;
        fit_child_in_rect(*kids[i], {cx[c], ry[r], d.cols[c], d.rows[r]});
    }
}

bool GridContainer::set_prop(const std::string& key, const Variant& value) {
    if (key == "columns")
        columns = std::max<int>(1, static_cast<int>(value.to_int()));
    else if (key == "h_separation")
        add_theme_constant_override("h_separation", static_cast<int>(value.to_int()));
    else if (key == "v_separation")
        add_theme_constant_override("v_separation", static_cast<int>(value.to_int()));
    else
        return Container::set_prop(key, value);
    return true;
}
bool GridContainer::get_prop(const std::string& key, Variant& out) const {
    if (key == "columns")
        out = columns;
    else
        return Container::get_prop(key, out);
    return true;
}
void GridContainer::list_properties(std::vector<std::string>& out) const {
    Container::list_properties(out);
    out.emplace_back("columns");
}

// --- MarginContainer
void MarginContainer::set_margins(int l, int t, int r, int b) {
    add_theme_constant_override("margin_left", l);
    add_theme_constant_override("margin_top", t);
    add_theme_constant_override("margin_right", r);
    add_theme_constant_override("margin_bottom", b);
}

// Without children the margins alone are the minimum.
Vector2 MarginContainer::_get_minimum_size() const {
    Vector2 m = largest_child_minimum();
    m.x += get_theme_constant("margin_left") + get_theme_constant("margin_right");
    m.y += get_theme_constant("margin_top") + get_theme_constant("margin_bottom");
    return m;
}

void MarginContainer::_sort_children() {
    float l = get_theme_constant("margin_left"), t = get_theme_constant("margin_top");
    float r = get_theme_constant("margin_right"), b = get_theme_constant("margin_bottom");
    // All children get this same rectangle and so overlap. At a width of 200 with margins of 10
    // left and 20 right it starts at 10 and is 170 wide. Margins larger than the container make it
    // negative, and fit_child_in_rect then still gives the child its minimum.
    Rect2 in{l, t, size().x - l - r, size().y - t - b};
    for (auto* c : sorted_children()) fit_child_in_rect(*c, in);
}

bool MarginContainer::set_prop(const std::string& key, const Variant& value) {
    if (key == "margin_left" || key == "margin_top" || key == "margin_right" || key == "margin_bottom") {
        add_theme_constant_override(key, static_cast<int>(value.to_int()));
        return true;
    }
    // A single number sets all four sides. Otherwise the rectangle's four values are read as left,
    // top, right and bottom, so its size part holds margins and not a width and height.
    if (key == "margins" || key == "margin") {
        Rect2 r = var_rect(value);
        if (value.is_number()) {
            int m = static_cast<int>(value.to_int());
            set_margins(m, m, m, m);
        } else {
            set_margins(static_cast<int>(r.position.x), static_cast<int>(r.position.y),
                        static_cast<int>(r.size.x), static_cast<int>(r.size.y));
        }
        return true;
    }
    return Container::set_prop(key, value);
}

// --- CenterContainer
Vector2 CenterContainer::_get_minimum_size() const {
    return largest_child_minimum();
}

void CenterContainer::_sort_children() {
    for (auto* c : sorted_children()) {
        Vector2 m = c->get_combined_minimum_size();
        // Goes past fit_child_in_rect, so size flags have no effect and the child gets exactly its
        // minimum. A width of 200 and a minimum of 51 give floor(74.5) = 74. A child larger than
        // the container gets a negative offset and sticks out on both sides.
        c->set_rect_from_container(
            {std::floor((size().x - m.x) / 2), std::floor((size().y - m.y) / 2), m.x, m.y});
    }
}

// --- FlowContainer
FlowContainer::FlowContainer(bool vertical) : vertical_(vertical) {}
FlowContainer::FlowContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

// Breaks the children into lines no longer than limit and returns the total thickness across them.
// With apply false it only measures, moving no child but still updating lines_. Sharing one
// routine keeps measuring and placing on the same breaking rule.
float FlowContainer::flow(bool apply, float limit) {
    auto kids = sorted_children();
    float hs = static_cast<float>(get_theme_constant("h_separation"));
    float vs = static_cast<float>(get_theme_constant("v_separation"));
    float sep_along = vertical_ ? vs : hs, sep_across = vertical_ ? hs : vs;
    struct Line {
        std::size_t begin, end;
        float length, thickness;
    };
    std::vector<Line> lines;
    float pos = 0, thick = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Vector2 m = kids[i]->get_combined_minimum_size();
        float along = vertical_ ? m.y : m.x, across = vertical_ ? m.x : m.y;
        // pos already includes the separation after the previous child. With widths of 40, a
        // separation of 10 and a limit of 100, the second child ends at 90 and fits, while the
        // third would end at 140 and starts a new line. The i > start test lets a child longer
        // than limit have a line of its own instead of leaving an empty one.
        if (i > start && pos + along > limit) {
            lines.push_back({start, i, pos - sep_along, thick});
            start = i;
            pos = 0;
            thick = 0;
        }
        pos += along + sep_along;
        thick = std::max(thick, across);
    }
    // The loop closes a line only when the next one starts, so the last is added here, again
    // without its trailing separation.
    if (start < kids.size()) lines.push_back({start, kids.size(), pos - sep_along, thick});
    lines_ = static_cast<int>(lines.size());
    float across_pos = 0;
    for (auto& ln : lines) {
        if (apply) {
            float p = 0;
            if (alignment == Alignment::Center)
                p = std::floor((limit - ln.length) / 2);
            else if (alignment == Alignment::End)
                p = limit - ln.length;
            for (std::size_t i = ln.begin; i < ln.end; ++i) {
                Vector2 m = kids[i]->get_combined_minimum_size();
                float along = vertical_ ? m.y : m.x;
                // Each child is offered the full thickness of its line, set by the thickest child
                // in it, and its own minimum along the line.
                Rect2 r = vertical_ ? Rect2{across_pos, p, ln.thickness, along}
                                    : Rect2{p, across_pos, along, ln.thickness};
                fit_child_in_rect(*kids[i], r);
                p += along + sep_along;
            }
        }
        across_pos += ln.thickness + sep_across;
    }
    // Takes off the separation added after the last line; with no lines there is none to take off.
    return lines.empty() ? 0 : across_pos - sep_across;
}

// The minimum along the lines is the longest child, since lines can break down to one child each.
// The minimum across depends on the current size, because a narrower container needs more lines,
// so it can change on a resize without any child changing.
Vector2 FlowContainer::_get_minimum_size() const {
    // flow() is not const because it stores lines_, so the const is cast away to measure with it.
    auto* self = const_cast<FlowContainer*>(this);
    float widest = 0;
    for (auto* c : sorted_children()) {
        Vector2 m = c->get_combined_minimum_size();
        widest = std::max(widest, vertical_ ? m.y : m.x);
    }
    // Before the container has a size, the longest child serves as the limit.
    float limit = std::max(widest, vertical_ ? size().y : size().x);
    float across = self->flow(false, limit);
    return vertical_ ? Vector2{across, widest} : Vector2{widest, across};
}

void FlowContainer::_sort_children() {
    flow(true, vertical_ ? size().y : size().x);
}

bool FlowContainer::set_prop(const std::string& key, const Variant& value) {
    if (key == "alignment") {
        std::string s = value.is_number() ? std::to_string(value.to_int()) : value.to_string();
        alignment = s == "center" || s == "1" ? Alignment::Center
                    : s == "end" || s == "2"  ? Alignment::End
                                              : Alignment::Begin;
    } else if (key == "h_separation" || key == "v_separation") {
        add_theme_constant_override(key, static_cast<int>(value.to_int()));
    } else {
        return Container::set_prop(key, value);
    }
    return true;
}

}  // namespace fb
