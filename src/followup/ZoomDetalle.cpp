/*
 * Shows a long text enlarged over the frames of its tab. The ">>" label emits Click when the left
 * button is released over it. The frame stays hidden until muestra fills its editor, sets its
 * title, shows it and lifts it above its sibling frames. A spinner from 6 to 48 points resets the
 * editor's font size, and an event filter on the editor's viewport hides the frame as soon as the
 * pointer moves over the text.
 */
#include "followup/ZoomDetalle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

EtiquetaZoom::EtiquetaZoom(const char* nombre, const QString& ayuda, QWidget* padre)
    : QLabel(QStringLiteral(">>"), padre)
{
    setObjectName(QString::fromLatin1(nombre));
    setToolTip(ayuda);
    setCursor(Qt::PointingHandCursor);
}

void EtiquetaZoom::mouseReleaseEvent(QMouseEvent* evento)
{
    // Only the left button clicks; every release still reaches QLabel below.
    if (evento->button() == Qt::LeftButton)
        emit Click();
    QLabel::mouseReleaseEvent(evento);
}

MarcoZoom::MarcoZoom(const char* nombre, const char* nombreTexto, const char* nombreSpinner, QWidget* padre)
    : QGroupBox(QStringLiteral("Leyenda en tiempo de diseño:"), padre)
{
    setObjectName(QString::fromLatin1(nombre));
    txtZoom_ = new QPlainTextEdit(this);
    txtZoom_->setObjectName(QString::fromLatin1(nombreTexto));
    // Tracking on both the editor and its viewport lets move events arrive with no button held;
    // the filter sits on the viewport because that widget receives the editor's mouse events.
    txtZoom_->setMouseTracking(true);
    txtZoom_->viewport()->setMouseTracking(true);
    txtZoom_->viewport()->installEventFilter(this);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(9.75);
    txtZoom_->setFont(letra);

    tamanioLetra_ = new QSpinBox(this);
    tamanioLetra_->setObjectName(QString::fromLatin1(nombreSpinner));
    tamanioLetra_->setToolTip(QStringLiteral("Aumenta o Disminuye el tamaño de letra del asunto."));
    tamanioLetra_->setRange(6, 48);
    // The value is set before the connection, so the editor keeps its 9.75-point font until the
    // spinner is first changed, which then replaces it with whole points.
    tamanioLetra_->setValue(10);
    connect(tamanioLetra_, &QSpinBox::valueChanged, this, [this](int puntos) {
        QFont f = txtZoom_->font();
        f.setPointSize(puntos);
        txtZoom_->setFont(f);
    });
    auto* leyenda = new QLabel(QStringLiteral("Incrementa o disminuye el tamaño de letra ==>"), this);
    leyenda->setFrameShape(QFrame::Box);

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(leyenda);
    pie->addWidget(tamanioLetra_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(txtZoom_);
    l->addLayout(pie);
    // Laid over other frames: what is under it must not show through its title.
    setAutoFillBackground(true);
    hide();
}

void MarcoZoom::muestra(const QString& titulo, const QString& texto)
{
    txtZoom_->setPlainText(texto);
    setTitle(titulo);
    show();
    // Without raise the frame could stay beneath the sibling frames it is laid over.
    raise();
}

bool MarcoZoom::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtZoom_->viewport() && evento->type() == QEvent::MouseMove)
        hide();
    return QGroupBox::eventFilter(objeto, evento);
}
