#pragma once

// What the meta strip above a note's summary shows and where its pills lead: the note's spoken language, the
// people who took part (name and role) and the people editor.

#include "features/notes/meta/note_section_model.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class MetaStripModel : public NoteSectionModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString category READ category NOTIFY changed)
    // Empty: the note has no spoken language and the chip is left out.
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    // One {name, role} per speaker, in the note's order; role is empty when the speaker has none.
    Q_PROPERTY(QVariantList speakers READ speakers NOTIFY changed)

public:
    explicit MetaStripModel(QObject *parent = nullptr) : NoteSectionModel(Conversations::none, parent) { }

    QString category() const;
    QString languageLabel() const;
    QVariantList speakers() const;

    Q_INVOKABLE void editSpeakers(QQuickItem *context);
};

} // namespace corvella
