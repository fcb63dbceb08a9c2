#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace corvella {

class ProviderScope;

// The actions under an answer, for one screen: copy, share, save as PDF, and rating. Ratings chosen here
// override the stored ones until the screen goes, so a row redraws at once; `askReason` is the view's
// reason sheet (a function answering a promise with a key or nothing). `context` is the screen: toasts show
// on it, and a rating that finishes after it went asks and shows nothing more.
class ChatAnswerActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY setupChanged)
    // Recorded with a share: "conversation" or "note_sheet".
    Q_PROPERTY(QString source MEMBER m_source NOTIFY setupChanged)
    Q_PROPERTY(QJSValue askReason READ askReason WRITE setAskReason NOTIFY setupChanged)
    // Moves whenever a local rating changes, for bindings that read feedbackOf.
    Q_PROPERTY(int ratingsRevision READ ratingsRevision NOTIFY ratingsChanged)
public:
    explicit ChatAnswerActions(QObject *parent = nullptr);

    int ratingsRevision() const { return m_revision; }
    QJSValue askReason() const { return m_askReason; }
    void setAskReason(const QJSValue &ask)
    {
        m_askReason = ask;
        emit setupChanged();
    }

    // The rating to show: the local one when the screen changed it, else the stored one (null for none).
    Q_INVOKABLE QVariant feedbackOf(const QString &messageId, const QVariant &stored) const;
    Q_INVOKABLE void rate(const QString &messageId, const QVariant &shown, int chosen);

    Q_INVOKABLE void copy(const QString &content);
    // The plain text with the signature, to the clipboard (this desktop has no share sheet).
    Q_INVOKABLE void share(const QString &content);
    // Lays out the answer as a PDF and offers to save it; the button is the one pressed.
    Q_INVOKABLE void savePdf(QQuickItem *button, const QString &content);

    // The signature line of shared answers.
    Q_INVOKABLE QString shareSignature() const;

signals:
    void setupChanged();
    void ratingsChanged();

private:
    ProviderScope *scope() const;
    void setLocal(const QString &messageId, std::optional<int> value);
    QCoro::Task<> pdfTask(QPointer<QQuickItem> button, QString content);

    QPointer<QQuickItem> m_context;
    QString m_source = QStringLiteral("conversation");
    QJSValue m_askReason;
    QHash<QString, std::optional<int>> m_ratings;
    int m_revision = 0;
};

} // namespace corvella
