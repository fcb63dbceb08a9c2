#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

namespace corvella {

// What the practice sheet shows of its set: the practice view with the cards, the quiz and new sets, once
// that is there. Until then the sheet shows the set's kind and how many cards or questions it has.
class PracticeSheetBody : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PracticeSheetBody() override;

    // The address of the body's component. It gets the properties sheet (the PracticeSheet: sessionId,
    // practice, kind, count, making and makeAnother()) and insideColumn.
    virtual QString component() const;
};

extern const Provider<PracticeSheetBody> practiceSheetBodyProvider;

} // namespace corvella
