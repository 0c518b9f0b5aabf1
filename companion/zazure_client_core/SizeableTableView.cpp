#include "zazure_client_core/SizeableTableView.h"

#include <QHeaderView>

namespace zazure::client::core {

SizeableTableView::SizeableTableView(QWidget* parent) : QTableView(parent) {
    qRegisterMetaType<QList<float>>("QList<float>");
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { onSectionResized(); });
}

SizeableTableView::~SizeableTableView() = default;

QList<float> SizeableTableView::weighting() const {
    QList<float> weights;
    const QHeaderView* header = horizontalHeader();
    int total = 0;
    for (int i = 0; i < header->count(); ++i)
        total += header->sectionSize(i);
    if (total <= 0)
        return weights;
    for (int i = 0; i < header->count(); ++i)
        weights.append(float(header->sectionSize(i)) / float(total));
    return weights;
}

void SizeableTableView::onSectionResized() {
    // Widths set from weights are not a change of the operator's.
    if (m_applying || m_tableName.isEmpty())
        return;
    emit weightingChanged(m_tableName, weighting());
}

void SizeableTableView::resizeByWeighting(QString tableName, QList<float> weights) {
    if (tableName != m_tableName)
        return;
    QHeaderView* header = horizontalHeader();
    if (weights.size() != header->count())
        return;
    int total = 0;
    for (int i = 0; i < header->count(); ++i)
        total += header->sectionSize(i);
    m_applying = true;
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, qRound(weights.at(i) * float(total)));
    m_applying = false;
}

} // namespace zazure::client::core
