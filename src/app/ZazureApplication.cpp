#include "app/DialogBindings.h"
#include "app/ZazureApplication.h"

#include "app/CommandLine.h"
#include "app/MenuTable.h"
#include "app/PageBindings.h"
#include "app/SingleInstance.h"
#include "async/AsyncFunction.h"
#include "pages/login/LoginDialog.h"
#include "zazure_client_core/ClientPluginLoader.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/ILoginDialog.h"
#include "zazure_client_core/IMainWindow.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/StylesheetLoader.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/Localizer.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_common/SettingsFileGuard.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/IDatabaseControlService.h"
#include "zazure_common/services/ILifecycleService.h"
#include "zazure_widgets/GSTVideoPlayerWidget.h"
#include "zazure_widgets/ModalSeam.h"

#include <QDateTime>
#include <QDebug>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QNetworkProxyFactory>
#include <QSettings>
#include <QSslSocket>
#include <QStateMachine>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <exception>
#include <typeinfo>

namespace zazure::client {

namespace {

// Run-time type names without the leading "*" some compilers put there.
QByteArray typeNameOf(const std::type_info& type) {
    QByteArray name(type.name());
    if (name.startsWith('*'))
        name.remove(0, 1);
    return name;
}

const char* const baseContext = "zazure::client::core::ZazureApplicationBase";

} // namespace

ZazureApplication::ZazureApplication(int& argc, char** argv)
    : ZazureApplication(argc, argv, StartOptions()) {}

ZazureApplication::ZazureApplication(int& argc, char** argv, StartOptions options)
    : core::ZazureApplicationBase(argc, argv) {
    start(std::move(options));
}

void ZazureApplication::start(StartOptions options) {
    auto injector = InjectorHelper::getInstance();
    databaseControlService = injector->inject<zazure::common::IDatabaseControlService>();
    lifecycleService = injector->inject<zazure::common::ILifecycleService>();
    taskService = injector->inject<tovk::common::AsyncTaskService>();
    authenticationService = injector->inject<zazure::common::IAuthenticationService>();
    serverControlService = injector->inject<zazure::common::ServerControlService>();
    stylesheetLoader = injector->inject<core::IStylesheetLoader>();
    clientPluginLoader = injector->inject<core::ClientPluginLoader>();

    lifecycle = new QStateMachine();
    singleInstanceGuard = std::make_unique<SingleInstanceGuard>(this);
    singleInstanceGuard->setWindowProvider([this]() -> QWidget* {
        if (mainWindow)
            return mainWindow->widget();
        return loginDialog.data();
    });

    const bool multipleInstances = commandline::hasMultipleInstances(arguments());
    if (!(zazure::common::AppConfig::ProductEdition == 1 && multipleInstances))
        doNotStart = !singleInstanceGuard->run();

    const QString dashes(35, QLatin1Char('-'));
    qDebug().noquote() << dashes;
    qDebug().noquote() << dashes;
    qDebug().noquote() << "Session started at" << QDateTime::currentDateTime().toString();
    qDebug().noquote() << dashes;
    qDebug().noquote() << dashes;
    qInfo().noquote() << "SSL Build version: " + QSslSocket::sslLibraryBuildVersionString()
                      << "supported: " + QString::fromLatin1(QSslSocket::supportsSsl() ? "true"
                                                                                        : "false");

    taskService->setMainThread(thread());

    setOrganizationName(QStringLiteral("Morvane Solutions"));
    setOrganizationDomain(QStringLiteral("morvane.example"));
    qDebug().noquote() << "Build revision: " + QStringLiteral("3.4.2.1#a0b1c2d3");
    QNetworkProxyFactory::setUseSystemConfiguration(false);

    QFontDatabase::removeAllApplicationFonts();
    for (const char* font : {":/fonts/OpenSans-Regular.ttf", ":/fonts/OpenSans-Bold.ttf",
                             ":/fonts/Ubuntu-R.ttf", ":/fonts/Ubuntu-B.ttf"})
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(font)) < 0)
            qWarning().noquote() << "Font not loaded:" << font;

    setApplicationName(zazure::common::AppConfig::ProductEdition != 0 ? QStringLiteral("Zazure Plena")
                                                                      : QStringLiteral("Zazure Lumo"));
    qDebug().noquote() << organizationName() << applicationName()
                       << zazure::common::AppConfig::VersionNumber;

    // Every per-user setting of the client lives in this one store. Its file
    // is checked before any QSettings decodes a value of it: a damaged one
    // would end the program at the first read or at the next save. Opening
    // a QSettings only to learn the file's name decodes nothing yet.
    zazure::common::guardSettingsFile(
        QSettings(organizationName(), applicationName()).fileName());
    clientSettings = std::make_unique<QSettings>(organizationName(), applicationName());
    zazure::common::DatabaseHelper::settings = clientSettings.get();

    setWindowIcon(QIcon(QStringLiteral(":/images/appicon.png")));
    setQuitOnLastWindowClosed(false);

    loadLanguage(QLocale::English);
    loadLanguage(QLocale::Hungarian);
    currentLanguage = QLocale::system().language();
    loadLanguage(currentLanguage);

    readAutoLoginOptions(options.passwordPrompt);

    auto languageSetter = [this](QLocale::Language language) { loadLanguage(language); };
    if (options.loginDialogFactory)
        loginDialog = options.loginDialogFactory(&currentLanguage, languageSetter);
    else
        loginDialog = new LoginDialog(&currentLanguage, languageSetter);

    // The page bindings and the menu table are filled once per process; a
    // registry already filled (a second application object) is kept.
    if (core::MenuRegistry::mainMenus.empty()) {
        bindDialogs();
        bindPages();
        registerMenus();
    }

    clientPluginLoader->loadAllPlugins();
    loadLanguage(currentLanguage);
    loadStyleSheets();
    injector->eagerlyInjectSingletonScopeServices();
    if (options.startLifecycle)
        initializePlenaLifecycle();

    injector->inject<core::IClientHookRegistry>()->setLoginDialog(
        dynamic_cast<core::ILoginDialog*>(loginDialog.data()));

    // Always through the event queue: a count emitted on this thread would
    // otherwise overtake counts still queued from the workers, and a stale
    // count would keep the program from ending.
    connect(taskService.get(), &tovk::common::AsyncTaskService::numberOfTasksChanged, this,
            &ZazureApplication::onNumberOfTasksChanged, Qt::QueuedConnection);

    if (!GSTVideoPlayerWidget::initialized)
        ModalSeam::critical(nullptr, QCoreApplication::translate(baseContext, "Cannot initialize GStreamer"),
                            QCoreApplication::translate(
                                baseContext, "Cannot initialize GStreamer. Camera functions won't work."));
    else if (!GSTVideoPlayerWidget::pluginFound)
        ModalSeam::critical(nullptr, QCoreApplication::translate(baseContext, "Cannot find qmlglsink"),
                            QCoreApplication::translate(
                                baseContext,
                                "Cannot find the qmlglsink GStreamer plugin. Camera viewer won't work."));
}

ZazureApplication::~ZazureApplication() {
    singleInstanceGuard.reset();
    delete loginDialog.data();
    mainWindow.reset();
    delete lifecycle;
    if (zazure::common::DatabaseHelper::settings == clientSettings.get())
        zazure::common::DatabaseHelper::settings = nullptr;
}

ZazureApplication* ZazureApplication::getInstance() {
    return qobject_cast<ZazureApplication*>(QCoreApplication::instance());
}

bool ZazureApplication::shouldStart() const { return !doNotStart; }

void ZazureApplication::readAutoLoginOptions(
    const std::function<std::optional<QString>(const QString&)>& passwordPrompt) {
    std::optional<QString> lastLoggedInAdmin;
    if (clientSettings->contains(QStringLiteral("lastLoggedInAdmin")))
        lastLoggedInAdmin = clientSettings->value(QStringLiteral("lastLoggedInAdmin")).toString();
    const auto options = commandline::readStartOptions(
        arguments(), lastLoggedInAdmin,
        passwordPrompt ? passwordPrompt : commandline::PasswordPrompt(&commandline::promptPasswordOnTerminal));
    autoLoginParams.username = options.userName;
    autoLoginParams.password = options.password;
    autoLoginParams.connection = options.connection;
    threadWatcherRequested = options.threadWatcher;
    keepCache = options.keepCache;
}

void ZazureApplication::onNumberOfTasksChanged(int, int running) {
    if (!tasksRunning && running > 0) {
        tasksRunning = true;
        emit shutdownStateChanged();
    } else if (tasksRunning && running == 0) {
        tasksRunning = false;
        emit shutdownStateChanged();
    }
}

bool ZazureApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton)
            emit globalHistoryBack();
        else if (button == Qt::ForwardButton)
            emit globalHistoryForward();
    }
    try {
        return core::ZazureApplicationBase::notify(receiver, event);
    } catch (const zazure::common::APIException& e) {
        qCritical("API-level error (%d) occurred: %s - thread: %s", e.getCode(),
                  e.getInfo().toUtf8().constData(), qPrintable(printThreadName()));
    } catch (const zazure::common::RemoteException& e) {
        qCritical("Remote error occurred: %s - thread: %s", e.what(), qPrintable(printThreadName()));
    } catch (const std::exception& e) {
        qCritical("Error %s sending event %s to object %s (%s) - thread: %s", e.what(),
                  typeNameOf(typeid(*event)).constData(),
                  receiver ? receiver->objectName().toLocal8Bit().constData() : "",
                  receiver ? typeNameOf(typeid(*receiver)).constData() : "",
                  qPrintable(printThreadName()));
    } catch (...) {
        qCritical("Error <unknown> sending event %s to object %s (%s) - thread: %s",
                  typeNameOf(typeid(*event)).constData(),
                  receiver ? receiver->objectName().toLocal8Bit().constData() : "",
                  receiver ? typeNameOf(typeid(*receiver)).constData() : "",
                  qPrintable(printThreadName()));
    }
    return false;
}

QString ZazureApplication::printThreadName() {
    QThread* current = QThread::currentThread();
    QString text = QStringLiteral("0x%1 %2")
                       .arg(reinterpret_cast<quintptr>(current), 0, 16)
                       .arg(current->objectName());
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && application->thread() == current)
        text += QStringLiteral("main thread");
    return text;
}

void ZazureApplication::switchAutoLoginConnection() {
    using zazure::common::DatabaseHelper;
    const QString requested = autoLoginParams.connection;
    if (requested.isEmpty())
        return;
    const auto current = DatabaseHelper::getCurrentDatabaseConnection();
    if (current && current->name == requested)
        return;
    for (const auto& node : DatabaseHelper::getRecentDatabaseConnections()) {
        if (node.name != requested)
            continue;
        qInfo().noquote() << "Switching to connection" << requested << "before auto-login.";
        zazure::common::DatabaseNode chosen = node;
        chosen.lastUsed = QDateTime::currentDateTime();
        chosen.selected = true;
        DatabaseHelper::persistDatabaseConnection(chosen);
        return;
    }
    qWarning().noquote() << "Connection not found:" << requested;
}

void ZazureApplication::showDatabaseErrorMessage(QString message) {
    if (databaseErrorBoxOpen)
        return;
    databaseErrorBoxOpen = true;
    auto* box = new QMessageBox(QMessageBox::Critical,
                                QCoreApplication::translate(baseContext, "Database connection error"),
                                QCoreApplication::translate(baseContext,
                                                            "Error during connecting to database: ") +
                                    message,
                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QObject::destroyed, this, &ZazureApplication::errorDialogDestroyed);
    box->setModal(false);
    box->show();
    // Raised once, a little later; a box closed first cancels it.
    QTimer::singleShot(100, box, &QWidget::raise);
}

void ZazureApplication::errorDialogDestroyed() { databaseErrorBoxOpen = false; }

void ZazureApplication::initialized() { initializedFlag = true; }

void ZazureApplication::loadLanguage(QLocale::Language language) {
    using zazure::common::Localizer;
    const QLocale locale(language);
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
    translators.clear();
    Localizer::clearTranslators(locale);

    auto program = std::make_shared<zazure::common::Translator>(locale);
    if (language != QLocale::English) {
        const QString key = Localizer::getLanguageKeyForLocale(locale);
        (void)program->load(QStringLiteral(":/") + key + QStringLiteral(".qm"));
        const QString qtDirectory = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        for (const QString& prefix : {QStringLiteral("qt_"), QStringLiteral("qtbase_")}) {
            auto qtTranslator = std::make_shared<zazure::common::Translator>(locale);
            if (qtTranslator->load(prefix + key, qtDirectory))
                translators.append(qtTranslator);
        }
    }
    if (!program->isEmpty())
        translators.append(program);

    Localizer::setCurrentLocale(locale);
    clientPluginLoader->setCurrentLocale(locale);
    for (const QString& path : clientPluginLoader->getTranslators()) {
        auto pluginTranslator = std::make_shared<zazure::common::Translator>(locale);
        if (pluginTranslator->load(path))
            translators.append(pluginTranslator);
    }
    for (const auto& translator : translators)
        QCoreApplication::installTranslator(translator.get());
    Localizer::registerTranslators(locale, translators);
}

void ZazureApplication::loadStyleSheets() {
    if (!styleSheetConnection)
        styleSheetConnection =
            connect(stylesheetLoader.get(), &core::IStylesheetLoader::setApplicationStylesheet,
                    this, &ZazureApplication::applyStyleSheet);
    stylesheetLoader->loadStylesheets();
    stylesheetLoader->applyStylesheets();
}

void ZazureApplication::applyStyleSheet(const QString& styleSheet) { setStyleSheet(styleSheet); }

void ZazureApplication::setReconnectionTiming(int intervalMs, int limitMs) {
    reconnectionInterval = intervalMs;
    reconnectionLimit = limitMs;
}

} // namespace zazure::client
