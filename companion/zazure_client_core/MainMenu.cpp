#include "MainMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace zazure::client {

using core::MenuRegistry;

MainMenu::MainMenu(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
}

MainMenu::~MainMenu() = default;

void MainMenu::rebuild(bool managerCompany) {
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const std::type_index& menuType : MenuRegistry::mainMenuOrder) {
        const auto menuData = MenuRegistry::mainMenus.find(menuType);
        if (menuData == MenuRegistry::mainMenus.end())
            continue;
        auto* button = new QToolButton(this);
        button->setText(QCoreApplication::translate("MenuRegistry",
                                                    menuData->second.title.toUtf8().constData()));
        button->setIcon(QIcon(menuData->second.icon));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setObjectName(QString::fromStdString(tovk::demangled(menuType)));
        auto* menu = new QMenu(button);
        const auto pages = MenuRegistry::subMenuStructure.find(menuType);
        if (pages != MenuRegistry::subMenuStructure.end()) {
            for (const std::type_index& pageType : pages->second) {
                const auto pageData = MenuRegistry::subMenus.find(pageType);
                if (pageData == MenuRegistry::subMenus.end())
                    continue;
                if (pageData->second.managerCompanyOnly && !managerCompany)
                    continue;
                const QString pageName = QString::fromStdString(tovk::demangled(pageType));
                QAction* action = menu->addAction(
                    QIcon(pageData->second.icon),
                    QCoreApplication::translate("MenuRegistry",
                                                pageData->second.title.toUtf8().constData()));
                action->setObjectName(pageName);
                connect(action, &QAction::triggered, this,
                        [this, pageName] { emit pageRequested(pageName); });
            }
        }
        button->setMenu(menu);
        button->setEnabled(!menu->isEmpty());
        m_layout->addWidget(button);
    }
    m_layout->addStretch();
}

void MainMenu::setHelpState(bool helpState) { m_helpState = helpState; }

void MainMenu::setIsAutomatedReportGenerating(bool generating) { m_automatedReportGenerating = generating; }

PageHost::PageHost(QWidget* parent) : QStackedWidget(parent) {}

PageHost::~PageHost() {
    // The pages are owned by their shared pointers, not by the stack.
    if (m_current && m_current->widget())
        removeWidget(m_current->widget());
}

bool PageHost::showPage(std::type_index page, zazure::db::SavedPage const& savedPage,
                        QMap<QString, QVariant> parameters) {
    std::shared_ptr<zazure::common::IPageBase> created;
    try {
        created = MenuRegistry::createRegisteredPage(page, savedPage, std::move(parameters));
    } catch (const std::exception& error) {
        // A page that fails to build must not take the window down with it.
        qCritical().noquote() << "The page could not be created:"
                              << QString::fromStdString(tovk::demangled(page)) << error.what();
        return false;
    }
    if (!created || !created->widget())
        return false;
    auto previous = m_current;
    m_current = created;
    m_currentType = page;
    addWidget(created->widget());
    setCurrentWidget(created->widget());
    if (previous && previous->widget())
        removeWidget(previous->widget());
    return true;
}

bool PageHost::showPage(const QString& pageName) {
    const auto found = MenuRegistry::indexMappings.find(pageName.toStdString());
    if (found == MenuRegistry::indexMappings.end()) {
        qCritical().noquote() << "Unknown page" << pageName;
        return false;
    }
    return showPage(found->second);
}

} // namespace zazure::client
