// The metatype of a welcome tour's feature, which the tour's tests pass through their _data() tables. Declared once
// here, since the tests of one area are compiled in batches.
#pragma once

#include "features/auth/welcome_feature.h"

#include <QMetaType>

Q_DECLARE_METATYPE(corvella::WelcomeFeature)
