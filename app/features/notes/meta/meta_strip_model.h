#pragma once

// What the meta strip above a note's summary shows and where its pills lead: the note's spoken language, the
// people who took part (name and role) and the people editor.

#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>

namespace corvella {

// Opens the editor of who took part in a note. Does nothing until the speakers' editor is installed in its
// place.
class PeopleEditor : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~PeopleEditor() override;
    virtual void show(QPointer<QQuickItem> context, Note note);
};
extern const Provider<PeopleEditor> peopleEditorProvider;

class MetaStripModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY changed)
    // The view's language code; the language label follows it.
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    // Empty: the note has no spoken language and the chip is left out.
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    // One {name, role} per speaker, in the note's order; role is empty when the speaker has none.
    Q_PROPERTY(QVariantList speakers READ speakers NOTIFY changed)

public:
    explicit MetaStripModel(QObject *parent = nullptr);
    ~MetaStripModel() override;

    void classBegin() override { }
    void componentComplete() override;
    void attach(ProviderScope *scope);

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNoteValue(const QVariant &value);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

    QString category() const;
    QString languageLabel() const;
    QVariantList speakers() const;

    Q_INVOKABLE void editSpeakers(QQuickItem *context);

signals:
    void changed();

private:
    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
};

} // namespace corvella
