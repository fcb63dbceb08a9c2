#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// What the "My Styles" screen itself decides: the style in use, the default save that runs (one at a time,
// over every tab), and the changes its cards and actions sheet ask for. The tabs read the marker from here, so
// that a save that ends after its card has gone still clears it.
class StylesScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The screen: its messenger tells how the changes went; while it is there the toasts that need it show.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    // The style whose default save runs; empty while none does.
    Q_PROPERTY(QString savingDefaultId READ savingDefaultIdText NOTIFY savingChanged)
    Q_PROPERTY(QString styleInUse READ styleInUseText NOTIFY styleInUseChanged)

public:
    explicit StylesScreenState(QObject *parent = nullptr);
    ~StylesScreenState() override;

    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    const std::optional<QString> &savingDefaultId() const { return m_savingDefaultId; }
    QString savingDefaultIdText() const { return m_savingDefaultId.value_or(QString()); }
    std::optional<QString> styleInUse() const;
    QString styleInUseText() const { return styleInUse().value_or(QString()); }

    // Makes the style the style in use at once and the profile's default; nothing while another save runs or
    // while offline. A failed save puts the style in use back as it was.
    Q_INVOKABLE void setAsDefault(const QString &styleId, const QString &name);
    QCoro::Task<> saveDefault(QString styleId, QString name);
    // A template out of the library, with its undo offer.
    Q_INVOKABLE void removeFromLibrary(const QString &templateId, const QString &name);
    // A confirmed deletion of a custom style.
    Q_INVOKABLE void deleteCustom(const QString &styleId, const QString &name);
    // The custom style's row for the form, empty when the custom styles do not hold it.
    Q_INVOKABLE QVariantMap customStyleRow(const QString &styleId) const;

signals:
    void viewChanged();
    void savingChanged();
    void styleInUseChanged();

private:
    void setSaving(std::optional<QString> styleId);

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    std::optional<QString> m_savingDefaultId;
    bool m_started = false;
};

} // namespace corvella
