#pragma once

#include "core/models/row_list_model.h"

#include <QQmlEngine>
#include <QStringList>

namespace corvella {

// One line of the translate language picker.
struct TranslateLangLine
{
    QString kind; // "auto", "section", "language" or "footer"
    QString code; // a language's code; "auto" for the Auto entry
    QString flag;
    QString title;
    QString subtitle;
    bool checked = false;

    bool operator==(const TranslateLangLine &) const = default;
};

// The lines of the translate language picker: Auto, Recent, FEATURED, ALL LANGUAGES and the footer, for the
// search typed so far. A row carries its flag, native name and display name in the app language, and a check
// mark for the current code.
class TranslateLangListModel : public RowListModel<TranslateLangLine>
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY inputsChanged)
    Q_PROPERTY(QString exclude READ exclude WRITE setExclude NOTIFY inputsChanged)
    Q_PROPERTY(bool allowAuto READ allowAuto WRITE setAllowAuto NOTIFY inputsChanged)
    Q_PROPERTY(QStringList recent READ recent WRITE setRecent NOTIFY inputsChanged)
    Q_PROPERTY(QString footer READ footer WRITE setFooter NOTIFY inputsChanged)
    // What was typed; the lists use it trimmed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY inputsChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, CodeRole, FlagRole, TitleRole, SubtitleRole, CheckedRole };

    explicit TranslateLangListModel(QObject *parent = nullptr);

    QString current() const { return m_current; }
    void setCurrent(const QString &code);
    QString exclude() const { return m_exclude; }
    void setExclude(const QString &code);
    bool allowAuto() const { return m_allowAuto; }
    void setAllowAuto(bool allow);
    QStringList recent() const { return m_recent; }
    void setRecent(const QStringList &codes);
    QString footer() const { return m_footer; }
    void setFooter(const QString &footer);
    QString query() const { return m_query; }
    void setQuery(const QString &query);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void inputsChanged();

private:
    void rebuild();
    TranslateLangLine languageLine(const QString &code) const;

    QString m_current;
    QString m_exclude;
    bool m_allowAuto = false;
    QStringList m_recent;
    QString m_footer;
    QString m_query;
};

} // namespace corvella
