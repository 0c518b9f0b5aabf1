#pragma once

// The main window's navigation: the main menus built from the menu registry,
// and the host that shows the page the operator chose.

#include "MenuRegistry.h"

#include <QStackedWidget>
#include <QWidget>

#include <memory>
#include <typeindex>

class QHBoxLayout;

namespace zazure::client {

class MainMenu : public QWidget {
    Q_OBJECT

public:
    explicit MainMenu(QWidget* parent = nullptr);
    ~MainMenu() override;

    // Builds one button per main menu, in registry order, each with its pages;
    // manager-company-only pages are left out unless managerCompany is set.
    void rebuild(bool managerCompany);

    // The help menu's look follows the operator's help state; the upload
    // menu shows when an automated report is being generated.
    void setHelpState(bool helpState);
    void setIsAutomatedReportGenerating(bool generating);
    bool helpState() const { return m_helpState; }
    bool isAutomatedReportGenerating() const { return m_automatedReportGenerating; }

signals:
    // The readable name of the chosen page (a key of MenuRegistry::indexMappings).
    void pageRequested(const QString& pageName);

private:
    QHBoxLayout* m_layout = nullptr;
    bool m_helpState = false;
    bool m_automatedReportGenerating = false;
};

class PageHost : public QStackedWidget {
    Q_OBJECT

public:
    explicit PageHost(QWidget* parent = nullptr);
    ~PageHost() override;

    // Shows the registered page; when it cannot be created the current page
    // stays and false is returned (the reason is logged).
    bool showPage(std::type_index page, zazure::db::SavedPage const& savedPage = {},
                  QMap<QString, QVariant> parameters = {});
    bool showPage(const QString& pageName);

    std::shared_ptr<zazure::common::IPageBase> currentPage() const { return m_current; }
    std::type_index currentPageType() const { return m_currentType; }

private:
    std::shared_ptr<zazure::common::IPageBase> m_current;
    std::type_index m_currentType = std::type_index(typeid(void));
};

} // namespace zazure::client
