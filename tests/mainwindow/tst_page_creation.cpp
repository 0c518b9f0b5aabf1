// Pages created from the menu entries, the host that keeps the current page
// when a page cannot be made, and dialogs opened with typed arguments.

#include "app/MenuTable.h"
#include "app/PageBindings.h"
#include "pages/placeholder/PlaceholderPage.h"
#include "remote/LogCapture.h"
#include "zazure_client_core/AuthContext.h"
#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/UIFactory.h"
#include "zazure_widgets/ModalSeam.h"

#include <QDialog>
#include <QToolButton>
#include <QtTest>

#include <experimental/optional>

using namespace zazure::client;
using namespace zazure::client::core;

namespace zazure::common {

// A dialog interface of the tests, with its signals class and arguments.
namespace details {
class ITestDialogMeta : public QObject {};
} // namespace details

class ITestDialog : public ITypedDialogBase<ITestDialog, details::ITestDialogMeta> {
public:
    using Arguments = std::tuple<int, QString, std::shared_ptr<int>,
                                 std::experimental::optional<int>, QWidget*>;
    virtual Arguments values() const = 0;
};

class IOtherDialog : public ITypedDialogBase<IOtherDialog, details::ITestDialogMeta> {
public:
    using Arguments = std::tuple<>;
    static constexpr bool opensWithoutSaveOrDiscard = true;
};

} // namespace zazure::common

namespace {

using zazure::common::IOtherDialog;
using zazure::common::ITestDialog;

class TestDialog : public QDialog, public ITestDialog {
public:
    TestDialog(int number, QString text, std::shared_ptr<int> shared,
               std::experimental::optional<int> optional, QWidget* parent)
        : QDialog(parent), m_values(number, text, shared, optional, parent) {}
    QDialog* dialog() override { return this; }
    zazure::common::details::ITestDialogMeta* meta() override { return &m_meta; }
    Arguments values() const override { return m_values; }

private:
    Arguments m_values;
    zazure::common::details::ITestDialogMeta m_meta;
};

class OtherDialog : public QDialog, public IOtherDialog {
public:
    OtherDialog() = default;
    QDialog* dialog() override { return this; }
    zazure::common::details::ITestDialogMeta* meta() override { return &m_meta; }

private:
    zazure::common::details::ITestDialogMeta m_meta;
};

// A page with pending edits; the deferred call can be held back to run later.
class EditingPage : public PageBase {
public:
    bool pending = false;
    bool holdCall = false;
    std::function<void()> held;

    bool hasPendingEdits() const override { return pending; }
    bool doAfterSaveOrDiscard(std::function<void()> call) override {
        if (holdCall) {
            held = std::move(call);
            return true;
        }
        return PageBase::doAfterSaveOrDiscard(std::move(call));
    }

protected:
    bool saveEdits() override {
        pending = false;
        return true;
    }
};

QStringList registeredPageNames() {
    QStringList names;
    for (const auto& entry : MenuRegistry::subMenus)
        names.append(QString::fromStdString(tovk::demangled(entry.first)));
    names.sort();
    return names;
}

std::type_index pageType(const QString& name) {
    return MenuRegistry::indexMappings.at(name.toStdString());
}

} // namespace

class PageCreationTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        MenuRegistry::clear();
        UIFactory::pageBindings.clear();
        UIFactory::dialogBindings.clear();
        UIFactory::openedDialogs.clear();
        bindPages();
        registerMenus();
        UIFactory::dialogBindings[std::type_index(typeid(ITestDialog))] =
            UIFactory::DependencyBinder<ITestDialog, TestDialog>::withDependencies<>();
        UIFactory::dialogBindings[std::type_index(typeid(IOtherDialog))] =
            UIFactory::DependencyBinder<IOtherDialog, OtherDialog>::withDependencies<>();
    }
    void cleanupTestCase() {
        MenuRegistry::clear();
        UIFactory::pageBindings.clear();
        UIFactory::dialogBindings.clear();
    }

    void everyEntryCreatesAPage_data() {
        QTest::addColumn<QString>("page");
        MenuRegistry::clear();
        UIFactory::pageBindings.clear();
        bindPages();
        registerMenus();
        const QStringList names = registeredPageNames();
        QCOMPARE(names.size(), 49);
        for (const QString& name : names)
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    void everyEntryCreatesAPage() {
        QFETCH(QString, page);
        const std::type_index type = pageType(page);
        const QMap<QString, QVariant> parameters{{QStringLiteral("preSelected"), 7}};
        auto created = MenuRegistry::subMenuCreators.at(type)(zazure::db::SavedPage{}, parameters);
        QVERIFY(created);
        auto* placeholder = dynamic_cast<PlaceholderPageBase*>(created.get());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->pageName(), page);
        QCOMPARE(placeholder->parameters(), parameters);
        QCOMPARE(placeholder->message(), QStringLiteral("This page is not built yet."));
        QCOMPARE(placeholder->title(), MenuRegistry::subMenus.at(type).title);
        QCOMPARE(created->widget(), static_cast<QWidget*>(placeholder));
    }

    void creatorRefusesAPageOfAnotherInterface() {
        // The dashboard bound to a page that is not a dashboard.
        UIFactory::pageBindings[std::type_index(typeid(zazure::common::IDashboardPage))] =
            UIFactory::DependencyBinder<zazure::common::IMonitoringPage,
                                        PlaceholderPage<zazure::common::IMonitoringPage>>::
                withDependencies<>();
        auto created = MenuRegistry::subMenuCreators.at(
            std::type_index(typeid(zazure::common::IDashboardPage)))({}, {});
        QVERIFY(!created);
    }

    void factoryRejectsOtherArguments() {
        const auto factory =
            UIFactory::pageBindings.at(std::type_index(typeid(zazure::common::IDashboardPage)));
        QVERIFY_EXCEPTION_THROWN(factory(tovk::any(42)), tovk::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(factory(tovk::any()), tovk::bad_any_cast);
    }

    void failingCreatorKeepsThePage_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("logged");
        QTest::newRow("creator gives nothing") << 0 << "The page could not be created:";
        QTest::newRow("creator missing") << 1 << "No creator is registered for the page";
        QTest::newRow("page not bound") << 2 << "No page is bound to";
        QTest::newRow("unknown page name") << 3 << "Unknown page";
        QTest::newRow("creator throws") << 4 << "bad any cast";
    }
    void failingCreatorKeepsThePage() {
        QFETCH(int, failure);
        QFETCH(QString, logged);
        PageHost host;
        QVERIFY(host.showPage(QStringLiteral("zazure::common::IDashboardPage")));
        const auto dashboard = host.currentPage();
        QVERIFY(dashboard);

        const std::type_index monitoring(typeid(zazure::common::IMonitoringPage));
        switch (failure) {
        case 0:
            MenuRegistry::subMenuCreators[monitoring] = [](const zazure::db::SavedPage&,
                                                           QMap<QString, QVariant>) {
                return std::shared_ptr<zazure::common::IPageBase>();
            };
            break;
        case 1: MenuRegistry::subMenuCreators.erase(monitoring); break;
        case 2: UIFactory::pageBindings.erase(monitoring); break;
        case 4:
            MenuRegistry::subMenuCreators[monitoring] = [](const zazure::db::SavedPage&,
                                                           QMap<QString, QVariant>) {
                return UIFactory::createPageBase(std::type_index(typeid(zazure::common::IMonitoringPage)),
                                                 {}, tovk::any(1));
            };
            break;
        default: break;
        }
        zazure::test::LogCapture log;
        const bool shown = failure == 3 ? host.showPage(QStringLiteral("zazure::common::INoSuchPage"))
                                        : host.showPage(monitoring);
        QVERIFY(!shown);
        QVERIFY(host.currentPage() == dashboard);
        QCOMPARE(host.currentWidget(), dashboard->widget());
        QVERIFY(host.currentPageType() == std::type_index(typeid(zazure::common::IDashboardPage)));
        QVERIFY2(!log.linesContaining(logged, QtCriticalMsg).isEmpty(), qPrintable(log.all()));
    }

    void hostReplacesThePage() {
        PageHost host;
        QVERIFY(host.showPage(QStringLiteral("zazure::common::IDashboardPage")));
        QPointer<QWidget> first = host.currentWidget();
        QVERIFY(host.showPage(std::type_index(typeid(zazure::common::IAboutPage))));
        QVERIFY(host.currentPageType() == std::type_index(typeid(zazure::common::IAboutPage)));
        QCOMPARE(host.count(), 1);
        QVERIFY(first.isNull()); // the old page went with its last owner
    }

    void mainMenuOffersTheEntries_data() {
        QTest::addColumn<int>("companyId");
        QTest::addColumn<int>("settingsEntries");
        QTest::newRow("managing company") << 1 << 9;
        QTest::newRow("other company") << 2 << 5;
    }
    void mainMenuOffersTheEntries() {
        QFETCH(int, companyId);
        QFETCH(int, settingsEntries);
        auto auth = std::make_shared<AuthContext>(nullptr);
        auth->setSessionIdentity(QStringLiteral("token"), QStringLiteral("operator"), 1, QString(), QString(),
                                 QString(), QString(), companyId, QString());
        zazure::common::PrivilegeSet everything;
        everything.administratorGroup = true;
        auth->setPrivileges(everything);
        QWidget window;
        const MainMenu::Structure structure = MainMenu::initMenuStructure(Qt::Horizontal, auth, &window);
        MainMenu& menu = *structure.menu;
        const auto buttons = menu.findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 9);
        auto* settings = menu.findChild<QToolButton*>(QStringLiteral("zazure::client::core::SettingsMenu"));
        QVERIFY(settings);
        settings->click();
        QCOMPARE(menu.selectedMenu(), std::type_index(typeid(SettingsMenu)));
        const auto* settingsPage = structure.subMenuWidget->findChild<QToolButton*>(
            QStringLiteral("zazure::common::ISettingsPage"))->parentWidget();
        QCOMPARE(settingsPage->findChildren<QToolButton*>().size(), settingsEntries);
        auto* advanced =
            menu.findChild<QToolButton*>(QStringLiteral("zazure::client::core::AdvancedControlMenu"));
        QVERIFY(advanced);
        QCOMPARE(!advanced->isHidden(), companyId == 1);

        QList<std::type_index> requested;
        connect(&menu, &MainMenu::requestNavigation, this, [&requested](std::type_index page) { requested.append(page); });
        settingsPage->findChildren<QToolButton*>().first()->click();
        QCOMPARE(requested.size(), 1);
        QVERIFY(requested.first() == std::type_index(typeid(zazure::common::ISettingsPage)));
    }

    // Dialogs ------------------------------------------------------------

    void opensAtOnceWithTheGivenValues() {
        QObject caller;
        auto shared = std::make_shared<int>(5);
        ITestDialog::Arguments received;
        int calls = 0;
        UIFactory::openDialog<ITestDialog>(
            &caller,
            [&](ITestDialog* dialog) {
                ++calls;
                QVERIFY(dialog);
                received = dialog->values();
                delete dialog->dialog();
            },
            3, QStringLiteral("three"), shared, 4, nullptr);
        QCOMPARE(calls, 1);
        QCOMPARE(std::get<0>(received), 3);
        QCOMPARE(std::get<1>(received), QStringLiteral("three"));
        QVERIFY(std::get<2>(received) == shared);
        QVERIFY(std::get<3>(received) && *std::get<3>(received) == 4);
        QVERIFY(std::get<4>(received) == nullptr);
        QVERIFY(UIFactory::openedDialogs.isEmpty()); // the dialog is gone
    }

    void emptyValuesStayEmpty() {
        QObject caller;
        ITestDialog::Arguments received;
        UIFactory::openDialog<ITestDialog>(
            &caller,
            [&](ITestDialog* dialog) {
                received = dialog->values();
                delete dialog->dialog();
            },
            0, QString(), nullptr, std::experimental::nullopt, nullptr);
        QVERIFY(!std::get<2>(received));
        QVERIFY(!std::get<3>(received));
    }

    void pageWithEdits_data() {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no edits") << false << int(QMessageBox::Cancel) << true;
        QTest::newRow("edits saved") << true << int(QMessageBox::Save) << true;
        QTest::newRow("edits discarded") << true << int(QMessageBox::Discard) << true;
        QTest::newRow("operator keeps editing") << true << int(QMessageBox::Cancel) << false;
    }
    void pageWithEdits() {
        QFETCH(bool, pending);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        ScopedModalAnswers answers([answer](const ModalQuestion&) {
            ModalAnswer reply;
            reply.button = QMessageBox::StandardButton(answer);
            return reply;
        });
        EditingPage page;
        page.pending = pending;
        const std::type_index testType(typeid(ITestDialog));
        const std::type_index otherType(typeid(IOtherDialog));
        UIFactory::openedDialogs = {testType, otherType, testType};
        int calls = 0;
        UIFactory::openDialog<ITestDialog>(
            &page,
            [&](ITestDialog* dialog) {
                ++calls;
                delete dialog->dialog();
            },
            1, QStringLiteral("one"), nullptr, std::experimental::nullopt, nullptr);
        QCOMPARE(calls, opens ? 1 : 0);
        QCOMPARE(answers.questions().size(), pending ? 1 : 0);
        // An opened dialog that is gone again leaves the count as it was; a
        // refused opening takes every entry of its type away.
        QCOMPARE(UIFactory::openedDialogs.count(testType), opens ? 2 : 0);
        QCOMPARE(UIFactory::openedDialogs.count(otherType), 1);
    }

    void deferredCallKeepsTheValuesOfTheCall() {
        EditingPage page;
        page.holdCall = true;
        QString text = QStringLiteral("before");
        QStringList received;
        UIFactory::openDialog<ITestDialog>(
            &page,
            [&](ITestDialog* dialog) {
                received.append(std::get<1>(dialog->values()));
                delete dialog->dialog();
            },
            1, text, nullptr, std::experimental::nullopt, nullptr);
        QVERIFY(received.isEmpty());
        text = QStringLiteral("after");
        QVERIFY(page.held);
        page.held();
        page.held();
        QCOMPARE(received, (QStringList{"before", "before"}));
    }

    void opensAtOnceWhenTheInterfaceSaysSo() {
        ScopedModalAnswers answers([](const ModalQuestion&) {
            ModalAnswer reply;
            reply.button = QMessageBox::Cancel;
            return reply;
        });
        EditingPage page;
        page.pending = true;
        int calls = 0;
        UIFactory::openDialog<IOtherDialog>(&page, [&](IOtherDialog* dialog) {
            ++calls;
            delete dialog->dialog();
        });
        QCOMPARE(calls, 1);
        QVERIFY(answers.questions().isEmpty());
        QVERIFY(page.pending);
    }

    void unboundDialogOpensNothing() {
        UIFactory::dialogBindings.clear();
        QObject caller;
        int calls = 0;
        zazure::test::LogCapture log;
        UIFactory::openDialog<IOtherDialog>(&caller, [&](IOtherDialog*) { ++calls; });
        QCOMPARE(calls, 0);
        QVERIFY(!log.linesContaining(QStringLiteral("No dialog is bound to"), QtCriticalMsg).isEmpty());
    }
};

QTEST_MAIN(PageCreationTest)
#include "tst_page_creation.moc"
