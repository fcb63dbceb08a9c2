#pragma once

// The topics section's data for its view: the note's topic headings, the question each chip asks, whether
// that was asked before (from the note's conversations, none while they load or when they fail), and the ask.

#include "features/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

namespace corvella {

class NoteConversationsNotifier;

class TopicsSectionModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    Q_PROPERTY(QStringList topics READ topics NOTIFY changed)
    Q_PROPERTY(QStringList questions READ questions NOTIFY changed)
    // Whether each topic's question has a conversation already, by topic.
    Q_PROPERTY(QVariantList asked READ asked NOTIFY changed)

public:
    explicit TopicsSectionModel(QObject *parent = nullptr);
    ~TopicsSectionModel() override;

    void classBegin() override { }
    void componentComplete() override;
    void attach(ProviderScope *scope);

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNoteValue(const QVariant &value);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

    QStringList topics() const;
    QStringList questions() const;
    QVariantList asked() const;

    // Counts the ask and opens the note's chat on the topic's question, resuming the earlier one.
    Q_INVOKABLE void ask(int index, QObject *context);

signals:
    void changed();

private:
    void follow();

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
    ProviderWatch<NoteConversationsNotifier> m_sessions;
    QMetaObject::Connection m_connection;
};

} // namespace corvella
