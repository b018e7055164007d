#pragma once

#include "engine/core/signal.h"

// A page that announces when a hero leaves through it (the hero army setting
// page). The page class derives from this beside its node base and emits
// `departure`; the page that opened it listens.
class DepartureNotifier {
  public:
    virtual ~DepartureNotifier() = default;
    fb::Signal<> departure;
};
