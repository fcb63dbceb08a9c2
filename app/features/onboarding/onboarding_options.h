#pragma once

#include <QList>
#include <QString>

namespace corvella {

// One answer the survey offers: its stored id, its icon's file name and its label in the app language.
struct OnboardingOption
{
    QString id;
    QString icon;
    QString label;
};

// What the user records, in display order (several may be chosen).
QList<OnboardingOption> useCaseOptions();
// Where the user heard of the app, in display order (one is chosen).
QList<OnboardingOption> acquisitionSourceOptions();
// Labels of stored ids; an unknown id reads as the "something else" answer.
QString useCaseLabel(const QString &id);
QString acquisitionSourceLabel(const QString &id);
// Use cases whose recordings are usually made with the computer on a table among speakers.
bool useCaseWantsTabletopMode(const QString &id);

// The app languages in the order the language dialog and chip list them.
struct AppLanguageOption
{
    QString code;
    QString nativeName;
    QString englishName;
};
QList<AppLanguageOption> appLanguageOptions();
// The language's own name; "English" for any code but "en" and "my".
QString appLanguageNativeName(const QString &code);

} // namespace corvella
