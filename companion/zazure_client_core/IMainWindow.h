#pragma once

#include "SavedPage.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <typeindex>

class QWidget;

namespace zazure::client::core {

class SizeableTableView;

namespace details {

// The signals of a main window, on a Qt object of their own so that the
// interface itself stays free of QObject.
class IMainWindowMeta : public QObject {
    Q_OBJECT

public:
    IMainWindowMeta() = default;

signals:
    void initializationFinished();
    void closeWindowRequested();
    void logoutRequested();
    void companyChangeRequested();
    // The door of the alert that was added or dismissed; 0 without a door.
    void alertsChanged(int doorId);
};

} // namespace details

// The session's main window as the session lifecycle and the pages see it.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    virtual details::IMainWindowMeta* meta() = 0;
    virtual QWidget* widget() = 0;
    // Marks the window as belonging to a session whose server was lost; the
    // session then ends without a logout request to the server.
    virtual void setShutdownFlag() = 0;
    virtual bool getShutdownFlag() const = 0;
    // Drops the page shown, before the window goes.
    virtual void clearPage() = 0;
    // Starts the change-of-password flow with the password typed at login.
    virtual void changePassword(QString currentPassword, bool forced, bool closable) = 0;
    // Records the newly chosen UI language for the next login.
    virtual void setLanguage(QLocale::Language language) = 0;
    // Information bars: whether, for the session, the operator acknowledged
    // the information id of the bar named by the component type and name.
    virtual bool isInfoAcknowledged(std::type_index component, QString name, int id) = 0;
    virtual void acknowledgeInfo(std::type_index component, QString name, int id) = 0;
    virtual void acknowledgeInfo(QString infoBarKey, int id) = 0;
    // Shows the operator's help state on the main menu.
    virtual void updateHelpButton() = 0;
    // Opens the shortcut's page with its saved state, recording the page left.
    virtual void naviageToShortcut(zazure::common::PageShortcut shortcut) = 0;
    // Column weights changed in one registered table view reach them all.
    virtual void registerSizeabletableView(SizeableTableView* view) = 0;
};

} // namespace zazure::client::core
