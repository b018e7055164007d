/*
 * Maps the name and description to their archive keys.
 */
#include "data/InfoShow.h"

void InfoShow::serialize(fb::Archive& ar) {
    ar.field("name", name).field("desc", desc);
}

FB_REGISTER_RECORD(InfoShow);
