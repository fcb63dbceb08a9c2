#include "domain/styles/state/style_value_signals.h"
