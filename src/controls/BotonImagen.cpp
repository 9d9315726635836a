/*
 * Builds a picture button from a Diseno and fixes its size to the design width, widened if its
 * caption needs more. It paints the style's bevel itself, with the icon in the upper part and the
 * caption on the bottom line.
 */
#include "controls/BotonImagen.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

BotonImagen::BotonImagen(const Diseno& diseno, QWidget* padre)
    : QPushButton(diseno.texto, padre), causaValidacion_(diseno.causaValidacion), tamano_(diseno.ancho, 53),
      anchoDisenio_(diseno.ancho)
{
    setObjectName(QString::fromLatin1(diseno.nombre));
    setToolTip(diseno.ayuda);
    setIcon(style()->standardIcon(diseno.icono, nullptr, this));
    setIconSize(QSize(diseno.tamanoIcono, diseno.tamanoIcono));
    if (diseno.fuentePropia) {
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setPointSizeF(8.25);
        setFont(f);
    }
    ajustaAncho();
    // Buttons of a dialog would otherwise take Enter from the fields.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &BotonImagen::Click);
}

void BotonImagen::ajustaAncho()
{
    // The font that stands in for the original may be wider: the caption
    // must still show whole.
    QString caption = text();
    caption.remove(QLatin1Char('&'));
    // With a design width of 53 and a caption 50 pixels wide, the button is max(53, 50 + 8) = 58
    // wide. The '&' is left out because it is drawn as an underline, not as a character.
    setFixedSize(std::max(anchoDisenio_, fontMetrics().horizontalAdvance(caption) + kMargenTexto), tamano_.height());
    // sizeHint and minimumSizeHint return this stored size, so layouts see exactly the fixed size.
    tamano_ = size();
}

void BotonImagen::changeEvent(QEvent* evento)
{
    // A new font changes the caption's width, so the size is measured again before the base class
    // handles the change.
    if (evento->type() == QEvent::FontChange)
        ajustaAncho();
    QPushButton::changeEvent(evento);
}

QSize BotonImagen::sizeHint() const
{
    return tamano_;
}

void BotonImagen::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opcion;
    initStyleOption(&opcion);
    // The option loses its text and icon so that the style draws only the bevel; both are drawn
    // below in positions of this control's own.
    opcion.text.clear();
    opcion.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, opcion);

    const QRect interior = rect().adjusted(2, 3, -2, -2);
    const int alturaTexto = fontMetrics().height();
    // The icon gets the interior minus one text line at the bottom, and the caption gets that last
    // line, so the two never overlap.
    const QRect zonaIcono(interior.left(), interior.top(), interior.width(), interior.height() - alturaTexto);
    const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&p, zonaIcono, Qt::AlignCenter, modo);

    const QRect zonaTexto(interior.left(), interior.bottom() - alturaTexto, interior.width(), alturaTexto + 1);
    // TextShowMnemonic underlines the letter after '&', the access key, instead of showing the
    // '&'.
    style()->drawItemText(&p, zonaTexto, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::ButtonText);
}
