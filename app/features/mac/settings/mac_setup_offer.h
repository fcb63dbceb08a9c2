#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace corvella {

class Preferences;

// Shows the first-run set-up sheet and waits until it has closed.
class MacSetupSheetPresenter
{
public:
    virtual ~MacSetupSheetPresenter() = default;
    virtual QCoro::Task<> show(QPointer<QQuickItem> context) = 0;
};

// The set-up sheet's step of the first-run chain: offered once per computer, and only when the app may
// interrupt. The mark is stored before the sheet shows, so a sheet closed at once or a quit while it is up
// does not bring it back; a pass that may not interrupt stores nothing and a later pass tries again.
class MacSetupOffer
{
public:
    static inline const QString kShownKey = QStringLiteral("mac_setup_shown");

    MacSetupOffer(Preferences &preferences, MacSetupSheetPresenter &presenter);

    // True when the sheet showed (once it has closed).
    QCoro::Task<bool> maybeShow(QPointer<QQuickItem> context, std::function<bool()> canInterrupt);

private:
    Preferences &m_preferences;
    MacSetupSheetPresenter &m_presenter;
};

} // namespace corvella
