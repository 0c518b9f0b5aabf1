#pragma once

// One row of the recently used connections: name, address, a connect and a
// remove button, and a context menu.

#include "zazure_common/DatabaseNode.h"

#include <QWidget>

class QAction;

namespace zazure::client {

namespace Ui {
class RecentDatabasesItem;
} // namespace Ui

class RecentDatabasesItem : public QWidget {
    Q_OBJECT

public:
    RecentDatabasesItem();
    ~RecentDatabasesItem() override;

    void setNode(zazure::common::DatabaseNode node);
    zazure::common::DatabaseNode getNode() const;

signals:
    void deleteMe(zazure::common::DatabaseNode node);
    void showInShell(QString path);
    void connectMe(zazure::common::DatabaseNode node);

public slots:
    void doConnect();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Ui::RecentDatabasesItem* ui;
    zazure::common::DatabaseNode node;
    QAction* openLocationAction;
    QAction* removeAction;
};

} // namespace zazure::client
