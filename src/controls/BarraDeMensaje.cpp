/*
 * Paints a label's text itself, wrapped into at most kLineas lines of the bar's width, so that the
 * bar's height follows its font and never its text.
 */
#include "controls/BarraDeMensaje.h"

#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int kLineas = 2;
}  // namespace

BarraDeMensaje::BarraDeMensaje(QWidget* padre) : QLabel(padre)
{
    setFrameShape(QFrame::Panel);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setWordWrap(true);
}

QSize BarraDeMensaje::sizeHint() const
{
    const int marco = 2 * frameWidth() + 2 * margin();
    // Height is two line spacings plus the frame and margin on both edges plus 2 pixels; for
    // example, spacing 16, frame 1 and margin 0 give 32 + 2 + 2 = 36. The width of 100 counts for
    // little, because the horizontal policy is Ignored.
    return {100, kLineas * fontMetrics().lineSpacing() + marco + 2};
}

QSize BarraDeMensaje::minimumSizeHint() const
{
    return sizeHint();
}

void BarraDeMensaje::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect area = contentsRect().adjusted(margin() + 2, margin() + 1, -margin() - 2, -margin());
    QString texto = text();
    // Line ends of either style become '\n', and then each '\n' becomes QChar::LineSeparator,
    // which QTextLayout breaks a line at without starting a new paragraph, so one layout holds the
    // whole text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFontMetrics fm = fontMetrics();
    QTextLayout disposicion(texto, font());
    disposicion.beginLayout();
    int y = area.top();
    for (int n = 0; n < kLineas; ++n) {
        QTextLine linea = disposicion.createLine();
        if (!linea.isValid())
            break;
        linea.setLineWidth(area.width());
        const QString parte = texto.mid(linea.textStart(), linea.textLength());
        // Only the second line, and only when text remains after it, shows the rest of the text
        // with its breaks folded into spaces by simplified(), cut to the width with an ellipsis.
        const bool ultima = n == kLineas - 1 && linea.textStart() + linea.textLength() < texto.size();
        const QString mostrado =
            ultima ? fm.elidedText(texto.mid(linea.textStart()).simplified(), Qt::ElideRight, area.width()) : parte;
        p.setPen(palette().color(foregroundRole()));
        p.drawText(QRect(area.left(), y, area.width(), fm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                   mostrado.trimmed());
        y += fm.lineSpacing();
    }
    disposicion.endLayout();
}
