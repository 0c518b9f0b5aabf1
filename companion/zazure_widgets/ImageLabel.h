#pragma once

// A label that shows a picture scaled into its own size, keeping the
// picture's proportions and centring it.

#include <QLabel>
#include <QPixmap>

namespace zazure::client {

class ImageLabel : public QLabel {
    Q_OBJECT
public:
    explicit ImageLabel(QWidget* parent = nullptr);
    ~ImageLabel() override;

    // The picture as given; what is painted is scaled to the label's size.
    void setImage(const QPixmap& pixmap);
    QPixmap image() const { return m_original; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rescale();

    QPixmap m_original;
};

} // namespace zazure::client
