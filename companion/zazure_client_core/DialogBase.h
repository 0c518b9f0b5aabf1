#pragma once

// The interface bases of the dialogs that the UI factory opens.

#include <QDialog>

#include <tuple>
#include <typeindex>

namespace zazure::common {

class IDialogBase {
public:
    // What a dialog is built from after its services; interfaces that take
    // values declare their own.
    using Arguments = std::tuple<>;
    // Dialogs that open at once even from a page with pending edits set this.
    static constexpr bool opensWithoutSaveOrDiscard = false;

    virtual ~IDialogBase() = default;
    virtual QDialog* dialog() = 0;
    virtual std::type_index getDialogType() const = 0;
};

template <class I, class Meta> class ITypedDialogBase : public virtual IDialogBase {
public:
    std::type_index getDialogType() const override { return std::type_index(typeid(I)); }
    // The interface's signals.
    virtual Meta* meta() = 0;
};

} // namespace zazure::common
