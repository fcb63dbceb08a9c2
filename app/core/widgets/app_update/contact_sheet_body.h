#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QUrl>

namespace corvella {

// The contact options view that the forced-update screen's contact pane shows on its own navigator. Shows a
// placeholder page until the settings' contact sheet installs its view in the provider scope. The view is
// given `linkOpener`, a function that opens an address outside the app, and pops itself once it has opened one.
class ContactSheetBody : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ContactSheetBody() override;
    virtual QUrl component() const;
};
extern const Provider<ContactSheetBody> contactSheetBodyProvider;

} // namespace corvella
