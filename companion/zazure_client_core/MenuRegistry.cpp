#include "MenuRegistry.h"

#include <QDebug>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>

namespace tovk {

std::string demangled(const char* mangledName) {
    if (*mangledName == '*')
        ++mangledName;
    std::size_t length = 0;
    int status = 0;
    // The demangler allocates the result; it is freed on every way out.
    std::unique_ptr<char, void (*)(void*)> buffer(
        abi::__cxa_demangle(mangledName, nullptr, &length, &status), &std::free);
    std::string name = (status == 0 && buffer) ? std::string(buffer.get()) : std::string(mangledName);
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](unsigned char c) { return std::isspace(c) != 0; }),
               name.end());
    return name;
}

std::string demangled(std::type_index type) { return demangled(type.name()); }

} // namespace tovk

namespace zazure::common {

Privilege::Privilege(std::type_index pageType)
    : privilege(QString::fromStdString(tovk::demangled(pageType))) {}

} // namespace zazure::common

namespace zazure::client::core {

std::unordered_map<std::type_index, MainMenuData> MenuRegistry::mainMenus;
MenuRegistry::TypeList MenuRegistry::mainMenuOrder;
std::unordered_map<std::type_index, SubmenuData> MenuRegistry::subMenus;
std::unordered_map<std::type_index, MenuRegistry::TypeList> MenuRegistry::subMenuStructure;
MenuRegistry::TypeList MenuRegistry::subMenusOutsideMenuStructure;
std::unordered_map<std::type_index, MenuRegistry::PageCreator> MenuRegistry::subMenuCreators;
std::unordered_map<std::string, std::type_index> MenuRegistry::indexMappings;

std::shared_ptr<zazure::common::IPageBase>
MenuRegistry::createRegisteredPage(std::type_index page, zazure::db::SavedPage const& savedPage,
                                   QMap<QString, QVariant> parameters) {
    const auto found = subMenuCreators.find(page);
    if (found == subMenuCreators.end() || !found->second) {
        qCritical().noquote() << "No creator is registered for the page"
                              << QString::fromStdString(tovk::demangled(page));
        return {};
    }
    std::shared_ptr<zazure::common::IPageBase> created;
    try {
        created = found->second(savedPage, std::move(parameters));
    } catch (const std::exception& error) {
        // A page that fails to build must not take the window down with it.
        qCritical().noquote() << "The page could not be created:"
                              << QString::fromStdString(tovk::demangled(page)) << error.what();
        return {};
    }
    if (!created)
        qCritical().noquote() << "The page could not be created:"
                              << QString::fromStdString(tovk::demangled(page));
    return created;
}

void MenuRegistry::clear() {
    mainMenus.clear();
    mainMenuOrder.clear();
    subMenus.clear();
    subMenuStructure.clear();
    subMenusOutsideMenuStructure.clear();
    subMenuCreators.clear();
    indexMappings.clear();
}

} // namespace zazure::client::core
