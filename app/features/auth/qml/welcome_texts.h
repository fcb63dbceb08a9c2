#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

namespace corvella {

class AppLocaleNotifier;
class MotionPreference;

// The welcome views' side in C++: the features' names and labels, the illustration's sample texts, the
// reduced-motion setting and the app language switch. Texts take the language code so that bindings that
// call them are evaluated again when the language changes.
class WelcomeTexts : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Welcome)
    QML_SINGLETON
    Q_PROPERTY(QStringList featureNames READ featureNames CONSTANT)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    WelcomeTexts(MotionPreference *motion, AppLocaleNotifier *locale, QObject *parent = nullptr);
    static WelcomeTexts *create(QQmlEngine *engine, QJSEngine *);

    QStringList featureNames() const;
    bool reduceMotion() const;
    void setReduceMotion(bool reduce);

    Q_INVOKABLE QString chipLabel(int feature, const QString &languageCode) const;
    // The sample of one feature: heardLabel, transcript, inputName, inputDetail, wroteLabel, title, lines,
    // question, answerLabel, answer, mapLabel, mapCentre, mapBranches.
    Q_INVOKABLE QVariantMap sample(int feature, const QString &languageCode) const;
    Q_INVOKABLE QString accessibleLabel(int feature, const QString &languageCode) const;
    // "App Language: English" in the active catalogue.
    Q_INVOKABLE QString languageSegmentLabel(const QString &label, const QString &languageCode) const;
    // Switches the whole app to the language unless it is already the current one. True when it switched.
    Q_INVOKABLE bool chooseLanguage(const QString &code, const QString &currentCode);

signals:
    void reduceMotionChanged();

private:
    QPointer<MotionPreference> m_motion;
    QPointer<AppLocaleNotifier> m_locale;
    bool m_fallbackReduce = false;
};

} // namespace corvella
