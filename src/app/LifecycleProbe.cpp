// The server probe before the login screen and the reconnection of a session
// whose server went away.

#include "app/ZazureApplication.h"

#include "async/AsyncFunction.h"
#include "zazure_client_core/IAuthContext.h"
#include "zazure_client_core/IMainWindow.h"
#include "zazure_client_core/InjectorHelper.h"
#include "zazure_client_core/ReconnectDialog.h"
#include "zazure_common/DatabaseHelper.h"
#include "zazure_common/RemoteExceptions.h"
#include "zazure_common/ServerControlService.h"
#include "zazure_common/services/IAuthenticationService.h"
#include "zazure_common/services/ILifecycleService.h"
#include "zazure_widgets/ModalSeam.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace zazure::client {

namespace {

using zazure::common::ConnectionMode;
using zazure::common::DatabaseNode;

QString errorName(QNetworkReply::NetworkError error) {
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

QString serverText(const DatabaseNode& node) {
    return QStringLiteral("Unable to connect to server (%1:%2):").arg(node.path).arg(node.getPort());
}

} // namespace

void ZazureApplication::probeServer() {
    const auto current = zazure::common::DatabaseHelper::getCurrentDatabaseConnection();
    if (!current) {
        qCritical() << "Unable to connect to server: No server data provided";
        return;
    }
    const DatabaseNode node = *current;
    const QString text = QStringLiteral("http%1://%2:%3/api/version")
                             .arg(node.connectionMode != ConnectionMode::Http ? QStringLiteral("s")
                                                                              : QString())
                             .arg(node.path)
                             .arg(node.getPort());
    const QUrl url(text, QUrl::TolerantMode);
    qInfo().noquote() << "Probing server:" << url.toString();

    auto* manager = new QNetworkAccessManager(this);
    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    // The manager goes with its one reply.
    connect(reply, &QObject::destroyed, manager, &QObject::deleteLater);
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->start(5000);
    QPointer<QNetworkReply> replyGuard(reply);
    QPointer<QTimer> timerGuard(timer);

    auto answer = [this, node, replyGuard, timerGuard] {
        if (!replyGuard || !timerGuard || !timerGuard->isActive())
            return;
        timerGuard->stop();
        if (replyGuard->error() == QNetworkReply::NoError) {
            const QVariant status = replyGuard->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            const int code = status.toInt();
            if (code >= 200 && code <= 299) {
                emit probingSuccess();
            } else {
                qWarning().noquote() << QStringLiteral("Unable to connect to server (%1:%2): Unknown error")
                                            .arg(node.path)
                                            .arg(node.getPort())
                                     << status.toString();
                emit probingFailure();
            }
        } else {
            qWarning().noquote() << serverText(node) << errorName(replyGuard->error())
                                 << replyGuard->errorString();
            emit probingFailure();
        }
        replyGuard->deleteLater();
    };
    connect(reply, &QNetworkReply::readyRead, this, answer);
    connect(reply, &QNetworkReply::finished, this, answer);
    connect(reply, &QNetworkReply::errorOccurred, this,
            [this, replyGuard](QNetworkReply::NetworkError error) {
                qWarning().noquote() << "Probing error:" << errorName(error)
                                     << (replyGuard ? errorName(replyGuard->error()) : QString())
                                     << (replyGuard ? replyGuard->errorString() : QString());
                emit probingFailure();
            });
    connect(manager, &QNetworkAccessManager::sslErrors, this,
            [this, node, timerGuard](QNetworkReply* sslReply, const QList<QSslError>& errors) {
                if (node.connectionMode == ConnectionMode::Http)
                    return;
                const bool lenientMode = node.connectionMode == ConnectionMode::HttpsSelfSigned ||
                                         node.connectionMode == ConnectionMode::HttpsInternal;
                // Only the pinned certificate's tolerated errors are ignored,
                // never those of another certificate.
                QList<QSslError> ignorable;
                for (const QSslError& error : errors) {
                    if (lenientMode &&
                        zazure::common::DatabaseHelper::certificateErrorsTolerable(node, {error})) {
                        ignorable.append(error);
                    } else if (node.connectionMode == ConnectionMode::HttpsSelfSigned) {
                        qWarning().noquote()
                            << "SSL error (which is not ignorable on 'self signed' level): " +
                                   error.errorString();
                    } else if (node.connectionMode == ConnectionMode::HttpsInternal) {
                        qWarning().noquote()
                            << "SSL error (which is not ignorable on 'internal' level): " +
                                   error.errorString();
                    } else {
                        qWarning().noquote() << "SSL error: " + error.errorString();
                        if (timerGuard)
                            timerGuard->stop();
                        emit probingFailure();
                    }
                }
                if (!ignorable.isEmpty())
                    sslReply->ignoreSslErrors(ignorable);
            });
    connect(timer, &QTimer::timeout, this, [this, node, replyGuard] {
        if (replyGuard) {
            replyGuard->abort();
            replyGuard->deleteLater();
        }
        qWarning().noquote() << QStringLiteral("Unable to connect to server (%1:%2): Connection timed out")
                                    .arg(node.path)
                                    .arg(node.getPort());
        emit probingFailure();
    });
}

bool ZazureApplication::isReconnecting() const {
    QMutexLocker locker(&reconnectMutex);
    return reconnecting;
}

void ZazureApplication::tryToReconnect() {
    {
        QMutexLocker locker(&reconnectMutex);
        if (reconnecting)
            return;
        reconnecting = true;
    }
    if (!reconnectEnabled) {
        qDebug() << "We would reconnect but it is turned off";
        return;
    }
    emit serverHeartbeatLost();
    qWarning() << "Reconnecting to signal server...";
    openServerWaitDialog();

    reconnectTimer = new QTimer(this);
    reconnectLimitTimer = new QTimer(this);
    connect(reconnectTimer.data(), &QTimer::timeout, this, &ZazureApplication::reconnectAttempt);
    reconnectTimer->start(reconnectionInterval);
    connect(reconnectLimitTimer.data(), &QTimer::timeout, this, &ZazureApplication::giveUpReconnect);
    reconnectLimitTimer->setSingleShot(true);
    reconnectLimitTimer->start(reconnectionLimit);
}

void ZazureApplication::reconnectAttempt() {
    zazure::common::CallerContext context;
    try {
        context = InjectorHelper::getInstance()->inject<core::IAuthContext>()->getCallerContext();
    } catch (const std::exception&) {
        // Outside a session there is no context to ask with.
        qDebug() << "Server still not available.";
        return;
    }
    auto attempt = authenticationService->getAdminData(context);
    QPointer<ZazureApplication> self(this);
    attempt->onResultAvailable(
        [self](zazure::common::AdministratorData) {
            if (!self || !self->reconnectLimitTimer || !self->reconnectLimitTimer->isActive())
                return;
            qInfo() << "The server answers again: the session goes on.";
            // The channel may be waiting out a long back-off: it reopens and
            // authenticates now. The returned task carries nothing.
            self->lifecycleService->reconnectSignalSockets();
            self->serverControlService->emitServerConnected();
            emit self->serverReconnected();
        },
        true);
    attempt->onFailed(
        [self](std::shared_ptr<tovk::common::AsyncTask> task) {
            if (!self)
                return;
            try {
                task->throwStoredException();
            } catch (const zazure::common::AccessDeniedException&) {
                qWarning() << "Server forgot us.";
                self->stopReconnectTimers();
                ModalSeam::critical(nullptr, tr("Connection Error"),
                                    tr("The server forgot your token. Please login again."));
                if (self)
                    emit self->serverLost();
            } catch (...) {
            }
            qDebug() << "Server still not available.";
        },
        true);
    attempt->setTimeout(reconnectionInterval);
    attempt->runUnmanaged();
}

void ZazureApplication::giveUpReconnect() {
    qWarning() << "Reconnection timeout.";
    stopReconnectTimers();
    ModalSeam::critical(nullptr, tr("Connection Error"), tr("Reconnection has timed out."));
    emit serverLost();
}

void ZazureApplication::stopReconnectTimers() {
    if (reconnectTimer)
        reconnectTimer->stop();
    if (reconnectLimitTimer)
        reconnectLimitTimer->stop();
}

void ZazureApplication::cleanUpReconnect() {
    stopReconnectTimers();
    if (reconnectTimer)
        reconnectTimer->deleteLater();
    if (reconnectLimitTimer)
        reconnectLimitTimer->deleteLater();
    reconnectTimer.clear();
    reconnectLimitTimer.clear();
    QMutexLocker locker(&reconnectMutex);
    reconnecting = false;
}

void ZazureApplication::turnOffReconnect() {
    reconnectEnabled = false;
    // The returned task carries nothing: the channel reconnects within the call.
    lifecycleService->reconnectSignalSockets();
    serverControlService->emitServerConnected();
    emit serverReconnected();
}

void ZazureApplication::openServerWaitDialog() {
    if (!mainWindow)
        return;
    auto* dialog = new ReconnectDialog(
        tr("Connection to the server has been lost. Attempting to reconnect..."),
        mainWindow->widget(), false, {});
    serverWaitDialog = dialog;
    dialog->show();
    QTimer::singleShot(100, dialog, &QWidget::raise);
}

void ZazureApplication::closeServerWaitDialog() {
    if (serverWaitDialog)
        serverWaitDialog->deleteLater();
    serverWaitDialog.clear();
}

void ZazureApplication::reactToServerLost() {
    if (!mainWindow)
        return;
    mainWindow->setShutdownFlag();
    closeAllOpenMessagebox();
}

void ZazureApplication::closeAllOpenMessagebox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            qCritical() << "One found.";
            box->close();
        }
    }
}

} // namespace zazure::client
