#include "UIFactory.h"

#include <QDebug>
#include <QDialog>


namespace zazure::client {

std::unordered_map<std::type_index, UIFactory::PageFactory> UIFactory::pageBindings;
std::unordered_map<std::type_index, UIFactory::DialogFactory> UIFactory::dialogBindings;
QList<std::type_index> UIFactory::openedDialogs;
QList<QPointer<QWidget>> UIFactory::externalWindows;

void UIFactory::openDialogBase(std::type_index type, QObject* caller, tovk::any const& arguments,
                               std::function<void(zazure::common::IDialogBase*)> callback) {
    const auto found = dialogBindings.find(type);
    if (found == dialogBindings.end() || !found->second) {
        qCritical().noquote() << "No dialog is bound to" << type.name();
        return;
    }
    zazure::common::IDialogBase* created = found->second(arguments);
    if (!created)
        return;
    if (QDialog* dialog = created->dialog()) {
        openedDialogs.append(type);
        // The count follows the dialog's life, whoever deletes it.
        QObject::connect(dialog, &QObject::destroyed, [type] {
            const int index = openedDialogs.indexOf(type);
            if (index >= 0)
                openedDialogs.removeAt(index);
        });
        // A dialog without a parent would outlive its caller unseen.
        if (!dialog->parent())
            dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    Q_UNUSED(caller)
    callback(created);
}

std::shared_ptr<zazure::common::IPageBase>
UIFactory::createPageBase(std::type_index type, zazure::db::SavedPage const& savedPage,
                          tovk::any const& arguments) {
    const auto found = pageBindings.find(type);
    if (found == pageBindings.end() || !found->second) {
        qCritical().noquote() << "No page is bound to" << type.name();
        return {};
    }
    std::shared_ptr<zazure::common::IPageBase> page(found->second(arguments));
    if (page)
        page->restorePage(savedPage);
    return page;
}

bool UIFactory::canExternalWindowsClose() {
    for (const QPointer<QWidget>& window : externalWindows) {
        if (window && window->isVisible() && !window->close())
            return false;
    }
    return true;
}

} // namespace zazure::client
