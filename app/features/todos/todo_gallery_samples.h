#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

// Sample to-dos for the gallery page of the to-do pieces, in the app's language, against the clock.
class TodoGallerySamples : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // Priority pills in their forms: {priority, label, compact, done}.
    Q_PROPERTY(QVariantList priorities READ priorities NOTIFY rowsChanged)

public:
    explicit TodoGallerySamples(QObject *parent = nullptr);

    QVariantList rows() const;
    QVariantList priorities() const;

signals:
    void rowsChanged();
};

} // namespace corvella
