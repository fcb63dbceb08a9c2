#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

namespace corvella {

// What the practice sheet shows of its set: in the app, the runs of its flashcards or quiz and new sets
// (PracticeBody.qml). By default (previews of the sheet alone) it shows the set's kind and how many cards or
// questions it has.
class PracticeSheetBody : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PracticeSheetBody() override;

    // The address of the body's component. It gets the properties sheet (the PracticeSheet: sessionId,
    // practice, kind, count, making and makeAnother(page)) and insideColumn.
    virtual QString component() const;
};

extern const Provider<PracticeSheetBody> practiceSheetBodyProvider;

} // namespace corvella
