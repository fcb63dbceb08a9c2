// Another application for dictation to type into: a text field, a password field, a button and a field that
// ignores the paste key, in one window with accessibility on. Driven over stdin, one command a line:
// "focus NAME" gives NAME the keyboard focus, "show NAME" prints "NAME=<its text>", "move X Y" puts the window's
// top left there. Prints "ready" once shown.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class PasteIgnoringField final : public QLineEdit
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Paste))
            return;
        QLineEdit::keyPressEvent(event);
    }
};

void answer(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QLineEdit;
    text->setObjectName(QStringLiteral("text"));
    auto *password = new QLineEdit;
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    auto *button = new QPushButton(QStringLiteral("Press"));
    button->setObjectName(QStringLiteral("button"));
    auto *ignoring = new PasteIgnoringField;
    ignoring->setObjectName(QStringLiteral("ignoring"));
    for (QWidget *child : std::initializer_list<QWidget *>{text, password, button, ignoring})
        layout->addWidget(child);
    // Away from the screen's top left, so that positions there mean something.
    window.setGeometry(300, 400, 420, 200);
    window.show();

    QSocketNotifier commands(0, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, &window, [&window] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        if (words.size() == 3 && words[0] == QLatin1String("move")) {
            window.move(words[1].toInt(), words[2].toInt());
            return answer(QStringLiteral("moved"));
        }
        QWidget *named = words.size() == 2 ? window.findChild<QWidget *>(words[1]) : nullptr;
        if (!named)
            return answer(QStringLiteral("unknown"));
        if (words[0] == QLatin1String("focus")) {
            window.activateWindow();
            named->setFocus(Qt::OtherFocusReason);
            answer(QStringLiteral("focused"));
        } else if (words[0] == QLatin1String("show")) {
            auto *field = qobject_cast<QLineEdit *>(named);
            answer(words[1] + QLatin1Char('=') + (field ? field->text() : QString()));
        }
    });
    answer(QStringLiteral("ready"));
    return application.exec();
}
