#pragma once
#include <QLabel>

// The bordered message bar along a screen's bottom edge. Its text is kept
// whole (text() returns it as set), but it is drawn inside the bar's width,
// wrapped over at most two lines and cut with "…" beyond: a long message
// never widens or heightens its window.
class BarraDeMensaje : public QLabel {
    Q_OBJECT

public:
    explicit BarraDeMensaje(QWidget* padre = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* evento) override;
};
