#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QVariantMap>

class QQuickItem;

namespace corvella {

// Where a practice set opens when the page that asks has a side column for the assistant: the note page
// answers by stacking the view there. By default no page has one, and the set opens as a sheet.
class PracticeSheetColumn : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PracticeSheetColumn() override;

    // Shows the view ({component, properties, key}) in the context's side column; false when it has none.
    virtual bool open(QQuickItem *context, const QVariantMap &view);
};

extern const Provider<PracticeSheetColumn> practiceSheetColumnProvider;

} // namespace corvella
