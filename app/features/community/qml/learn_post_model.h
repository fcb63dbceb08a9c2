#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace corvella {

class CommunityService;

// One learning post's page: the published row of its slug in the reader's language (else its first row),
// one view counted for a row with an id, the kind as the page's title, and the link shared. A missing post
// offers "Browse guides" only on a page that cannot go back while learning is on, else "Go back".
class LearnPostModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY slugChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack WRITE setCanGoBack NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString kindTitle READ kindTitle NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(double titleLineHeight READ titleLineHeight NOTIFY changed)
    Q_PROPERTY(QString cover READ cover NOTIFY changed)
    Q_PROPERTY(QVariant body READ body NOTIFY changed)
    Q_PROPERTY(bool browseGuides READ browseGuides NOTIFY changed)
    Q_PROPERTY(QString missingAction READ missingAction NOTIFY changed)
public:
    explicit LearnPostModel(QObject *parent = nullptr);
    void useService(CommunityService &service) { m_service = &service; }
    // Whether learning is on, for the missing post's button; the app's configuration unless a test sets it.
    void setLearnEnabled(bool on) { m_learnEnabled = on; }
    void setWebBase(const QString &base) { m_webBase = base; }

    QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    bool canGoBack() const { return m_canGoBack; }
    void setCanGoBack(bool canGoBack);
    bool loading() const { return m_loading; }
    bool hasError() const { return bool(m_error); }
    bool errorTransient() const;
    QString errorMessage() const;
    bool found() const { return m_post.has_value(); }
    QString kindTitle() const;
    QString title() const;
    double titleLineHeight() const;
    QString cover() const;
    QVariant body() const;
    bool browseGuides() const;
    QString missingAction() const;
    // The title, a line break and the post's web link; the link alone without a title.
    Q_INVOKABLE QString shareText() const;
    Q_INVOKABLE void share();

    Q_INVOKABLE void load();
    Q_INVOKABLE void retry();
    QCoro::Task<> loaded();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void slugChanged();
    void changed();
    // A short notice for the page (the shared link was copied).
    void notice(const QString &text);

private:
    QPointer<QObject> m_guard;
    CommunityService *m_service = nullptr;
    QString m_slug;
    std::optional<QJsonObject> m_post;
    std::exception_ptr m_error;
    bool m_loading = true;
    bool m_canGoBack = true;
    std::optional<bool> m_learnEnabled;
    std::optional<QString> m_webBase;
    bool m_started = false;
};

} // namespace corvella
