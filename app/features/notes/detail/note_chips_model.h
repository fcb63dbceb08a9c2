#pragma once

// What the note page's chips and status lines show for one note: the language label, the style's colour,
// the note's folder and the audio-removed wording, kept in step with the folder list, the user's profile
// and the app language.

#include "core/state/property_group_values.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

namespace corvella {

class FolderByIdNotifier;

class NoteChipsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY noteChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY languageLabelChanged)
    Q_PROPERTY(QString styleName READ styleName NOTIFY styleChanged)
    Q_PROPERTY(QColor styleColor READ styleColor NOTIFY styleChanged)
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(QString folderIcon READ folderIcon NOTIFY folderChanged)
    Q_PROPERTY(QColor folderColor READ folderColor NOTIFY folderChanged)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY isPublicChanged)
    Q_PROPERTY(QString audioRemovedText READ audioRemovedText NOTIFY audioRemovedTextChanged)
    // The note's transcription on this device is preparing, transcribing or refining.
    Q_PROPERTY(bool transcribing READ transcribing NOTIFY transcriptionChanged)
    // What the failed transcription on this device said went wrong; empty when it said nothing.
    Q_PROPERTY(QString transcriptionError READ transcriptionError NOTIFY transcriptionChanged)

public:
    explicit NoteChipsModel(QObject *parent = nullptr);
    explicit NoteChipsModel(ProviderScope &scope, QObject *parent = nullptr);
    ~NoteChipsModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant noteValue() const { return QVariant::fromValue(m_note); }
    void setNoteValue(const QVariant &value);
    void setNote(const Note &note);

    QString languageLabel() const { return m_languageLabel; }
    QString styleName() const { return m_note.styleName().value_or(QString()); }
    QColor styleColor() const { return m_styleColor; }
    bool hasFolder() const { return !m_folderName.isEmpty(); }
    QString folderName() const { return m_folderName; }
    QString folderIcon() const { return m_folderIcon; }
    QColor folderColor() const { return m_folderColor; }
    bool isPublic() const { return m_note.shareToken().has_value(); }
    QString audioRemovedText() const { return m_audioRemovedText; }
    bool transcribing() const { return m_transcribing; }
    QString transcriptionError() const { return m_transcriptionError; }

signals:
    void noteChanged();
    void languageLabelChanged();
    // The style's name and colour.
    void styleChanged();
    // The note's folder: whether it has one, and its name, icon and colour.
    void folderChanged();
    void isPublicChanged();
    void audioRemovedTextChanged();
    // The transcription on this device: running, or what its failure said.
    void transcriptionChanged();

private:
    void attach(ProviderScope *scope);
    void followFolder();
    void refresh();
    // Emits the signal of each group whose values changed.
    void announce();

    QPointer<ProviderScope> m_scope;
    Note m_note;
    ProviderWatch<FolderByIdNotifier> m_folder;
    QMetaObject::Connection m_folderConnection;
    std::optional<QString> m_followedFolderId;
    QString m_languageLabel;
    QColor m_styleColor;
    QString m_folderName;
    QString m_folderIcon;
    QColor m_folderColor;
    QString m_audioRemovedText;
    bool m_transcribing = false;
    QString m_transcriptionError;
    PropertyGroupValues m_languageGroup;
    PropertyGroupValues m_styleGroup;
    PropertyGroupValues m_folderGroup;
    PropertyGroupValues m_isPublicGroup;
    PropertyGroupValues m_audioRemovedGroup;
    PropertyGroupValues m_transcriptionGroup;
};

} // namespace corvella
