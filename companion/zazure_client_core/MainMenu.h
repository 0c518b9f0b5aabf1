#pragma once

// The main window's navigation: the main menus built from the menu registry,
// and the host that shows the page the operator chose.

#include "MenuRegistry.h"

#include <QStackedWidget>
#include <QWidget>

#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QVBoxLayout;

namespace zazure::client {

namespace core {
class IAuthContext;
} // namespace core

// The main menus of the registry as a row (or column) of buttons, and the
// sub-menu that lists the pages of the chosen main menu. Only the entries the
// operator may open are offered.
class MainMenu : public QWidget {
    Q_OBJECT

public:
    // What initMenuStructure gives the window: the menu, its layout, the
    // sub-menu widget and the sub-menu layout.
    struct Structure {
        MainMenu* menu = nullptr;
        QLayout* menuLayout = nullptr;
        QWidget* subMenuWidget = nullptr;
        QLayout* subMenuLayout = nullptr;
    };

    static Structure initMenuStructure(Qt::Orientation orientation,
                                       std::shared_ptr<core::IAuthContext> authContext,
                                       QWidget* parent);
    ~MainMenu() override;

    // Marks the entry of the page on show and shows its main menu's entries.
    void onNavigation(std::type_index page);
    // Shows the entries of the main menu in the sub-menu.
    void selectMenu(std::type_index menu);
    std::type_index selectedMenu() const { return m_selectedMenu; }
    std::type_index highlightedPage() const { return m_highlightedPage; }
    // The pages the operator is offered, in menu order.
    QList<std::type_index> offeredPages() const;
    // Offers the entries the operator's privileges allow now; the chosen
    // menu and the marked page stay where they still can. False when the
    // offer did not change.
    bool refresh();

    // Kept for the help and upload menus; they change nothing on show.
    void setHelpState(bool helpState);
    void setIsAutomatedReportGenerating(bool generating);
    bool helpState() const { return m_helpState; }
    bool isAutomatedReportGenerating() const { return m_automatedReportGenerating; }

signals:
    void requestNavigation(std::type_index page);

private:
    struct Entry {
        std::type_index page;
        std::type_index menu;
        QAbstractButton* button;
        QString icon;
        QString highlightedIcon;
    };

    MainMenu(Qt::Orientation orientation, std::shared_ptr<core::IAuthContext> authContext,
             QWidget* parent);
    void build(QWidget* subMenuWidget, QVBoxLayout* subMenuLayout);
    bool isOffered(std::type_index page) const;
    // The offered pages with their main menus, in menu order.
    std::vector<std::pair<std::type_index, std::type_index>> offeredEntries() const;
    void clearSelection();

    std::shared_ptr<core::IAuthContext> m_authContext;
    QBoxLayout* m_layout = nullptr;
    QButtonGroup* m_menuButtons = nullptr;
    std::map<std::type_index, QWidget*> m_subMenuPages;
    std::map<std::type_index, QAbstractButton*> m_menuButtonOf;
    std::vector<Entry> m_entries;
    std::type_index m_selectedMenu = std::type_index(typeid(void));
    std::type_index m_highlightedPage = std::type_index(typeid(void));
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
