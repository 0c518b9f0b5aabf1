// The main window's session features: the e-mail check and the welcome
// message after login, alerts and the header colour, operator settings,
// language change, style refresh, info bars and upload requests, against
// fake services.

#include "../pages/login/FakeAuthenticationService.h"
#include "../remote/LogCapture.h"
#include "support/TaskTestSupport.h"
#include "app/ChangePasswordDialog.h"
#include "app/MainWindowZazure.h"
#include "zazure_client_core/AlertWidget.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/IAdminPreferenceCache.h"
#include "zazure_client_core/IAlertsManager.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/ITaskRegistry.h"
#include "zazure_client_core/InfoBar.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/NavigationHistory.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_client_core/UIFactory.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/Localizer.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/services/IMonitorAPIService.h"
#include "zazure_common/services/IUploadAPIService.h"
#include "zazure_widgets/ModalSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

namespace zazure::test {
// An alert of the event id; doorId 0 leaves the door unset.
std::shared_ptr<zazure::common::EventProjection> makeAlert(int id, int doorId);
} // namespace zazure::test

using namespace zazure::client;
using Kind = ModalQuestion::Kind;

namespace {

struct SomePage {};
struct HelpPageType {};

// The help page as the navigation sees it.
class FakePage : public NavigablePage {
public:
    explicit FakePage(std::type_index type) : m_type(type), m_widget(new QWidget) {}
    ~FakePage() override { delete m_widget.data(); }
    std::type_index getPageType() const override { return m_type; }
    QVariantMap serialize() const override { return {}; }
    bool canLeavePage() override { return true; }
    bool getHasPendingManagedTask() const override { return false; }
    bool isInitialized() const override { return true; }
    void deinitialize() override {}
    QWidget* widget() override { return m_widget; }

private:
    std::type_index m_type;
    QPointer<QWidget> m_widget;
};

class FakeTasks : public core::ITaskRegistry {
public:
    int getTaskCount() const override { return 0; }
    void start() override { ++starts; }
    void registerTask(const std::shared_ptr<tovk::common::AsyncTask>&) override {}
    void cancelAll() override {}
    int starts = 0;
};

class FakeUpload : public QObject, public zazure::common::IUploadAPIService {
public:
    enum Outcome { Succeed, Unavailable, Refused, Broken };

    Function<zazure::common::UploadButtonInfo> getDataForUploadButton() override {
        ++stateRequests;
        return service->createFunction<zazure::common::UploadButtonInfo>(
            [](std::shared_ptr<tovk::common::AsyncFunction<zazure::common::UploadButtonInfo>> f) {
                f->setResult({});
            });
    }
    std::shared_ptr<tovk::common::AsyncTask>
    initUpload(QList<int> acuIds, zazure::common::CallerContext context,
               std::shared_ptr<zazure::common::Callback<std::experimental::optional<QUuid>>> callback) override {
        ++uploadRequests;
        lastAcuIds = acuIds;
        lastUser = context.user;
        hadCallback = static_cast<bool>(callback);
        const Outcome result = outcome;
        return service->createTask([result](std::shared_ptr<tovk::common::AsyncTask>) {
            switch (result) {
            case Succeed:
                break;
            case Unavailable:
                throw zazure::common::APIException(zazure::common::APIException::ResourceNotAvailable,
                                                   QStringLiteral("locked"), QString());
            case Refused:
                throw zazure::common::APIException(1, QStringLiteral("no"), QString());
            case Broken:
                throw std::runtime_error("connection lost");
            }
            return true;
        });
    }

    std::shared_ptr<tovk::common::AsyncTaskService> service = zazure::test::makeTaskService();
    Outcome outcome = Succeed;
    int stateRequests = 0;
    int uploadRequests = 0;
    QList<int> lastAcuIds{-1};
    QString lastUser;
    bool hadCallback = true;
};

class FakeMonitor : public QObject, public zazure::common::IMonitorAPIService {};

class FakeStyles : public core::IStylesheetLoader {
public:
    void loadStylesheets() override {}
    void applyStylesheets() override {}
    void reloadStylesheets() override {}
};

class FakeHooks : public core::IClientHookRegistry {
public:
    void setLoginDialog(core::ILoginDialog*) override {}
    core::ILoginDialog* getLoginDialog() const override { return nullptr; }
    void setMainWindow(core::IMainWindow* window) override { mainWindow = window; }
    core::IMainWindow* getMainWindow() const override { return mainWindow; }
    core::IMainWindow* mainWindow = nullptr;
};

// Records the password change and answers it with the scripted outcome.
class FakeAuthentication : public zazure::test::FakeAuthenticationService {
public:
    using FakeAuthenticationService::FakeAuthenticationService;
    Task changePassword(QString username, QString oldPass, QString newPass) override {
        changes.append({username, oldPass, newPass});
        const bool ok = succeed;
        return tasks->createTask([ok](std::shared_ptr<tovk::common::AsyncTask>) {
            if (!ok)
                throw zazure::common::APIException(2, QStringLiteral("wrong password"), QString());
            return true;
        });
    }
    Task setAdminData(zazure::common::CallerContext, Optional<QString> fullName, Optional<QString>,
                      Optional<QString> email) override {
        savedData.append({fullName ? *fullName : QString(), email ? *email : QString()});
        const bool ok = saveSucceeds;
        return tasks->createTask([ok](std::shared_ptr<tovk::common::AsyncTask>) {
            if (!ok)
                throw zazure::common::APIException(4, QStringLiteral("not saved"), QString());
            return true;
        });
    }
    Task checkAdminEmailDuplication(zazure::common::CallerContext, QString email) override {
        checkedEmails.append(email);
        const bool taken = email == takenEmail;
        return tasks->createTask([taken](std::shared_ptr<tovk::common::AsyncTask>) {
            if (taken)
                throw zazure::common::APIException(3, QStringLiteral("taken"), QString());
            return true;
        });
    }
    std::shared_ptr<tovk::common::AsyncTaskService> tasks = zazure::test::makeTaskService();
    QList<QStringList> changes;
    QStringList checkedEmails;
    QList<QStringList> savedData;
    bool saveSucceeds = true;
    QString takenEmail;
    bool succeed = true;
};

// A Hungarian catalogue of the two texts of the language change.
class HungarianCatalogue : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "MainWindow") != 0)
            return {};
        if (qstrcmp(source, "Language changed") == 0)
            return QStringLiteral("Nyelv megváltozott");
        if (qstrcmp(source, "Please log out and log in again to change language.") == 0)
            return QStringLiteral("Jelentkezzen ki és be a nyelv váltásához.");
        return {};
    }
    bool isEmpty() const override { return false; }
};

class WindowWithoutAlerts : public MainWindowZazure {
public:
    using MainWindowZazure::MainWindowZazure;
    bool shouldHandleAlerts() const override { return false; }
};

std::shared_ptr<zazure::common::EventProjection> alert(int id, int door = 0) { return zazure::test::makeAlert(id, door); }

int headerAnimations(const QObject& window) {
    int count = 0;
    for (auto* animation : window.findChildren<QPropertyAnimation*>())
        if (animation->propertyName() == "headerColor" && animation->state() == QAbstractAnimation::Running)
            ++count;
    return count;
}

QList<ModalQuestion> ofKind(const QList<ModalQuestion>& questions, Kind kind) {
    QList<ModalQuestion> found;
    for (const auto& q : questions)
        if (q.kind == kind)
            found.append(q);
    return found;
}

template <class T = QLineEdit> T* field(QObject* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

const QString kUploadPrivilege = QStringLiteral("zazure::common::IUploadPage");

} // namespace

class MainWindowSessionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void emailCheck_data();
    void emailCheck();
    void welcomeMessageThenEmailWarning();
    void welcomeMessageAnswers_data();
    void welcomeMessageAnswers();
    void headerFollowsAlerts();
    void alertWithoutDoorReportsZero();
    void noAlertHandlingWhenTheWindowSaysSo();
    void uploadFailureReachesOperatorsWithoutUploadPrivilege();
    void uploadRequest_data();
    void uploadRequest();
    void shiftOnTheUploadPageRequestsAnUpload_data();
    void shiftOnTheUploadPageRequestsAnUpload();
    void automatedReportStateReachesTheMenu();
    void operatorSettings_data();
    void operatorSettings();
    void settingsDialogRefusals_data();
    void settingsDialogRefusals();
    void failedSavingKeepsTheDialogOpen_data();
    void failedSavingKeepsTheDialogOpen();
    void takenEmailAddressIsRefused();
    void languageChange_data();
    void languageChange();
    void styleRefreshRestoresTheTitle();
    void infoBarAcknowledgements();
    void afterLoginHookGetsTheWindow();
    void leavingTheSessionSettlesTheAlerts();
    void windowGoneWhileWaitingForTheOperatorsData();

private:
    // beforeLogin runs after construction, before the after-login steps.
    template <class W = MainWindowZazure>
    std::unique_ptr<W> makeWindow(bool mustChangePassword = false,
                                  std::function<void(MainWindowZazure&)> beforeLogin = {});
    void grant(std::initializer_list<QPair<QString, int>> privileges);

    std::shared_ptr<core::AuthContext> m_auth;
    std::shared_ptr<core::AdminPreferenceCache> m_preferences;
    std::shared_ptr<core::AlertsManager> m_alerts;
    std::shared_ptr<FakeTasks> m_tasks;
    std::shared_ptr<FakeUpload> m_upload;
    std::shared_ptr<FakeMonitor> m_monitor;
    std::shared_ptr<FakeStyles> m_styles;
    std::shared_ptr<FakeHooks> m_hooks;
    std::shared_ptr<FakeAuthentication> m_authentication;
    QLocale::Language m_language = QLocale::English;
    QLocale::Language* m_languagePointer = &m_language;
};

void MainWindowSessionTest::init() {
    zazure::common::AppConfig::ProductEdition = 1;
    m_auth = std::make_shared<core::AuthContext>(nullptr);
    m_auth->setSessionIdentity(QStringLiteral("token"), QStringLiteral("alice"), 1, QString(), QString(),
                               QString(), QString(), 0, QString());
    grant({{QStringLiteral("H"), 1}});
    m_preferences = std::make_shared<core::AdminPreferenceCache>();
    // An operator who has an address and has been welcomed: nothing is asked.
    m_preferences->setEmail(QStringLiteral("alice@example.com"));
    m_preferences->setName(QStringLiteral("Alice Example"));
    m_preferences->setHelpState(true);
    m_alerts = std::make_shared<core::AlertsManager>();
    m_tasks = std::make_shared<FakeTasks>();
    m_upload = std::make_shared<FakeUpload>();
    m_monitor = std::make_shared<FakeMonitor>();
    m_styles = std::make_shared<FakeStyles>();
    m_hooks = std::make_shared<FakeHooks>();
    m_authentication = std::make_shared<FakeAuthentication>(zazure::test::makeTaskService());
    m_language = QLocale::English;
    m_languagePointer = &m_language;
}

void MainWindowSessionTest::cleanup() {
    UIFactory::dialogBindings.erase(std::type_index(typeid(zazure::common::IChangePasswordDialog)));
    zazure::common::Localizer::clearTranslators(QLocale(QLocale::Hungarian));
}

void MainWindowSessionTest::grant(std::initializer_list<QPair<QString, int>> privileges) {
    zazure::common::PrivilegeSet set;
    // Alerts are handled only for operators who may see the monitoring page.
    set.privileges[zazure::common::Privilege(std::type_index(typeid(zazure::common::IMonitoringPage)))] =
        zazure::db::AdminPrivilegeAccessLevel(1);
    for (const auto& privilege : privileges)
        set.privileges[zazure::common::Privilege(privilege.first)] = zazure::db::AdminPrivilegeAccessLevel(privilege.second);
    m_auth->setPrivileges(set);
}

template <class W>
std::unique_ptr<W> MainWindowSessionTest::makeWindow(bool mustChangePassword,
                                                     std::function<void(MainWindowZazure&)> beforeLogin) {
    auto window = std::make_unique<W>(m_monitor, nullptr, nullptr, m_upload, m_styles, m_auth, m_preferences,
                                      m_alerts, m_tasks, m_hooks, m_languagePointer, mustChangePassword);
    // The operator settings as the UI factory would build them, over the fakes.
    UIFactory::dialogBindings[std::type_index(typeid(zazure::common::IChangePasswordDialog))] =
        [this, shown = static_cast<core::IMainWindow*>(window.get())](
            tovk::any const& packed) -> zazure::common::IDialogBase* {
        const auto& arguments = tovk::any_cast<const zazure::common::IChangePasswordDialog::Arguments&>(packed);
        return new ChangePasswordDialog(m_authentication, m_auth, m_preferences, shown, std::get<0>(arguments));
    };
    MainWindowZazure::PageEntry help;
    help.privilege = QStringLiteral("H");
    help.creator = [](const QVariantMap&, const QVariantMap&) {
        return std::static_pointer_cast<NavigablePage>(
            std::make_shared<FakePage>(std::type_index(typeid(zazure::common::IHelpPage))));
    };
    window->registerPage(typeid(zazure::common::IHelpPage), help);
    if (beforeLogin)
        beforeLogin(*window);
    QSignalSpy ready(window->meta(), &core::details::IMainWindowMeta::initializationFinished);
    if (!ready.wait(5000))
        return nullptr;
    return window;
}

void MainWindowSessionTest::emailCheck_data() {
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("mustChangePassword");
    QTest::addColumn<bool>("warned");
    QTest::newRow("no address") << 1 << QString() << false << true;
    QTest::newRow("login demanded a new password") << 1 << QString() << true << false;
    QTest::newRow("address exists") << 1 << QStringLiteral("a@b.hu") << false << false;
    QTest::newRow("other edition") << 0 << QString() << false << false;
}

void MainWindowSessionTest::emailCheck() {
    QFETCH(int, edition);
    QFETCH(QString, email);
    QFETCH(bool, mustChangePassword);
    QFETCH(bool, warned);
    zazure::common::AppConfig::ProductEdition = edition;
    m_preferences->setEmail(email);
    ScopedModalAnswers answers([](const ModalQuestion& q) {
        return ModalAnswer{q.kind == Kind::Dialog ? QMessageBox::Cancel : QMessageBox::Ok, {}};
    });
    auto window = makeWindow(mustChangePassword);
    QVERIFY(window);
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    if (warned)
        QTRY_COMPARE(ofKind(answers.questions(), Kind::Warning).size(), 1);
    else
        QTest::qWait(80); // well past the check's 20 ms
    const auto warnings = ofKind(answers.questions(), Kind::Warning);
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(warnings.first().title, QStringLiteral("E-mail address field is mandatory"));
        QCOMPARE(warnings.first().text, QStringLiteral("Please enter a valid e-mail address before continuing."));
        QTRY_COMPARE(ofKind(answers.questions(), Kind::Dialog).size(), 1);
        QCOMPARE(ofKind(answers.questions(), Kind::Dialog).first().title, QStringLiteral("Operator settings"));
        // Cancelling the settings opened for the address does not log out.
        QCOMPARE(logout.count(), 0);
    } else if (!mustChangePassword) {
        QCOMPARE(ofKind(answers.questions(), Kind::Dialog).size(), 0);
    }
}

void MainWindowSessionTest::welcomeMessageThenEmailWarning() {
    m_preferences->setEmail(QString());
    m_preferences->setHelpState(false);
    ScopedModalAnswers answers([](const ModalQuestion& q) {
        ModalAnswer answer;
        answer.button = q.kind == Kind::Dialog ? QMessageBox::Cancel : QMessageBox::Ok;
        answer.customButton = 1;
        return answer;
    });
    auto window = makeWindow();
    QVERIFY(window);
    QTRY_COMPARE(ofKind(answers.questions(), Kind::Warning).size(), 1);
    const auto questions = answers.questions();
    QCOMPARE(questions.first().kind, Kind::MessageBox);
    const ModalQuestion welcome = questions.first();
    QCOMPARE(welcome.title, QStringLiteral("Accessing the manual"));
    QCOMPARE(welcome.icon, QMessageBox::Information);
    QCOMPARE(welcome.text, QStringLiteral("Welcome!\nIf there are any questions regarding the operation of the "
                                          "software, please check the user manual, which can be accessed from "
                                          "the Help menu."));
    QCOMPARE(welcome.checkBoxText, QStringLiteral("Do not show this again."));
    QVERIFY(!welcome.checkBoxChecked);
    QCOMPARE(welcome.customButtons.size(), 2);
    QCOMPARE(welcome.customButtons.at(0).first, QStringLiteral("Go to manual"));
    QCOMPARE(int(welcome.customButtons.at(0).second), int(QMessageBox::NoRole));
    QCOMPARE(welcome.customButtons.at(1).first, QStringLiteral("OK"));
    QCOMPARE(int(welcome.customButtons.at(1).second), int(QMessageBox::YesRole));
    QCOMPARE(questions.at(1).kind, Kind::Warning);
}

void MainWindowSessionTest::welcomeMessageAnswers_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("helpOpened");
    QTest::newRow("manual, unticked") << 0 << false << true;
    QTest::newRow("manual, ticked") << 0 << true << true;
    QTest::newRow("OK, ticked") << 1 << true << false;
    QTest::newRow("OK, unticked") << 1 << false << false;
}

void MainWindowSessionTest::welcomeMessageAnswers() {
    QFETCH(int, button);
    QFETCH(bool, ticked);
    QFETCH(bool, helpOpened);
    m_preferences->setHelpState(false);
    ScopedModalAnswers answers([button, ticked](const ModalQuestion&) {
        ModalAnswer answer;
        answer.customButton = button;
        answer.checkBoxChecked = ticked;
        return answer;
    });
    {
        auto window = makeWindow();
        QVERIFY(window);
        QTRY_COMPARE(answers.questions().size(), 1);
        QCOMPARE(m_preferences->getHelpState(), ticked);
        QVERIFY(window->mainMenu());
        QCOMPARE(window->mainMenu()->helpState(), ticked);
        const bool onHelp = window->getCurrentPage() &&
                            window->getCurrentPage()->getPageType() == std::type_index(typeid(zazure::common::IHelpPage));
        QCOMPARE(onHelp, helpOpened);
    }
    // The next login welcomes again unless the box was ticked.
    auto next = makeWindow();
    QVERIFY(next);
    QTest::qWait(20);
    QCOMPARE(answers.questions().size(), ticked ? 1 : 2);
    QCOMPARE(next->mainMenu()->helpState(), ticked);
}

void MainWindowSessionTest::headerFollowsAlerts() {
    std::unique_ptr<QSignalSpy> model;
    auto window = makeWindow(false, [&model](MainWindowZazure& w) {
        model = std::make_unique<QSignalSpy>(&w, &MainWindowZazure::alertsModelChanged);
    });
    QVERIFY(window);
    QCOMPARE(model->count(), 1);
    QCOMPARE(model->first().first().value<std::shared_ptr<core::IAlertsManager>>(),
             std::static_pointer_cast<core::IAlertsManager>(m_alerts));
    QVERIFY(window->alertWidget());
    QCOMPARE(window->alertWidget()->parentWidget(), window.get());
    QCOMPARE(m_tasks->starts, 1);
    QVERIFY(m_alerts->isStarted());
    QCOMPARE(window->getHeaderColor(), QColor(QStringLiteral("#087CB5")));

    QSignalSpy changed(window->meta(), &core::details::IMainWindowMeta::alertsChanged);
    m_alerts->addAlert(alert(1, 42));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toInt(), 42);
    QCOMPARE(headerAnimations(*window), 1);
    QTRY_COMPARE(window->getHeaderColor(), QColor(QStringLiteral("#e45f56")));
    QTRY_COMPARE(headerAnimations(*window), 0);

    // Another alert while one exists: the colour is already right.
    m_alerts->addAlert(alert(2, 43));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(headerAnimations(*window), 0);
    QCOMPARE(window->alertWidget()->shownCount(), 2);
    // The widget keeps to the window's top right corner.
    window->showNormal();
    window->resize(800, 600);
    QTRY_COMPARE(window->alertWidget()->geometry().right(), 800 - 12 - 1);

    m_alerts->dismissAlert(1);
    QCOMPARE(headerAnimations(*window), 0);
    m_alerts->dismissAlert(2);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(headerAnimations(*window), 1);
    QTRY_COMPARE(window->getHeaderColor(), QColor(QStringLiteral("#087CB5")));

    // An alert stops the colour cycle.
    window->startHeaderColorCycle();
    QCOMPARE(window->headerColorAnimationCount(), 6);
    m_alerts->addAlert(alert(3));
    QCOMPARE(window->headerColorAnimationCount(), 0);
    QTRY_COMPARE(window->getHeaderColor(), QColor(QStringLiteral("#e45f56")));
}

void MainWindowSessionTest::alertWithoutDoorReportsZero() {
    auto window = makeWindow();
    QVERIFY(window);
    QSignalSpy changed(window->meta(), &core::details::IMainWindowMeta::alertsChanged);
    m_alerts->addAlert(alert(5));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 0);
    QCOMPARE(window->getAlerts().size(), 1);
}

void MainWindowSessionTest::noAlertHandlingWhenTheWindowSaysSo() {
    auto window = makeWindow<WindowWithoutAlerts>();
    QVERIFY(window);
    QVERIFY(!window->alertWidget());
    QVERIFY(!window->findChild<AlertWidget*>());
    QVERIFY(!m_alerts->isStarted());
    QSignalSpy changed(window->meta(), &core::details::IMainWindowMeta::alertsChanged);
    m_alerts->addAlert(alert(1, 2));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(headerAnimations(*window), 0);
}

void MainWindowSessionTest::uploadFailureReachesOperatorsWithoutUploadPrivilege() {
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    auto window = makeWindow();
    QVERIFY(window);
    emit m_monitor->meta()->hasPendingChangesUpdated();
    QTest::qWait(20);
    QCOMPARE(m_upload->stateRequests, 0);
    emit m_monitor->meta()->immediateUploadFailed();
    QCOMPARE(answers.questions().size(), 1);
    QCOMPARE(answers.questions().first().kind, Kind::Warning);
    QCOMPARE(answers.questions().first().title, QStringLiteral("Upload failed"));
    QCOMPARE(answers.questions().first().text,
             QStringLiteral("The last upload failed, some changes will not take effect."));
}

void MainWindowSessionTest::uploadRequest_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("logged");
    QTest::newRow("restricted right") << 1 << int(FakeUpload::Succeed) << 0 << QString() << QString();
    QTest::newRow("accepted") << 2 << int(FakeUpload::Succeed) << 1 << QStringLiteral("Upload requested")
                              << QString();
    QTest::newRow("resource not available")
        << 2 << int(FakeUpload::Unavailable) << 1 << QString() << QStringLiteral("Upload request failed: locked");
    QTest::newRow("refused") << 2 << int(FakeUpload::Refused) << 1 << QStringLiteral("Unable to request an upload")
                             << QStringLiteral("Upload request failed: no");
    QTest::newRow("other failure") << 2 << int(FakeUpload::Broken) << 1
                                   << QStringLiteral("Unable to request an upload")
                                   << QStringLiteral("Unknown error occurred while completing an upload request.");
}

void MainWindowSessionTest::uploadRequest() {
    QFETCH(int, level);
    QFETCH(int, outcome);
    QFETCH(int, requests);
    QFETCH(QString, shownTitle);
    QFETCH(QString, logged);
    grant({{kUploadPrivilege, level}});
    m_upload->outcome = FakeUpload::Outcome(outcome);
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    auto window = makeWindow();
    QVERIFY(window);
    QTRY_VERIFY(!window->isUploadStateRequestRunning());
    zazure::test::LogCapture log;
    window->initUpload();
    QCOMPARE(m_upload->uploadRequests, requests);
    if (requests) {
        QVERIFY(m_upload->lastAcuIds.isEmpty());
        QCOMPARE(m_upload->lastUser, QStringLiteral("alice"));
        QVERIFY(!m_upload->hadCallback);
    }
    if (!logged.isEmpty())
        QTRY_VERIFY(log.all().contains(logged));
    QTest::qWait(30);
    if (shownTitle.isEmpty()) {
        QCOMPARE(answers.questions().size(), 0);
        return;
    }
    QTRY_COMPARE(answers.questions().size(), 1);
    QCOMPARE(answers.questions().first().title, shownTitle);
    QCOMPARE(answers.questions().first().text,
             shownTitle == QStringLiteral("Upload requested")
                 ? QStringLiteral("The pending changes will be uploaded to controllers soon.")
                 : QStringLiteral("Unable to request an upload right now. Please try again later."));
}

void MainWindowSessionTest::shiftOnTheUploadPageRequestsAnUpload_data() {
    QTest::addColumn<int>("modifier");
    QTest::addColumn<int>("requests");
    QTest::newRow("shift") << int(Qt::ShiftModifier) << 1;
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << 1;
    QTest::newRow("no modifier") << int(Qt::NoModifier) << 0;
}

void MainWindowSessionTest::shiftOnTheUploadPageRequestsAnUpload() {
    QFETCH(int, modifier);
    QFETCH(int, requests);
    grant({{kUploadPrivilege, 2}, {QStringLiteral("H"), 1}});
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    auto window = makeWindow();
    QVERIFY(window);
    window->navigateToPage(typeid(zazure::common::IHelpPage));
    const auto shown = window->getCurrentPage();
    QVERIFY(shown);
    const Qt::Key key = modifier == Qt::ShiftModifier ? Qt::Key_Shift : Qt::Key_Control;
    if (modifier != Qt::NoModifier)
        QTest::keyPress(window.get(), key, Qt::KeyboardModifiers(modifier));
    window->navigateToPage(typeid(zazure::common::IUploadPage));
    if (modifier != Qt::NoModifier)
        QTest::keyRelease(window.get(), key, Qt::NoModifier);
    QCOMPARE(m_upload->uploadRequests, requests);
    if (requests) {
        QTRY_COMPARE(answers.questions().size(), 1);
        QCOMPARE(answers.questions().first().title, QStringLiteral("Upload requested"));
        // The page on show stays.
        QCOMPARE(window->getCurrentPage(), shown);
    }
}

void MainWindowSessionTest::automatedReportStateReachesTheMenu() {
    auto window = makeWindow();
    QVERIFY(window);
    emit m_tasks->automatedReportStateChanged(true);
    QVERIFY(window->mainMenu()->isAutomatedReportGenerating());
    emit m_tasks->automatedReportStateChanged(false);
    QVERIFY(!window->mainMenu()->isAutomatedReportGenerating());
}

void MainWindowSessionTest::operatorSettings_data() {
    QTest::addColumn<QString>("oldPass");
    QTest::addColumn<bool>("logoutIfRejected");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<bool>("loggedOut");
    QTest::addColumn<bool>("passwordSent");
    QTest::newRow("forced, cancelled") << QStringLiteral("old-secret") << true << false << QString() << true << false;
    QTest::newRow("forced, new password") << QStringLiteral("old-secret") << true << true
                                          << QStringLiteral("new-secret") << false << true;
    QTest::newRow("forced, OK without password")
        << QStringLiteral("old-secret") << true << true << QString() << false << false;
    QTest::newRow("own request, cancelled") << QString() << false << false << QString() << false << false;
    QTest::newRow("own request, only the name") << QString() << false << true << QString() << false << false;
}

void MainWindowSessionTest::operatorSettings() {
    QFETCH(QString, oldPass);
    QFETCH(bool, logoutIfRejected);
    QFETCH(bool, pressOk);
    QFETCH(QString, newPassword);
    QFETCH(bool, loggedOut);
    QFETCH(bool, passwordSent);
    QVariantMap seen;
    ScopedModalAnswers answers([&](const ModalQuestion& q) {
        if (q.kind != Kind::Dialog)
            return ModalAnswer{QMessageBox::Ok, {}};
        auto* dialog = qobject_cast<ChangePasswordDialog*>(q.dialog);
        if (!dialog)
            return ModalAnswer{};
        seen.insert(QStringLiteral("old"), field(dialog, "tbxOldPassword")->text());
        seen.insert(QStringLiteral("oldEnabled"), field(dialog, "tbxOldPassword")->isEnabled());
        seen.insert(QStringLiteral("mustShown"), !field<QLabel>(dialog, "validationLabel")->isHidden());
        seen.insert(QStringLiteral("modal"), dialog->isModal());
        field(dialog, "fullNameEdit")->setText(QStringLiteral("Alice Changed"));
        field(dialog, "tbxNewPassword")->setText(newPassword);
        field(dialog, "tbxConfirm")->setText(newPassword);
        return ModalAnswer{pressOk ? QMessageBox::Ok : QMessageBox::Cancel, {}};
    });
    auto window = makeWindow();
    QVERIFY(window);
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    QSignalSpy renamed(window.get(), &MainWindowZazure::loggedInNameChanged);
    zazure::test::LogCapture log;
    window->changePassword(oldPass, logoutIfRejected, false);
    // Opened on the next turn of the event loop.
    QVERIFY(answers.questions().isEmpty());
    QTRY_VERIFY(!ofKind(answers.questions(), Kind::Dialog).isEmpty());
    QTest::qWait(20);

    QCOMPARE(seen.value(QStringLiteral("old")).toString(), oldPass);
    QCOMPARE(seen.value(QStringLiteral("oldEnabled")).toBool(), oldPass.isEmpty());
    QCOMPARE(seen.value(QStringLiteral("mustShown")).toBool(), logoutIfRejected);
    QVERIFY(seen.value(QStringLiteral("modal")).toBool());
    QCOMPARE(logout.count(), loggedOut ? 1 : 0);
    QCOMPARE(m_authentication->changes.size(), passwordSent ? 1 : 0);
    const bool accepted = pressOk && (!logoutIfRejected || !newPassword.isEmpty());
    QCOMPARE(renamed.count(), accepted ? 1 : 0);
    const bool saved = pressOk && (!logoutIfRejected || !newPassword.isEmpty());
    QCOMPARE(m_authentication->savedData.size(), saved ? 1 : 0);
    if (saved)
        QCOMPARE(m_authentication->savedData.first(),
                 (QStringList{QStringLiteral("Alice Changed"), QStringLiteral("alice@example.com")}));
    QCOMPARE(m_preferences->getName(),
             accepted ? QStringLiteral("Alice Changed") : QStringLiteral("Alice Example"));
    const auto infos = ofKind(answers.questions(), Kind::Information);
    QCOMPARE(infos.size(), passwordSent ? 1 : 0);
    if (passwordSent) {
        QCOMPARE(infos.first().title, QStringLiteral("Password changed"));
        QCOMPARE(m_authentication->changes.first(),
                 (QStringList{QStringLiteral("alice"), ChangePasswordDialog::passwordDigest(oldPass),
                              ChangePasswordDialog::passwordDigest(newPassword)}));
        QCOMPARE(ChangePasswordDialog::passwordDigest(QStringLiteral("abc")),
                 QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    }
    // Neither password reaches the log.
    QVERIFY(!log.all().contains(QStringLiteral("old-secret")));
    QVERIFY(!log.all().contains(QStringLiteral("new-secret")));
}

void MainWindowSessionTest::settingsDialogRefusals_data() {
    QTest::addColumn<bool>("mustChange");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::newRow("must change") << true << QStringLiteral("old-pass") << QString() << QString()
                                 << QStringLiteral("You must change your password.");
    QTest::newRow("too short") << false << QStringLiteral("old-pass") << QStringLiteral("abcd")
                               << QStringLiteral("abcd") << QStringLiteral("Password must be 5-50 characters long.");
    QTest::newRow("confirmation differs in case")
        << false << QStringLiteral("old-pass") << QStringLiteral("secret-1") << QStringLiteral("SECRET-1")
        << QStringLiteral("The password and its confirmation must be the same.");
    QTest::newRow("same as before") << false << QStringLiteral("secret-1") << QStringLiteral("secret-1")
                                    << QStringLiteral("secret-1")
                                    << QStringLiteral("A previous password cannot be used as new password");
}

void MainWindowSessionTest::settingsDialogRefusals() {
    QFETCH(bool, mustChange);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QVariantMap parameters{{QStringLiteral("OldPassword"), oldPassword},
                           {QStringLiteral("MustChangePassword"), mustChange}};
    ChangePasswordDialog dialog(m_authentication, m_auth, m_preferences, nullptr, parameters);
    field(&dialog, "tbxNewPassword")->setText(newPassword);
    field(&dialog, "tbxConfirm")->setText(confirmation);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!field<QLabel>(&dialog, "validationLabel")->isHidden());
    QCOMPARE(field<QLabel>(&dialog, "validationLabel")->text(), message);
    QVERIFY(m_authentication->changes.isEmpty());
}

void MainWindowSessionTest::failedSavingKeepsTheDialogOpen_data() {
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<int>("passwordRequests");
    QTest::addColumn<QString>("message");
    QTest::newRow("operator data refused") << false << 0 << QStringLiteral("The operator settings could not be saved.");
    QTest::newRow("password refused") << true << 1 << QStringLiteral("The password could not be changed.");
}

void MainWindowSessionTest::failedSavingKeepsTheDialogOpen() {
    QFETCH(bool, saveSucceeds);
    QFETCH(int, passwordRequests);
    QFETCH(QString, message);
    m_authentication->saveSucceeds = saveSucceeds;
    m_authentication->succeed = false;
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    ChangePasswordDialog dialog(m_authentication, m_auth, m_preferences, nullptr,
                                {{QStringLiteral("OldPassword"), QStringLiteral("old-pass")}});
    field(&dialog, "tbxNewPassword")->setText(QStringLiteral("new-pass"));
    field(&dialog, "tbxConfirm")->setText(QStringLiteral("new-pass"));
    QCOMPARE(ModalSeam::exec(&dialog), int(QDialog::Rejected));
    QCOMPARE(m_authentication->changes.size(), passwordRequests);
    QCOMPARE(field<QLabel>(&dialog, "validationLabel")->text(), message);
    QVERIFY(ofKind(answers.questions(), Kind::Information).isEmpty());
    // The session's record took the values before the server was asked.
    QCOMPARE(m_preferences->getLanguage(), QStringLiteral("English"));
}

void MainWindowSessionTest::takenEmailAddressIsRefused() {
    m_authentication->takenEmail = QStringLiteral("bob@example.com");
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    ChangePasswordDialog dialog(m_authentication, m_auth, m_preferences, nullptr, {});
    field(&dialog, "email")->setText(QStringLiteral("bob@example.com"));
    field(&dialog, "tbxNewPassword")->setText(QStringLiteral("new-pass"));
    field(&dialog, "tbxConfirm")->setText(QStringLiteral("new-pass"));
    QCOMPARE(ModalSeam::exec(&dialog), int(QDialog::Rejected));
    QCOMPARE(m_authentication->checkedEmails, QStringList{QStringLiteral("bob@example.com")});
    QCOMPARE(field<QLabel>(&dialog, "validationLabel")->text(),
             QStringLiteral("Another operator already has this email address."));
    // Nothing was saved.
    QVERIFY(m_authentication->changes.isEmpty());
    QCOMPARE(m_preferences->getEmail(), QStringLiteral("alice@example.com"));
}

void MainWindowSessionTest::languageChange_data() {
    QTest::addColumn<bool>("withPointer");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("same language") << true << int(QLocale::English) << QString() << QString();
    QTest::newRow("Hungarian") << true << int(QLocale::Hungarian) << QStringLiteral("Nyelv megváltozott")
                               << QStringLiteral("Jelentkezzen ki és be a nyelv váltásához.");
    QTest::newRow("no catalogue") << true << int(QLocale::Polish) << QStringLiteral("Language changed")
                                  << QStringLiteral("Please log out and log in again to change language.");
    QTest::newRow("no language pointer") << false << int(QLocale::Hungarian) << QString() << QString();
}

void MainWindowSessionTest::languageChange() {
    QFETCH(bool, withPointer);
    QFETCH(int, chosen);
    QFETCH(QString, title);
    QFETCH(QString, text);
    if (!withPointer)
        m_languagePointer = nullptr;
    zazure::common::Localizer::registerTranslators(QLocale(QLocale::Hungarian),
                                                    {std::make_shared<HungarianCatalogue>()});
    ScopedModalAnswers answers([](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
    auto window = makeWindow();
    QVERIFY(window);
    window->setVersionNumber(QStringLiteral("1.0"));
    window->setLanguage(QLocale::Language(chosen));
    if (withPointer)
        QCOMPARE(int(m_language), chosen);
    else
        QCOMPARE(m_language, QLocale::English);
    QCOMPARE(answers.questions().size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(answers.questions().first().kind, Kind::Information);
        QCOMPARE(answers.questions().first().title, title);
        QCOMPARE(answers.questions().first().text, text);
    }
    // The running session keeps its language.
    QCOMPARE(window->windowTitle(), QStringLiteral("Zazure Arvenna v1.0"));
}

void MainWindowSessionTest::styleRefreshRestoresTheTitle() {
    auto window = makeWindow();
    QVERIFY(window);
    window->setVersionNumber(QStringLiteral("3.2.1 (build 77)"));
    emit m_styles->globalRefreshStart();
    QCOMPARE(window->windowTitle(), QStringLiteral("Zazure Arvenna v3.2.1 (build 77) - Refreshing"));
    emit m_styles->globalRefreshEnd();
    QCOMPARE(window->windowTitle(), QStringLiteral("Zazure Arvenna v3.2.1 (build 77)"));
}

void MainWindowSessionTest::infoBarAcknowledgements() {
    const QString key = InfoBar::getInfoBarKey(typeid(SomePage), QStringLiteral("bar"));
    const QString other = InfoBar::getInfoBarKey(typeid(SomePage), QStringLiteral("other"));
    QVERIFY(key != other);
    m_preferences->setViewPreferences(3, {{key, QStringLiteral("3,12")}, {other, QStringLiteral("x,,7")}});
    m_preferences->setViewPreferences(2, {{InfoBar::getInfoBarKey(typeid(SomePage), QStringLiteral("kind 2")),
                                           QStringLiteral("1")}});
    auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(window->isInfoAcknowledged(typeid(SomePage), QStringLiteral("bar"), 3));
    QVERIFY(window->isInfoAcknowledged(typeid(SomePage), QStringLiteral("bar"), 12));
    QVERIFY(!window->isInfoAcknowledged(typeid(SomePage), QStringLiteral("bar"), 4));
    // Parts that are not numbers count as 0.
    QCOMPARE(window->getAcknowledgedInfos().value(other), (QList<int>{0, 0, 7}));
    QVERIFY(!window->isInfoAcknowledged(typeid(SomePage), QStringLiteral("kind 2"), 1));
    QVERIFY(!window->isInfoAcknowledged(typeid(HelpPageType), QStringLiteral("bar"), 3));

    window->acknowledgeInfo(typeid(HelpPageType), QStringLiteral("bar"), 9);
    window->acknowledgeInfo(typeid(HelpPageType), QStringLiteral("bar"), 9);
    QCOMPARE(window->getAcknowledgedInfos().value(InfoBar::getInfoBarKey(typeid(HelpPageType), QStringLiteral("bar"))),
             (QList<int>{9, 9}));
    QVERIFY(window->isInfoAcknowledged(typeid(HelpPageType), QStringLiteral("bar"), 9));
}

void MainWindowSessionTest::afterLoginHookGetsTheWindow() {
    {
        auto window = makeWindow();
        QVERIFY(window);
        QCOMPARE(m_hooks->mainWindow, static_cast<core::IMainWindow*>(window.get()));
    }
    QVERIFY(!m_hooks->mainWindow);
}

void MainWindowSessionTest::leavingTheSessionSettlesTheAlerts() {
    auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(m_alerts->isStarted());
    // A refused leave keeps them.
    m_auth->setLeavePermitted(false);
    window->doLogout();
    QVERIFY(m_alerts->isStarted());
    m_auth->setLeavePermitted(true);
    QSignalSpy logout(window->meta(), &core::details::IMainWindowMeta::logoutRequested);
    window->doLogout();
    QCOMPARE(logout.count(), 1);
    QVERIFY(!m_alerts->isStarted());
}

namespace {
// Answers the operator's data only when the test opens the gate.
class GatedAdminData : public zazure::test::FakeAuthenticationService {
public:
    GatedAdminData(std::shared_ptr<tovk::common::AsyncTaskService> tasks, QSemaphore* gate)
        : FakeAuthenticationService(tasks), m_service(std::move(tasks)), m_gate(gate) {}
    Function<zazure::common::AdministratorData> getAdminData(zazure::common::CallerContext) override {
        QSemaphore* gate = m_gate;
        return m_service->createFunction<zazure::common::AdministratorData>(
            [gate](std::shared_ptr<tovk::common::AsyncFunction<zazure::common::AdministratorData>> task) {
                gate->acquire();
                task->setResult(zazure::common::AdministratorData{});
            });
    }

private:
    std::shared_ptr<tovk::common::AsyncTaskService> m_service;
    QSemaphore* m_gate;
};
} // namespace

void MainWindowSessionTest::windowGoneWhileWaitingForTheOperatorsData() {
    QSemaphore gate;
    auto service = std::make_shared<GatedAdminData>(zazure::test::makeTaskService(), &gate);
    auto cache = std::make_shared<core::AdminPreferenceCache>(m_auth, service);
    cache->loadOperatorData()->runUnmanaged();
    QPointer<MainWindowZazure> window(new MainWindowZazure(m_monitor, nullptr, nullptr, m_upload, m_styles, m_auth,
                                                           cache, m_alerts, m_tasks, m_hooks, m_languagePointer,
                                                           false));
    int finished = 0;
    connect(window->meta(), &core::details::IMainWindowMeta::initializationFinished, this, [&finished] { ++finished; });
    // The session ends while the after-login steps wait for the data.
    QTimer::singleShot(200, this, [&window, &gate] {
        delete window.data();
        gate.release();
    });
    QTRY_VERIFY(window.isNull());
    QTest::qWait(50);
    QCOMPARE(finished, 0);
}

QTEST_MAIN(MainWindowSessionTest)
#include "tst_main_window_session.moc"
