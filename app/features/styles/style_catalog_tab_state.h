#pragma once

#include "features/styles/styles_screen_rules.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// The Browse & Add tab: the catalogue under the category filter (which starts at "All" each time the tab is
// made), each template with its toggle, and what a tap on a toggle does. A toggle stays busy from its tap
// until the change shows: its state moved, or the library finished loading again.
class StyleCatalogTabState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The tab: its toasts show while it is there.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY listChanged)
    // "loading", "failed", "empty" (nothing in this category) or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY listChanged)
    // Each a template's card with its toggle: toggle ("add", "remove", "lockedDefault", "unavailable"), busy,
    // dimmed, tappable, spokenLabel.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)

public:
    explicit StyleCatalogTabState(QObject *parent = nullptr);
    ~StyleCatalogTabState() override;

    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    QString phase() const;
    bool errorTransient() const;
    QString errorText() const;
    QVariantList categoryChips() const;
    QVariantList rows() const;
    bool isBusy(const QString &templateId) const { return m_busy.contains(templateId); }

    // An empty key is "All".
    Q_INVOKABLE void setCategory(const QString &categoryId);
    // Loads the catalogue again (only it).
    Q_INVOKABLE void retry();
    // A tap on a template's toggle.
    Q_INVOKABLE void tapToggle(const QString &templateId);
    // Whether the change went through; offline, a failed add or a failed removal answer false.
    QCoro::Task<bool> toggle(QString templateId, styles_screen::StyleToggleState state, QString name);

signals:
    void listChanged();

private:
    struct Inputs
    {
        styles_screen::StyleToggleState state = styles_screen::StyleToggleState::unavailable;
        bool libraryLoading = false;
    };
    Inputs inputsOf(const QString &templateId) const;
    QList<StyleTemplate> shownTemplates() const;
    // The busy flags once the inputs changed: each stays only while its toggle's state and the library's
    // loading allow it, and only while its toggle is shown.
    void settleBusy();
    void changed();
    void showLocked();

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    std::optional<QString> m_categoryFilter;
    QHash<QString, Inputs> m_busy;
    bool m_started = false;
};

} // namespace corvella
