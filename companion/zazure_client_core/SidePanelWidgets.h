#pragma once

// The small widgets of the main window's bars: the logo, the page history,
// the disaster and task notifications, the clock and the settings finder.

#include "SavedPage.h"

#include <QFrame>
#include <QWidget>

#include <memory>
#include <typeindex>

class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;
class QTimer;
class QToolButton;

namespace zazure::client {

class NavigablePage;
class NavigationHistory;

namespace core {
class IAuthContext;
class ITaskRegistry;
} // namespace core

// The product logo at the top of the side bar; a click asks for the dashboard.
class MenuLogo : public QFrame {
    Q_OBJECT

public:
    explicit MenuLogo(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Steps back through the pages the operator left.
class HistoryNavigationWidget : public QFrame {
    Q_OBJECT

public:
    HistoryNavigationWidget(std::shared_ptr<NavigationHistory> history, QWidget* parent = nullptr);

    // Told of every page the window shows.
    void setCurrentPage(const std::shared_ptr<NavigablePage>& page);
    QToolButton* backButton() const { return m_back; }

signals:
    void requestNavigation(zazure::common::PageShortcut shortcut);

private:
    void goBack();
    void refresh();

    std::shared_ptr<NavigationHistory> m_history;
    QToolButton* m_back = nullptr;
    // The entry a step back reached; a page shown from elsewhere starts over
    // from the newest entry.
    int m_position = 0;
    bool m_stepping = false;
    bool m_stepReached = false;
};

// Entry points of an emergency: the evacuation page and the disaster plans.
class DisasterNotificationWidget : public QFrame {
    Q_OBJECT

public:
    DisasterNotificationWidget(std::shared_ptr<core::IAuthContext> authContext, QWidget* parent = nullptr);
    QToolButton* evacuationButton() const { return m_evacuation; }
    QToolButton* disasterButton() const { return m_disaster; }

signals:
    void evacuationClicked();
    void disasterClicked();

private:
    std::shared_ptr<core::IAuthContext> m_authContext;
    QToolButton* m_evacuation = nullptr;
    QToolButton* m_disaster = nullptr;
};

// Shows how many background tasks run; hidden while none does.
class TaskProgressNotification : public QFrame {
    Q_OBJECT

public:
    TaskProgressNotification(std::shared_ptr<core::ITaskRegistry> taskRegistry, QWidget* parent = nullptr);
    // Reads the count again (also done every second).
    void refresh();
    QString text() const;

private:
    std::shared_ptr<core::ITaskRegistry> m_taskRegistry;
    QLabel* m_label = nullptr;
    QTimer* m_timer = nullptr;
};

// The current time and date.
class TimeWidget : public QFrame {
    Q_OBJECT

public:
    explicit TimeWidget(Qt::Orientation orientation, QWidget* parent = nullptr);
    void refresh();

private:
    QLabel* m_time = nullptr;
    QLabel* m_date = nullptr;
};

// A search line over the pages the operator may open; picking one asks for
// it, picking "Log out" asks for the logout.
class SettingsFinderWidget : public QFrame {
    Q_OBJECT

public:
    explicit SettingsFinderWidget(QWidget* parent = nullptr);

    // The pages to offer, in menu order.
    void setPages(const QList<std::type_index>& pages);
    QLineEdit* lineEdit() const { return m_edit; }
    QCompleter* completer() const { return m_completer; }
    // Acts on the text as if it had been picked; false when nothing matches.
    bool activate(const QString& text);

signals:
    void logout();
    void requestNavigation(std::type_index page);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QString logoutText() const;

    QLineEdit* m_edit = nullptr;
    QCompleter* m_completer = nullptr;
    QStringListModel* m_model = nullptr;
    QList<QPair<QString, std::type_index>> m_pages;
    bool m_picked = false;
};

} // namespace zazure::client

Q_DECLARE_METATYPE(zazure::common::PageShortcut)
