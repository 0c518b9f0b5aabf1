// The operator settings dialog with the real authentication proxy against
// the loopback server: the server's refusal of an e-mail address is shown as
// such, and a call that got no answer is never shown as one.

#include "app/ChangePasswordDialog.h"
#include "remote/proxies/RemoteAuthenticationService.h"
#include "support/LoopbackServer.h"
#include "support/NetworkTestSupport.h"
#include "support/TaskTestSupport.h"
#include "zazure_common/AppConfig.h"
#include "zazure_common/ServerConfiguration.h"
#include "zazure_remote_common/RemoteServiceBase.h"
#include "zazure_widgets/ModalSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace zazure::common;
using zazure::client::ChangePasswordDialog;
using zazure::client::ModalAnswer;
using zazure::client::ModalQuestion;
using zazure::client::ModalSeam;
using zazure::client::ScopedModalAnswers;
using zazure::remote::RemoteAuthenticationService;
using zazure::remote::RemoteServiceBase;
using Server = zazure::test::LoopbackServer;
using Reply = zazure::test::LoopbackServer::ScriptedReply;

namespace {

const QString Auth = QStringLiteral("AuthenticationService");

} // namespace

class OperatorSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AppConfig::ProductEdition = 1; }

    void init() {
        m_server = std::make_unique<Server>();
        m_tasks = zazure::test::makeTaskService();
        m_auth = std::make_shared<RemoteAuthenticationService>(m_tasks, nullptr, nullptr);
    }

    void cleanup() {
        RemoteServiceBase::deinitRemoteProxy();
        RemoteServiceBase::setConfig(nullptr);
        m_auth.reset();
        m_tasks.reset();
        m_server.reset();
    }

    void savingTexts_data() {
        QTest::addColumn<QString>("server"); // how the server behaves
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("text");
        QTest::newRow("address free") << "up" << true << QString();
        QTest::newRow("address taken") << "taken" << false
                                       << "Another operator already has this email address.";
        QTest::newRow("server down")
            << "down" << false
            << "The e-mail address could not be checked. The server cannot be reached.";
        QTest::newRow("server error") << "500" << false
                                      << "The e-mail address could not be checked. The server "
                                         "failed to answer the request (HTTP 500).";
        QTest::newRow("saving fails")
            << "save fails" << false
            << "The operator settings could not be saved. The server failed to answer the "
               "request (HTTP 500).";
    }
    void savingTexts() {
        QFETCH(QString, server);
        QFETCH(bool, saved);
        QFETCH(QString, text);
        ServerConfiguration session = m_server->configuration();
        if (server == QLatin1String("down"))
            session.port = zazure::test::unusedLocalPort();
        m_server->setHandler([server](const Server::RecordedRequest& request) {
            const bool check = request.method == QLatin1String("checkAdminEmailDuplication");
            const bool saveFails = server == QLatin1String("save fails") && !check;
            if (server == QLatin1String("500") || saveFails)
                return Reply::status(500);
            if (server == QLatin1String("taken") && check)
                return Reply::failure(3, QStringLiteral("The address is taken."));
            return Reply::envelope();
        });
        RemoteServiceBase::setConfig(std::make_shared<ServerConfiguration>(session));
        RemoteServiceBase::initRemoteProxy();

        ScopedModalAnswers answers(
            [](const ModalQuestion&) { return ModalAnswer{QMessageBox::Ok, {}}; });
        ChangePasswordDialog dialog(m_auth, nullptr, nullptr, nullptr, {});
        dialog.findChild<QLineEdit*>(QStringLiteral("fullNameEdit"))
            ->setText(QStringLiteral("Demo Operator"));
        dialog.findChild<QLineEdit*>(QStringLiteral("email"))
            ->setText(QStringLiteral("demo@example.com"));
        const int result = ModalSeam::exec(&dialog);
        QCOMPARE(result, int(saved ? QDialog::Accepted : QDialog::Rejected));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("validationLabel"));
        if (saved) {
            QVERIFY(label->isHidden());
        } else {
            QVERIFY(!label->isHidden());
            QCOMPARE(label->text(), text);
        }
        const bool checked = server != QLatin1String("down");
        QCOMPARE(m_server->requestsTo(Auth, QStringLiteral("checkAdminEmailDuplication")).size(),
                 checked ? 1 : 0);
        const bool sent = server == QLatin1String("up") || server == QLatin1String("save fails");
        QCOMPARE(m_server->requestsTo(Auth, QStringLiteral("setAdminData")).size(), sent ? 1 : 0);
    }

private:
    std::unique_ptr<Server> m_server;
    std::shared_ptr<tovk::common::AsyncTaskService> m_tasks;
    std::shared_ptr<RemoteAuthenticationService> m_auth;
};

QTEST_MAIN(OperatorSettingsTest)
#include "tst_operator_settings.moc"
