#pragma once

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>



namespace corvella {

// Removes a note's audio for a view: checks the network, asks through the kit's confirm prompt, removes, and
// tells the person with a toast. `RemoveNoteAudio.run(item, noteId)` wraps it in a promise.
class NoteAudioRemovalView : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NoteAudioRemoval)
    QML_SINGLETON

public:
    explicit NoteAudioRemovalView(QObject *parent = nullptr);

    // The prompt's options for ConfirmDialog.show, in the app's language.
    Q_INVOKABLE QVariantMap dialogOptions() const;
    // confirm: a function answering a promise of true when the person confirms. done, when callable, is
    // called with true once the audio is gone, else with false.
    Q_INVOKABLE void remove(QQuickItem *context, const QString &noteId, const QJSValue &confirm, const QJSValue &done);
};

} // namespace corvella
