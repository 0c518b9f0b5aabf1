#include "MainMenu.h"

#include "IAuthContext.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace zazure::client {

using core::MenuRegistry;

namespace {

QString menuText(const QString& title) {
    return QCoreApplication::translate("MenuRegistry", title.toUtf8().constData());
}

// Re-applies the style sheet after a dynamic property changed.
void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

MainMenu::Structure MainMenu::initMenuStructure(Qt::Orientation orientation,
                                                std::shared_ptr<core::IAuthContext> authContext,
                                                QWidget* parent) {
    Structure structure;
    auto* menu = new MainMenu(orientation, std::move(authContext), parent);
    auto* subMenuWidget = new QWidget(parent);
    subMenuWidget->setObjectName(QStringLiteral("subMenuWidget"));
    auto* subMenuLayout = new QVBoxLayout(subMenuWidget);
    subMenuLayout->setContentsMargins(0, 0, 0, 0);
    subMenuLayout->setSpacing(0);
    menu->build(subMenuWidget, subMenuLayout);
    structure.menu = menu;
    structure.menuLayout = menu->m_layout;
    structure.subMenuWidget = subMenuWidget;
    structure.subMenuLayout = subMenuLayout;
    return structure;
}

MainMenu::MainMenu(Qt::Orientation orientation, std::shared_ptr<core::IAuthContext> authContext,
                   QWidget* parent)
    : QWidget(parent), m_authContext(std::move(authContext)),
      m_layout(orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                             : static_cast<QBoxLayout*>(new QVBoxLayout(this))),
      m_menuButtons(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("mainMenu"));
    setProperty("orientation", orientation == Qt::Horizontal ? QStringLiteral("horizontal")
                                                              : QStringLiteral("vertical"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_menuButtons->setExclusive(true);
}

MainMenu::~MainMenu() = default;

bool MainMenu::isOffered(std::type_index page) const {
    const auto data = MenuRegistry::subMenus.find(page);
    if (data == MenuRegistry::subMenus.end())
        return false;
    // The same rules as the window's navigation: an entry the operator
    // could not open is not offered.
    if (data->second.managerCompanyOnly && m_authContext && m_authContext->barsManagerCompanyPages())
        return false;
    return m_authContext &&
           m_authContext->hasPrivilege(data->second.privilege.privilege,
                                       zazure::db::AdminPrivilegeAccessLevel(1));
}

void MainMenu::build(QWidget* subMenuWidget, QVBoxLayout* subMenuLayout) {
    for (const std::type_index& menuType : MenuRegistry::mainMenuOrder) {
        const auto menuData = MenuRegistry::mainMenus.find(menuType);
        if (menuData == MenuRegistry::mainMenus.end())
            continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromStdString(tovk::demangled(menuType)));
        button->setProperty("mainMenuButton", true);
        button->setText(menuText(menuData->second.title));
        QIcon icon;
        // Dimmed while another menu is chosen, full white when chosen or
        // under the pointer.
        icon.addFile(menuData->second.dimmedIcon, QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(menuData->second.icon, QSize(), QIcon::Normal, QIcon::On);
        icon.addFile(menuData->second.icon, QSize(), QIcon::Active, QIcon::Off);
        icon.addFile(menuData->second.icon, QSize(), QIcon::Active, QIcon::On);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // Each title is read whole, also in bold when chosen: the buttons
        // never shrink below it.
        button->ensurePolished();
        QFont bold = button->font();
        bold.setBold(true);
        button->setMinimumWidth(std::max(QFontMetrics(bold).horizontalAdvance(button->text()), 28) + 18);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        // Shown once the operator may open one of its pages.
        button->setVisible(false);
        m_menuButtons->addButton(button);
        m_layout->addWidget(button);

        auto* page = new QWidget(subMenuWidget);
        page->setObjectName(QStringLiteral("subMenuPage"));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->setSpacing(0);
        auto* header = new QLabel(menuText(menuData->second.title), page);
        header->setObjectName(QStringLiteral("subMenuTitle"));
        pageLayout->addWidget(header);
        page->setVisible(false);
        subMenuLayout->addWidget(page);
        m_subMenuPages.emplace(menuType, page);
        m_menuButtonOf.emplace(menuType, button);
        connect(button, &QToolButton::clicked, this, [this, menuType] { selectMenu(menuType); });
    }
    m_layout->addStretch();
    refresh();
}

std::vector<std::pair<std::type_index, std::type_index>> MainMenu::offeredEntries() const {
    std::vector<std::pair<std::type_index, std::type_index>> offered;
    for (const std::type_index& menuType : MenuRegistry::mainMenuOrder) {
        if (!m_subMenuPages.count(menuType))
            continue;
        const auto pages = MenuRegistry::subMenuStructure.find(menuType);
        if (pages == MenuRegistry::subMenuStructure.end())
            continue;
        for (const std::type_index& pageType : pages->second)
            if (isOffered(pageType))
                offered.emplace_back(menuType, pageType);
    }
    return offered;
}

bool MainMenu::refresh() {
    const auto offered = offeredEntries();
    std::vector<std::pair<std::type_index, std::type_index>> current;
    for (const Entry& entry : m_entries)
        current.emplace_back(entry.menu, entry.page);
    if (offered == current)
        return false;

    // Out of the window at once, deleted later: a refresh may come while
    // one of these buttons is still handling its click.
    for (const Entry& entry : m_entries) {
        entry.button->hide();
        entry.button->setParent(nullptr);
        entry.button->deleteLater();
    }
    m_entries.clear();

    std::set<std::type_index> menusOffered;
    for (const auto& item : offered) {
        const std::type_index menuType = item.first;
        const std::type_index pageType = item.second;
        QWidget* page = m_subMenuPages.at(menuType);
        const core::SubmenuData& data = MenuRegistry::subMenus.at(pageType);
        const bool highlighted = pageType == m_highlightedPage;
        auto* entry = new QToolButton(page);
        entry->setObjectName(QString::fromStdString(tovk::demangled(pageType)));
        entry->setProperty("subMenuEntry", true);
        entry->setProperty("highlighted", highlighted);
        entry->setText(menuText(data.title));
        entry->setIcon(QIcon(highlighted ? data.highlightedIcon : data.icon));
        entry->setIconSize(QSize(20, 20));
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        entry->setAutoRaise(true);
        entry->setCursor(Qt::PointingHandCursor);
        connect(entry, &QToolButton::clicked, this,
                [this, pageType] { emit requestNavigation(pageType); });
        page->layout()->addWidget(entry);
        // The side bar may be on show already: no wait for a later turn.
        entry->show();
        m_entries.push_back(Entry{pageType, menuType, entry, data.icon, data.highlightedIcon});
        menusOffered.insert(menuType);
    }
    // A main menu without a single page to offer is left out.
    for (const auto& button : m_menuButtonOf)
        button.second->setVisible(menusOffered.count(button.first) > 0);

    // The operator's choice stays while it offers pages; else the menu of
    // the page on show, else the first one that offers any.
    std::type_index select = std::type_index(typeid(void));
    if (menusOffered.count(m_selectedMenu)) {
        select = m_selectedMenu;
    } else {
        for (const Entry& entry : m_entries)
            if (entry.page == m_highlightedPage)
                select = entry.menu;
        if (select == std::type_index(typeid(void)) && !m_entries.empty())
            select = m_entries.front().menu;
    }
    if (select != std::type_index(typeid(void))) {
        selectMenu(select);
    } else {
        clearSelection();
    }
    return true;
}

void MainMenu::clearSelection() {
    m_selectedMenu = std::type_index(typeid(void));
    m_menuButtons->setExclusive(false);
    for (QAbstractButton* button : m_menuButtons->buttons())
        button->setChecked(false);
    m_menuButtons->setExclusive(true);
    for (const auto& page : m_subMenuPages)
        page.second->setVisible(false);
}

void MainMenu::selectMenu(std::type_index menu) {
    if (!m_subMenuPages.count(menu))
        return;
    m_selectedMenu = menu;
    const QString name = QString::fromStdString(tovk::demangled(menu));
    for (QAbstractButton* button : m_menuButtons->buttons())
        if (button->objectName() == name)
            button->setChecked(true);
    // Hide first, then show: the side bar never holds two lists at once.
    for (const auto& page : m_subMenuPages)
        if (page.first != menu)
            page.second->setVisible(false);
    m_subMenuPages.at(menu)->setVisible(true);
}

void MainMenu::onNavigation(std::type_index page) {
    m_highlightedPage = page;
    for (const Entry& entry : m_entries) {
        const bool highlighted = entry.page == page;
        if (entry.button->property("highlighted").toBool() == highlighted)
            continue;
        entry.button->setProperty("highlighted", highlighted);
        entry.button->setIcon(QIcon(highlighted ? entry.highlightedIcon : entry.icon));
        repolish(entry.button);
    }
    for (const Entry& entry : m_entries)
        if (entry.page == page)
            selectMenu(entry.menu);
}

QList<std::type_index> MainMenu::offeredPages() const {
    QList<std::type_index> pages;
    for (const Entry& entry : m_entries)
        pages.append(entry.page);
    return pages;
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
    const auto created = MenuRegistry::createRegisteredPage(page, savedPage, std::move(parameters));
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
