#pragma once

// Creates the pages and dialogs of the client from the factories bound to
// their interfaces at start-up, and opens dialogs with typed arguments.

#include "Any.h"
#include "DialogBase.h"
#include "InjectorHelper.h"
#include "PageBase.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace zazure::client {

class UIFactory {
public:
    using PageFactory = std::function<zazure::common::IPageBase*(tovk::any const&)>;
    using DialogFactory = std::function<zazure::common::IDialogBase*(tovk::any const&)>;

    // Filled once at start-up, read afterwards.
    static std::unordered_map<std::type_index, PageFactory> pageBindings;
    static std::unordered_map<std::type_index, DialogFactory> dialogBindings;
    // One entry per dialog the factory has opened and that still exists.
    static QList<std::type_index> openedDialogs;
    // Windows of their own (undocked widgets) asked before the session closes.
    static QList<QPointer<QWidget>> externalWindows;

    // Builds the factory of one binding: Impl made from the services S, in
    // order, then the elements of I's argument tuple.
    template <class I, class Impl> struct DependencyBinder {
        using Base = std::conditional_t<std::is_base_of<zazure::common::IDialogBase, I>::value,
                                        zazure::common::IDialogBase, zazure::common::IPageBase>;

        template <class... S> static auto withDependencies() {
            return [](tovk::any const& packed) -> Base* {
                const auto& arguments = tovk::any_cast<const typename I::Arguments&>(packed);
                auto services = injectAll<S...>();
                Impl* created = std::apply(
                    [&arguments](auto&... service) {
                        return std::apply(
                            [&service...](const auto&... value) { return new Impl(service..., value...); },
                            arguments);
                    },
                    services);
                return static_cast<I*>(created);
            };
        }

    private:
        template <class... S> static std::tuple<std::shared_ptr<S>...> injectAll() {
            if constexpr (sizeof...(S) == 0) {
                return {};
            } else {
                auto helper = InjectorHelper::getInstance();
                // Braced initialisation keeps the services' order.
                return std::tuple<std::shared_ptr<S>...>{helper->template inject<S>()...};
            }
        }
    };

    // Creates the dialog bound to the type and hands it to the callback; an
    // unbound type is logged and opens nothing.
    static void openDialogBase(std::type_index type, QObject* caller, tovk::any const& arguments,
                               std::function<void(zazure::common::IDialogBase*)> callback);

    // The page bound to the type, restored from the saved page; empty when no
    // factory is bound.
    static std::shared_ptr<zazure::common::IPageBase>
    createPageBase(std::type_index type, zazure::db::SavedPage const& savedPage,
                   tovk::any const& arguments);

    // True when every window of its own agrees to close.
    static bool canExternalWindowsClose();

    // Opens the dialog bound to I with the arguments. A page or tab caller
    // first has its pending edits saved or discarded; when the operator keeps
    // them, nothing opens and I is no longer counted as open.
    template <class I, class Caller, class... Args>
    static void openDialog(Caller* caller, std::function<void(I*)> callback, Args&&... args) {
        constexpr bool throughCaller =
            !I::opensWithoutSaveOrDiscard && (std::is_base_of<PageBase, Caller>::value ||
                                              std::is_base_of<TabBase, Caller>::value);
        if constexpr (throughCaller) {
            // The values as they are now, not as they are when the call runs.
            std::function<void()> deferred = [caller, callback,
                                              values = std::make_tuple(std::decay_t<Args>(args)...)]() {
                std::apply(
                    [caller, &callback](const auto&... value) {
                        openNow<I>(asQObject(caller), callback, value...);
                    },
                    values);
            };
            if (!caller->doAfterSaveOrDiscard(std::move(deferred)))
                openedDialogs.removeAll(std::type_index(typeid(I)));
        } else {
            openNow<I>(asQObject(caller), callback, std::forward<Args>(args)...);
        }
    }

private:
    template <class Caller> static QObject* asQObject(Caller* caller) {
        if constexpr (std::is_base_of<QObject, Caller>::value)
            return caller;
        else
            return nullptr;
    }

    template <class I, class... Values>
    static void openNow(QObject* caller, const std::function<void(I*)>& callback,
                        Values&&... values) {
        tovk::any packed(typename I::Arguments(std::forward<Values>(values)...));
        std::function<void(zazure::common::IDialogBase*)> wrapped =
            [callback](zazure::common::IDialogBase* dialog) { callback(dynamic_cast<I*>(dialog)); };
        openDialogBase(std::type_index(typeid(I)), caller, packed, std::move(wrapped));
    }
};

} // namespace zazure::client
