#pragma once

#include "host/platform/synthetic_paste.h"

namespace corvella {

// Where no way of sending keys exists: dictated text is copied, never pasted.
class UnavailableSyntheticPaste final : public SyntheticPaste
{
public:
    bool available() const override { return false; }
    bool post() override { return false; }
};

} // namespace corvella
