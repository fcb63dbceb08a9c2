#pragma once

#include "features/styles/styles_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <optional>

namespace corvella {

class ProviderScope;


// The My Library tab: the user's styles (templates, then custom styles) under the level filter, which starts
// at "All" each time the tab is made, and each card's star by the style in use and the default save that runs.
class StyleLibraryTabState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(StylesScreenState *screen READ screen WRITE setScreen NOTIFY listChanged)
    // "loading", "failed", "empty" (nothing in the library), "noMatch" (nothing at this level) or "list".
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    Q_PROPERTY(bool errorTransient READ errorTransient NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(QVariantList levelChips READ levelChips NOTIFY listChanged)
    // Each a style card with its star: busy (its default save runs), starEnabled.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY listChanged)

public:
    explicit StyleLibraryTabState(QObject *parent = nullptr);
    ~StyleLibraryTabState() override;

    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    StylesScreenState *screen() const { return m_screen; }
    void setScreen(StylesScreenState *screen);
    const std::optional<QString> &levelFilter() const { return m_levelFilter; }

    QString phase() const;
    bool errorTransient() const;
    QString errorText() const;
    QVariantList levelChips() const;
    QVariantList rows() const;

    // An empty key is "All".
    Q_INVOKABLE void setLevelFilter(const QString &key);
    // Loads both lists again.
    Q_INVOKABLE void retry();

signals:
    void listChanged();

private:
    QPointer<ProviderScope> m_scope;
    QPointer<StylesScreenState> m_screen;
    std::optional<QString> m_levelFilter;
    bool m_started = false;
};

} // namespace corvella
