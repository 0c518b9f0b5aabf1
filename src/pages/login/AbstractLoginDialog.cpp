#include "pages/login/AbstractLoginDialog.h"

#include "pages/login/RecentDatabasesItem.h"

#include "async/AsyncFunction.h"
#include "tovk_common/AsyncTaskService.h"
#include "zazure_client_core/ClientPluginLoader.h"
#include "zazure_client_core/IClientHookRegistry.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/Localizer.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_widgets/ModalSeam.h"
#include "zazure_widgets/OverlayWaitingSpinner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace zazure::client {

using zazure::common::CompanyAndRelatedAdminGroup;
using zazure::common::ConnectionMode;
using zazure::common::DatabaseHelper;
using zazure::common::DatabaseNode;
using zazure::common::DatabaseType;
using zazure::common::LoginResponse;

const QString AbstractLoginDialog::DEFAULT_COMPANY = QStringLiteral("DEFAULT_COMPANY");

namespace {

constexpr int RecordIndexRole = Qt::UserRole + 1;
constexpr int ConnectionTestTimeoutMs = 3000;
const char* const DialogContext = "QDialog";

QString dialogText(const char* text) { return QCoreApplication::translate(DialogContext, text); }

bool isServerEdition() { return zazure::common::AppConfig::ProductEdition == 1; }

int decimal(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

bool isPort(const QString& text) {
    const int value = decimal(text);
    return value >= 1 && value <= 65535;
}

// Outcomes the client makes of a call that got no usable answer: the server
// was not reached, or it answered with a failure that is no API error.
constexpr int ServerUnreachable = -10;
constexpr int ServerFailed = -11;

// The outcome of a failed call: the server's API error, or one of the two
// codes above for a transport failure; nothing for anything else.
std::experimental::optional<AbstractLoginDialog::ConnectionError>
failureOf(std::exception_ptr failure) {
    if (auto error = zazure::common::APIException::extractFromExceptionPtr(failure))
        return error;
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const zazure::common::RequestCanceledException&) {
    } catch (const zazure::common::RemoteException& e) {
        const bool unreachable = e.getType() == QLatin1String("NetworkException");
        return AbstractLoginDialog::ConnectionError{unreachable ? ServerUnreachable : ServerFailed,
                                                    e.getMessage()};
    } catch (...) {
    }
    return std::experimental::nullopt;
}

// The log names the user and the reason, never the password.
void logFailedLogin(
    const QString& username, const QString& reason,
    const std::experimental::optional<AbstractLoginDialog::ConnectionError>& error) {
    qWarning().noquote() << QStringLiteral("Login of \"%1\" failed: %2%3")
                                .arg(username, reason,
                                     error ? QStringLiteral(" (code %1)").arg(error->first)
                                           : QString());
}

// Plain HTTP only stays on this machine when the host is a loopback one.
bool isLocalHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString pinKey(const DatabaseNode& node) {
    return QString::number(int(node.connectionMode)) + QLatin1Char('|') + node.path;
}

} // namespace

// What the last connection test saw of the server's certificate.
struct AbstractLoginDialog::CertificateNote {
    DatabaseHelper::ConnectionProbe probe;
    DatabaseNode node;
};

namespace {

AbstractLoginDialog::Services injectedServices() {
    auto helper = InjectorHelper::getInstance();
    AbstractLoginDialog::Services services;
    services.authenticationService = helper->inject<zazure::common::IAuthenticationService>();
    services.taskService = helper->inject<tovk::common::AsyncTaskService>();
    services.pluginLoader = helper->inject<core::ClientPluginLoader>();
    services.hookRegistry = helper->inject<core::IClientHookRegistry>();
    return services;
}

std::shared_ptr<tovk::common::AsyncTaskService>
requireTaskService(const AbstractLoginDialog::Services& services) {
    if (!services.taskService || !services.authenticationService)
        throw std::invalid_argument("The login dialog needs a task service and an "
                                    "authentication service.");
    return services.taskService;
}

} // namespace

AbstractLoginDialog::AbstractLoginDialog(QLocale::Language* currentLanguage,
                                         std::function<void(QLocale::Language)> languageSetter)
    : AbstractLoginDialog(currentLanguage, std::move(languageSetter), injectedServices()) {}

AbstractLoginDialog::AbstractLoginDialog(QLocale::Language* currentLanguage,
                                         std::function<void(QLocale::Language)> languageSetter,
                                         Services services)
    : QDialog(nullptr), TaskManager(requireTaskService(services)),
      currentLanguage(currentLanguage), languageSetter(std::move(languageSetter)),
      authenticationService(std::move(services.authenticationService)),
      taskService(std::move(services.taskService)),
      pluginLoader(std::move(services.pluginLoader)),
      hookRegistry(std::move(services.hookRegistry)) {
    qRegisterMetaType<AutoLoginParams>();
    settings = new QSettings(this);
    serverVersion = zazure::common::AppConfig::ApiVersionNumber;
    loadData();
}

AbstractLoginDialog::~AbstractLoginDialog() {
    if (hookRegistry && hookRegistry->getLoginDialog() == this)
        hookRegistry->setLoginDialog(nullptr);
}

int AbstractLoginDialog::exec() { return QDialog::exec(); }

void AbstractLoginDialog::enableClose() { closeAllowed = true; }

void AbstractLoginDialog::setConnectionLost() {
    connectionResult = ConnectionResult{false, ConnectionError{-9, QString()}};
}

void AbstractLoginDialog::enableDatabaseChange() { changeButton()->setEnabled(true); }

void AbstractLoginDialog::updateConnectionName() {
    QString text = isServerEdition() ? dialogText("Connection name: ")
                                     : dialogText("Database name: ");
    if (!currentConnection.name.isEmpty())
        text += currentConnection.name;
    else if (!recentConnections.isEmpty())
        text += recentConnections.first().name;
    QLabel* label = connectionName();
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, 298));
    label->setToolTip(text);
}

QString AbstractLoginDialog::getLoggedInUser() const { return loggedInUser; }
QString AbstractLoginDialog::getEnteredPassword() const { return enteredPassword; }
LoginResponse AbstractLoginDialog::getLoginResponse() const { return loginResponse; }
QList<CompanyAndRelatedAdminGroup> AbstractLoginDialog::getCompanies() const { return companies; }
CompanyAndRelatedAdminGroup AbstractLoginDialog::getSelectedCompany() const {
    return selectedCompany;
}
DatabaseNode AbstractLoginDialog::getCurrentConnection() const { return currentConnection; }
AbstractLoginDialog::ConnectionResult AbstractLoginDialog::getConnectionResult() const {
    return connectionResult;
}

void AbstractLoginDialog::initWizard() {
    // Only the Lumo edition has a local-database wizard; this build is the
    // server client.
}

// ---------------------------------------------------------------- keys, close

void AbstractLoginDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (closeAllowed)
            closeAllowed = false;
        else
            emit closeRequested();
        event->accept();
        return;
    }
    if (stackedWidget()->currentIndex() == 1) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        onReturnKeyPressed();
    event->accept();
}

void AbstractLoginDialog::closeEvent(QCloseEvent* event) {
    if (closeAllowed) {
        closeAllowed = false;
        QDialog::closeEvent(event);
        return;
    }
    emit closeRequested();
    event->ignore();
}

// ------------------------------------------------------------ connection side

void AbstractLoginDialog::initServerMode(int connectionType) {
    serverStackedWidget()->setCurrentIndex(2);
    connectionTester = [this] { return testSelectedServerConnection(); };
    QComboBox* combo = connectionTypeComboBox();
    combo->clear();
    combo->addItem(QIcon(), dialogText("HTTP"), int(ConnectionMode::Http));
    combo->addItem(QIcon(), dialogText("HTTPS"), int(ConnectionMode::Https));
    combo->addItem(QIcon(), dialogText("HTTPS (self-signed)"), int(ConnectionMode::HttpsSelfSigned));
    combo->addItem(QIcon(), dialogText("HTTPS (internal)"), int(ConnectionMode::HttpsInternal));
    combo->setCurrentIndex(connectionType);
}

DatabaseNode AbstractLoginDialog::nodeFromServerForm() const {
    auto* self = const_cast<AbstractLoginDialog*>(this);
    DatabaseNode node;
    node.type = DatabaseType::Server;
    node.connectionMode = static_cast<ConnectionMode>(self->connectionTypeComboBox()->currentData().toInt());
    node.name = self->serverNameEdit()->text();
    node.path = self->serverUrlEdit()->text();
    node.port = decimal(self->serverPortEdit()->text());
    node.signalingPort = decimal(self->serverSignalingPortEdit()->text());
    applyPinnedCertificate(node);
    return node;
}

void AbstractLoginDialog::applyPinnedCertificate(DatabaseNode& node) const {
    const bool pinning = node.connectionMode == ConnectionMode::HttpsSelfSigned ||
                         node.connectionMode == ConnectionMode::HttpsInternal;
    node.pinnedCertificateSha256 =
        pinning && formPinnedFor == pinKey(node) ? formPinnedCertificate : QByteArray();
}

std::shared_ptr<QObject> AbstractLoginDialog::makeSpinner() {
    auto* spinner = new OverlayWaitingSpinner(
        this, true, QCoreApplication::translate("QObject", "Please wait..."), false);
    return std::shared_ptr<QObject>(spinner, [](QObject* object) {
        OverlaySpinnerDeleter()(static_cast<OverlayWaitingSpinner*>(object));
    });
}

std::shared_ptr<tovk::common::AsyncFunction<AbstractLoginDialog::ConnectionResult>>
AbstractLoginDialog::testSelectedServerConnection() {
    // The form is read here, on the GUI thread; the body only sees copies.
    connectionOkLabel()->hide();
    const DatabaseNode node = nodeFromServerForm();
    auto note = std::make_shared<CertificateNote>();
    note->node = node;
    lastCertificateNote = note;
    auto auth = authenticationService;
    return taskService->createFunction<ConnectionResult>(
        [node, note, auth](std::shared_ptr<tovk::common::AsyncFunction<ConnectionResult>> task) {
            ConnectionResult result{true, {}};
            note->probe = DatabaseHelper::probeServerConnection(node);
            if (!note->probe.reachable) {
                result = ConnectionResult{
                    false, ConnectionError{-8, QStringLiteral("Signal socket is unreachable.")}};
            } else {
                std::exception_ptr failure;
                try {
                    auto login = auth->testLogin(DatabaseHelper::serverConfiguration(node));
                    login->runSync(false);
                    failure = login->getStoredException();
                } catch (...) {
                    failure = std::current_exception();
                }
                if (failure) {
                    result.first = false;
                    result.second = failureOf(failure);
                    // Refusing the empty test credentials proves the API answers.
                    if (result.second && result.second->first == 1)
                        result.first = true;
                }
            }
            qDebug() << "Test result: " << (result.first ? "true" : "false");
            task->setResult(result);
        });
}

void AbstractLoginDialog::testConnection(std::function<void()> onSuccess) {
    connectionOkLabel()->hide();
    if (!connectionTester)
        return;
    if (isServerEdition() && !serverFormPortsValid())
        return;
    auto task = connectionTester();
    task->onResultAvailable(
        [this, onSuccess](ConnectionResult result) { showTestResult(result, onSuccess); });
    task->setTimeout(ConnectionTestTimeoutMs);
    task->onTimeout(
        [this](std::shared_ptr<tovk::common::AsyncTask>) {
            connectionOkLabel()->hide();
            connectionTestResultLabel()->setText(dialogText("Request timed out"));
            connectionTestResultLabel()->show();
            for (QPushButton* button : downloadClientButtons())
                button->hide();
        },
        true);
    task->addMaintainedObject(makeSpinner());
    task->run<tovk::common::ManagedTaskBehaviour::CancelOnExit>(this);
}

// Only ports from 1 to 65535 are tried; another text in a port field is
// shown as the test's failure, without a request.
bool AbstractLoginDialog::serverFormPortsValid() {
    if (isPort(serverPortEdit()->text()) && isPort(serverSignalingPortEdit()->text()))
        return true;
    for (QPushButton* button : downloadClientButtons())
        button->hide();
    showFailureText(tr("The ports must be numbers from 1 to 65535."));
    return false;
}

void AbstractLoginDialog::showFailureText(const QString& text) {
    QLabel* label = connectionTestResultLabel();
    QPalette palette = label->palette();
    label->setText(text);
    label->show();
    palette.setBrush(QPalette::All, label->foregroundRole(), QBrush(QColor(175, 117, 140)));
    label->setPalette(palette);
}

void AbstractLoginDialog::showTestResult(const ConnectionResult& result,
                                         const std::function<void()>& onSuccess) {
    connectionResult = result;
    QLabel* label = connectionTestResultLabel();
    QPalette palette = label->palette();
    for (QPushButton* button : downloadClientButtons())
        button->hide();
    if (result.first) {
        connectionOkLabel()->show();
        label->hide();
        label->clear();
        label->setPalette(palette);
        if (onSuccess)
            onSuccess();
        return;
    }
    const auto note = lastCertificateNote;
    if (note && note->probe.certificateNeedsPinning && offerCertificatePinning(note)) {
        label->setPalette(palette);
        testConnection(onSuccess);
        return;
    }
    connectionOkLabel()->hide();
    showFailureText(getConnectionErrorMessage(false, result.second));
}

// A certificate no authority vouches for is used only after the operator
// compared its fingerprint and accepted it; it is then pinned to the record.
bool AbstractLoginDialog::offerCertificatePinning(const std::shared_ptr<CertificateNote>& note) {
    const QByteArray digest = note->probe.presentedCertificateSha256;
    if (digest.isEmpty() || digest == note->node.pinnedCertificateSha256)
        return false;
    const QString text =
        tr("The server %1 presented a certificate that no trusted authority vouches for.\n\n"
           "SHA-256 fingerprint:\n%2\n\n"
           "Trust this certificate for this connection only if the fingerprint matches the "
           "one of your server.")
            .arg(note->node.path, DatabaseHelper::fingerprintText(digest));
    const auto answer = ModalSeam::question(this, tr("Untrusted server certificate"), text,
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    formPinnedCertificate = digest;
    formPinnedFor = pinKey(note->node);
    lastCertificateNote.reset();
    return true;
}

void AbstractLoginDialog::warnAboutPlainHttp(const DatabaseNode& node) {
    if (node.type != DatabaseType::Server || node.connectionMode != ConnectionMode::Http ||
        isLocalHost(node.path))
        return;
    ModalSeam::warning(this, tr("Unencrypted connection"),
                       tr("The connection to %1 is not encrypted: passwords and data travel in "
                          "the clear. Use HTTPS unless the network is trusted.")
                           .arg(node.path));
}

QString AbstractLoginDialog::getConnectionErrorMessage(bool success,
                                                       std::experimental::optional<ConnectionError> error) {
    if (success)
        return QString();
    if (!error)
        return tr("Unknown error occurred during the connection.");
    switch (error->first) {
    case 1:
        return tr("Invalid username or password.");
    case 2:
        return tr("Brute-force protection active. Please try again later.");
    case 1400: {
        static const QRegularExpression pattern(QStringLiteral("'[0-9]+(\\.[0-9]+)+'"));
        const auto match = pattern.match(error->second);
        if (!match.hasMatch() || match.capturedStart() == 0)
            return tr("This client is incompatible with the server.");
        const QString version = match.captured(0).mid(1, match.capturedLength() - 2);
        serverVersion = version;
        for (QPushButton* button : downloadClientButtons()) {
            button->setText(tr("Download Client v%1 Installer").arg(version));
            button->show();
        }
        return tr("This client is incompatible with the server (v%1).").arg(version);
    }
    case 1500:
        return tr("The server supplied an invalid SSL certificate.");
    case 1600:
        return tr("No operator exists with given LDAP identifier.");
    case -2:
        return tr("Cannot connect to auth server.");
    case -3:
        return tr("This client is incompatible with the server.");
    case -4:
        return tr("Plugin required to connect: ") + error->second;
    case -5:
        return tr("Server missing required plugin: ") + error->second;
    case -6:
        return tr("No authentication token received.");
    case -7:
        return tr("There are no available companies for this operator.");
    case -8:
        return tr("Signal socket is unreachable.");
    case -9:
        return tr("The connection with the server was lost.");
    case ServerUnreachable:
        return error->second.isEmpty()
                   ? tr("The server cannot be reached.")
                   : tr("The server cannot be reached: %1").arg(error->second);
    case ServerFailed:
        return tr("The server failed to answer the request (%1).").arg(error->second);
    default:
        return tr("Unknown error occurred during the connection.");
    }
}

void AbstractLoginDialog::downloadClientInstallerVersion() {
    QString version = serverVersion.split(QStringLiteral(" - ")).first();
    version.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString host =
        settings->value(QStringLiteral("clientInstallerHost"), QStringLiteral("download.zazure.eu"))
            .toString();
    const QString path = QStringLiteral("/software/%1/%2-%3-%4")
                             .arg(version, QStringLiteral("ZazureArvennaClientInstaller"), version,
                                  QStringLiteral("ubuntu-focal_x86-64.run"));
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + host + path, QUrl::TolerantMode));
}

void AbstractLoginDialog::onBackButtonPressed() {
    testConnection([this] {
        errorLabel()->clear();
        onConnectionSelected(isServerEdition() ? nodeFromServerForm() : currentConnection);
    });
}

// ---------------------------------------------------------- recent connections

void AbstractLoginDialog::loadData() {
    recentConnections = DatabaseHelper::getRecentDatabaseConnections();
}

void AbstractLoginDialog::reloadRecentDatabases() {
    QListWidget* list = recentDatabasesList();
    list->clear();
    qDebug() << "AbstractLoginDialog::reloadRecentDatabases";
    const bool server = isServerEdition();
    for (int i = 0; i < recentConnections.size(); ++i) {
        const DatabaseNode& node = recentConnections.at(i);
        qDebug() << node.path;
        if (server != (node.type == DatabaseType::Server))
            continue;
        auto* widget = new RecentDatabasesItem;
        widget->setNode(node);
        auto* item = new QListWidgetItem;
        item->setData(RecordIndexRole, i);
        item->setSizeHint(QSize(widget->sizeHint().width(), 50));
        list->addItem(item);
        list->setItemWidget(item, widget);
        connect(widget, &RecentDatabasesItem::showInShell, this, &AbstractLoginDialog::showInShell);
        connect(widget, &RecentDatabasesItem::deleteMe, this, &AbstractLoginDialog::deleteItem);
        connect(widget, &RecentDatabasesItem::connectMe, this,
                &AbstractLoginDialog::onConnectionSelected);
    }
    if (server && list->count() > 0)
        list->setCurrentRow(0);
}

void AbstractLoginDialog::recentListSelectionHandler() {
    const QList<QListWidgetItem*> selected = recentDatabasesList()->selectedItems();
    if (selected.isEmpty())
        return;
    const int index = selected.first()->data(RecordIndexRole).toInt();
    if (index < 0 || index >= recentConnections.size())
        return;
    const DatabaseNode record = recentConnections.at(index);
    qDebug() << "index: " << index << ", path: " << record.path;
    currentConnection = record;
    switch (record.type) {
    case DatabaseType::Server: {
        initServerMode(1);
        const int entry = connectionTypeComboBox()->findData(int(record.connectionMode), Qt::UserRole,
                                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0)
            connectionTypeComboBox()->setCurrentIndex(entry);
        serverNameEdit()->setText(record.name);
        serverUrlEdit()->setText(record.path);
        serverPortEdit()->setText(QString::number(record.getPort()));
        serverSignalingPortEdit()->setText(QString::number(record.getSignalingPort()));
        formPinnedCertificate = record.pinnedCertificateSha256;
        formPinnedFor = pinKey(record);
        break;
    }
    case DatabaseType::PostgreSQL:
        pgsqlRadioButton()->click();
        pgHostEdit()->setText(record.path);
        pgDatabaseEdit()->setText(record.getDatabase());
        pgUsernameEdit()->setText(record.getUsername());
        pgPasswordEdit()->setText(record.getPassword());
        connectionTestResultLabel()->hide();
        for (QPushButton* button : downloadClientButtons())
            button->hide();
        break;
    case DatabaseType::SQLite3:
        if (!QFileInfo::exists(record.path)) {
            ModalSeam::information(this, tr("Database file not exists"),
                                   tr("The selected database file no longer exists."));
            deleteDatabaseNode(record);
            reloadRecentDatabases();
            return;
        }
        sqliteRadioButton()->click();
        break;
    case DatabaseType::Empty:
        break;
    }
    updateConnectionName();
}

void AbstractLoginDialog::onConnectionSelected(DatabaseNode node) {
    currentConnection = node;
    warnAboutPlainHttp(currentConnection);
    currentConnection.lastUsed = QDateTime::currentDateTime();
    currentConnection.selected = true;
    DatabaseHelper::persistDatabaseConnection(currentConnection);
    if (isServerEdition())
        emit serverSelected();
    else
        emit databaseSelected();
    updateConnectionName();
}

void AbstractLoginDialog::deleteItem(DatabaseNode item) {
    DatabaseHelper::deleteDatabaseConnection(item);
    loadData();
    reloadRecentDatabases();
}

void AbstractLoginDialog::deleteDatabaseNode(DatabaseNode node) {
    DatabaseHelper::deleteDatabaseConnection(node);
    loadData();
}

void AbstractLoginDialog::showInShell(QString path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void AbstractLoginDialog::onChangeDatabaseButtonClicked() {
    stackedWidget()->setCurrentIndex(1);
    if (isServerEdition())
        initServerMode(1);
    loadData();
    reloadRecentDatabases();
    connectionTestResultLabel()->hide();
    for (QPushButton* button : downloadClientButtons())
        button->hide();
    if (isServerEdition())
        emit goingToSelectServer();
    else
        emit goingToSelectDatabase();
}

void AbstractLoginDialog::switchToDatabaseSelector() {
    stackedWidget()->setCurrentIndex(1);
    if (isServerEdition())
        initServerMode(1);
    loadData();
    reloadRecentDatabases();
    for (const DatabaseNode& node : recentConnections) {
        if (node.selected && !DatabaseHelper::isPathCorrect(node.path))
            ModalSeam::critical(this, tr("Database path error"),
                                tr("The database cannot be in the same directory or in a "
                                   "subdirectory relative to the executable"));
    }
    if (connectionResult.second && connectionResult.second->first == -9) {
        connectionTestResultLabel()->setText(
            getConnectionErrorMessage(connectionResult.first, connectionResult.second));
        connectionTestResultLabel()->show();
    } else {
        connectionTestResultLabel()->hide();
        for (QPushButton* button : downloadClientButtons())
            button->hide();
    }
}

void AbstractLoginDialog::switchToServerSelector() { switchToDatabaseSelector(); }

// -------------------------------------------------------------------- login

void AbstractLoginDialog::switchToLoginScreen() {
    stackedWidget()->setCurrentIndex(0);
    companyStackedWidget()->setCurrentIndex(0);
    companySelectedButton()->setEnabled(true);
    userNameEdit()->setFocus(Qt::OtherFocusReason);
}

bool AbstractLoginDialog::handleAutoLogin(AutoLoginParams params) {
    loadData();
    if (!params.connection.isEmpty()) {
        const bool known = std::any_of(recentConnections.cbegin(), recentConnections.cend(),
                                       [&](const DatabaseNode& node) {
                                           return node.name == params.connection;
                                       });
        if (!known) {
            // No such stored connection: the password is not sent anywhere;
            // the operator logs in by hand on the current connection.
            if (warnedUnknownConnection != params.connection) {
                warnedUnknownConnection = params.connection;
                qWarning().noquote() << "No stored connection is named" << params.connection
                                     << "- logging in by hand.";
                errorLabel()->setText(tr("There is no stored connection named \"%1\".")
                                          .arg(params.connection));
            }
            userNameEdit()->setText(params.username);
            QTimer::singleShot(100, this, [this] { passwordEdit()->setFocus(Qt::OtherFocusReason); });
            return true;
        }
        if (recentConnections.first().name == params.connection) {
            qInfo().noquote() << "Connection is already set to" << params.connection;
        } else {
            qInfo().noquote() << "Switching to connection" << params.connection;
            if (isServerEdition())
                emit goingToSelectServer();
            else
                emit goingToSelectDatabase();
            const QString wanted = params.connection;
            QTimer::singleShot(1000, this, [this, wanted] {
                QListWidget* list = recentDatabasesList();
                for (int row = 0; row < list->count(); ++row) {
                    auto* widget = qobject_cast<RecentDatabasesItem*>(list->itemWidget(list->item(row)));
                    if (!widget || widget->getNode().name != wanted)
                        continue;
                    if (row != 0) {
                        list->item(row)->setSelected(true);
                        widget->doConnect();
                        loadData();
                    }
                    return;
                }
            });
            return false;
        }
    }
    userNameEdit()->setText(params.username);
    if (!params.password.isEmpty()) {
        qInfo() << "Auto login";
        passwordEdit()->setText(params.password);
        onLogInButtonClicked();
        return true;
    }
    QTimer::singleShot(100, this, [this] { passwordEdit()->setFocus(Qt::OtherFocusReason); });
    return true;
}

void AbstractLoginDialog::onLogInButtonClicked() {
    doLogin(userNameEdit()->text(), passwordEdit()->text());
}

void AbstractLoginDialog::doLogin(QString username, QString password) {
    if (username.isEmpty()) {
        // Nobody to log in: the server is not asked.
        const QString text = tr("Enter your user name.");
        errorLabel()->setText(text);
        logFailedLogin(username, QStringLiteral("no user name was entered"), {});
        userNameEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QLocale::Language language = currentLanguage ? *currentLanguage : QLocale::English;
    const QString key = zazure::common::Localizer::getLanguageKeyForLocale(QLocale(language));
    const QString languageName = zazure::common::Localizer::getNativeCapitalizedForLanguageKey(key);
    // The typed password is kept only once the reply is accepted.
    auto task = authenticationService->clientLogin(username, password, languageName,
                                                   std::experimental::nullopt);
    task->onResultAvailable([this, username, password](LoginResponse response) {
        onLoginResponse(response);
        if (!loggedInUser.isEmpty() && !loginResponse.token.isEmpty()) {
            enteredPassword = password;
            connectionResult = ConnectionResult{true, ConnectionError{0, QString()}};
        } else {
            logFailedLogin(username, errorLabel()->text(), connectionResult.second);
        }
    });
    task->onFailed(
        [this, username](std::shared_ptr<tovk::common::AsyncTask> failed) {
            const auto error = failureOf(failed->getStoredException());
            const QString text = getConnectionErrorMessage(false, error);
            errorLabel()->setText(text);
            logFailedLogin(username, text, error);
            refuseLogin();
            passwordEdit()->clear();
            connectionResult = ConnectionResult{false, error};
        },
        true);
    task->addMaintainedObject(makeSpinner());
    task->run<tovk::common::ManagedTaskBehaviour::CancelOnExit>(this);
}

// Nothing of a refused login stays: no user, no password, no reply, and the
// token the service may already have taken over is dropped.
void AbstractLoginDialog::refuseLogin() {
    loggedInUser.clear();
    enteredPassword.clear();
    loginResponse = LoginResponse();
    authenticationService->clearToken();
}

void AbstractLoginDialog::onLoginResponse(LoginResponse response) {
    if (response.version != zazure::common::AppConfig::VersionNumber) {
        serverVersion = response.version;
        for (QPushButton* button : downloadClientButtons()) {
            button->setVisible(true);
            button->setText(tr("Download Client v%1 Installer").arg(serverVersion));
        }
        const QString text = tr("This client is incompatible with the server (v%1).").arg(serverVersion);
        errorLabel()->setText(text);
        refuseLogin();
        connectionResult = ConnectionResult{false, ConnectionError{-3, text}};
        return;
    }
    const QStringList clientPlugins = pluginLoader ? pluginLoader->getLoadedPlugins() : QStringList();
    for (const auto& needed : response.loadedPlugins) {
        if (needed.isServerSideOnly_ || clientPlugins.contains(needed.id_))
            continue;
        errorLabel()->setText(tr("Plugin required to connect: ") + needed.displayName_);
        connectionResult = ConnectionResult{false, ConnectionError{-4, needed.displayName_}};
        refuseLogin();
        return;
    }
    for (const QString& plugin : clientPlugins) {
        const bool known = std::any_of(response.loadedPlugins.cbegin(), response.loadedPlugins.cend(),
                                       [&](const auto& entry) { return entry.id_ == plugin; });
        if (known)
            continue;
        errorLabel()->setText(tr("Server missing required plugin: ") + plugin);
        connectionResult = ConnectionResult{false, ConnectionError{-5, plugin}};
        refuseLogin();
        return;
    }
    if (response.token.isEmpty()) {
        errorLabel()->setText(tr("No authentication token received."));
        refuseLogin();
        connectionResult = ConnectionResult{
            false, ConnectionError{-6, QStringLiteral("No authentication token received.")}};
        return;
    }
    if (response.availableCompaniesAndGroups.isEmpty()) {
        errorLabel()->setText(tr("There are no available companies for this operator."));
        refuseLogin();
        connectionResult = ConnectionResult{
            false,
            ConnectionError{-7, QStringLiteral("There are no available companies for this operator.")}};
        return;
    }
    settings->setValue(QStringLiteral("lastLoggedInAdmin"), response.userName);
    errorLabel()->setText(QString());
    loggedInUser = response.userName;
    enteredPassword.clear();
    loginResponse = response;
    emit loggedIn();
    connectionResult = ConnectionResult{true, ConnectionError{0, QString()}};
}

// ---------------------------------------------------------- company selection

zazure::common::CallerContext AbstractLoginDialog::callerContext(int companyId) const {
    zazure::common::CallerContext context;
    context.user = loggedInUser;
    context.session = companyId;
    return context;
}

void AbstractLoginDialog::switchToCompanySelector() {
    QComboBox* list = companyComboBox();
    const int shown = isServerEdition() && list && list->count() > 0 ? list->currentData().toInt() : -1;
    auto task = authenticationService->getManagedCompaniesForAdmin(callerContext(shown));
    task->onResultAvailable([this](QList<CompanyAndRelatedAdminGroup> received) {
        companies = received;
        companySelectedButton()->setEnabled(true);
        if (companies.isEmpty()) {
            qCritical() << "[AbstractLoginDialog] Server said that there is no available adminGroup.";
            ModalSeam::warning(this, tr("No company"),
                               tr("There are no available companies for this operator."));
            emit goingToSelectServer();
            return;
        }
        if (companies.size() == 1) {
            selectedCompany = companies.first();
            authenticationService->storeCompanyId(selectedCompany.companyId_);
            // The context names the one company, not whatever the hidden list shows.
            sendCompanyChoice(selectedCompany.companyId_);
            return;
        }
        companyStackedWidget()->setCurrentIndex(1);
        companySelectedButton()->setFocus(Qt::OtherFocusReason);
        QComboBox* combo = companyComboBox();
        combo->clear();
        const int stored = settings->value(DEFAULT_COMPANY, -1).toInt();
        qDebug() << "Available companies:";
        for (const auto& company : companies) {
            qDebug() << company.companyName_;
            combo->addItem(zazure::common::Localizer::localize(company.companyName_, "Company"),
                           company.companyId_);
            if (company.companyId_ == stored)
                combo->setCurrentIndex(combo->count() - 1);
        }
    });
    // A failed request leaves the operator on the company page with the
    // reason and the logout button as the way back.
    task->onFailed(
        [this](std::shared_ptr<tovk::common::AsyncTask> failed) {
            qCritical() << "[AbstractLoginDialog] The list of companies could not be loaded.";
            const auto error = failureOf(failed->getStoredException());
            companies.clear();
            stackedWidget()->setCurrentIndex(0);
            companyStackedWidget()->setCurrentIndex(1);
            companyComboBox()->clear();
            companySelectedButton()->setEnabled(false);
            errorLabel()->setText(tr("The companies of the operator could not be loaded: %1")
                                      .arg(getConnectionErrorMessage(false, error)));
        },
        true);
    task->runUnmanaged();
}

void AbstractLoginDialog::onCompanyChosen() {
    QComboBox* combo = companyComboBox();
    if (combo->count() == 0)
        return;
    const int id = combo->currentData(Qt::UserRole).toInt();
    for (const auto& company : companies)
        if (company.companyId_ == id)
            selectedCompany = company;
    authenticationService->storeCompanyId(id);
    settings->setValue(DEFAULT_COMPANY, id);
    sendCompanyChoice(id);
}

void AbstractLoginDialog::sendCompanyChoice(int companyId) {
    auto task = authenticationService->managedCompanyIdSet(callerContext(companyId));
    task->onResultAvailable([this](bool accepted) {
        if (accepted)
            emit companySelected();
        else
            qCritical() << "[AbstractLoginDialog] Server said that the companyId is not valid!";
    });
    task->onEnded(
        [](std::shared_ptr<tovk::common::AsyncTask>, bool succeeded) {
            if (!succeeded)
                qCritical()
                    << "[AbstractLoginDialog] Server is not responding to the companyId selection!";
        },
        true);
    task->runUnmanaged();
}

} // namespace zazure::client
