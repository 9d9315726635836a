/*
 * Pairs a caption with a masked five-digit box and forwards focus to the box. A filter on the box
 * turns F2 into KeyDownF2 and Return or Enter into KeyPress(13), and selects all text when the box
 * gets focus. folioCompleto turns typed digits into the stored five-digit form.
 */
#include "controls/Folio.h"

#include "controls/PrimeraPosicionLibre.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// Five optional digits, a blank in every position not typed.
const QString kMascara = QStringLiteral("00000; ");
}  // namespace

Folio::Folio(QWidget* padre)
    : QWidget(padre), etiqueta_(new QLabel(QStringLiteral("Folio:"), this)), caja_(new QLineEdit(this))
{
    etiqueta_->setObjectName(QStringLiteral("Label1"));
    caja_->setObjectName(QStringLiteral("MskFolio"));
    caja_->setInputMask(kMascara);
    caja_->setMaxLength(5);
    // The width fits six zeros in the box's font, plus 12 px for the frame.
    caja_->setFixedWidth(caja_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    auto* disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(etiqueta_);
    disposicion->addWidget(caja_);
    // Focus given to this widget, by tab or by setFocus, lands in the box.
    setFocusProxy(caja_);
    caja_->installEventFilter(this);
    cursorEnPrimeraPosicionLibre(caja_);
}

bool Folio::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == caja_) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_F2)
                emit KeyDownF2();
            else if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
                emit KeyPress(13);
        } else if (evento->type() == QEvent::FocusIn) {
            // After the click has placed the cursor.
            QTimer::singleShot(0, caja_, [c = caja_] { c->selectAll(); });
        }
    }
    // The filter never consumes an event, so the box still handles every key.
    return QWidget::eventFilter(objeto, evento);
}

QString Folio::folio() const
{
    return caja_->displayText();
}

void Folio::setFolio(const QString& texto)
{
    caja_->setText(texto);
}

bool Folio::vacio() const
{
    // trimmed() drops the mask's blanks, so "     " counts as empty.
    return caja_->displayText().trimmed().isEmpty();
}

void Folio::BloqueaFolio()
{
    caja_->setEnabled(false);
}

void Folio::DesBloqueaFolio()
{
    caja_->setEnabled(true);
}

QString folioCompleto(const QString& texto)
{
    const QString t = texto.trimmed();
    // "  42 " trims to "42" and pads to "00042". An empty text stays empty rather than becoming
    // "00000", and text longer than five is kept whole.
    return t.isEmpty() ? t : t.rightJustified(5, QLatin1Char('0'));
}
