/*
 * Declines each view by default, so that PracticeSheet::show goes on to its bottom sheet unless an
 * override takes the view.
 */
#include "features/study/practice_sheet_column.h"

#include "providers/provider_scope.h"

namespace corvella {

PracticeSheetColumn::~PracticeSheetColumn() = default;

bool PracticeSheetColumn::open(QQuickItem *, const QVariantMap &)
{
    return false;
}

const Provider<PracticeSheetColumn> practiceSheetColumnProvider{"practiceSheetColumnProvider", [](ProviderScope &) {
    return std::make_unique<PracticeSheetColumn>();
}};

} // namespace corvella
