#include "pages/login/RecentDatabasesItem.h"

#include "ui_RecentDatabasesItem.h"

#include "zazure_widgets/ImageLabel.h"
#include "zazure_widgets/ModalSeam.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPixmap>

namespace zazure::client {

using zazure::common::DatabaseType;

RecentDatabasesItem::RecentDatabasesItem() : ui(new Ui::RecentDatabasesItem) {
    ui->setupUi(this);
    openLocationAction = new QAction(tr("Open file location"), this);
    removeAction = new QAction(tr("Remove from list"), this);
    connect(openLocationAction, &QAction::triggered, this, [this] { emit showInShell(node.path); });
    connect(removeAction, &QAction::triggered, this, [this] { emit deleteMe(node); });

    ui->removeDbItemButton->setStyleSheet(QStringLiteral(
        "QPushButton { margin: 0; padding: 0; "
        "background-image: url(:/images/common-icons/operation-delete.png); "
        "background-repeat: no-repeat; background-position: center; "
        "min-width: 20px; max-width: 20px; min-height: 20px; max-height: 20px; }"
        "QPushButton:hover { background-image: url(:/images/common-icons/operation-delete-white.png); }"));
    ui->selectDbItemButton->setStyleSheet(QStringLiteral(
        "QPushButton { margin-left: 8px; margin-right: 8px; padding: 0; "
        "background-image: url(:/images/common-icons/operation-accept.png); "
        "background-repeat: no-repeat; background-position: center; "
        "min-width: 20px; max-width: 20px; min-height: 20px; max-height: 20px; }"
        "QPushButton:hover { background-image: url(:/images/common-icons/operation-accept-white.png); }"));

    connect(ui->removeDbItemButton, &QPushButton::clicked, this, [this] {
        const auto answer =
            ModalSeam::warning(this, tr("Remove item"), tr("Are you sure you want to remove this item?"),
                               QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            emit deleteMe(node);
    });
    connect(ui->selectDbItemButton, &QPushButton::clicked, this, &RecentDatabasesItem::doConnect);
}

RecentDatabasesItem::~RecentDatabasesItem() { delete ui; }

void RecentDatabasesItem::setNode(zazure::common::DatabaseNode value) {
    node = value;
    QString icon;
    switch (node.type) {
    case DatabaseType::SQLite3:
        icon = QStringLiteral(":/images/sqlite");
        break;
    case DatabaseType::PostgreSQL:
        icon = QStringLiteral(":/images/postgre");
        break;
    case DatabaseType::Server:
        icon = QStringLiteral(":/images/appicon");
        break;
    case DatabaseType::Empty:
        break;
    }
    if (!icon.isEmpty()) {
        setToolTip(node.path);
        const QString last = node.path.split(QLatin1Char('/')).last();
        ui->nameLabel->setText(node.name);
        if (node.type == DatabaseType::SQLite3)
            ui->connectionLabel->setText(last);
        else if (node.type == DatabaseType::PostgreSQL)
            ui->connectionLabel->setText(node.getUsername() + QLatin1Char('@') + last +
                                         QLatin1Char('/') + node.getDatabase());
        else
            ui->connectionLabel->setText(last + QLatin1Char(':') + QString::number(node.getPort()) +
                                         QLatin1Char(';') + QString::number(node.getSignalingPort()));
        auto* image = new ImageLabel(this);
        image->setMinimumSize(40, 40);
        image->setMaximumSize(40, 40);
        ui->iconContainer->addWidget(image);
        image->setImage(QPixmap(icon));
    }
    updateGeometry();
}

zazure::common::DatabaseNode RecentDatabasesItem::getNode() const { return node; }

void RecentDatabasesItem::doConnect() { emit connectMe(node); }

void RecentDatabasesItem::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(openLocationAction);
    menu.addAction(removeAction);
    menu.exec(event->globalPos());
}

} // namespace zazure::client
