#pragma once

#include "core/providers/scope_attached_object.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

class AppLocaleNotifier;

// The app languages as the language welcome dialog and the language chip show them: the current one marked,
// the texts of both views, and choosing a language.
class AppLanguageModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each {code, nativeName, englishName (empty when it is the own name), current}.
    Q_PROPERTY(QVariantList languages READ languages NOTIFY changed)
    Q_PROPERTY(QString currentCode READ currentCode NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString continueLabel READ continueLabel NOTIFY changed)
    Q_PROPERTY(QString chipLabel READ chipLabel NOTIFY changed)
    Q_PROPERTY(QString chipAccessibleName READ chipAccessibleName NOTIFY changed)
public:
    explicit AppLanguageModel(QObject *parent = nullptr);

    QVariantList languages() const;
    // The chosen language, else the language the views show.
    QString currentCode() const;
    QString currentName() const;
    static QString title();
    static QString message();
    QString continueLabel() const;
    static QString chipLabel();
    QString chipAccessibleName() const;

    // Sets the app language; answers the chosen language's own name (what the dialog closes with).
    Q_INVOKABLE QString choose(const QString &code);

signals:
    void changed();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QPointer<AppLocaleNotifier> m_locale;
};

} // namespace corvella
