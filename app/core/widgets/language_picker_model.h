#pragma once

#include "core/models/target_language.h"
#include "core/providers/scope_attached_object.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

// The rows the language picker shows for a query: featured and the rest, each in table order.
struct LanguagePickerSections
{
    QList<TargetLanguage> featured;
    QList<TargetLanguage> others;
};

// An empty query keeps every row. Otherwise the query, lower-cased but not trimmed, must be part of the
// lower-cased native name, display name (in the given catalogue) or code.
LanguagePickerSections filterLanguages(const QString &query, const AppLocalizations &l10n);

// The state of the output-language picker: the query, the sections it gives, the current code and the texts,
// in the language the view shows.
// The app-wide override comes from the selected-language provider of the view's provider scope when there is
// one; with `writeThrough` set a chosen code is also stored there.
class LanguagePickerModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool writeThrough READ writeThrough WRITE setWriteThrough NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)
    // The code to mark: the opener's own choice when given, else the app-wide override.
    Q_PROPERTY(QString initialCode READ initialCode WRITE setInitialCode NOTIFY changed)
    Q_PROPERTY(QString overrideCode READ overrideCode WRITE setOverrideCode NOTIFY changed)
    Q_PROPERTY(QString currentCode READ currentCode NOTIFY changed)
    Q_PROPERTY(QVariantList featured READ featured NOTIFY changed)
    Q_PROPERTY(QVariantList others READ others NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
    Q_PROPERTY(QString featuredHeading READ featuredHeading NOTIFY changed)
    Q_PROPERTY(QString allHeading READ allHeading NOTIFY changed)

public:
    explicit LanguagePickerModel(QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    QString languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);
    QString initialCode() const { return m_initialCode; }
    void setInitialCode(const QString &code);
    QString overrideCode() const { return m_overrideCode; }
    void setOverrideCode(const QString &code);
    QString currentCode() const;
    bool writeThrough() const { return m_writeThrough; }
    void setWriteThrough(bool on);

    // A tile was chosen: stores the code as the override when writing through, and gives the code back for
    // closing the sheet with it.
    Q_INVOKABLE QString choose(const QString &code);

    QVariantList featured() const;
    QVariantList others() const;

    QString title() const;
    QString subtitle() const;
    QString searchHint() const;
    QString featuredHeading() const;
    QString allHeading() const;

signals:
    void changed();

private slots:
    void readOverride();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    const AppLocalizations &l10n() const;
    QVariantList rows(const QList<TargetLanguage> &languages) const;
    void refresh();

    QString m_query;
    QString m_languageCode;
    QString m_initialCode;
    QString m_overrideCode;
    bool m_writeThrough = false;
    QPointer<QObject> m_overrideSource;
    LanguagePickerSections m_sections;
};

} // namespace corvella
