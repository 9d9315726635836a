#include "controls/MensajeTemporal.h"

#include <QLabel>

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, const QRect& lugar, const QString& colorTexto,
                 const QString& fondo)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setGeometry(lugar);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid black; }")
                         .arg(colorTexto, fondo));
    return l;
}

}  // namespace

MensajeTemporal::MensajeTemporal(QWidget* padre) : QFrame(padre)
{
    setObjectName(QStringLiteral("MensajeTemporal"));
    setFixedSize(361, 109);

    auto* pic = new QWidget(this);
    pic->setObjectName(QStringLiteral("PicMensaje"));
    pic->setGeometry(rect());
    pic->setAutoFillBackground(true);
    QPalette paleta = pic->palette();
    paleta.setColor(QPalette::Window, QColor(255, 192, 128));
    pic->setPalette(paleta);

    lblProceso_ = etiqueta(pic, "LblProceso", QRect(20, 24, 313, 21), QStringLiteral("rgb(255,255,0)"),
                           QStringLiteral("rgb(192,64,0)"));
    lblProceso_->setText(QStringLiteral("Leyenda en tiempo de diseño"));

    const QColor tip = palette().color(QPalette::ToolTipBase);
    QLabel* leyenda = etiqueta(pic, "LblLeyenda2", QRect(4, 60, 345, 25), QStringLiteral("rgb(255,128,0)"),
                               tip.name());
    leyenda->setText(QStringLiteral("Espere un momento por favor ...."));

    hide();
}

void MensajeTemporal::setLeyendaProceso(const QString& texto)
{
    lblProceso_->setText(texto);
}

void MensajeTemporal::muestra(const QString& leyenda)
{
    setLeyendaProceso(leyenda);
    if (QWidget* padre = parentWidget())
        move((padre->width() - width()) / 2, (padre->height() - height()) / 2);
    show();
    raise();
    repaint();
}

void MensajeTemporal::oculta()
{
    hide();
}
