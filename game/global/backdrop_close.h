#pragma once

#include <functional>
#include <string_view>

namespace fb {
class Node;
}

// Pages opened over another screen close on a press of the left button on
// their "Backdrop" child; `who` names the page in the log when it has none.
void close_on_backdrop_press(fb::Node& page, std::string_view who, std::function<void()> close);
