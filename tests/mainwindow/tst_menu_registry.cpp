// The navigation catalogue: the product's main menus and pages, their order
// and options, and the errors of a wrong registration.

#include "app/MenuTable.h"
#include "app/PageBindings.h"
#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/PageInterfaces.h"

#include <QtTest>

#include <map>
#include <stdexcept>
#include <utility>

using namespace zazure::client;
using namespace zazure::client::core;
using Level = zazure::db::AdminPrivilegeAccessLevel;

namespace {

// Types only these tests register.
class FirstMenu : public MainMenuItem {};
class SecondMenu : public MainMenuItem {};
class IFirstPage : public virtual zazure::common::IPageBase {};
class ISecondPage : public virtual zazure::common::IPageBase {};

std::string nameOf(std::type_index type) { return tovk::demangled(type); }

QStringList pageTitlesOf(const std::string& menuName) {
    QStringList titles;
    const auto menu = MenuRegistry::indexMappings.find(menuName);
    if (menu == MenuRegistry::indexMappings.end())
        return {QStringLiteral("<no such menu>")};
    for (const auto& page : MenuRegistry::subMenuStructure.at(menu->second))
        titles.append(MenuRegistry::subMenus.at(page).title);
    return titles;
}

const SubmenuData* pageTitled(const QString& title) {
    for (const auto& entry : MenuRegistry::subMenus)
        if (entry.second.title == title)
            return &entry.second;
    return nullptr;
}

void registerFirstMenu() {
    MenuRegistry::addMainMenu<FirstMenu>(QStringLiteral("First"))
        .withIcons(QStringLiteral(":/a_w.png"), QStringLiteral(":/a_d.png"))
        .registerMenu();
}

template <class I, class M> void registerPage(const QString& title) {
    MenuRegistry::add<I>()
        .template underMenu<M>(title)
        .withIcons(QStringLiteral(":/p.png"), QStringLiteral(":/p_s.png"))
        .withPrivilegeDescriptions(QStringLiteral("Full access"), QStringLiteral("Restricted access"),
                                   QStringLiteral("No access"))
        .managerCompanyOnly(false)
        .registerMenu();
}

struct Snapshot {
    std::size_t mainMenus, order, subMenus, structure, outside, creators, names;
    std::size_t firstMenuPages;
    bool operator==(const Snapshot& o) const {
        return mainMenus == o.mainMenus && order == o.order && subMenus == o.subMenus &&
               structure == o.structure && outside == o.outside && creators == o.creators &&
               names == o.names && firstMenuPages == o.firstMenuPages;
    }
};

Snapshot snapshot() {
    const auto first = MenuRegistry::subMenuStructure.find(std::type_index(typeid(FirstMenu)));
    return {MenuRegistry::mainMenus.size(),
            MenuRegistry::mainMenuOrder.size(),
            MenuRegistry::subMenus.size(),
            MenuRegistry::subMenuStructure.size(),
            MenuRegistry::subMenusOutsideMenuStructure.size(),
            MenuRegistry::subMenuCreators.size(),
            MenuRegistry::indexMappings.size(),
            first == MenuRegistry::subMenuStructure.end() ? 0 : first->second.size()};
}

} // namespace

class MenuRegistryTest : public QObject {
    Q_OBJECT

private:
    void registerProduct() {
        MenuRegistry::clear();
        UIFactory::pageBindings.clear();
        bindPages();
        registerMenus();
    }

private slots:
    void init() { registerProduct(); }
    void cleanupTestCase() { MenuRegistry::clear(); }

    void productFigures() {
        QCOMPARE(MenuRegistry::mainMenus.size(), std::size_t(9));
        QCOMPARE(MenuRegistry::mainMenuOrder.size(), std::size_t(9));
        QCOMPARE(MenuRegistry::subMenuStructure.size(), std::size_t(9));
        std::size_t inMenus = 0;
        for (const auto& entry : MenuRegistry::subMenuStructure)
            inMenus += entry.second.size();
        QCOMPARE(inMenus, std::size_t(48));
        QCOMPARE(MenuRegistry::subMenusOutsideMenuStructure.size(), std::size_t(1));
        QCOMPARE(MenuRegistry::subMenus.size(), std::size_t(49));
        QCOMPARE(MenuRegistry::subMenuCreators.size(), std::size_t(49));
        QCOMPARE(MenuRegistry::indexMappings.size(), std::size_t(58));
        QCOMPARE(UIFactory::pageBindings.size(), std::size_t(50));
    }

    void mainMenus_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("number");
        const std::pair<const char*, const char*> menus[] = {
            {"MonitorMenu", "Monitor"},          {"SettingsMenu", "Settings"},
            {"UsersMenu", "Users"},              {"AccessControlMenu", "Access control"},
            {"AdvancedControlMenu", "Advanced control"}, {"AttendanceMenu", "Attendance"},
            {"AdditionalMenu", "Additional"},    {"UploadMenu", "Upload"},
            {"HelpMenu", "Help"}};
        int position = 0;
        for (const auto& menu : menus) {
            QTest::newRow(menu.first) << position
                                      << QStringLiteral("zazure::client::core::") + menu.first
                                      << QString::fromUtf8(menu.second)
                                      << QString::number((position + 1) * 100);
            ++position;
        }
    }
    void mainMenus() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, number);
        const std::type_index type = MenuRegistry::mainMenuOrder.at(std::size_t(position));
        QCOMPARE(QString::fromStdString(nameOf(type)), name);
        QVERIFY(MenuRegistry::indexMappings.at(name.toStdString()) == type);
        const MainMenuData& data = MenuRegistry::mainMenus.at(type);
        QCOMPARE(data.title, title);
        QCOMPARE(data.icon, QStringLiteral(":/images/menu_icons/%1_w.png").arg(number));
        QCOMPARE(data.dimmedIcon, QStringLiteral(":/images/menu_icons/%1_d.png").arg(number));
    }

    void pageOrder_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("monitor") << "MonitorMenu"
                                 << QStringList{"Dashboard",    "Monitoring",    "Doors and maps",
                                                "Event list",   "Person location", "Surveillance",
                                                "Publish cards", "Vehicle activity"};
        QTest::newRow("settings") << "SettingsMenu"
                                  << QStringList{"System settings", "Controllers", "Disaster recovery",
                                                 "Cameras", "Parking management", "Operators",
                                                 "Database", "Data handling", "Subsystems"};
        QTest::newRow("users") << "UsersMenu"
                               << QStringList{"Users and departments", "Certificates",
                                              "Visitor settings", "Card list", "Venue admission"};
        QTest::newRow("access control")
            << "AccessControlMenu"
            << QStringList{"Access groups", "Access zones", "Time profiles", "Access privileges",
                           "Access map", "Door profiles", "Interlock"};
        QTest::newRow("advanced control")
            << "AdvancedControlMenu"
            << QStringList{"Anti-passback", "Masterlock", "Headcount limit", "Multicard access",
                           "Random checking", "Patrol"};
        QTest::newRow("attendance")
            << "AttendanceMenu"
            << QStringList{"Calendar", "Activity codes", "Worktime profiles", "Worktime reports",
                           "Worktime terminals", "Web settings", "E-mail log"};
        QTest::newRow("additional") << "AdditionalMenu" << QStringList{"Software upgrade"};
        QTest::newRow("upload") << "UploadMenu" << QStringList{"Upload", "Upload history"};
        QTest::newRow("help") << "HelpMenu" << QStringList{"Manual", "About", "Tutorials"};
    }
    void pageOrder() {
        QFETCH(QString, menu);
        QFETCH(QStringList, titles);
        QCOMPARE(pageTitlesOf("zazure::client::core::" + menu.toStdString()), titles);
    }

    void pageEntries_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("highlightedIcon");
        QTest::addColumn<bool>("managerOnly");
        QTest::newRow("dashboard") << "Dashboard" << ":/images/menu_icons/01_monitor/101.png"
                                   << ":/images/menu_icons/01_monitor/101_s.png" << false;
        QTest::newRow("vehicle activity, double slash kept")
            << "Vehicle activity" << ":/images/menu_icons/01_monitor/truck_activity.png"
            << "://images/menu_icons/01_monitor/truck_activity_hover.png" << false;
        QTest::newRow("controllers") << "Controllers" << ":/images/menu_icons/02_settings/202.png"
                                     << ":/images/menu_icons/02_settings/202_s.png" << true;
        QTest::newRow("parking, icon 208 at place 5")
            << "Parking management" << ":/images/menu_icons/02_settings/208.png"
            << ":/images/menu_icons/02_settings/208_s.png" << false;
        QTest::newRow("subsystems") << "Subsystems" << ":/images/menu_icons/02_settings/209.png"
                                    << ":/images/menu_icons/02_settings/209_s.png" << true;
        QTest::newRow("interlock") << "Interlock" << ":/images/menu_icons/04_access_control/407.png"
                                   << ":/images/menu_icons/04_access_control/407_s.png" << true;
        QTest::newRow("patrol") << "Patrol" << ":/images/menu_icons/05_advanced_control/506.png"
                                << ":/images/menu_icons/05_advanced_control/506_s.png" << true;
        QTest::newRow("e-mail log, additional icons")
            << "E-mail log" << ":/images/menu_icons/07_additional/704.png"
            << ":/images/menu_icons/07_additional/704_s.png" << false;
        QTest::newRow("tutorials") << "Tutorials" << ":/images/menu_icons/09_help/903.png"
                                   << ":/images/menu_icons/09_help/903_s.png" << false;
    }
    void pageEntries() {
        QFETCH(QString, title);
        QFETCH(QString, icon);
        QFETCH(QString, highlightedIcon);
        QFETCH(bool, managerOnly);
        const SubmenuData* data = pageTitled(title);
        QVERIFY(data);
        QCOMPARE(data->icon, icon);
        QCOMPARE(data->highlightedIcon, highlightedIcon);
        QCOMPARE(data->managerCompanyOnly, managerOnly);
    }

    void managerOnlyEntries() {
        QStringList managerOnly;
        for (const auto& menu : MenuRegistry::mainMenuOrder)
            for (const auto& page : MenuRegistry::subMenuStructure.at(menu))
                if (MenuRegistry::subMenus.at(page).managerCompanyOnly)
                    managerOnly.append(MenuRegistry::subMenus.at(page).title);
        QCOMPARE(managerOnly,
                 (QStringList{"Controllers", "Disaster recovery", "Database", "Subsystems",
                              "Interlock", "Anti-passback", "Masterlock", "Headcount limit",
                              "Multicard access", "Random checking", "Patrol"}));
    }

    void everyMenuPageCarriesItsPrivilege() {
        for (const auto& menu : MenuRegistry::mainMenuOrder) {
            for (const auto& page : MenuRegistry::subMenuStructure.at(menu)) {
                const SubmenuData& data = MenuRegistry::subMenus.at(page);
                QCOMPARE(data.privilegeDescriptions.size(), std::size_t(3));
                QCOMPARE(data.privilegeDescriptions.at(Level(0)), QStringLiteral("No access"));
                QCOMPARE(data.privilegeDescriptions.at(Level(1)), QStringLiteral("Restricted access"));
                QCOMPARE(data.privilegeDescriptions.at(Level(2)), QStringLiteral("Full access"));
                QVERIFY(data.privilege == zazure::common::Privilege(page));
                QVERIFY(MenuRegistry::subMenuCreators.count(page));
            }
        }
        const SubmenuData& dashboard =
            MenuRegistry::subMenus.at(std::type_index(typeid(zazure::common::IDashboardPage)));
        QCOMPARE(dashboard.privilege.privilege, QStringLiteral("zazure::common::IDashboardPage"));
    }

    void evacuationOutsideTheMenus() {
        const std::type_index evacuation(typeid(zazure::common::IEvacuationPage));
        QVERIFY(MenuRegistry::subMenusOutsideMenuStructure == MenuRegistry::TypeList{evacuation});
        const SubmenuData& data = MenuRegistry::subMenus.at(evacuation);
        QCOMPARE(data.title, QStringLiteral("Evacuation"));
        QVERIFY(data.icon.isEmpty());
        QVERIFY(data.highlightedIcon.isEmpty());
        QVERIFY(data.privilegeDescriptions.empty());
        QVERIFY(data.managerCompanyOnly);
        for (const auto& entry : MenuRegistry::subMenuStructure)
            QVERIFY(std::find(entry.second.begin(), entry.second.end(), evacuation) ==
                    entry.second.end());
        QVERIFY(MenuRegistry::subMenuCreators.count(evacuation));
        QVERIFY(MenuRegistry::indexMappings.at("zazure::common::IEvacuationPage") == evacuation);
    }

    void readableNames() {
        for (const auto& entry : MenuRegistry::indexMappings) {
            QVERIFY2(entry.first.find(' ') == std::string::npos, entry.first.c_str());
            QVERIFY(nameOf(entry.second) == entry.first);
        }
        QVERIFY(MenuRegistry::indexMappings.at("zazure::common::IDashboardPage") ==
                std::type_index(typeid(zazure::common::IDashboardPage)));
        QVERIFY(MenuRegistry::indexMappings.at("zazure::client::core::MonitorMenu") ==
                std::type_index(typeid(MonitorMenu)));
        QVERIFY(!MenuRegistry::indexMappings.count("zazure::common::IDaysOffPage"));
        QVERIFY(!MenuRegistry::subMenuCreators.count(std::type_index(typeid(zazure::common::IDaysOffPage))));
        QVERIFY(UIFactory::pageBindings.count(std::type_index(typeid(zazure::common::IDaysOffPage))));
    }

    void demangledNames_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("template of two") << QString::fromLatin1(typeid(std::pair<int, long>).name())
                                         << "std::pair<int,long>";
        QTest::newRow("leading star") << QString::fromLatin1(typeid(FirstMenu).name()).prepend('*')
                                      << "(anonymousnamespace)::FirstMenu";
        QTest::newRow("rejected name") << "*not mangled" << "notmangled";
    }
    void demangledNames() {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        const QByteArray raw = given.toLatin1();
        QCOMPARE(QString::fromStdString(tovk::demangled(raw.constData())), expected);
    }

    void secondRunChangesNothing() {
        const Snapshot before = snapshot();
        try {
            registerMenus();
            QFAIL("a second registration must fail");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Main menu already registered"));
        }
        QVERIFY(snapshot() == before);
    }

    void misuse_data() {
        QTest::addColumn<int>("misuse");
        QTest::addColumn<QString>("message");
        QTest::newRow("main menu twice") << 0 << "Main menu already registered";
        QTest::newRow("page under unregistered menu") << 1 << "Main menu not registered";
        QTest::newRow("page twice, same menu") << 2 << "Submenu already registered";
        QTest::newRow("page twice, other menu") << 3 << "Submenu already registered";
        QTest::newRow("page twice, outside the menus") << 4 << "Submenu already registered";
        QTest::newRow("page twice, its menu missing") << 5 << "Submenu already registered";
    }
    void misuse() {
        QFETCH(int, misuse);
        QFETCH(QString, message);
        MenuRegistry::clear();
        registerFirstMenu();
        registerPage<IFirstPage, FirstMenu>(QStringLiteral("First page"));
        const Snapshot before = snapshot();
        QString thrown;
        try {
            switch (misuse) {
            case 0: registerFirstMenu(); break;
            case 1: registerPage<ISecondPage, SecondMenu>(QStringLiteral("Lost")); break;
            case 2: registerPage<IFirstPage, FirstMenu>(QStringLiteral("Again")); break;
            case 3:
                MenuRegistry::addMainMenu<SecondMenu>(QStringLiteral("Second"))
                    .withIcons({}, {})
                    .registerMenu();
                registerPage<IFirstPage, SecondMenu>(QStringLiteral("Again"));
                break;
            case 4:
                MenuRegistry::add<IFirstPage>().outsideMenuStructure(QStringLiteral("Again")).registerMenu();
                break;
            case 5: registerPage<IFirstPage, SecondMenu>(QStringLiteral("Again")); break;
            }
        } catch (const std::runtime_error& error) {
            thrown = QString::fromUtf8(error.what());
        }
        QCOMPARE(thrown, message);
        const std::type_index first(typeid(IFirstPage));
        QCOMPARE(MenuRegistry::subMenus.at(first).title, QStringLiteral("First page"));
        QVERIFY(MenuRegistry::subMenuStructure.at(std::type_index(typeid(FirstMenu))) ==
                MenuRegistry::TypeList{first});
        QVERIFY(!MenuRegistry::subMenus.count(std::type_index(typeid(ISecondPage))));
        Snapshot after = snapshot();
        if (misuse == 3) {
            // The second main menu itself registered before the failing page.
            QCOMPARE(after.mainMenus, before.mainMenus + 1);
            after.mainMenus = before.mainMenus;
            after.order = before.order;
            after.structure = before.structure;
            after.names = before.names;
        }
        QVERIFY(after == before);
    }

    void registrationAppends() {
        MenuRegistry::clear();
        registerFirstMenu();
        MenuRegistry::addMainMenu<SecondMenu>(QStringLiteral("Second")).withIcons({}, {}).registerMenu();
        QVERIFY((MenuRegistry::mainMenuOrder ==
                 MenuRegistry::TypeList{std::type_index(typeid(FirstMenu)),
                                        std::type_index(typeid(SecondMenu))}));
        QVERIFY(MenuRegistry::subMenuStructure.at(std::type_index(typeid(SecondMenu))).empty());
        registerPage<IFirstPage, FirstMenu>(QStringLiteral("P"));
        registerPage<ISecondPage, FirstMenu>(QStringLiteral("Q"));
        QCOMPARE(pageTitlesOf(nameOf(std::type_index(typeid(FirstMenu)))), (QStringList{"P", "Q"}));
        QCOMPARE(MenuRegistry::mainMenus.size(), std::size_t(2));
        QCOMPARE(MenuRegistry::indexMappings.size(), std::size_t(4));
    }

    void stepObjects() {
        MenuRegistry::clear();
        registerFirstMenu();
        const Snapshot before = snapshot();
        auto withIcons = MenuRegistry::add<IFirstPage>()
                             .underMenu<FirstMenu>(QStringLiteral("T"))
                             .withIcons(QStringLiteral(":/i"), QStringLiteral(":/h"));
        auto same = withIcons.withPrivilegeDescriptions(QStringLiteral("x"), QStringLiteral("x"),
                                                        QStringLiteral("x"));
        auto empty = withIcons.withPrivilegeDescriptions({}, {}, {});
        QCOMPARE(same.privilegeDescriptions.size(), std::size_t(3));
        QCOMPARE(empty.privilegeDescriptions.size(), std::size_t(3));
        QVERIFY(empty.privilegeDescriptions.at(Level(1)).isEmpty());
        QCOMPARE(same.privilegeDescriptions.at(Level(0)), QStringLiteral("x"));
        const auto managerOnly = same.managerCompanyOnly(true);
        const auto everyone = same.managerCompanyOnly(false);
        QVERIFY(managerOnly.data.managerCompanyOnly);
        QVERIFY(!everyone.data.managerCompanyOnly);
        QCOMPARE(managerOnly.data.title, everyone.data.title);
        QVERIFY(managerOnly.data.privilege == zazure::common::Privilege(std::type_index(typeid(IFirstPage))));
        // Steps never registered: the tables are as they were.
        QVERIFY(snapshot() == before);
    }
};

QTEST_MAIN(MenuRegistryTest)
#include "tst_menu_registry.moc"
