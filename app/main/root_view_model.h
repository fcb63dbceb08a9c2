#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace corvella {

class ProviderScope;
class ThemeNotifier;
class TextScaleNotifier;
class AppLocaleNotifier;

// Dark chrome: the mode is dark, or it is system and the platform looks dark.
bool isDarkChrome(const QString &themeModeName, bool platformDark);

// What the root view shows: the app's title, look and language, from the app preferences.
class RootViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(bool darkChrome READ darkChrome NOTIFY appearanceChanged)
    Q_PROPERTY(double textScale READ textScale NOTIFY appearanceChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY appearanceChanged)
    // Whether darkChrome follows the stored theme: the window shows once it does, so that its first frame
    // never has the other look's colour.
    Q_PROPERTY(bool appearanceSettled READ appearanceSettled NOTIFY appearanceChanged)

public:
    RootViewModel(ProviderScope *scope, QQmlEngine *engine, QObject *parent = nullptr);
    static RootViewModel *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QString appName() const;
    bool darkChrome() const;
    double textScale() const;
    QString languageCode() const;
    bool appearanceSettled() const;

signals:
    void appearanceChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyLanguage();

    QPointer<ThemeNotifier> m_theme;
    QPointer<TextScaleNotifier> m_textScale;
    QPointer<AppLocaleNotifier> m_locale;
    QPointer<QQmlEngine> m_engine;
};

} // namespace corvella
