/*
 * Reads other applications' accessible objects by asynchronous D-Bus calls. The constructor starts
 * a task that asks the session bus for the accessibility bus's address and connects to it; until
 * that is done m_bus is empty and queries answer none. follow() may come earlier: m_following
 * remembers it and the registration is made once the bus is there. onStateChanged() keeps the last
 * object that reported focus, and focus() asks that object again before naming it. Queries go
 * through ask(), some by way of property() or states(), and a timeout or error becomes
 * std::nullopt there.
 */
#include "host/platform/atspi_accessible_tree.h"

#include "logging/log.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>
#include <QUuid>

#include <QCoroDBusPendingCall>

namespace corvella {

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString textInterface = QStringLiteral("org.a11y.atspi.Text");
const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
// The name the registry is given. The signal that follows carries only the last part, "focused",
// as its first argument.
const QString focusedEvent = QStringLiteral("object:state-changed:focused");
// The tree's own name for "no object", given as the parent of an application.
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");
// Positions relative to the screen, not the window.
constexpr uint kScreenCoordinates = 0;
// This and the next are bit positions in the state set, not masks; hasState() turns them into a
// word and a bit.
constexpr uint kFocusedState = 12;
constexpr uint kEditableState = 7;
// The bus may have to be started by the session bus first.
constexpr int kBusAddressTimeoutMs = 5000;

// The state set comes as 32-bit words, the lowest states first. State 12 is bit 12 of word 0 (mask
// 4096), and a state 40 would be bit 8 of word 1. A word that the reply does not have counts as a
// state not set.
bool hasState(const QList<uint> &words, uint state)
{
    const qsizetype word = qsizetype(state / 32);
    return word < words.size() && (words[word] & (1u << (state % 32))) != 0;
}

// Four integers (x, y, width, height), as a structure or as four out arguments.
std::optional<QRect> rectOf(const QDBusMessage &reply)
{
    const QVariantList arguments = reply.arguments();
    if (arguments.size() == 4)
        return QRect(arguments[0].toInt(), arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt());
    if (arguments.size() == 1 && arguments[0].canConvert<QDBusArgument>()) {
        // Has to be const: QDBusArgument overloads beginStructure() and endStructure(), and the
        // const ones read while the others write.
        const QDBusArgument structure = arguments[0].value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        structure.beginStructure();
        structure >> x >> y >> width >> height;
        structure.endStructure();
        return QRect(x, y, width, height);
    }
    // A reply of another shape gives none rather than an empty rectangle, which could pass for a
    // real position.
    return std::nullopt;
}

} // namespace

AtspiAccessibleTree::AtspiAccessibleTree(QDBusConnection session, QObject *parent)
    : QObject(parent)
{
    // The task runs on after the constructor returns. Its end needs no handling here, since
    // ready() reports it.
    QCoro::connect(connectToAccessibilityBus(session), this, [] {});
}

AtspiAccessibleTree::~AtspiAccessibleTree()
{
    // Comes before the disconnect below, because deregistering still needs the bus.
    stopFollowing();
    if (m_bus)
        QDBusConnection::disconnectFromBus(m_bus->name());
}

QCoro::Task<> AtspiAccessibleTree::connectToAccessibilityBus(QDBusConnection session)
{
    // The tree may be destroyed while the call is pending, and the coroutine resumes all the same.
    // Members may be touched after the co_await only once this pointer has been checked.
    QPointer<AtspiAccessibleTree> self(this);
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    QDBusPendingCall pending = session.asyncCall(call, kBusAddressTimeoutMs);
    co_await pending;
    if (!self)
        co_return;
    const QDBusMessage reply = pending.reply();
    // An error, a timeout and a reply without arguments all end as an empty address, which means
    // no bus.
    const QString address = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                                ? reply.arguments().constFirst().toString()
                                : QString();
    if (!address.isEmpty()) {
        // The connection name is unique to this object. connectToBus() hands back an existing
        // connection for a name already in use, and the destructor's disconnectFromBus() would
        // then cut it off for its other users.
        QDBusConnection bus = QDBusConnection::connectToBus(
            address, QStringLiteral("corvella-a11y-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (bus.isConnected())
            m_bus = bus;
    }
    // When follow() was called before the bus was there, its registration is made up for in the
    // second branch.
    if (!m_bus)
        logLine(QStringLiteral("Dictation"), QStringLiteral("no accessibility bus: text boxes cannot be found"));
    else if (m_following)
        registerForFocusEvents(true);
    // Emitted after a failure too: it says that the attempt is over, not that a bus was found.
    Q_EMIT ready();
}

void AtspiAccessibleTree::follow()
{
    if (m_following)
        return;
    // Set even without a bus, so that connectToAccessibilityBus() knows to register later.
    m_following = true;
    if (m_bus)
        registerForFocusEvents(true);
}

void AtspiAccessibleTree::stopFollowing()
{
    if (!m_following)
        return;
    m_following = false;
    // No reports arrive from now on, so a remembered object would go stale and a later follow()
    // would begin with it.
    m_focused.reset();
    if (m_bus)
        registerForFocusEvents(false);
}

// Needs m_bus to be set, which the callers check. Tells the registry, then adds or removes the
// local signal connection; the two go together, as either alone brings no events.
void AtspiAccessibleTree::registerForFocusEvents(bool on)
{
    // Applications send their focus events only while the registry knows someone listens.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), on ? QStringLiteral("RegisterEvent") : QStringLiteral("DeregisterEvent"));
    call << focusedEvent;
    // The reply is not waited for, so a refusal by the registry goes unnoticed here.
    m_bus->asyncCall(call, kTimeoutMs);
    const QString eventInterface = QStringLiteral("org.a11y.atspi.Event.Object");
    const QString member = QStringLiteral("StateChanged");
    // The empty service and path match any sender, since the events come from whichever
    // application's object changed.
    if (on)
        m_bus->connect(QString(), QString(), eventInterface, member, this, SLOT(onStateChanged(QDBusMessage)));
    else
        m_bus->disconnect(QString(), QString(), eventInterface, member, this, SLOT(onStateChanged(QDBusMessage)));
}

void AtspiAccessibleTree::onStateChanged(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    // The connection brings in changes of other states too. Only "focused" with the value 1, focus
    // gained, is kept. A loss does not clear m_focused; focus() notices it by asking the object.
    if (!m_following || arguments.size() < 2 || arguments[0].toString() != QLatin1String("focused")
        || arguments[1].toInt() != 1)
        return;
    // The sender's bus name and the object's path are together the address that later queries
    // call.
    m_focused = AccessibleObject{message.service(), message.path()};
    Q_EMIT focusReported();
}

// Sends a call and waits without blocking the event loop. The message is taken by value because
// the coroutine may outlive the caller's variables.
QCoro::Task<std::optional<QDBusMessage>> AtspiAccessibleTree::ask(QDBusMessage call)
{
    if (!m_bus)
        co_return std::nullopt;
    QPointer<AtspiAccessibleTree> self(this);
    QDBusPendingCall pending = m_bus->asyncCall(call, kTimeoutMs);
    co_await pending;
    // With the tree gone the answer is none, and callers return on none before they use the object
    // again.
    if (!self)
        co_return std::nullopt;
    const QDBusMessage reply = pending.reply();
    // A timeout arrives as an error message, so this covers it as well as a refusal by the
    // application.
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return std::nullopt;
    co_return reply;
}

QCoro::Task<std::optional<QVariant>> AtspiAccessibleTree::property(AccessibleObject object, QString interface,
                                                                  QString name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << interface << name;
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply || reply->arguments().isEmpty())
        co_return std::nullopt;
    // Get wraps the value in a D-Bus variant, which is taken off here. A structure, such as the
    // one parent() reads, stays a QDBusArgument for the caller to take apart.
    co_return reply->arguments().constFirst().value<QDBusVariant>().variant();
}

QCoro::Task<std::optional<QList<uint>>> AtspiAccessibleTree::states(AccessibleObject object)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface,
                                                       QStringLiteral("GetState"));
    const std::optional<QDBusMessage> reply = co_await ask(call);
    // QtDBus leaves an array of unsigned integers undecoded as a QDBusArgument. The check keeps a
    // reply of another type from being read as states.
    if (!reply || reply->arguments().isEmpty() || !reply->arguments().constFirst().canConvert<QDBusArgument>())
        co_return std::nullopt;
    QList<uint> words;
    reply->arguments().constFirst().value<QDBusArgument>() >> words;
    co_return words;
}

QCoro::Task<AccessibleTree::Focus> AtspiAccessibleTree::focus()
{
    // Answers unreadable, not nothing: the lack of a report does not prove that nothing has the
    // focus.
    if (!m_following || !m_focused)
        co_return Focus{};
    // Copied because a new event or stopFollowing() may change m_focused during the wait; the
    // states and the answer must be about the same object.
    const AccessibleObject object = *m_focused;
    const std::optional<QList<uint>> words = co_await states(object);
    // Focus that moved on without a report went somewhere the tree cannot see.
    if (!words || !hasState(*words, kFocusedState))
        co_return Focus{};
    co_return Focus{Focus::Kind::object, object};
}

QCoro::Task<std::optional<int>> AtspiAccessibleTree::role(AccessibleObject object)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface,
                                                       QStringLiteral("GetRole"));
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply || reply->arguments().isEmpty())
        co_return std::nullopt;
    co_return int(reply->arguments().constFirst().toUInt());
}

QCoro::Task<std::optional<QStringList>> AtspiAccessibleTree::interfaces(AccessibleObject object)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, accessibleInterface,
                                                       QStringLiteral("GetInterfaces"));
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply || reply->arguments().isEmpty())
        co_return std::nullopt;
    // QtDBus decodes an array of strings by itself, so unlike the states it needs no
    // QDBusArgument.
    co_return reply->arguments().constFirst().toStringList();
}

QCoro::Task<std::optional<bool>> AtspiAccessibleTree::editable(AccessibleObject object)
{
    const std::optional<QList<uint>> words = co_await states(object);
    // None means that the states could not be read; false means that they were read and lack the
    // flag.
    if (!words)
        co_return std::nullopt;
    co_return hasState(*words, kEditableState);
}

QCoro::Task<std::optional<AccessibleObject>> AtspiAccessibleTree::parent(AccessibleObject object)
{
    const std::optional<QVariant> value = co_await property(object, accessibleInterface, QStringLiteral("Parent"));
    if (!value || !value->canConvert<QDBusArgument>())
        co_return std::nullopt;
    const QDBusArgument structure = value->value<QDBusArgument>();
    QString service;
    QDBusObjectPath path;
    // The parent is a pair of bus name and object path, read in that order. The name can differ
    // from the object's own, so it is taken from the reply.
    structure.beginStructure();
    structure >> service >> path;
    structure.endStructure();
    if (path.path().isEmpty() || path.path() == nullPath)
        co_return std::nullopt;
    co_return AccessibleObject{service, path.path()};
}

QCoro::Task<std::optional<QRect>> AtspiAccessibleTree::extents(AccessibleObject object)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, componentInterface,
                                                       QStringLiteral("GetExtents"));
    // The D-Bus signature follows the C++ type, so the constant has to stay an unsigned integer to
    // match what the method expects.
    call << kScreenCoordinates;
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply)
        co_return std::nullopt;
    co_return rectOf(*reply);
}

QCoro::Task<std::optional<int>> AtspiAccessibleTree::caretOffset(AccessibleObject object)
{
    const std::optional<QVariant> value = co_await property(object, textInterface, QStringLiteral("CaretOffset"));
    // None is kept apart from 0, which is a caret at the very start of the text.
    if (!value)
        co_return std::nullopt;
    co_return value->toInt();
}

QCoro::Task<std::optional<std::pair<int, int>>> AtspiAccessibleTree::selection(AccessibleObject object)
{
    // The count is asked first, so that no selection ends as none without a second call. Each call
    // has its own kTimeoutMs, so the two can take about 500 ms together.
    QDBusMessage count = QDBusMessage::createMethodCall(object.service, object.path, textInterface,
                                                        QStringLiteral("GetNSelections"));
    const std::optional<QDBusMessage> counted = co_await ask(count);
    if (!counted || counted->arguments().isEmpty() || counted->arguments().constFirst().toInt() < 1)
        co_return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, textInterface,
                                                       QStringLiteral("GetSelection"));
    // Selections are numbered from 0, so with several of them only the first is reported.
    call << 0;
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply || reply->arguments().size() < 2)
        co_return std::nullopt;
    co_return std::make_pair(reply->arguments()[0].toInt(), reply->arguments()[1].toInt());
}

QCoro::Task<std::optional<QRect>> AtspiAccessibleTree::characterExtents(AccessibleObject object, int offset)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, textInterface,
                                                       QStringLiteral("GetCharacterExtents"));
    // The order and types are part of the call: a signed offset, then the unsigned coordinate
    // type.
    call << offset << kScreenCoordinates;
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply)
        co_return std::nullopt;
    co_return rectOf(*reply);
}

QCoro::Task<std::optional<QRect>> AtspiAccessibleTree::rangeExtents(AccessibleObject object, int start, int end)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, textInterface,
                                                       QStringLiteral("GetRangeExtents"));
    // Start and end go out as given, without a check against the text's length.
    call << start << end << kScreenCoordinates;
    const std::optional<QDBusMessage> reply = co_await ask(call);
    if (!reply)
        co_return std::nullopt;
    co_return rectOf(*reply);
}

QCoro::Task<std::optional<QString>> AtspiAccessibleTree::text(AccessibleObject object)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path, textInterface,
                                                       QStringLiteral("GetText"));
    // From offset 0 to -1, which stands for the end of the text, so the whole text is fetched
    // however long it is.
    call << 0 << -1;
    const std::optional<QDBusMessage> reply = co_await ask(call);
    // An empty text box answers an empty string; none means that the text could not be read.
    if (!reply || reply->arguments().isEmpty())
        co_return std::nullopt;
    co_return reply->arguments().constFirst().toString();
}

QCoro::Task<std::optional<int>> AtspiAccessibleTree::characterCount(AccessibleObject object)
{
    // Read as a property, so the length is known without fetching the text itself.
    const std::optional<QVariant> value = co_await property(object, textInterface, QStringLiteral("CharacterCount"));
    if (!value)
        co_return std::nullopt;
    co_return value->toInt();
}

} // namespace corvella
