#include "PageBase.h"

#include "zazure_widgets/ModalSeam.h"

#include <QCoreApplication>

namespace zazure::client {

namespace {

// Save, discard or keep editing: true once the edits are gone either way.
template <class Save, class Discard>
bool askSaveOrDiscard(QWidget* parent, Save save, Discard discard) {
    const auto answer = ModalSeam::question(
        parent, QCoreApplication::translate("PageBase", "Unsaved changes"),
        QCoreApplication::translate("PageBase", "There are unsaved changes. Do you want to save them?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    if (answer == QMessageBox::Discard) {
        discard();
        return true;
    }
    return false;
}

} // namespace

PageBase::PageBase(QWidget* parent) : QWidget(parent) {}
PageBase::~PageBase() = default;

bool PageBase::resolvePendingEdits() {
    if (!hasPendingEdits())
        return true;
    return askSaveOrDiscard(
        this, [this] { return saveEdits(); }, [this] { discardEdits(); });
}

bool PageBase::doAfterSaveOrDiscard(std::function<void()> call) {
    if (!resolvePendingEdits())
        return false;
    call();
    return true;
}

TabBase::TabBase(QWidget* parent) : QWidget(parent) {}
TabBase::~TabBase() = default;

bool TabBase::doAfterSaveOrDiscard(std::function<void()> call) {
    if (hasPendingEdits() &&
        !askSaveOrDiscard(
            this, [this] { return saveEdits(); }, [this] { discardEdits(); }))
        return false;
    call();
    return true;
}

TabPageBase::TabPageBase(QWidget* parent) : PageBase(parent) {}
TabPageBase::~TabPageBase() = default;

bool TabPageBase::doAfterSaveOrDiscard(std::function<void()> call) {
    if (m_currentTab)
        return m_currentTab->doAfterSaveOrDiscard(std::move(call));
    return PageBase::doAfterSaveOrDiscard(std::move(call));
}

} // namespace zazure::client
