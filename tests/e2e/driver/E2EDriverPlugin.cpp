// Drives the real client from inside its process for the end-to-end test:
// loaded as a generic Qt plugin through QT_QPA_GENERIC_PLUGINS, it waits for
// the main window, clicks every main-menu button and every entry each one
// shows, and reports each click on stderr with the prefix "E2E:". The
// script checks the client's log against these lines.
//
// With ZAZURE_E2E_MODE=connect it plays the operator of a client without
// stored connections instead: it fills the connection form with the server
// on 127.0.0.1 at ZAZURE_E2E_HTTP_PORT and ZAZURE_E2E_SIGNAL_PORT, tests the
// connection, connects and logs in as demo.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <deque>

namespace {

void report(const QString& line) {
    std::fprintf(stderr, "E2E: %s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

QWidget* mainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("zazure__client__MainWindow") && top->isVisible())
            return top;
    return nullptr;
}

// The visible buttons of the main window whose object name matches, in
// reading order.
QList<QAbstractButton*> visibleButtons(const QRegularExpression& pattern) {
    QList<QAbstractButton*> found;
    QWidget* window = mainWindow();
    if (!window)
        return found;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && pattern.match(button->objectName()).hasMatch())
            found.append(button);
    std::sort(found.begin(), found.end(), [](QAbstractButton* a, QAbstractButton* b) {
        const QPoint pa = a->mapToGlobal(QPoint());
        const QPoint pb = b->mapToGlobal(QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return found;
}

QAbstractButton* visibleButton(const QRegularExpression& pattern, const QString& name) {
    for (QAbstractButton* button : visibleButtons(pattern))
        if (button->objectName() == name)
            return button;
    return nullptr;
}

class Driver : public QObject {
public:
    Driver() {
        m_timer.setInterval(300);
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start();
        report(QStringLiteral("driver loaded"));
    }

private:
    const QRegularExpression m_menuPattern{QStringLiteral("^zazure::client::core::\\w+Menu$")};
    const QRegularExpression m_entryPattern{QStringLiteral("^zazure::common::I\\w+Page$")};

    // Closes what a login may put in front of the window (welcome message,
    // prompts); each is reported so the log shows it.
    bool dismissModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        report(QStringLiteral("closing modal window \"%1\"").arg(modal->windowTitle()));
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return true;
    }

    void step() {
        ++m_ticks;
        if (dismissModal())
            return;
        switch (m_phase) {
        case Phase::WaitForMenu: {
            const auto menus = visibleButtons(m_menuPattern);
            if (menus.isEmpty()) {
                if (m_ticks > 400) {
                    report(QStringLiteral("FAIL no main menu appeared"));
                    m_timer.stop();
                }
                return;
            }
            // Give the first page a moment before the clicking starts.
            if (++m_settle < 4)
                return;
            for (QAbstractButton* menu : menus)
                m_menus.push_back(menu->objectName());
            report(QStringLiteral("main menus %1").arg(m_menus.size()));
            m_phase = Phase::WaitToContinue;
            return;
        }
        case Phase::WaitToContinue: {
            // The script may look at the window first; it creates the file
            // named here when the clicking may start.
            const QString gate = qEnvironmentVariable("ZAZURE_E2E_CONTINUE_FILE");
            if (!gate.isEmpty() && !QFileInfo::exists(gate) && ++m_waited < 200)
                return;
            m_phase = Phase::OpenMenu;
            return;
        }
        case Phase::OpenMenu: {
            if (m_menus.empty()) {
                report(QStringLiteral("done %1 entries").arg(m_clicked));
                m_timer.stop();
                return;
            }
            m_menu = m_menus.front();
            m_menus.pop_front();
            if (!clickMenu())
                return;
            m_entries.clear();
            for (QAbstractButton* entry : visibleButtons(m_entryPattern))
                m_entries.push_back(entry->objectName());
            report(QStringLiteral("menu %1 shows %2 entries").arg(m_menu).arg(m_entries.size()));
            m_phase = Phase::ClickEntry;
            return;
        }
        case Phase::ClickEntry: {
            if (m_entries.empty()) {
                m_phase = Phase::OpenMenu;
                return;
            }
            const QString entry = m_entries.front();
            m_entries.pop_front();
            QAbstractButton* button = visibleButton(m_entryPattern, entry);
            if (!button) {
                // A page may have changed the side bar: open the menu again.
                if (!clickMenu())
                    return;
                button = visibleButton(m_entryPattern, entry);
            }
            if (!button) {
                report(QStringLiteral("FAIL entry %1 of %2 is gone").arg(entry, m_menu));
                return;
            }
            report(QStringLiteral("clicked %1").arg(entry));
            ++m_clicked;
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        }
    }

    bool clickMenu() {
        QAbstractButton* menu = visibleButton(m_menuPattern, m_menu);
        if (!menu) {
            report(QStringLiteral("FAIL main menu %1 is gone").arg(m_menu));
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton);
        return true;
    }

    enum class Phase { WaitForMenu, WaitToContinue, OpenMenu, ClickEntry };
    Phase m_phase = Phase::WaitForMenu;
    QTimer m_timer;
    int m_ticks = 0;
    int m_settle = 0;
    int m_waited = 0;
    int m_clicked = 0;
    std::deque<QString> m_menus;
    std::deque<QString> m_entries;
    QString m_menu;
};

QDialog* loginDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("zazure__client__LoginDialog") && top->isVisible())
            return qobject_cast<QDialog*>(top);
    return nullptr;
}

template <class T> T* named(QWidget* parent, const char* name) {
    return parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

template <class T> T* visibleChild(QWidget* parent, const char* name) {
    T* found = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    return found && found->isVisible() && found->isEnabled() ? found : nullptr;
}

// Types into a field key by key, as the operator does, so the field's own
// checks see every key.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The operator of a client without stored connections: the connection form,
// its test, the connection and the login, each step reported.
class ConnectDriver : public QObject {
public:
    ConnectDriver()
        : m_httpPort(qEnvironmentVariable("ZAZURE_E2E_HTTP_PORT")),
          m_signalPort(qEnvironmentVariable("ZAZURE_E2E_SIGNAL_PORT")) {
        m_timer.setInterval(200);
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start();
        report(QStringLiteral("connect driver loaded"));
    }

private:
    enum class Phase {
        WaitForForm,
        WaitForTest,
        WaitToConnect,
        WaitForLoginScreen,
        WaitForSession,
    };

    void fail(const QString& why) {
        report(QStringLiteral("FAIL %1").arg(why));
        m_timer.stop();
    }

    // Steps that wait give up after a minute.
    bool waitedTooLong() { return ++m_waited > 300; }

    void next(Phase phase) {
        m_phase = phase;
        m_waited = 0;
    }

    void step() {
        QDialog* dialog = loginDialog();
        switch (m_phase) {
        case Phase::WaitForForm: {
            auto* pages = named<QStackedWidget>(dialog, "stackedWidget");
            auto* host = visibleChild<QLineEdit>(dialog, "serverUrlEdit");
            if (!pages || pages->currentIndex() != 1 || !host) {
                if (waitedTooLong())
                    fail(QStringLiteral("the connection form did not appear"));
                return;
            }
            report(QStringLiteral("connection form shown"));
            typeInto(named<QLineEdit>(dialog, "serverNameEdit"),
                     QStringLiteral("E2E Demo"));
            auto* mode = named<QComboBox>(dialog, "connectionTypeComboBox");
            mode->setCurrentIndex(mode->findData(0)); // plain HTTP
            typeInto(host, QStringLiteral("127.0.0.1"));
            typeInto(named<QLineEdit>(dialog, "serverPortEdit"), m_httpPort);
            typeInto(named<QLineEdit>(dialog, "serverSignalingPortEdit"), m_signalPort);
            report(QStringLiteral("connection form filled: %1 127.0.0.1 %2 %3")
                       .arg(mode->currentText(), named<QLineEdit>(dialog, "serverPortEdit")->text(),
                            named<QLineEdit>(dialog, "serverSignalingPortEdit")->text()));
            QTest::mouseClick(named<QPushButton>(dialog, "serverTestButton"), Qt::LeftButton);
            report(QStringLiteral("pressed Test connection"));
            next(Phase::WaitForTest);
            return;
        }
        case Phase::WaitForTest: {
            auto* failure = visibleChild<QLabel>(dialog, "connectionTestResult");
            if (failure && !failure->text().isEmpty()) {
                fail(QStringLiteral("connection test: %1").arg(failure->text()));
                return;
            }
            if (!visibleChild<QLabel>(dialog, "connectionOkLabel")) {
                if (waitedTooLong())
                    fail(QStringLiteral("the connection test did not end"));
                return;
            }
            report(QStringLiteral("connection test passed"));
            next(Phase::WaitToConnect);
            return;
        }
        case Phase::WaitToConnect: {
            // The script may look at the tested form first; it creates the
            // file named here when the connecting may start.
            const QString gate = qEnvironmentVariable("ZAZURE_E2E_CONTINUE_FILE");
            if (!gate.isEmpty() && !QFileInfo::exists(gate) && !waitedTooLong())
                return;
            QTest::mouseClick(named<QPushButton>(dialog, "connectToServerButton"), Qt::LeftButton);
            report(QStringLiteral("pressed Connect"));
            next(Phase::WaitForLoginScreen);
            return;
        }
        case Phase::WaitForLoginScreen: {
            auto* pages = named<QStackedWidget>(dialog, "stackedWidget");
            auto* user = visibleChild<QLineEdit>(dialog, "tfUserName");
            auto* failure = visibleChild<QLabel>(dialog, "connectionTestResult");
            if (failure && !failure->text().isEmpty()) {
                fail(QStringLiteral("connecting: %1").arg(failure->text()));
                return;
            }
            if (!pages || pages->currentIndex() != 0 || !user) {
                if (waitedTooLong())
                    fail(QStringLiteral("the login screen did not appear"));
                return;
            }
            report(QStringLiteral("login screen shown"));
            typeInto(user, QStringLiteral("demo"));
            typeInto(named<QLineEdit>(dialog, "tfPassword"), QStringLiteral("demo"));
            QTest::mouseClick(named<QPushButton>(dialog, "btnLogIn"), Qt::LeftButton);
            report(QStringLiteral("pressed Login"));
            next(Phase::WaitForSession);
            return;
        }
        case Phase::WaitForSession: {
            if (!mainWindow()) {
                auto* error = visibleChild<QLabel>(dialog, "errorLabel");
                if (error && !error->text().isEmpty()) {
                    fail(QStringLiteral("login: %1").arg(error->text()));
                    return;
                }
                if (waitedTooLong())
                    fail(QStringLiteral("the main window did not appear"));
                return;
            }
            report(QStringLiteral("main window shown"));
            m_timer.stop();
            return;
        }
        }
    }

    const QString m_httpPort;
    const QString m_signalPort;
    Phase m_phase = Phase::WaitForForm;
    QTimer m_timer;
    int m_waited = 0;
};

} // namespace

class E2EDriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")

public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("zazuree2edriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        if (qEnvironmentVariable("ZAZURE_E2E_MODE") == QLatin1String("connect"))
            return new ConnectDriver;
        return new Driver;
    }
};

#include "E2EDriverPlugin.moc"
