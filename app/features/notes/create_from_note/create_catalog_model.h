#pragma once

// The catalogue "Create from this note" for its view: the output language (kept or translated, with its
// language chips), every quick action, every style with its filter chips, and the request a pick makes. It
// follows the note's documents, so that the marks of existing documents appear once their list has loaded.

#include "core/state/property_group_values.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "features/notes/meta/note_section_model.h"

#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class CreateCatalogModel : public NoteSectionModel
{
    Q_OBJECT
    QML_ELEMENT
    // "ORIGINAL" or the code of the language to translate into.
    Q_PROPERTY(QString outputLanguage READ outputLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString translateTarget READ translateTarget NOTIFY languageChanged)
    Q_PROPERTY(bool translating READ translating NOTIFY languageChanged)
    // {code, label, flag, selected, opensPicker} per chip, before "More".
    Q_PROPERTY(QVariantList languageChips READ languageChips NOTIFY languageChanged)
    // {id, label, selected}: "All", "My styles" when there is a custom style, the categories that hold a style.
    Q_PROPERTY(QVariantList filterChips READ filterChips NOTIFY filterChipsChanged)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    // The filtered styles: {id, name, level, dotColor, cached}.
    Q_PROPERTY(QVariantList styles READ styles NOTIFY stylesChanged)

public:
    explicit CreateCatalogModel(QObject *parent = nullptr);

    const QString &outputLanguage() const { return m_outputLanguage; }
    const QString &translateTarget() const { return m_translateTarget; }
    bool translating() const;
    QVariantList languageChips() const;
    QVariantList filterChips() const;
    QVariantList actions() const;
    QVariantList styles() const;

    // The toggle: false keeps the note's language, true translates into the translate target.
    Q_INVOKABLE void setTranslating(bool translating);
    // A featured chip, or the language picker's answer: both the output language and the translate target.
    // "ORIGINAL" and an empty code change nothing.
    Q_INVOKABLE void chooseLanguage(const QString &code);
    Q_INVOKABLE void setFilter(const QString &filter);
    // The request of a pick (ChatDocumentArgs::toVariantMap); empty for an index out of range.
    Q_INVOKABLE QVariantMap pickAction(int index) const;
    Q_INVOKABLE QVariantMap pickStyle(int index) const;
    Q_INVOKABLE void createCustomStyle(QQuickItem *context);

signals:
    // The output language, the translate target, the toggle and the language chips.
    void languageChanged();
    void filterChipsChanged();
    void actionsChanged();
    void stylesChanged();

protected:
    void attached(ProviderScope &scope) override;
    // A catalogue opens on one note; its language choice starts over for another.
    void noteSwitched() override;

private:
    // Emits the signal of each group whose values changed.
    void refresh();
    QList<StyleItem> allStyles() const;
    QList<StyleItem> shownStyles() const;

    QString m_outputLanguage;
    QString m_translateTarget;
    QString m_filter;
    PropertyGroupValues m_languageGroup;
    PropertyGroupValues m_filterChipsGroup;
    PropertyGroupValues m_actionsGroup;
    PropertyGroupValues m_stylesGroup;
};

} // namespace corvella
