#pragma once

// A table view whose column widths are kept as weights (shares of the
// width). Views showing the same table follow each other's weights through
// the main window.

#include <QList>
#include <QString>
#include <QTableView>

namespace zazure::client::core {

class SizeableTableView : public QTableView {
    Q_OBJECT

public:
    explicit SizeableTableView(QWidget* parent = nullptr);
    ~SizeableTableView() override;

    void setTableName(const QString& name) { m_tableName = name; }
    QString tableName() const { return m_tableName; }
    // The current widths as shares of their sum; empty without columns.
    QList<float> weighting() const;

signals:
    // The operator changed the widths of the named table's columns.
    void weightingChanged(QString tableName, QList<float> weights);

public slots:
    // Applies the weights when they belong to this view's table.
    void resizeByWeighting(QString tableName, QList<float> weights);

private:
    void onSectionResized();

    QString m_tableName;
    bool m_applying = false;
};

} // namespace zazure::client::core
