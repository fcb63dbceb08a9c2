#pragma once

// The sections other parts place around the summary card in a note's summary view, by slot: the address of a
// QML component that takes the properties `note` (a corvella::Note) and `page` (the note page's state, when
// the view is on one). A slot without a component stays empty. Slots, top to bottom: "metaStrip",
// "droppedEditNotice", then the card, then "topics", "extractionSections" and "doMore".

#include "providers/provider.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace corvella {

class SummaryViewSections : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QString component(const QString &slot) const { return m_components.value(slot); }
    void setComponent(const QString &slot, const QString &address);

signals:
    void changed();

private:
    QHash<QString, QString> m_components;
};
extern const Provider<SummaryViewSections> summaryViewSectionsProvider;

} // namespace corvella
