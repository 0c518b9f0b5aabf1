#pragma once

// One application object per test, with the program's injector modules, the
// program's login dialog and a loopback server as the chosen server. Settings
// go to a temporary folder; every modal question is answered with OK.

#include "app/ClientModuleProvider.h"
#include "app/ZazureApplication.h"
#include "pages/login/LoginDialog.h"
#include "remote/LogCapture.h"
#include "remote/ModuleProviders.h"
#include "support/LoopbackServer.h"
#include "support/TaskTestSupport.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/services/ILifecycleService.h"
#include "zazure_widgets/ModalSeam.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

namespace zazure::test {

// The program's dialog, with the login started from the test.
class TestLoginDialog : public zazure::client::LoginDialog {
public:
    using LoginDialog::LoginDialog;
    void login(const QString& user, const QString& password) { doLogin(user, password); }
};

inline void useSettingsFolder(const QString& path) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

struct LifecycleOptions {
    bool storedConnection = true;
    QStringList extraArguments;
    int versionStatus = 200;
    // Settings folder prepared by the test; empty: a fresh one.
    QString configPath;
    // Requests held in the server until the test opens the gate.
    std::shared_ptr<Gate> holdVersion;
    std::shared_ptr<Gate> holdAdminData;
    // Stands for the terminal when a user but no password is given.
    std::function<std::optional<QString>(const QString&)> passwordPrompt;

    static LifecycleOptions withoutConnection() {
        LifecycleOptions options;
        options.storedConnection = false;
        return options;
    }
    static LifecycleOptions withVersionStatus(int status) {
        LifecycleOptions options;
        options.versionStatus = status;
        return options;
    }
};

class LifecycleFixture {
public:
    explicit LifecycleFixture(const LifecycleOptions& options = {}) {
        // Settings are read from where the path points at the time of use.
        useSettingsFolder(options.configPath.isEmpty() ? m_config.path() : options.configPath);
        zazure::common::AppConfig::ProductEdition = 1;
        zazure::remote::initializeModuleProviders();
        zazure::client::initializeModuleProviders();
        zazure::client::InjectorHelper::resetInstance();
        zazure::client::InjectorHelper::getInstance();

        log = std::make_unique<LogCapture>();
        answers = std::make_unique<zazure::client::ScopedModalAnswers>(
            [](const zazure::client::ModalQuestion&) {
                return zazure::client::ModalAnswer{QMessageBox::Ok, {}};
            });

        m_arguments << "tst_lifecycle" << "--multipleinstances";
        for (const QString& argument : options.extraArguments)
            m_arguments << argument.toLocal8Bit();
        for (QByteArray& argument : m_arguments)
            m_argv.push_back(argument.data());
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());

        zazure::client::ZazureApplication::StartOptions start;
        start.startLifecycle = false;
        start.passwordPrompt = options.passwordPrompt
                                   ? options.passwordPrompt
                                   : [](const QString&) { return std::optional<QString>(); };
        start.loginDialogFactory = [this](QLocale::Language* language,
                                          std::function<void(QLocale::Language)> setter) {
            dialog = new TestLoginDialog(language, std::move(setter));
            return dialog;
        };
        app = std::make_unique<zazure::client::ZazureApplication>(m_argc, m_argv.data(), start);

        server = std::make_unique<LoopbackServer>();
        m_versionStatus->store(options.versionStatus);
        auto status = m_versionStatus;
        auto holdVersion = options.holdVersion;
        auto holdAdminData = options.holdAdminData;
        server->setHandler([status, holdVersion, holdAdminData](
                               const LoopbackServer::RecordedRequest& request)
                               -> std::optional<LoopbackServer::ScriptedReply> {
            if (request.path == "/api/version") {
                if (holdVersion)
                    holdVersion->wait();
                return LoopbackServer::ScriptedReply::status(status->load(), "{}");
            }
            if (holdAdminData && request.method == QLatin1String("getAdminData"))
                holdAdminData->wait();
            return std::nullopt;
        });
        if (options.storedConnection)
            storeConnection(server->httpPort());
        // Short enough for a test; the limit stays well above the period.
        app->setReconnectionTiming(40, 20000);
    }

    ~LifecycleFixture() {
        // Work the lifecycle started (a de-initialisation, say) ends first;
        // a remote layer still up is taken down the way the program does it.
        waitUntilNoTaskRuns();
        if (app->isInitializedFlagSet())
            zazure::client::InjectorHelper::getInstance()
                ->inject<zazure::common::ILifecycleService>()
                ->deinitialize()
                ->runSync();
        waitUntilNoTaskRuns();
        // The server's thread needs the application object to deliver its
        // teardown; without it the server's objects and state stay behind.
        server.reset();
        // Without a running event loop, objects let go from the test's own
        // calls (a window ended by a synchronous logout) wait for an explicit
        // delivery; the application's end would drop them undeleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        zazure::client::InjectorHelper::resetInstance();
        answers.reset();
        log.reset();
    }

    static void waitUntilNoTaskRuns() {
        auto tasks = zazure::client::InjectorHelper::getInstance()
                         ->inject<tovk::common::AsyncTaskService>();
        QElapsedTimer timer;
        timer.start();
        while (tasks->getRunningTaskCount() > 0 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    void storeConnection(int port) {
        zazure::common::DatabaseNode node;
        node.type = zazure::common::DatabaseType::Server;
        node.connectionMode = zazure::common::ConnectionMode::Http;
        node.name = QStringLiteral("Loopback");
        node.path = QStringLiteral("127.0.0.1");
        node.port = port;
        node.signalingPort = server->signalingPort();
        node.lastUsed = QDateTime::currentDateTime();
        node.selected = true;
        zazure::common::DatabaseHelper::persistDatabaseConnection(node);
    }

    void setVersionStatus(int status) { m_versionStatus->store(status); }

    // The "LIFECYCLE:" lines so far, in order.
    QStringList lifecycleLines() const {
        QStringList lines;
        for (const auto& line : log->lines())
            if (line.text.startsWith(QLatin1String("LIFECYCLE: ")))
                lines.append(line.text);
        return lines;
    }
    int count(const QString& text) const { return lifecycleLines().count(text); }
    bool logContains(const QString& part) const { return log->all().contains(part); }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<zazure::client::ScopedModalAnswers> answers;
    std::unique_ptr<zazure::client::ZazureApplication> app;
    std::unique_ptr<LoopbackServer> server;
    TestLoginDialog* dialog = nullptr;

private:
    QTemporaryDir m_config;
    QByteArrayList m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    std::shared_ptr<std::atomic<int>> m_versionStatus = std::make_shared<std::atomic<int>>(200);
};

} // namespace zazure::test
