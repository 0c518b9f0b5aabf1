// The product's panels of the main window: the main menu and the widgets of
// the top and side bars.

#include "app/MainWindowZazure.h"

#include "zazure_client_core/MainMenu.h"
#include "zazure_client_core/MenuRegistry.h"

#include <QtDebug>

namespace zazure::client {

void MainWindowZazure::initTopPanel() {
    m_mainMenu = new MainMenu(this);
    m_mainMenu->setObjectName(QStringLiteral("mainMenu"));
    // The operator's company is not known to be other than the manager
    // company here, so no entry is left out; the privilege check still
    // guards every page.
    m_mainMenu->rebuild(true);
    connect(m_mainMenu, &MainMenu::pageRequested, this, [this](const QString& pageName) {
        const auto found = core::MenuRegistry::indexMappings.find(pageName.toStdString());
        if (found == core::MenuRegistry::indexMappings.end()) {
            qWarning().noquote() << "Unknown page requested from the menu:" << pageName;
            return;
        }
        navigateToPage(found->second);
    });
    insertToSideBar(m_mainMenu, Stretch);
    // The window is already on show: the menu comes up with it, not a turn later.
    m_mainMenu->show();
}

void MainWindowZazure::initSidePanel() {}

void MainWindowZazure::initBottomPanel() {}

void MainWindowZazure::initCenterPanel() {}

} // namespace zazure::client
