#pragma once

// The interfaces of the main window's pages; the main window reaches every
// page through one of them.

#include "PageBase.h"

namespace zazure::common {

class IDashboardPage : public virtual IPageBase {};
class IMonitoringPage : public virtual IPageBase {};
class IDoorsAndMapsPage : public virtual IPageBase {};
class IEventListPage : public virtual IPageBase {};
class IPersonLocationPage : public virtual IPageBase {};
class ISurveillancePage : public virtual IPageBase {};
class IPublishCardsPage : public virtual IPageBase {};
class IVehicleActivityPage : public virtual IPageBase {};
class ISettingsPage : public virtual IPageBase {};
class IControllersPage : public virtual IPageBase {};
class IDisasterRecoveryPage : public virtual IPageBase {};
class ICamerasPage : public virtual IPageBase {};
class IParkingManagementPage : public virtual IPageBase {};
class IOperatorsPage : public virtual IPageBase {};
class IDatabasePage : public virtual IPageBase {};
class IDataHandlingPage : public virtual IPageBase {};
class ICompaniesPage : public virtual IPageBase {};
class IUsersAndDepartmentsPage : public virtual IPageBase {};
class ICertificatesPage : public virtual IPageBase {};
class IGuestSettingsPage : public virtual IPageBase {};
class ICardListPage : public virtual IPageBase {};
class IVenueAdmissionSettingsPage : public virtual IPageBase {};
class IAccessGroupsPage : public virtual IPageBase {};
class IAccessZonesPage : public virtual IPageBase {};
class ITimeProfilePage : public virtual IPageBase {};
class IAccessPrivilegesPage : public virtual IPageBase {};
class IAccessMapPage : public virtual IPageBase {};
class IDoorProfilePage : public virtual IPageBase {};
class IInterlockPage : public virtual IPageBase {};
class IAntiPassbackPage : public virtual IPageBase {};
class IMasterlockPage : public virtual IPageBase {};
class IHeadcountPage : public virtual IPageBase {};
class IMultiCardPage : public virtual IPageBase {};
class IBagcheckPage : public virtual IPageBase {};
class IPatrolPage : public virtual IPageBase {};
class ICalendarPage : public virtual IPageBase {};
class IDaysOffPage : public virtual IPageBase {};
class IActivityCodesPage : public virtual IPageBase {};
class IWorktimeProfilesPage : public virtual IPageBase {};
class IBasicReportsPage : public virtual IPageBase {};
class IWorktimeTerminalPage : public virtual IPageBase {};
class IEmailLogPage : public virtual IPageBase {};
class IWebSettingsPage : public virtual IPageBase {};
class ISoftwareUpgradePage : public virtual IPageBase {};
class IUploadPage : public virtual IPageBase {};
class IUploadHistoryPage : public virtual IPageBase {};
class IHelpPage : public virtual IPageBase {};
class IAboutPage : public virtual IPageBase {};
class IEducationalVideosPage : public virtual IPageBase {};
class IEvacuationPage : public virtual IPageBase {};

} // namespace zazure::common
