// The main window's navigation rules, closing guards and upload-state
// refresh, against fake pages and services.

#include "../remote/LogCapture.h"
#include "support/TaskTestSupport.h"
#include "app/MainWindowZazure.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/SizeableTableView.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/ISettingsAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_widgets/ModalSeam.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

using namespace zazure::client;

namespace {

struct PageA {};
struct PageB {};

class FakePage : public NavigablePage {
public:
    explicit FakePage(std::type_index type) : m_type(type), m_widget(new QWidget) {}
    // The window's page area takes the widget over; whoever goes last frees it.
    ~FakePage() override { delete m_widget.data(); }
    std::type_index getPageType() const override { return m_type; }
    QVariantMap serialize() const override { return state; }
    bool canLeavePage() override { return leavable; }
    bool getHasPendingManagedTask() const override { return pendingTask; }
    bool isInitialized() const override { return initialized; }
    void deinitialize() override { ++deinitialized; }
    QWidget* widget() override { return m_widget; }

    bool leavable = true;
    bool pendingTask = false;
    bool initialized = true;
    int deinitialized = 0;
    QVariantMap state;

private:
    std::type_index m_type;
    QPointer<QWidget> m_widget;
};

class FakeTasks : public core::ITaskRegistry {
public:
    int getTaskCount() const override { return count; }
    void start() override {}
    void registerTask(const std::shared_ptr<tovk::common::AsyncTask>&) override {}
    void cancelAll() override { ++cancels; }
    int count = 0;
    int cancels = 0;
};

class FakeUpload : public QObject, public zazure::common::IUploadAPIService {
public:
    Function<zazure::common::UploadButtonInfo> getDataForUploadButton() override {
        ++requests;
        const bool ok = succeed;
        return service->createFunction<zazure::common::UploadButtonInfo>(
            [ok](std::shared_ptr<tovk::common::AsyncFunction<zazure::common::UploadButtonInfo>> f) {
                if (!ok)
                    throw std::runtime_error("server refused");
                zazure::common::UploadButtonInfo info;
                info.changesWaiting = true;
                f->setResult(info);
            });
    }
    std::shared_ptr<tovk::common::AsyncTaskService> service = zazure::test::makeTaskService();
    bool succeed = true;
    int requests = 0;
};

class FakeMonitor : public QObject, public zazure::common::IMonitorAPIService {};
class FakeSettings : public QObject, public zazure::common::ISettingsAPIService {
public:
    // Without ports set, the check is not offered.
    Function<QList<unsigned short>> isServerSocketListening() override {
        if (!failedPorts)
            return nullptr;
        const QList<unsigned short> ports = *failedPorts;
        return service->createFunction<QList<unsigned short>>(
            [ports](std::shared_ptr<tovk::common::AsyncFunction<QList<unsigned short>>> f) { f->setResult(ports); });
    }
    std::shared_ptr<tovk::common::AsyncTaskService> service = zazure::test::makeTaskService();
    std::experimental::optional<QList<unsigned short>> failedPorts;
};

} // namespace

class MainWindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameHasItsPlaces();
    void navigationRespectsPrivilegeAndGuard();
    void managerCompanyPages_data();
    void managerCompanyPages();
    void navigationWaitsForPendingTask();
    void historyRecordsOnlyOtherTypes();
    void closingGuards_data();
    void closingGuards();
    void closeWaitsForPendingTask();
    void logoutWaitsAndRespectsLeavePermission();
    void failedUploadStateClearsRunningFlag();
    void uploadPushesFollowPrivilege_data();
    void uploadPushesFollowPrivilege();
    void migrationMessageLogsOut();
    void serverSocketCheck_data();
    void serverSocketCheck();
    void tableWeightsReachEveryView();
    void headerColorCycleRunsOnce();
    void wheelPassesOnlyToFocusedWidgets();

private:
    std::unique_ptr<MainWindowZazure> makeWindow();
    std::shared_ptr<FakePage> addPage(MainWindowZazure& window, std::type_index type, QString privilege);

    std::shared_ptr<core::AuthContext> m_auth;
    std::shared_ptr<FakeTasks> m_tasks;
    std::shared_ptr<FakeUpload> m_upload;
    QLocale::Language m_language = QLocale::English;
    QList<std::shared_ptr<FakePage>> m_created;
};

void MainWindowFrameTest::init() {
    m_auth = std::make_shared<core::AuthContext>(nullptr);
    m_auth->setSessionIdentity(QStringLiteral("token"), QStringLiteral("operator"), 1, QString(),
                               QString(), QString(), QString(), 0, QString());
    zazure::common::PrivilegeSet set;
    set.privileges[zazure::common::Privilege(QStringLiteral("A"))] = zazure::db::AdminPrivilegeAccessLevel(2);
    m_auth->setPrivileges(set);
    m_tasks = std::make_shared<FakeTasks>();
    m_upload = std::make_shared<FakeUpload>();
    m_created.clear();
}

void MainWindowFrameTest::cleanup() { m_created.clear(); }

std::unique_ptr<MainWindowZazure> MainWindowFrameTest::makeWindow() {
    auto window = std::make_unique<MainWindowZazure>(nullptr, nullptr, nullptr, m_upload, nullptr,
                                                     m_auth, nullptr, nullptr, m_tasks, nullptr,
                                                     &m_language, false);
    // The form is built on the next turn of the event loop.
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    if (!ready.wait(5000))
        return nullptr;
    return window;
}

std::shared_ptr<FakePage> MainWindowFrameTest::addPage(MainWindowZazure& window, std::type_index type,
                                                       QString privilege) {
    MainWindowZazure::PageEntry entry;
    entry.privilege = std::move(privilege);
    entry.creator = [this, type](const QVariantMap& state, const QVariantMap&) {
        auto page = std::make_shared<FakePage>(type);
        page->state = state;
        m_created.append(page);
        return std::static_pointer_cast<NavigablePage>(page);
    };
    window.registerPage(type, entry);
    return nullptr;
}

void MainWindowFrameTest::frameHasItsPlaces() {
    auto window = makeWindow();
    QVERIFY(window);
    for (const char* name : {"sideBarWrapper", "topWrapper", "pageWrapper", "bottomWrapper",
                             "sideBarFrontPosition", "sideBarBackPosition"})
        QVERIFY2(window->findChild<QWidget*>(QString::fromLatin1(name)), name);
    auto* label = new QLabel(QStringLiteral("x"));
    QCOMPARE(window->insertToTopBar(label, MainWindowZazure::Back), label);
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("topWrapper"));
    // A position outside the three still gives a frame, placed nowhere.
    QFrame* frame = window->insertToSideBar(new QHBoxLayout, MainWindowZazure::BarPosition(7));
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), window.get());

    window->setHeaderColor(QColor(8, 124, 181));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("topWrapper"))->styleSheet(),
             QStringLiteral("#topWrapper {background-color: rgb(8, 124, 181);}"));
    QCOMPARE(window->findChild<QFrame*>(QStringLiteral("sideBarFrontPosition"))->styleSheet(),
             QStringLiteral("QWidget#LogoOuterWrapper {background-color: rgb(8, 124, 181);}"));
    window->setVersionNumber(QString());
    QCOMPARE(window->windowTitle(), QStringLiteral("Zazure Arvenna v"));
}

void MainWindowFrameTest::navigationRespectsPrivilegeAndGuard() {
    auto window = makeWindow();
    QVERIFY(window);
    addPage(*window, typeid(PageA), QStringLiteral("A"));
    addPage(*window, typeid(PageB), QStringLiteral("B")); // not held by the operator

    window->navigateToPage(typeid(PageB));
    QVERIFY(!window->getCurrentPage());
    QVERIFY(m_created.isEmpty());

    window->navigateToPage(typeid(PageA));
    QVERIFY(window->getCurrentPage());
    QCOMPARE(m_created.size(), 1);

    // A page that refuses to be left keeps the window where it is.
    m_created.first()->leavable = false;
    window->navigateToPage(typeid(PageA));
    QCOMPARE(m_created.size(), 1);
    QCOMPARE(window->getCurrentPage(), std::static_pointer_cast<NavigablePage>(m_created.first()));
}

void MainWindowFrameTest::managerCompanyPages_data() {
    QTest::addColumn<int>("companyId");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no companies") << 0 << true;
    QTest::newRow("manager company") << 1 << true;
    QTest::newRow("other company") << 5 << false;
}

void MainWindowFrameTest::managerCompanyPages() {
    QFETCH(int, companyId);
    QFETCH(bool, opens);
    m_auth->setSessionIdentity(QStringLiteral("token"), QStringLiteral("operator"), 1, QString(), QString(),
                               QString(), QString(), companyId, QString());
    zazure::common::PrivilegeSet set;
    set.privileges[zazure::common::Privilege(QStringLiteral("A"))] = zazure::db::AdminPrivilegeAccessLevel(2);
    m_auth->setPrivileges(set);
    auto window = makeWindow();
    QVERIFY(window);
    MainWindowZazure::PageEntry entry;
    entry.privilege = QStringLiteral("A");
    entry.managerCompanyOnly = true;
    entry.creator = [this](const QVariantMap&, const QVariantMap&) {
        auto page = std::make_shared<FakePage>(typeid(PageA));
        m_created.append(page);
        return std::static_pointer_cast<NavigablePage>(page);
    };
    window->registerPage(typeid(PageA), entry);
    window->navigateToPage(typeid(PageA));
    QCOMPARE(bool(window->getCurrentPage()), opens);
}

void MainWindowFrameTest::navigationWaitsForPendingTask() {
    auto window = makeWindow();
    QVERIFY(window);
    addPage(*window, typeid(PageA), QStringLiteral("A"));
    window->navigateToPage(typeid(PageA));
    QCOMPARE(m_created.size(), 1);
    auto first = m_created.first();
    first->pendingTask = true;

    window->navigateToPage(typeid(PageA));
    QCOMPARE(m_created.size(), 1);
    QVERIFY(!window->canLeavePage());
    window->navigateToPage(typeid(PageA)); // refused while waiting
    emit first->hasPendingManagedTaskUpdated(true);
    QCOMPARE(m_created.size(), 1);
    emit first->hasPendingManagedTaskUpdated(false);
    QCOMPARE(m_created.size(), 2);
    QCOMPARE(first->deinitialized, 1);

    // A cancelled wait runs nothing later, and the next request goes through.
    auto second = m_created.last();
    second->pendingTask = true;
    window->navigateToPage(typeid(PageA));
    window->cancelDeferredPageLeaving();
    emit second->hasPendingManagedTaskUpdated(false);
    QCOMPARE(m_created.size(), 2);
    second->pendingTask = false;
    window->navigateToPage(typeid(PageA));
    QCOMPARE(m_created.size(), 3);
}

void MainWindowFrameTest::historyRecordsOnlyOtherTypes() {
    zazure::common::PrivilegeSet set;
    set.privileges[zazure::common::Privilege(QStringLiteral("A"))] = zazure::db::AdminPrivilegeAccessLevel(2);
    set.privileges[zazure::common::Privilege(QStringLiteral("B"))] = zazure::db::AdminPrivilegeAccessLevel(2);
    m_auth->setPrivileges(set);
    auto window = makeWindow();
    QVERIFY(window);
    addPage(*window, typeid(PageA), QStringLiteral("A"));
    addPage(*window, typeid(PageB), QStringLiteral("B"));
    window->navigateToPage(typeid(PageA));
    QCOMPARE(m_created.size(), 1);
    m_created.last()->state = {{QStringLiteral("tab"), 3}};
    window->navigateToPage(typeid(PageA));
    QCOMPARE(window->getNavigationHistory()->entries().size(), 0);
    m_created.last()->state = {{QStringLiteral("tab"), 4}};
    window->navigateToPage(typeid(PageB));
    QCOMPARE(window->getNavigationHistory()->entries().size(), 1);
    // Without a saved state the last recorded state comes back.
    window->navigateToPage(typeid(PageA), {}, {}, false);
    QCOMPARE(m_created.last()->state.value(QStringLiteral("tab")).toInt(), 4);
    QCOMPARE(window->getNavigationHistory()->entries().size(), 1);
    // A page not initialised yet is neither recorded nor deinitialised.
    m_created.last()->initialized = false;
    auto pending = m_created.last();
    window->navigateToPage(typeid(PageB));
    QCOMPARE(pending->deinitialized, 0);
    QCOMPARE(window->getNavigationHistory()->entries().size(), 1);
    // A shortcut opens its page with its own state and records the page left.
    zazure::common::PageShortcut shortcut{std::type_index(typeid(PageA)), {}};
    shortcut.savedPage.state = {{QStringLiteral("tab"), 7}};
    window->naviageToShortcut(shortcut);
    QVERIFY(window->getCurrentPage()->getPageType() == std::type_index(typeid(PageA)));
    QCOMPARE(m_created.last()->state.value(QStringLiteral("tab")).toInt(), 7);
    QCOMPARE(window->getNavigationHistory()->entries().size(), 2);
}

void MainWindowFrameTest::closingGuards_data() {
    QTest::addColumn<int>("tasks");
    QTest::addColumn<bool>("externalAllow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<int>("cancels");
    QTest::newRow("nothing running") << 0 << true << int(QMessageBox::No) << 0 << 1 << 0;
    QTest::newRow("task, answered No") << 1 << true << int(QMessageBox::No) << 1 << 0 << 0;
    QTest::newRow("task, answered Yes") << 1 << true << int(QMessageBox::Yes) << 1 << 1 << 1;
    QTest::newRow("external windows refuse") << 1 << false << int(QMessageBox::Yes) << 0 << 0 << 0;
}

void MainWindowFrameTest::closingGuards() {
    QFETCH(int, tasks);
    QFETCH(bool, externalAllow);
    QFETCH(int, answer);
    QFETCH(int, questions);
    QFETCH(int, emitted);
    QFETCH(int, cancels);
    m_tasks->count = tasks;
    m_tasks->cancels = 0;
    auto window = makeWindow();
    QVERIFY(window);
    window->setExternalWindowsCloseCheck([externalAllow] { return externalAllow; });
    QSignalSpy spy(window->meta(), &core::details::IMainWindowMeta::closeWindowRequested);
    ScopedModalAnswers answers([answer](const ModalQuestion&) {
        ModalAnswer a;
        a.button = QMessageBox::StandardButton(answer);
        return a;
    });
    zazure::test::LogCapture log;
    QCloseEvent event;
    QCoreApplication::sendEvent(window.get(), &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(log.linesContaining(QStringLiteral("MainWindow: Close request"), QtDebugMsg).size(), emitted);
    QCOMPARE(log.linesContaining(QStringLiteral("MainWindow: Close event..."), QtDebugMsg).size(), emitted);
    QCOMPARE(answers.questions().size(), questions);
    if (questions) {
        QCOMPARE(answers.questions().first().title, QStringLiteral("Background tasks running"));
        QCOMPARE(answers.questions().first().defaultButton, QMessageBox::No);
    }
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(m_tasks->cancels, cancels);
}

void MainWindowFrameTest::closeWaitsForPendingTask() {
    auto window = makeWindow();
    QVERIFY(window);
    addPage(*window, typeid(PageA), QStringLiteral("A"));
    window->navigateToPage(typeid(PageA));
    QCOMPARE(m_created.size(), 1);
    auto page = m_created.first();
    page->pendingTask = true;
    QSignalSpy spy(window->meta(), &core::details::IMainWindowMeta::closeWindowRequested);
    m_tasks->count = 1;
    ScopedModalAnswers answers([](const ModalQuestion&) {
        ModalAnswer a;
        a.button = QMessageBox::Yes;
        return a;
    });
    zazure::test::LogCapture log;
    QCloseEvent first;
    QCoreApplication::sendEvent(window.get(), &first);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(log.linesContaining(QStringLiteral("MainWindow: Deferring close event..."), QtDebugMsg).size(), 1);
    QCloseEvent second;
    QCoreApplication::sendEvent(window.get(), &second);
    QCOMPARE(answers.questions().size(), 1); // the second close asks nothing
    emit page->hasPendingManagedTaskUpdated(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(log.linesContaining(QStringLiteral("MainWindow: Deferred close event"), QtDebugMsg).size(), 1);

    // A page that refuses to be left stops the close before any question.
    page->leavable = false;
    QCloseEvent third;
    QCoreApplication::sendEvent(window.get(), &third);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(answers.questions().size(), 1);
}

void MainWindowFrameTest::logoutWaitsAndRespectsLeavePermission() {
    auto window = makeWindow();
    QVERIFY(window);
    addPage(*window, typeid(PageA), QStringLiteral("A"));
    window->navigateToPage(typeid(PageA));
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    QSignalSpy company(window->meta(), &core::details::IMainWindowMeta::companyChangeRequested);

    m_auth->setLeavePermitted(false);
    window->doLogout();
    QCOMPARE(logout.count(), 0);
    m_auth->setLeavePermitted(true);

    auto page = m_created.first();
    page->pendingTask = true;
    window->doLogout();
    QCOMPARE(logout.count(), 0);
    window->doCompanyChange(); // refused while the logout waits
    emit page->hasPendingManagedTaskUpdated(false);
    QCOMPARE(logout.count(), 1);
    QCOMPARE(company.count(), 0);

    // Refused at the task question: nothing; a later request asks again.
    page->pendingTask = false;
    m_tasks->count = 2;
    {
        ScopedModalAnswers no([](const ModalQuestion&) { return ModalAnswer{QMessageBox::No, {}}; });
        window->doCompanyChange();
        QCOMPARE(no.questions().size(), 1);
    }
    QCOMPARE(company.count(), 0);
    ScopedModalAnswers yes([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Yes, {}}; });
    window->doCompanyChange();
    QCOMPARE(yes.questions().size(), 1);
    QCOMPARE(company.count(), 1);
}

void MainWindowFrameTest::failedUploadStateClearsRunningFlag() {
    auto window = makeWindow();
    QVERIFY(window);
    QSignalSpy received(window.get(), &MainWindowZazure::uploadStateReceived);
    m_upload->succeed = false;
    window->uploadStateChanged();
    QCOMPARE(m_upload->requests, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isUploadStateRequestRunning(), 10000);
    QCOMPARE(received.count(), 0);

    // The button is not frozen: a later refresh asks again and gets through.
    m_upload->succeed = true;
    QTRY_VERIFY_WITH_TIMEOUT((window->uploadStateChanged(), m_upload->requests == 2), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
    QVERIFY(!window->isUploadStateRequestRunning());
}

void MainWindowFrameTest::uploadPushesFollowPrivilege_data() {
    QTest::addColumn<bool>("holdsUpload");
    QTest::newRow("with upload privilege") << true;
    QTest::newRow("without upload privilege") << false;
}

void MainWindowFrameTest::uploadPushesFollowPrivilege() {
    QFETCH(bool, holdsUpload);
    if (holdsUpload) {
        zazure::common::PrivilegeSet set;
        set.privileges[zazure::common::Privilege(QStringLiteral("zazure::common::IUploadPage"))] =
            zazure::db::AdminPrivilegeAccessLevel(1);
        m_auth->setPrivileges(set);
    }
    auto monitor = std::make_shared<FakeMonitor>();
    auto window = std::make_unique<MainWindowZazure>(monitor, nullptr, nullptr, m_upload, nullptr,
                                                     m_auth, nullptr, nullptr, m_tasks, nullptr,
                                                     &m_language, false);
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    QVERIFY(ready.wait(5000));
    // The refresh after login is the first request.
    QCOMPARE(m_upload->requests, holdsUpload ? 1 : 0);
    QSignalSpy received(window.get(), &MainWindowZazure::uploadStateReceived);
    if (holdsUpload)
        QVERIFY(received.wait(10000));

    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    emit monitor->meta()->immediateUploadFailed();
    QCOMPARE(answers.questions().size(), 1);
    QCOMPARE(answers.questions().first().title, QStringLiteral("Upload failed"));
    QCOMPARE(answers.questions().first().text,
             QStringLiteral("The last upload failed, some changes will not take effect."));
}

void MainWindowFrameTest::migrationMessageLogsOut() {
    auto settings = std::make_shared<FakeSettings>();
    auto window = std::make_unique<MainWindowZazure>(nullptr, settings, nullptr, m_upload, nullptr,
                                                     m_auth, nullptr, nullptr, m_tasks, nullptr,
                                                     &m_language, false);
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    QVERIFY(ready.wait(5000));
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    emit settings->meta()->migrationFinished();
    QCOMPARE(answers.questions().size(), 1);
    QCOMPARE(answers.questions().first().title, QStringLiteral("The database migartion finished."));
    QCOMPARE(answers.questions().first().text,
             QStringLiteral("It changed the server configuration.\nThe client will log out now and you "
                            "have to sign in again for the changes to take effect."));
    QCOMPARE(logout.count(), 1);
}

void MainWindowFrameTest::serverSocketCheck_data() {
    QTest::addColumn<QList<unsigned short>>("ports");
    QTest::addColumn<bool>("settingsPrivilege");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("ending");
    QTest::newRow("all listening") << QList<unsigned short>() << true << QString() << QString();
    QTest::newRow("one port") << QList<unsigned short>{4070} << true << QStringLiteral("Socket error")
                              << QStringLiteral("\n(UDP: 4070)");
    QTest::newRow("two ports") << QList<unsigned short>{4070, 4071} << true << QStringLiteral("Socket error")
                               << QStringLiteral("\n(UDP: 4070, UDP: 4071)");
    QTest::newRow("three ports show two") << QList<unsigned short>{4070, 4071, 4072} << true
                                          << QStringLiteral("Socket error")
                                          << QStringLiteral("\n(UDP: 4070, UDP: 4071)");
    QTest::newRow("without the settings page") << QList<unsigned short>{4070} << false
                                               << QStringLiteral("Communication error")
                                               << QStringLiteral("Please contact your administrator for help.");
}

void MainWindowFrameTest::serverSocketCheck() {
    QFETCH(QList<unsigned short>, ports);
    QFETCH(bool, settingsPrivilege);
    QFETCH(QString, title);
    QFETCH(QString, ending);
    if (settingsPrivilege) {
        zazure::common::PrivilegeSet set;
        set.privileges[zazure::common::Privilege(std::type_index(typeid(zazure::common::ISettingsPage)))] =
            zazure::db::AdminPrivilegeAccessLevel(1);
        m_auth->setPrivileges(set);
    }
    auto settings = std::make_shared<FakeSettings>();
    settings->failedPorts = ports;
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    zazure::test::LogCapture log;
    auto window = std::make_unique<MainWindowZazure>(nullptr, settings, nullptr, m_upload, nullptr,
                                                     m_auth, nullptr, nullptr, m_tasks, nullptr,
                                                     &m_language, false);
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    QVERIFY(ready.wait(5000));
    if (title.isEmpty()) {
        QTest::qWait(100);
        QVERIFY(answers.questions().isEmpty());
        return;
    }
    QTRY_COMPARE(answers.questions().size(), 1);
    QCOMPARE(answers.questions().first().title, title);
    QVERIFY2(answers.questions().first().text.endsWith(ending), qPrintable(answers.questions().first().text));
    QCOMPARE(log.linesContaining(QStringLiteral("Server socket error."), QtWarningMsg).size(), 1);
}

void MainWindowFrameTest::tableWeightsReachEveryView() {
    auto window = makeWindow();
    QVERIFY(window);
    QStandardItemModel model(2, 3);
    core::SizeableTableView first;
    core::SizeableTableView second;
    core::SizeableTableView other;
    for (auto* view : {&first, &second, &other}) {
        view->setModel(&model);
        view->resize(400, 200);
        for (int column = 0; column < 3; ++column)
            view->horizontalHeader()->resizeSection(column, 100);
        window->registerSizeabletableView(view);
    }
    first.setTableName(QStringLiteral("events"));
    second.setTableName(QStringLiteral("events"));
    other.setTableName(QStringLiteral("doors"));
    QSignalSpy relayed(window.get(), &MainWindowZazure::resizeTableEvent);
    first.horizontalHeader()->resizeSection(0, 200);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().at(0).toString(), QStringLiteral("events"));
    const auto weights = relayed.first().at(1).value<QList<float>>();
    QCOMPARE(weights.size(), 3);
    QVERIFY(qAbs(weights.at(0) - 0.5f) < 0.01f);
    // The other view of the same table follows without reporting back; the
    // other table keeps its widths.
    QCOMPARE(second.horizontalHeader()->sectionSize(0), 150);
    QCOMPARE(other.horizontalHeader()->sectionSize(0), 100);
}

void MainWindowFrameTest::headerColorCycleRunsOnce() {
    auto window = makeWindow();
    QVERIFY(window);
    window->startHeaderColorCycle();
    window->startHeaderColorCycle();
    QCOMPARE(window->headerColorAnimationCount(), 6);
    window->stopHeaderColorCycle();
    QCOMPARE(window->headerColorAnimationCount(), 0);
    window->startHeaderColorCycle();
    QCOMPARE(window->headerColorAnimationCount(), 6);
}

void MainWindowFrameTest::wheelPassesOnlyToFocusedWidgets() {
    auto window = makeWindow();
    QVERIFY(window);
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    window->insertToTopBar(combo, MainWindowZazure::Front);
    combo->installEventFilter(window.get());
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QVERIFY(!combo->hasFocus());
    QCoreApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(window->eventFilter(combo, &wheel));
    QEvent other(QEvent::ToolTip);
    QVERIFY(!window->eventFilter(combo, &other));
}

QTEST_MAIN(MainWindowFrameTest)
#include "tst_main_window_frame.moc"
