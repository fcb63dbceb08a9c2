#pragma once

// The C++ side of one note card: gathers the note's live state from the app's providers, turns it into the
// card's face and decides what a gesture does.

#include "domain/notes/models/note.h"
#include "features/notes/widgets/note_card_face.h"
#include "providers/provider_scope.h"

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

namespace corvella {

class FolderByIdNotifier;
class LocalAudioEntryReadHolder;

class NoteCardModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // A corvella::Note.
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY noteChanged)
    Q_PROPERTY(bool selecting READ selecting WRITE setSelecting NOTIFY selectingChanged)
    Q_PROPERTY(bool hideFolder READ hideFolder WRITE setHideFolder NOTIFY hideFolderChanged)
    Q_PROPERTY(corvella::NoteCardFace face READ face NOTIFY faceChanged)

public:
    explicit NoteCardModel(QObject *parent = nullptr);
    // For code that is not a view: reads from the given scope at once.
    explicit NoteCardModel(ProviderScope &scope, QObject *parent = nullptr);
    ~NoteCardModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant noteValue() const { return QVariant::fromValue(m_note); }
    void setNoteValue(const QVariant &value);
    void setNote(const Note &note);
    const Note &note() const { return m_note; }
    bool selecting() const { return m_selecting; }
    void setSelecting(bool selecting);
    bool hideFolder() const { return m_hideFolder; }
    void setHideFolder(bool hide);
    const NoteCardFace &face() const { return m_face; }

    // A tap opens the note, or in selection mode flips its selection.
    Q_INVOKABLE void tap();
    // A long press or the more button opens the note's actions; nothing in selection mode.
    Q_INVOKABLE void openActions(QObject *context);
    // A secondary click opens the context menu at the pointer; nothing in selection mode.
    Q_INVOKABLE void secondaryClick(QObject *context, QPointF position);

signals:
    void noteChanged();
    void selectingChanged();
    void hideFolderChanged();
    void faceChanged();
    void openRequested();
    void selectionToggleRequested();
    // The actions sheet or menu asked for the owner's selection mode.
    void startSelectionRequested();

private:
    void attach(ProviderScope *scope);
    void follow();
    void refresh();
    NoteCardFaceInputs gather() const;
    QCoro::Task<> runActions(QPointer<QObject> context, std::optional<QPointF> position);

    QPointer<ProviderScope> m_scope;
    Note m_note;
    bool m_selecting = false;
    bool m_hideFolder = false;
    NoteCardFace m_face;
    // Watches of the note's own family members, replaced when the note's id or folder changes.
    std::unique_ptr<LocalAudioEntryReadHolder> m_localEntry;
    ProviderWatch<FolderByIdNotifier> m_folder;
    QString m_followedId;
    std::optional<QString> m_followedFolderId;
    QList<QMetaObject::Connection> m_watchConnections;
};

} // namespace corvella
