#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>

class QQuickItem;

namespace corvella {

// How a sheet body is shown: at the bottom of a narrow window, or centred (form sheet, popover, side panel).
class SheetPresentation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Value { Bottom, Centered };
    Q_ENUM(Value)

    // The four ways a modal sheet opens.
    enum Mode { Popover, FormSheet, InsetBottomSheet, PlainBottomSheet };
    Q_ENUM(Mode)

    explicit SheetPresentation(QObject *parent = nullptr) : QObject(parent) {}

    // Centered when the item lies inside a form sheet, a popover or a side-panel scope; else Bottom.
    Q_INVOKABLE static int of(QQuickItem *item);
    // True when the item lies inside an inset frame.
    Q_INVOKABLE static bool insideInsetFrame(QQuickItem *item);

    // Decided once when a sheet opens: wide windows (600 and up) get a popover with an anchor and a form
    // sheet without; narrow ones a bottom sheet, framed as an inset card unless `inset` is off.
    Q_INVOKABLE static int chooseMode(double windowWidth, bool hasAnchor, bool inset);

    // The largest popover card for a window: 360 wide and 0.75 of the height, and 12 inside every edge.
    Q_INVOKABLE static QSizeF popoverMaxSize(const QSizeF &window);
    // The popover's place: right edges aligned with the anchor, 6 below it, kept 12 inside the window;
    // pushed up to end 12 above the bottom when it would run past it, never above 12 from the top.
    Q_INVOKABLE static QRectF popoverRect(const QSizeF &window, const QRectF &anchor, const QSizeF &card);

    // The form sheet's card limits: `formWidth` wide and 0.88 of the height, 24 inside every edge.
    Q_INVOKABLE static QSizeF formSheetMaxSize(const QSizeF &window, double formWidth);

    // The rectangle of an item in window coordinates; an invalid rectangle before it is laid out.
    Q_INVOKABLE static QRectF anchorRectOf(QQuickItem *item);

    // Property names by which the sheet frames mark their subtrees.
    static constexpr const char *kCenteredScopeProperty = "corvellaSheetCentered";
    static constexpr const char *kInsetScopeProperty = "corvellaSheetInset";
};

} // namespace corvella
