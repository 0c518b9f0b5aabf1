#include "PageBindings.h"

#include "pages/placeholder/PlaceholderPage.h"
#include "zazure_client_core/PageInterfaces.h"
#include "zazure_client_core/UIFactory.h"

namespace zazure::client {

namespace {

// A page that is not built yet is bound to the placeholder; each binding is
// replaced by the page's own implementation when that is built.
template <class I> void bindPlaceholder() {
    UIFactory::pageBindings[std::type_index(typeid(I))] =
        UIFactory::DependencyBinder<I, PlaceholderPage<I>>::template withDependencies<>();
}

} // namespace

void bindPages() {
    using namespace zazure::common;

    bindPlaceholder<IDashboardPage>();
    bindPlaceholder<IMonitoringPage>();
    bindPlaceholder<IDoorsAndMapsPage>();
    bindPlaceholder<IEventListPage>();
    bindPlaceholder<IPersonLocationPage>();
    bindPlaceholder<ISurveillancePage>();
    bindPlaceholder<IPublishCardsPage>();
    bindPlaceholder<IVehicleActivityPage>();
    bindPlaceholder<ISettingsPage>();
    bindPlaceholder<IControllersPage>();
    bindPlaceholder<IDisasterRecoveryPage>();
    bindPlaceholder<ICamerasPage>();
    bindPlaceholder<IParkingManagementPage>();
    bindPlaceholder<IOperatorsPage>();
    bindPlaceholder<IDatabasePage>();
    bindPlaceholder<IDataHandlingPage>();
    bindPlaceholder<ICompaniesPage>();
    bindPlaceholder<IUsersAndDepartmentsPage>();
    bindPlaceholder<ICertificatesPage>();
    bindPlaceholder<IGuestSettingsPage>();
    bindPlaceholder<ICardListPage>();
    bindPlaceholder<IVenueAdmissionSettingsPage>();
    bindPlaceholder<IAccessGroupsPage>();
    bindPlaceholder<IAccessZonesPage>();
    bindPlaceholder<ITimeProfilePage>();
    bindPlaceholder<IAccessPrivilegesPage>();
    bindPlaceholder<IAccessMapPage>();
    bindPlaceholder<IDoorProfilePage>();
    bindPlaceholder<IInterlockPage>();
    bindPlaceholder<IAntiPassbackPage>();
    bindPlaceholder<IMasterlockPage>();
    bindPlaceholder<IHeadcountPage>();
    bindPlaceholder<IMultiCardPage>();
    bindPlaceholder<IBagcheckPage>();
    bindPlaceholder<IPatrolPage>();
    bindPlaceholder<ICalendarPage>();
    bindPlaceholder<IDaysOffPage>();
    bindPlaceholder<IActivityCodesPage>();
    bindPlaceholder<IWorktimeProfilesPage>();
    bindPlaceholder<IBasicReportsPage>();
    bindPlaceholder<IWorktimeTerminalPage>();
    bindPlaceholder<IEmailLogPage>();
    bindPlaceholder<IWebSettingsPage>();
    bindPlaceholder<ISoftwareUpgradePage>();
    bindPlaceholder<IUploadPage>();
    bindPlaceholder<IUploadHistoryPage>();
    bindPlaceholder<IHelpPage>();
    bindPlaceholder<IAboutPage>();
    bindPlaceholder<IEducationalVideosPage>();
    bindPlaceholder<IEvacuationPage>();
}

} // namespace zazure::client
