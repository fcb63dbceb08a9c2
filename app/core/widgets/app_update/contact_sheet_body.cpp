#include "contact_sheet_body.h"

// The provider's virtual table is made here and names readForQml, which this header defines: without it an
// optimised library is left without it, since no other source reads this provider.
#include "providers/provider_scope.h"

namespace corvella {

ContactSheetBody::~ContactSheetBody() = default;

QUrl ContactSheetBody::component() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AppUpdate/ContactSheetPlaceholder.qml"));
}

const Provider<ContactSheetBody> contactSheetBodyProvider{
    "contactSheetBodyProvider", [](ProviderScope &) { return std::make_unique<ContactSheetBody>(); }};

} // namespace corvella
