#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

namespace corvella {

// Opens document mode from a view: `NoteDocuments.open(context, request, noteTitle)` with a request of
// ChatDocumentArgs::toVariantMap, in the page's Ask AI column when it has one, else as a sheet. The catalogue
// closes itself first, so the view that opened it is the context.
class NoteDocuments : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static void open(QQuickItem *context, const QVariantMap &request, const QString &noteTitle);
    // Shows the catalogue in the page's Ask AI column when the context is inside a page that has one; false
    // otherwise (the view then shows it as a sheet).
    Q_INVOKABLE static bool showCatalogInColumn(QQuickItem *context, const QVariant &note);
};

} // namespace corvella
