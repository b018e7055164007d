#pragma once

// Every built-in node type of the UI layer.
#include "engine/ui/button.h"
#include "engine/ui/canvas_item.h"
#include "engine/ui/container.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/node_2d.h"
#include "engine/ui/panel.h"
#include "engine/ui/range.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/viewport.h"
