#pragma once

// The page history of one main window, shared with its history widget, and
// the little the window needs of a page on show.

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariantMap>

#include <experimental/optional>
#include <memory>
#include <typeindex>

class QWidget;

namespace zazure::client {

// A page as the main window handles it: named by its interface type, able to
// say whether it may be left and whether a task of its own still runs.
class NavigablePage : public QObject {
    Q_OBJECT

public:
    ~NavigablePage() override = default;

    virtual std::type_index getPageType() const = 0;
    virtual QVariantMap serialize() const = 0;
    virtual bool canLeavePage() = 0;
    virtual bool getHasPendingManagedTask() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void deinitialize() = 0;
    virtual QWidget* widget() = 0;

signals:
    void hasPendingManagedTaskUpdated(bool hasTask);
};

class NavigationHistory : public QObject {
    Q_OBJECT

public:
    using Entry = QPair<std::type_index, QVariantMap>;

    explicit NavigationHistory(QObject* parent = nullptr);

    // Records a page being left: its type and state, newest last.
    void registerNewNavigation(const std::shared_ptr<NavigablePage>& page);
    // The state last recorded for the type.
    std::experimental::optional<QVariantMap> getLastPageArgs(std::type_index type) const;
    QList<Entry> entries() const { return m_entries; }

signals:
    void historyChanged();

private:
    // Keeps the history of a long session from growing without bound.
    static constexpr int maxEntries = 100;
    QList<Entry> m_entries;
};

} // namespace zazure::client
