/*
 * Names PracticeSetSummary.qml as the default body of a practice sheet, and defines the provider
 * through which PracticeSheet::show asks for the body.
 */
#include "features/study/practice_sheet_body.h"

#include "providers/provider_scope.h"

namespace corvella {

PracticeSheetBody::~PracticeSheetBody() = default;

QString PracticeSheetBody::component() const
{
    return QStringLiteral("qrc:/qt/qml/Corvella/Study/PracticeSetSummary.qml");
}

const Provider<PracticeSheetBody> practiceSheetBodyProvider{"practiceSheetBodyProvider", [](ProviderScope &) {
    return std::make_unique<PracticeSheetBody>();
}};

} // namespace corvella
