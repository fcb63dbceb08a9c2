#pragma once

#include "domain/community/guide_post.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace corvella {

class CommunityService;

// The learning area's guides in the reader's language: the last list read in this run shows at once, then
// a refresh replaces it. A failed refresh with nothing shown is the list's error; with guides shown they
// stay under the stale notice.
class GuideListModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariantList guides READ guides NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool stale READ stale NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
public:
    explicit GuideListModel(QObject *parent = nullptr);
    void useService(CommunityService &service) { m_service = &service; }

    QVariantList guides() const;
    bool known() const { return m_guides.has_value(); }
    bool loading() const { return m_loading; }
    bool stale() const { return m_stale; }
    bool hasError() const { return bool(m_error); }
    bool errorTransient() const;
    QString errorMessage() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();
    QCoro::Task<> refreshed();
    // Shows the language's last list and starts a refresh: what opening the list does.
    void open();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    QPointer<QObject> m_guard;
    CommunityService *m_service = nullptr;
    QString m_language;
    std::optional<QList<GuidePost>> m_guides;
    std::exception_ptr m_error;
    bool m_loading = true;
    bool m_stale = false;
};

// What a guide card shows of a post: title, excerpt, picture (cover, else thumbnail), the icon of its tile
// ("film", "document" or "book"), its chips ({text, accent, play}) and line heights.
QVariantMap guideCardValues(const GuidePost &post);

} // namespace corvella
