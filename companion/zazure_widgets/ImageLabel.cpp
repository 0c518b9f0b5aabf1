#include "ImageLabel.h"

#include <QResizeEvent>

namespace zazure::client {

ImageLabel::ImageLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
}

ImageLabel::~ImageLabel() = default;

void ImageLabel::setImage(const QPixmap& pixmap) {
    m_original = pixmap;
    rescale();
}

QSize ImageLabel::sizeHint() const {
    return m_original.isNull() ? QLabel::sizeHint() : m_original.size();
}

void ImageLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    rescale();
}

void ImageLabel::rescale() {
    if (m_original.isNull()) {
        clear();
        return;
    }
    setPixmap(m_original.scaled(contentsRect().size(), Qt::KeepAspectRatio,
                                Qt::SmoothTransformation));
}

} // namespace zazure::client
