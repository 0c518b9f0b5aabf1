#pragma once

// The client's catalogue of navigation: the main menus, the pages each of
// them offers and in which order, the pages reached outside the menus, and
// for every page its title, pictures, privilege and creator. Filled once at
// start-up by chains of small step objects, read afterwards.

#include "PageBase.h"
#include "SavedPage.h"
#include "UIFactory.h"

#include "records/LoginRecords.h"
#include "zazure_entity/Enums.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tovk {

// The type's qualified name without any whitespace; the mangled name when
// the demangler rejects it.
std::string demangled(std::type_index type);
// The same for a raw type name as the platform gives it.
std::string demangled(const char* mangledName);

} // namespace tovk

namespace zazure::client::core {

// Tag classes that identify the main menus by their type.
class MainMenuItem {};
class MonitorMenu : public MainMenuItem {};
class SettingsMenu : public MainMenuItem {};
class UsersMenu : public MainMenuItem {};
class AccessControlMenu : public MainMenuItem {};
class AdvancedControlMenu : public MainMenuItem {};
class AttendanceMenu : public MainMenuItem {};
class AdditionalMenu : public MainMenuItem {};
class UploadMenu : public MainMenuItem {};
class HelpMenu : public MainMenuItem {};

// Titles are untranslated; readers translate them in the context "MenuRegistry".
struct MainMenuData {
    QString title;
    QString icon;
    QString dimmedIcon;
};

struct SubmenuData {
    QString title;
    QString icon;
    QString highlightedIcon;
    zazure::common::Privilege privilege;
    std::unordered_map<zazure::db::AdminPrivilegeAccessLevel, QString> privilegeDescriptions;
    bool managerCompanyOnly = false;
};

class MenuRegistry {
public:
    using PageCreator = std::function<std::shared_ptr<zazure::common::IPageBase>(
        zazure::db::SavedPage const&, QMap<QString, QVariant>)>;
    using TypeList = std::vector<std::type_index>;

    static std::unordered_map<std::type_index, MainMenuData> mainMenus;
    static TypeList mainMenuOrder;
    static std::unordered_map<std::type_index, SubmenuData> subMenus;
    static std::unordered_map<std::type_index, TypeList> subMenuStructure;
    static TypeList subMenusOutsideMenuStructure;
    static std::unordered_map<std::type_index, PageCreator> subMenuCreators;
    static std::unordered_map<std::string, std::type_index> indexMappings;

    // The creator every registered page I gets: the page bound to I, or empty
    // when none is bound or the bound one is not an I.
    template <class I> static std::shared_ptr<zazure::common::IPageBase>
    createPage(zazure::db::SavedPage const& savedPage, QMap<QString, QVariant> parameters) {
        std::shared_ptr<zazure::common::IPageBase> page;
        {
            tovk::any packed(typename zazure::common::IPageBase::Arguments(std::move(parameters)));
            page = UIFactory::createPageBase(std::type_index(typeid(I)), savedPage, packed);
        }
        if (!page)
            return {};
        std::shared_ptr<I> typed = std::dynamic_pointer_cast<I>(page);
        page.reset();
        if (!typed)
            return {};
        return std::shared_ptr<zazure::common::IPageBase>(typed);
    }

    // Creates a registered page through its creator. A missing creator, or one
    // that gives nothing or throws, is logged and gives an empty pointer.
    static std::shared_ptr<zazure::common::IPageBase>
    createRegisteredPage(std::type_index page, zazure::db::SavedPage const& savedPage,
                         QMap<QString, QVariant> parameters = {});

    // Main menus -----------------------------------------------------------

    template <class M> struct RegisterMainMenu {
        TypeList::const_iterator position;
        QString title;
        QString icon;
        QString dimmedIcon;

        void registerMenu() {
            const std::type_index type(typeid(M));
            mainMenus.emplace(type, MainMenuData{title, icon, dimmedIcon});
            mainMenuOrder.insert(position, type);
            subMenuStructure.emplace(type, TypeList{});
            indexMappings.emplace(tovk::demangled(type), type);
        }
    };

    template <class M> struct WithMainMenuIcons {
        TypeList::const_iterator position;
        QString title;

        RegisterMainMenu<M> withIcons(QString const& icon, QString const& dimmedIcon) const {
            return RegisterMainMenu<M>{position, title, icon, dimmedIcon};
        }
    };

    template <class M> static WithMainMenuIcons<M> addMainMenu(QString const& title) {
        static_assert(std::is_base_of<MainMenuItem, M>::value, "main menus are MainMenuItem tags");
        if (mainMenus.count(std::type_index(typeid(M))))
            throw std::runtime_error("Main menu already registered");
        return WithMainMenuIcons<M>{mainMenuOrder.cend(), title};
    }

    // Pages under a main menu ------------------------------------------------

    template <class I, class M> struct RegisterMenu {
        TypeList::const_iterator position;
        SubmenuData data;

        void registerMenu() {
            const std::type_index type(typeid(I));
            subMenus.emplace(type, data);
            TypeList& pages = subMenuStructure[std::type_index(typeid(M))];
            pages.insert(position, type);
            subMenuCreators.emplace(type, PageCreator(&MenuRegistry::createPage<I>));
            indexMappings.emplace(tovk::demangled(type), type);
        }
    };

    template <class I, class M> struct ManagerCompanyOnly {
        TypeList::const_iterator position;
        QString title;
        QString icon;
        QString highlightedIcon;
        std::unordered_map<zazure::db::AdminPrivilegeAccessLevel, QString> privilegeDescriptions;

        RegisterMenu<I, M> managerCompanyOnly(bool managerOnly) const {
            return RegisterMenu<I, M>{
                position,
                SubmenuData{title, icon, highlightedIcon,
                            zazure::common::Privilege(std::type_index(typeid(I))),
                            privilegeDescriptions, managerOnly}};
        }
    };

    template <class I, class M> struct WithPrivilegeDescriptions {
        TypeList::const_iterator position;
        QString title;
        QString icon;
        QString highlightedIcon;

        // The texts of full, restricted and no access, in this order.
        ManagerCompanyOnly<I, M> withPrivilegeDescriptions(QString const& fullAccess,
                                                           QString const& restrictedAccess,
                                                           QString const& noAccess) const {
            using Level = zazure::db::AdminPrivilegeAccessLevel;
            std::unordered_map<Level, QString> descriptions;
            descriptions.emplace(static_cast<Level>(2), fullAccess);
            descriptions.emplace(static_cast<Level>(1), restrictedAccess);
            descriptions.emplace(static_cast<Level>(0), noAccess);
            return ManagerCompanyOnly<I, M>{position, title, icon, highlightedIcon,
                                            std::move(descriptions)};
        }
    };

    template <class I, class M> struct WithIcons {
        TypeList::const_iterator position;
        QString title;

        WithPrivilegeDescriptions<I, M> withIcons(QString const& icon,
                                                  QString const& highlightedIcon) const {
            return WithPrivilegeDescriptions<I, M>{position, title, icon, highlightedIcon};
        }
    };

    // Pages outside the menus ----------------------------------------------

    template <class I> struct UnstructuredRegisterMenu {
        QString title;

        void registerMenu() {
            const std::type_index type(typeid(I));
            SubmenuData data{title, QString(), QString(), zazure::common::Privilege(type), {}, true};
            subMenus.emplace(type, std::move(data));
            subMenusOutsideMenuStructure.push_back(type);
            subMenuCreators.emplace(type, PageCreator(&MenuRegistry::createPage<I>));
            indexMappings.emplace(tovk::demangled(type), type);
        }
    };

    template <class I> struct UnderMenu {
        template <class M> WithIcons<I, M> underMenu(QString const& title) const {
            const auto found = subMenuStructure.find(std::type_index(typeid(M)));
            if (found == subMenuStructure.end())
                throw std::runtime_error("Main menu not registered");
            return WithIcons<I, M>{found->second.cend(), title};
        }

        UnstructuredRegisterMenu<I> outsideMenuStructure(QString const& title) const {
            return UnstructuredRegisterMenu<I>{title};
        }
    };

    template <class I> static UnderMenu<I> add() {
        static_assert(std::is_base_of<zazure::common::IPageBase, I>::value,
                      "pages are IPageBase interfaces");
        if (subMenus.count(std::type_index(typeid(I))))
            throw std::runtime_error("Submenu already registered");
        return UnderMenu<I>{};
    }

    // Empties every table; for tests that register their own menus.
    static void clear();
};

} // namespace zazure::client::core
