// The real main window with the product's menu table: every entry of every
// main menu opens its page through the menu, and nothing is logged as an
// error on the way.

#include "../remote/LogCapture.h"
#include "app/MainWindowZazure.h"
#include "app/MenuTable.h"
#include "app/PageBindings.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageInterfaces.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace zazure::client;
using zazure::test::LogCapture;

class MainWindowMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensDashboardAfterLogin();
    void everyMenuEntryOpensItsPage();
    void pageWithoutPrivilegeIsNotOpened();

private:
    std::unique_ptr<MainWindowZazure> makeWindow(bool administrator);

    std::shared_ptr<core::AuthContext> m_auth;
    QLocale::Language m_language = QLocale::English;
};

void MainWindowMenuTest::initTestCase() {
    core::MenuRegistry::clear();
    bindPages();
    registerMenus();
}

void MainWindowMenuTest::cleanupTestCase() { core::MenuRegistry::clear(); }

std::unique_ptr<MainWindowZazure> MainWindowMenuTest::makeWindow(bool administrator) {
    m_auth = std::make_shared<core::AuthContext>(nullptr);
    m_auth->setSessionIdentity(QStringLiteral("token"), QStringLiteral("operator"), 1, QString(), QString(),
                               QString(), QString(), 1, QString());
    zazure::common::PrivilegeSet set;
    set.administratorGroup = administrator;
    if (!administrator)
        set.privileges[zazure::common::Privilege(std::type_index(typeid(zazure::common::IDashboardPage)))] =
            zazure::db::AdminPrivilegeAccessLevel(2);
    m_auth->setPrivileges(set);
    auto window = std::make_unique<MainWindowZazure>(nullptr, nullptr, nullptr, nullptr, nullptr, m_auth,
                                                     nullptr, nullptr, nullptr, nullptr, &m_language, false);
    // The form is built on the next turn of the event loop.
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    if (!ready.wait(5000))
        return nullptr;
    return window;
}

void MainWindowMenuTest::opensDashboardAfterLogin() {
    LogCapture log;
    auto window = makeWindow(true);
    QVERIFY(window);
    QVERIFY(window->mainMenu());
    // The main menu sits in the header, its pages in the side bar.
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("topWrapper"))->isAncestorOf(window->mainMenu()));
    QVERIFY(window->getSubMenuWidget());
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("sideBarWrapper"))->isAncestorOf(window->getSubMenuWidget()));
    QVERIFY(window->getCurrentPage());
    QCOMPARE(window->getCurrentPage()->getPageType(), std::type_index(typeid(zazure::common::IDashboardPage)));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("pageWrapper"))->isAncestorOf(window->getCurrentPage()->widget()));
    QCOMPARE(log.linesContaining(QStringLiteral("Navigated to page: ") +
                                     QStringLiteral("zazure::common::IDashboardPage"),
                                 QtInfoMsg)
                 .size(),
             1);
    // The page on show is marked in its menu.
    QVERIFY(window->mainMenu()->highlightedPage() == std::type_index(typeid(zazure::common::IDashboardPage)));
}

void MainWindowMenuTest::everyMenuEntryOpensItsPage() {
    auto window = makeWindow(true);
    QVERIFY(window);
    LogCapture log;
    int opened = 0;
    for (const std::type_index& menuType : core::MenuRegistry::mainMenuOrder) {
        const QString menuName = QString::fromStdString(tovk::demangled(menuType));
        auto* button = window->findChild<QAbstractButton*>(menuName);
        QVERIFY2(button, qPrintable(menuName));
        QVERIFY2(button->isEnabled(), qPrintable(menuName));
        QVERIFY2(button->isVisible(), qPrintable(menuName));
        QVERIFY2(!button->icon().isNull(), qPrintable(menuName));
        QTest::mouseClick(button, Qt::LeftButton);
        for (const std::type_index& pageType : core::MenuRegistry::subMenuStructure.at(menuType)) {
            const QString pageName = QString::fromStdString(tovk::demangled(pageType));
            auto* entry = window->findChild<QAbstractButton*>(pageName);
            QVERIFY2(entry, qPrintable(pageName));
            // Another page may have brought its own menu up: choose this one again.
            if (!entry->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(entry->isVisible(), qPrintable(pageName));
            QVERIFY2(!entry->icon().isNull(), qPrintable(pageName));
            QTest::mouseClick(entry, Qt::LeftButton);
            QVERIFY2(window->getCurrentPage(), qPrintable(pageName));
            QVERIFY2(window->getCurrentPage()->getPageType() == pageType, qPrintable(pageName));
            QVERIFY2(window->mainMenu()->highlightedPage() == pageType, qPrintable(pageName));
            QVERIFY2(entry->property("highlighted").toBool(), qPrintable(pageName));
            QWidget* shown = window->getCurrentPage()->widget();
            QVERIFY2(shown && window->findChild<QWidget*>(QStringLiteral("pageWrapper"))->isAncestorOf(shown), qPrintable(pageName));
            ++opened;
        }
    }
    QCOMPARE(opened, int(core::MenuRegistry::subMenuCreators.size() -
                         core::MenuRegistry::subMenusOutsideMenuStructure.size()));
    // The offscreen platform's own notes (no window raising) are no fault.
    for (const auto& line : log.lines()) {
        if (line.type == QtWarningMsg && line.text.contains(QLatin1String("This plugin does not support")))
            continue;
        QVERIFY2(line.type != QtCriticalMsg && line.type != QtWarningMsg && line.type != QtFatalMsg,
                 qPrintable(line.text));
    }
}

void MainWindowMenuTest::pageWithoutPrivilegeIsNotOpened() {
    auto window = makeWindow(false);
    QVERIFY(window);
    QVERIFY(window->getCurrentPage());
    window->navigateToPage(std::type_index(typeid(zazure::common::ISettingsPage)));
    QCOMPARE(window->getCurrentPage()->getPageType(), std::type_index(typeid(zazure::common::IDashboardPage)));
}

QTEST_MAIN(MainWindowMenuTest)
#include "tst_main_window_menu.moc"
