#pragma once

// The bases of the main window's pages and of the tabs of tabbed pages.

#include "SavedPage.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <tuple>

namespace zazure::common {

// Every page interface derives this one, virtually, so that an implementation
// that also derives PageBase holds a single IPageBase.
class IPageBase {
public:
    // What every page is built from after its services.
    using Arguments = std::tuple<QMap<QString, QVariant>>;

    virtual ~IPageBase() = default;
    virtual QWidget* widget() = 0;
    // The state the navigation history keeps for this page.
    virtual zazure::db::SavedPage savePage() const { return {}; }
    // Brings the page back to a state the navigation history kept.
    virtual void restorePage(const zazure::db::SavedPage& /*savedPage*/) {}
};

} // namespace zazure::common

namespace zazure::client {

class PageBase : public QWidget, public virtual zazure::common::IPageBase {
    Q_OBJECT

public:
    explicit PageBase(QWidget* parent = nullptr);
    ~PageBase() override;

    QWidget* widget() override { return this; }

    // Runs the call once the pending edits are saved or discarded, at once
    // when there are none; false when the operator keeps the edits, and the
    // call is then not run.
    virtual bool doAfterSaveOrDiscard(std::function<void()> call);

    virtual bool hasPendingEdits() const { return false; }

protected:
    // Asks the operator what becomes of the pending edits; true once they are
    // saved or discarded. Pages with edits override saveEdits/discardEdits.
    bool resolvePendingEdits();
    virtual bool saveEdits() { return false; }
    virtual void discardEdits() {}
};

class TabBase : public QWidget {
    Q_OBJECT

public:
    explicit TabBase(QWidget* parent = nullptr);
    ~TabBase() override;

    // As PageBase::doAfterSaveOrDiscard, for the edits of this tab.
    bool doAfterSaveOrDiscard(std::function<void()> call);

    virtual bool hasPendingEdits() const { return false; }

protected:
    virtual bool saveEdits() { return false; }
    virtual void discardEdits() {}
};

// A page made of tabs: the edits of its current tab count as its own.
class TabPageBase : public PageBase {
    Q_OBJECT

public:
    explicit TabPageBase(QWidget* parent = nullptr);
    ~TabPageBase() override;

    bool doAfterSaveOrDiscard(std::function<void()> call) override;

    void setCurrentTab(TabBase* tab) { m_currentTab = tab; }
    TabBase* currentTab() const { return m_currentTab; }

private:
    TabBase* m_currentTab = nullptr;
};

} // namespace zazure::client
