/*
 * Scrolls the text by turning visible_ one character to the left on each timer tick (200 ms unless
 * changed) and repainting. setTexto starts again from the new text.
 */
#include "controls/TextoDesplazable.h"

#include <QPainter>

TextoDesplazable::TextoDesplazable(QWidget* padre) : QWidget(padre)
{
    reloj_.setInterval(200);
    connect(&reloj_, &QTimer::timeout, this, &TextoDesplazable::avanza);
    reloj_.start();
}

void TextoDesplazable::setTexto(const QString& texto)
{
    visible_ = texto;
    update();
}

void TextoDesplazable::avanza()
{
    // Text of one character or none stays as it is; "abc" becomes "bca".
    if (visible_.size() > 1)
        visible_ = visible_.mid(1) + visible_.left(1);
    update();
}

void TextoDesplazable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, visible_);
}
