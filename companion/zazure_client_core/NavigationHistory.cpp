#include "zazure_client_core/NavigationHistory.h"

namespace zazure::client {

NavigationHistory::NavigationHistory(QObject* parent) : QObject(parent) {}

void NavigationHistory::registerNewNavigation(const std::shared_ptr<NavigablePage>& page) {
    if (!page)
        return;
    m_entries.append(Entry(page->getPageType(), page->serialize()));
    while (m_entries.size() > maxEntries)
        m_entries.removeFirst();
    emit historyChanged();
}

std::experimental::optional<QVariantMap>
NavigationHistory::getLastPageArgs(std::type_index type) const {
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).first == type)
            return m_entries.at(i).second;
    }
    return std::experimental::nullopt;
}

} // namespace zazure::client
