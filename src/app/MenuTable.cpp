#include "MenuTable.h"

#include "zazure_client_core/MenuRegistry.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_common/AppConfig.h"

#include <QtGlobal>

namespace zazure::client {

namespace {

// The texts of the three access levels every page of the menus carries.
const char* const fullAccess = QT_TRANSLATE_NOOP("MenuRegistry", "Full access");
const char* const restrictedAccess = QT_TRANSLATE_NOOP("MenuRegistry", "Restricted access");
const char* const noAccess = QT_TRANSLATE_NOOP("MenuRegistry", "No access");

template <class I, class M>
void addPage(const char* title, const char* icon, const char* highlightedIcon, bool managerCompanyOnly) {
    core::MenuRegistry::add<I>()
        .template underMenu<M>(QString::fromUtf8(title))
        .withIcons(QString::fromUtf8(icon), QString::fromUtf8(highlightedIcon))
        .withPrivilegeDescriptions(QString::fromUtf8(fullAccess), QString::fromUtf8(restrictedAccess),
                                   QString::fromUtf8(noAccess))
        .managerCompanyOnly(managerCompanyOnly)
        .registerMenu();
}

template <class M> void addMainMenu(const char* title, const char* icon, const char* dimmedIcon) {
    core::MenuRegistry::addMainMenu<M>(QString::fromUtf8(title))
        .withIcons(QString::fromUtf8(icon), QString::fromUtf8(dimmedIcon))
        .registerMenu();
}

} // namespace

void registerMenus() {
    using namespace zazure::client::core;
    using namespace zazure::common;

    addMainMenu<MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Monitor"), ":/images/menu_icons/100_w.png", ":/images/menu_icons/100_d.png");
    addMainMenu<SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Settings"), ":/images/menu_icons/200_w.png", ":/images/menu_icons/200_d.png");
    addMainMenu<UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Users"), ":/images/menu_icons/300_w.png", ":/images/menu_icons/300_d.png");
    addMainMenu<AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Access control"), ":/images/menu_icons/400_w.png", ":/images/menu_icons/400_d.png");
    addMainMenu<AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Advanced control"), ":/images/menu_icons/500_w.png", ":/images/menu_icons/500_d.png");
    addMainMenu<AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Attendance"), ":/images/menu_icons/600_w.png", ":/images/menu_icons/600_d.png");
    addMainMenu<AdditionalMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Additional"), ":/images/menu_icons/700_w.png", ":/images/menu_icons/700_d.png");
    addMainMenu<UploadMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Upload"), ":/images/menu_icons/800_w.png", ":/images/menu_icons/800_d.png");
    addMainMenu<HelpMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Help"), ":/images/menu_icons/900_w.png", ":/images/menu_icons/900_d.png");

    // Pages in registration order: the web settings only with this client's
    // edition, and the e-mail log after the software upgrade.
    addPage<IDashboardPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Dashboard"), ":/images/menu_icons/01_monitor/101.png",
                          ":/images/menu_icons/01_monitor/101_s.png", false);
    addPage<IMonitoringPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Monitoring"), ":/images/menu_icons/01_monitor/102.png",
                          ":/images/menu_icons/01_monitor/102_s.png", false);
    addPage<IDoorsAndMapsPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Doors and maps"), ":/images/menu_icons/01_monitor/103.png",
                          ":/images/menu_icons/01_monitor/103_s.png", false);
    addPage<IEventListPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Event list"), ":/images/menu_icons/01_monitor/104.png",
                          ":/images/menu_icons/01_monitor/104_s.png", false);
    addPage<IPersonLocationPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Person location"), ":/images/menu_icons/01_monitor/105.png",
                          ":/images/menu_icons/01_monitor/105_s.png", false);
    addPage<ISurveillancePage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Surveillance"), ":/images/menu_icons/01_monitor/106.png",
                          ":/images/menu_icons/01_monitor/106_s.png", false);
    addPage<IPublishCardsPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Publish cards"), ":/images/menu_icons/01_monitor/107.png",
                          ":/images/menu_icons/01_monitor/107_s.png", false);
    addPage<IVehicleActivityPage, MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Vehicle activity"), ":/images/menu_icons/01_monitor/truck_activity.png",
                          "://images/menu_icons/01_monitor/truck_activity_hover.png", false);
    addPage<ISettingsPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "System settings"), ":/images/menu_icons/02_settings/201.png",
                          ":/images/menu_icons/02_settings/201_s.png", false);
    addPage<IControllersPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Controllers"), ":/images/menu_icons/02_settings/202.png",
                          ":/images/menu_icons/02_settings/202_s.png", true);
    addPage<IDisasterRecoveryPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Disaster recovery"), ":/images/menu_icons/02_settings/203.png",
                          ":/images/menu_icons/02_settings/203_s.png", true);
    addPage<ICamerasPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Cameras"), ":/images/menu_icons/02_settings/204.png",
                          ":/images/menu_icons/02_settings/204_s.png", false);
    addPage<IParkingManagementPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Parking management"), ":/images/menu_icons/02_settings/208.png",
                          ":/images/menu_icons/02_settings/208_s.png", false);
    addPage<IOperatorsPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Operators"), ":/images/menu_icons/02_settings/205.png",
                          ":/images/menu_icons/02_settings/205_s.png", false);
    addPage<IDatabasePage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Database"), ":/images/menu_icons/02_settings/206.png",
                          ":/images/menu_icons/02_settings/206_s.png", true);
    addPage<IDataHandlingPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Data handling"), ":/images/menu_icons/02_settings/207.png",
                          ":/images/menu_icons/02_settings/207_s.png", false);
    addPage<ICompaniesPage, SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Subsystems"), ":/images/menu_icons/02_settings/209.png",
                          ":/images/menu_icons/02_settings/209_s.png", true);
    addPage<IUsersAndDepartmentsPage, UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Users and departments"), ":/images/menu_icons/03_users/301.png",
                          ":/images/menu_icons/03_users/301_s.png", false);
    addPage<ICertificatesPage, UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Certificates"), ":/images/menu_icons/03_users/305.png",
                          ":/images/menu_icons/03_users/305_s.png", false);
    addPage<IGuestSettingsPage, UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Visitor settings"), ":/images/menu_icons/03_users/302.png",
                          ":/images/menu_icons/03_users/302_s.png", false);
    addPage<ICardListPage, UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Card list"), ":/images/menu_icons/03_users/303.png",
                          ":/images/menu_icons/03_users/303_s.png", false);
    addPage<IVenueAdmissionSettingsPage, UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Venue admission"), ":/images/menu_icons/03_users/304.png",
                          ":/images/menu_icons/03_users/304_s.png", false);
    addPage<IAccessGroupsPage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Access groups"), ":/images/menu_icons/04_access_control/401.png",
                          ":/images/menu_icons/04_access_control/401_s.png", false);
    addPage<IAccessZonesPage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Access zones"), ":/images/menu_icons/04_access_control/402.png",
                          ":/images/menu_icons/04_access_control/402_s.png", false);
    addPage<ITimeProfilePage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Time profiles"), ":/images/menu_icons/04_access_control/403.png",
                          ":/images/menu_icons/04_access_control/403_s.png", false);
    addPage<IAccessPrivilegesPage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Access privileges"), ":/images/menu_icons/04_access_control/404.png",
                          ":/images/menu_icons/04_access_control/404_s.png", false);
    addPage<IAccessMapPage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Access map"), ":/images/menu_icons/04_access_control/405.png",
                          ":/images/menu_icons/04_access_control/405_s.png", false);
    addPage<IDoorProfilePage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Door profiles"), ":/images/menu_icons/04_access_control/406.png",
                          ":/images/menu_icons/04_access_control/406_s.png", false);
    addPage<IInterlockPage, AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Interlock"), ":/images/menu_icons/04_access_control/407.png",
                          ":/images/menu_icons/04_access_control/407_s.png", true);
    addPage<IAntiPassbackPage, AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Anti-passback"), ":/images/menu_icons/05_advanced_control/501.png",
                          ":/images/menu_icons/05_advanced_control/501_s.png", true);
    addPage<IMasterlockPage, AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Masterlock"), ":/images/menu_icons/05_advanced_control/502.png",
                          ":/images/menu_icons/05_advanced_control/502_s.png", true);
    addPage<IHeadcountPage, AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Headcount limit"), ":/images/menu_icons/05_advanced_control/503.png",
                          ":/images/menu_icons/05_advanced_control/503_s.png", true);
    addPage<IMultiCardPage, AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Multicard access"), ":/images/menu_icons/05_advanced_control/504.png",
                          ":/images/menu_icons/05_advanced_control/504_s.png", true);
    addPage<IBagcheckPage, AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Random checking"), ":/images/menu_icons/05_advanced_control/505.png",
                          ":/images/menu_icons/05_advanced_control/505_s.png", true);
    addPage<IPatrolPage, AdvancedControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Patrol"), ":/images/menu_icons/05_advanced_control/506.png",
                          ":/images/menu_icons/05_advanced_control/506_s.png", true);
    addPage<ICalendarPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Calendar"), ":/images/menu_icons/06_attendance/601.png",
                          ":/images/menu_icons/06_attendance/601_s.png", false);
    addPage<IActivityCodesPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Activity codes"), ":/images/menu_icons/06_attendance/602.png",
                          ":/images/menu_icons/06_attendance/602_s.png", false);
    addPage<IWorktimeProfilesPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Worktime profiles"), ":/images/menu_icons/06_attendance/603.png",
                          ":/images/menu_icons/06_attendance/603_s.png", false);
    addPage<IBasicReportsPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Worktime reports"), ":/images/menu_icons/06_attendance/604.png",
                          ":/images/menu_icons/06_attendance/604_s.png", false);
    addPage<IWorktimeTerminalPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Worktime terminals"), ":/images/menu_icons/06_attendance/605.png",
                          ":/images/menu_icons/06_attendance/605_s.png", false);
    if (AppConfig::ProductEdition == 1)
        addPage<IWebSettingsPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Web settings"), ":/images/menu_icons/06_attendance/606.png",
                              ":/images/menu_icons/06_attendance/606_s.png", false);
    addPage<ISoftwareUpgradePage, AdditionalMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Software upgrade"), ":/images/menu_icons/07_additional/702.png",
                          ":/images/menu_icons/07_additional/702_s.png", false);
    addPage<IEmailLogPage, AttendanceMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "E-mail log"), ":/images/menu_icons/07_additional/704.png",
                          ":/images/menu_icons/07_additional/704_s.png", false);
    addPage<IUploadPage, UploadMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Upload"), ":/images/menu_icons/08_upload/801.png",
                          ":/images/menu_icons/08_upload/801_s.png", false);
    addPage<IUploadHistoryPage, UploadMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Upload history"), ":/images/menu_icons/08_upload/802.png",
                          ":/images/menu_icons/08_upload/802_s.png", false);
    addPage<IHelpPage, HelpMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Manual"), ":/images/menu_icons/09_help/901.png",
                          ":/images/menu_icons/09_help/901_s.png", false);
    addPage<IAboutPage, HelpMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "About"), ":/images/menu_icons/09_help/902.png",
                          ":/images/menu_icons/09_help/902_s.png", false);
    addPage<IEducationalVideosPage, HelpMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Tutorials"), ":/images/menu_icons/09_help/903.png",
                          ":/images/menu_icons/09_help/903_s.png", false);

    MenuRegistry::add<IEvacuationPage>().outsideMenuStructure(QString::fromUtf8(QT_TRANSLATE_NOOP("MenuRegistry", "Evacuation"))).registerMenu();
}

} // namespace zazure::client
