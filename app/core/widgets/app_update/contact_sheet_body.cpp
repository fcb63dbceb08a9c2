#include "contact_sheet_body.h"

namespace corvella {

ContactSheetBody::~ContactSheetBody() = default;

QUrl ContactSheetBody::component() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AppUpdate/ContactSheetPlaceholder.qml"));
}

const Provider<ContactSheetBody> contactSheetBodyProvider{
    "contactSheetBodyProvider", [](ProviderScope &) { return std::make_unique<ContactSheetBody>(); }};

} // namespace corvella
