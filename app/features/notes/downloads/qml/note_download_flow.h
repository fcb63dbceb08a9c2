#pragma once

// The download sheet's logic for its views: the formats offered for the note (the audio once the store
// answered) with their names in the app's language, and one download run where the user chooses, with the
// offline toast, the fetch of a recording this device lacks and the failure toast.

#include "domain/notes/models/note.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

class NoteDownloadFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY changed)
    // {name, title, extension, glyph} per format, in the sheet's order.
    Q_PROPERTY(QVariantList formats READ formats NOTIFY changed)
    // A recording is being fetched from the cloud; the view blocks the window meanwhile.
    Q_PROPERTY(bool fetching READ fetching NOTIFY changed)

public:
    explicit NoteDownloadFlow(QObject *parent = nullptr);

    QVariant note() const;
    void setNote(const QVariant &note);
    QVariantList formats() const;
    bool fetching() const { return m_fetching; }

    // Reads whether the note has audio through the item's provider scope.
    Q_INVOKABLE void attachTo(QQuickItem *item);
    // Writes the note in the named format; finished follows in every case.
    Q_INVOKABLE void download(QQuickItem *context, const QString &format);

signals:
    void changed();
    void finished();

private:
    QCoro::Task<> readAudio();
    QCoro::Task<> run(QPointer<QQuickItem> context, QString format);

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    bool m_hasAudio = false;
    bool m_fetching = false;
};

} // namespace corvella
