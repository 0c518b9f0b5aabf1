#include "app/DialogBindings.h"

#include "app/ChangePasswordDialog.h"
#include "zazure_client_core/UIFactory.h"
#include "zazure_common/services/IAuthenticationService.h"

namespace zazure::client {

void bindDialogs() {
    UIFactory::dialogBindings[std::type_index(typeid(zazure::common::IChangePasswordDialog))] =
        UIFactory::DependencyBinder<zazure::common::IChangePasswordDialog, ChangePasswordDialog>::withDependencies<
            zazure::common::IAuthenticationService>();
}

} // namespace zazure::client
