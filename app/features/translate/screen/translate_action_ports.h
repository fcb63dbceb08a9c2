#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What the language sheet is opened with.
struct TranslateLangQuestion
{
    QString current;
    QString exclude;
    bool allowAuto = false;
    QStringList recent;
    QString title;
    QString subtitle;
    QString footer;
};

// The fix sheet's answer: the language really spoken and the one to translate into.
struct TranslateFixChoice
{
    QString heardLang;
    QString toLang;
};

// What the translate screen's conversation actions need from around them: the language and fix sheets, the
// fix and save functions, the note opened after a save, and the preferences. Tests answer with fakes.
class TranslateActionPorts
{
public:
    virtual ~TranslateActionPorts() = default;

    // A code, "auto", or none when the sheet was closed.
    virtual QCoro::Task<std::optional<QString>> askLanguage(TranslateLangQuestion question) = 0;
    virtual QCoro::Task<std::optional<TranslateFixChoice>> askFix(QString heardLang, QString myLang,
                                                                   std::optional<QString> theirLang,
                                                                   QString toLang) = 0;
    // The corrected turn's reply; throws TranslateException otherwise.
    virtual QCoro::Task<QJsonObject> translateFix(QString heardLang, QString toLang, QString turnId) = 0;
    // The id of the note made of the conversation; throws otherwise.
    virtual QCoro::Task<QString> translateSaveNote(QString meLabel, QString sessionId, QString themLabel) = 0;
    virtual void openNote(const QString &noteId) = 0;
    virtual void storeMyLang(const QString &code) = 0;
    // None clears the pin (Auto).
    virtual void storeTheirPick(const std::optional<QString> &code) = 0;
    virtual void showActionError(const QString &text) = 0;
    virtual void trackAction(const QString &event, const QVariantMap &properties) = 0;
};

} // namespace corvella
